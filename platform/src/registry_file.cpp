// The registry export format: "[ROOT\key]" sections and "name"="value" lines.
#include "registry_file.h"

#include "blanks.h"
#include "ini_document.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// Finds a string value in the text of a registry export in one pass, without building a tree of
// keys. RegistryTextAsUtf8 prepares the bytes; FindRegistryString then goes line by line, with
// inKey telling whether the latest section header named the wanted key. Roots are compared by
// their long names and key paths without outer backslashes, so different spellings of the same key
// meet.
struct RootAlias {
  std::string_view shortName;
  std::string_view name;
};

constexpr RootAlias kRoots[] = {
    {"HKCR", "HKEY_CLASSES_ROOT"}, {"HKCU", "HKEY_CURRENT_USER"},   {"HKLM", "HKEY_LOCAL_MACHINE"},
    {"HKU", "HKEY_USERS"},         {"HKCC", "HKEY_CURRENT_CONFIG"},
};

std::string_view FullRootName(std::string_view root) {
  for (const RootAlias& alias : kRoots) {
    if (SameNameAnsi(root, alias.shortName)) return alias.name;
  }
  // Long names and unknown roots come back as given.
  return root;
}

std::string_view WithoutOuterBackslashes(std::string_view path) {
  while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return path;
}

// Reads a quoted string at the front of text; "\\" and "\"" are escapes, any other backslash
// stands for itself (hand-written files often have single ones).
bool TakeQuoted(std::string_view& text, std::string& out) {
  if (text.empty() || text.front() != '"') return false;
  out.clear();
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      text.remove_prefix(i + 1);
      return true;
    }
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) {
      // Taking the escaped character here keeps it from being seen as a closing quote or a new
      // escape: "a\\b" gives a\b, and so does "a\b".
      out += text[++i];
    } else {
      out += c;
    }
  }
  // No closing quote: text has not moved, but out already holds the characters read so far.
  return false;
}

}  // namespace

std::string RegistryTextAsUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
  if (bytes.substr(0, 2) != "\xFF\xFE") return std::string(bytes);
  std::string out;
  auto unit = [bytes](std::size_t at) {
    // Low byte first. Without the unsigned casts, bytes from 0x80 up would be sign-extended and
    // spoil the unit.
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[at]) |
                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  // Starts behind the byte-order mark; an odd byte at the end is dropped, as unit reads two.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    char32_t code = unit(i);
    if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // For the pair D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of i
        // passes over the low half.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (code >= 0xD800 && code < 0xE000) code = 0xFFFD;  // a lone surrogate
    AppendUtf8(code, out);
  }
  return out;
}

bool FindRegistryString(std::string_view text, std::string_view rootName, std::string_view keyPath,
                        std::string_view valueName, std::string& value) {
  const std::string_view wantedRoot = FullRootName(rootName);
  const std::string_view wantedKey = WithoutOuterBackslashes(keyPath);
  // The default value goes by the empty name, which is also what name stays at for a line starting
  // with '@'.
  const std::string_view wantedName = valueName == "@" ? std::string_view() : valueName;
  bool inKey = false;
  bool found = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = TrimLeadingBlanks(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // In "[HKCU\Software]" the bracket is at 14, so 13 characters are taken. Without a bracket
      // the count is huge and the rest of the line is the path.
      std::string_view path = line.substr(1, line.find(']') - 1);
      const std::size_t slash = path.find('\\');
      // A header with a root alone has no backslash: its key is then empty and matches only an
      // empty wanted key.
      inKey = SameNameAnsi(FullRootName(path.substr(0, slash)), wantedRoot) &&
              SameNameAnsi(slash == path.npos ? std::string_view()
                                              : WithoutOuterBackslashes(path.substr(slash)),
                           wantedKey);
      continue;
    }
    if (!inKey) continue;
    std::string name;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else if (!TakeQuoted(line, name)) {
      continue;
    }
    line = TrimLeadingBlanks(line);
    if (line.empty() || line.front() != '=' || !SameNameAnsi(name, wantedName)) continue;
    line.remove_prefix(1);
    line = TrimLeadingBlanks(line);
    std::string quoted;
    if (TakeQuoted(line, quoted)) {
      value = std::move(quoted);
      // The search goes on to the end of the text, since a later line may replace this value or
      // cancel it.
      found = true;
    } else {
      found = false;  // redefined with another type or deleted ("name"=-)
    }
  }
  // After a cancelled definition value still holds the earlier string, so only the result tells
  // whether it counts.
  return found;
}

}  // namespace platform
