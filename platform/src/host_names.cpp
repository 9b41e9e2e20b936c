// HostNameToWindows and WindowsNameToHost: bytes a Windows name cannot hold, carried as U+F0xx.
#include "host_names.h"

#include <algorithm>

#include "platform/utf8.h"

namespace platform {
namespace {

bool ForbiddenInWindowsName(unsigned char c) {
  switch (c) {
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
      return true;
    default:
      return c < 32;
  }
}

bool IsCarried(char32_t code) {
  return code >= kCarriedByteBase && code <= kCarriedByteBase + 0xFF;
}

// The bytes HostNameToWindows carries, and so the only ones WindowsNameToHost gives back: never
// NUL, "/" or ".", so no Windows name becomes a path of its own or a step up.
bool CarriesBack(char32_t code) {
  if (!IsCarried(code)) return false;
  const auto byte = static_cast<unsigned char>(code - kCarriedByteBase);
  return byte >= 0x80 || (byte != 0 && ForbiddenInWindowsName(byte));
}

void AppendCarried(unsigned char byte, std::string& out) {
  AppendUtf8(kCarriedByteBase + byte, out);
}

// The lead byte of U+F000 to U+F0FF in UTF-8 (EF 80 80 to EF 83 BF).
constexpr unsigned char kCarriedLead = 0xEF;

}  // namespace

std::string HostNameToWindows(std::string_view hostName) {
  // Most names are plain: nothing to carry.
  const bool plain = std::none_of(hostName.begin(), hostName.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || ForbiddenInWindowsName(byte);
  });
  if (plain) return std::string(hostName);
  std::string out;
  out.reserve(hostName.size() + 8);
  std::size_t at = 0;
  while (at < hostName.size()) {
    const auto byte = static_cast<unsigned char>(hostName[at]);
    if (byte < 0x80) {
      if (ForbiddenInWindowsName(byte)) {
        AppendCarried(byte, out);
      } else {
        out += static_cast<char>(byte);
      }
      ++at;
      continue;
    }
    std::size_t next = at;
    char32_t code = 0;
    if (DecodeUtf8(hostName, next, code) && !IsCarried(code)) {
      out.append(hostName.substr(at, next - at));
      at = next;
    } else {
      AppendCarried(byte, out);  // one byte at a time, the rest of a sequence follows
      ++at;
    }
  }
  return out;
}

std::string WindowsNameToHost(std::string_view windowsName) {
  if (windowsName.find(static_cast<char>(kCarriedLead)) == std::string_view::npos) {
    return std::string(windowsName);
  }
  std::string out;
  out.reserve(windowsName.size());
  std::size_t at = 0;
  while (at < windowsName.size()) {
    std::size_t next = at;
    char32_t code = 0;
    if (static_cast<unsigned char>(windowsName[at]) == kCarriedLead &&
        DecodeUtf8(windowsName, next, code) && CarriesBack(code)) {
      out += static_cast<char>(code - kCarriedByteBase);
      at = next;
    } else {
      out += windowsName[at++];
    }
  }
  return out;
}

}  // namespace platform
