// SsLst: the length-prefixed store string and restoring a list from it.
#include <cstring>

#include "handle_table.h"
#include "record.h"
#include "vetch/busy.h"
#include "vetch/log.h"
#include "vetch/sslst.h"

namespace vetch {

using detail::OpenListChain;
using detail::OpenNode;
using detail::OpenValue;
using detail::Record;
namespace chain = detail::chain;
namespace node = detail::node;
namespace ssval = detail::ssval;

namespace {

void AppendNumber(std::string& out, std::uint32_t number) {
  const char bytes[4] = {static_cast<char>(number & 0xFF), static_cast<char>((number >> 8) & 0xFF),
                         static_cast<char>((number >> 16) & 0xFF),
                         static_cast<char>((number >> 24) & 0xFF)};
  out.append(bytes, 4);
}

// Reads a little-endian signed number at offset and moves past it; false when fewer than four
// bytes are left.
bool ReadNumber(std::string_view data, std::size_t& offset, std::int32_t& number) {
  if (data.size() - offset < 4) return false;
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(data[offset + i]);
  number = static_cast<std::int32_t>(value);
  offset += 4;
  return true;
}

// The text of an entry's value record; false when the entry has none.
bool EntryText(const Record& entry, std::string_view& text) {
  const Record value = OpenValue(entry.Get(node::kValue));
  if (!value) return false;
  const std::uint32_t length = value.Get(ssval::kLength);
  if (length == 0) {
    text = {};
    return true;
  }
  const detail::Block block = detail::ResolveBlock(value.Get(ssval::kBlock));
  if (!block || block.size < length) return false;
  text = std::string_view(reinterpret_cast<const char*>(block.data), length);
  return true;
}

}  // namespace

std::string SsLstStore(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record chainRecord = OpenListChain(list);
  if (!chainRecord) {
    LibErrLog("SsLstStore", LibErrHandle);
    return {};
  }
  std::size_t size = 4;
  std::uint32_t entries = 0;
  std::string_view text;
  for (Record entry = OpenNode(chainRecord.Get(chain::kFirst)); entry;
       entry = OpenNode(entry.Get(node::kNext)), ++entries) {
    if (!EntryText(entry, text)) {
      LibErrLog("SsLstStore", LibErrItem);
      return {};
    }
    size += 4 + text.size();
  }
  if (entries == 0) return {};
  std::string stored;
  stored.reserve(size);
  AppendNumber(stored, entries);
  for (Record entry = OpenNode(chainRecord.Get(chain::kFirst)); entry;
       entry = OpenNode(entry.Get(node::kNext))) {
    EntryText(entry, text);
    AppendNumber(stored, static_cast<std::uint32_t>(text.size()));
    stored += text;
  }
  return stored;
}

void SsLstRestore(Handle list, std::string_view text) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  if (!OpenListChain(list)) {
    LibErrLog("SsLstRestore", LibErrHandle);
    return;
  }
  SsLstClear(list);
  if (text.empty()) return;
  // Malformed data (a negative count or length, or one that runs past the end) keeps the
  // entries read before it and is reported; nothing is read beyond the text.
  std::size_t offset = 0;
  std::int32_t count = 0;
  if (!ReadNumber(text, offset, count) || count < 0) {
    LibErrLog("SsLstRestore", LibErrItem);
    return;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t length = 0;
    if (!ReadNumber(text, offset, length) || length < 0 ||
        static_cast<std::size_t>(length) > text.size() - offset) {
      LibErrLog("SsLstRestore", LibErrItem);
      return;
    }
    SsLstAdd(list, text.substr(offset, static_cast<std::size_t>(length)));
    offset += static_cast<std::size_t>(length);
  }
}

}  // namespace vetch
