// Opening, creating and reading records through the handle table.
#include "record.h"

#include <cstring>

#include "handle_table.h"

namespace vetch::detail {

Record Record::Open(Handle handle, std::uint32_t tag, int fields) {
  const Block block = ResolveBlock(handle);
  // The size is checked before the tag is read, so neither this Get nor later ones within fields
  // reach past the block.
  if (!block || block.size < static_cast<std::uint32_t>(fields) * 4) return {};
  const Record record(handle, block.data);
  return record.Get(0) == tag ? record : Record();
}

Record Record::Create(std::uint32_t tag, int fields) {
  const Handle handle = MemAlloc(fields * 4);
  // A failed MemAlloc gives 0, which does not resolve, so one test covers both steps.
  const Block block = ResolveBlock(handle);
  if (!block) return {};
  const Record record(handle, block.data);
  record.Set(0, tag);
  return record;
}

// The Record must be valid and field within the count it was opened with; neither is checked here.
// Copying with memcpy avoids alignment and aliasing trouble on raw bytes.
std::uint32_t Record::Get(int field) const {
  std::uint32_t value;
  std::memcpy(&value, data_ + field * 4, 4);
  return value;
}

// This is const because it changes the block and not the Record, so copies of a Record see each
// other's writes.
void Record::Set(int field, std::uint32_t value) const {
  std::memcpy(data_ + field * 4, &value, 4);
}

}  // namespace vetch::detail
