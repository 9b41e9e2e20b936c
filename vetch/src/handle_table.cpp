// Handle table: slots in fixed chunks that never move, so lookups need no lock.
//
// A handle holds a slot index and the slot's generation; each reuse of a slot moves its
// generation on, so an old handle stays dead while its slot serves another block. The table grows
// with memory: the first 2^24 slots get 127 generations each, and the slots beyond them, needed
// only by programs holding millions of blocks, fewer and fewer, so that the 32 bits still name
// every slot. The bands, by the leading bits of the handle:
//
//   0   generation (7 bits, 1 to 127)  index (24 bits)   slots 0 .. 2^24 - 1
//   10  generation (3 bits, 1 to 7)    index (27 bits)   the next 2^27 slots
//   110 generation (1 bit, always 1)   index (28 bits)   the next 2^28 slots
//   111                                index (29 bits)   the next 2^29 slots
//
// A handle is thus never 0 and never below 2^24. Released slots also wait in a queue that is
// drawn from only once thousands of them wait, so even a slot without generations is not given
// out again at once.
#include "handle_table.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace vetch::detail {
namespace {

struct Band {
  std::uint32_t prefix;  // the leading bits, in place
  int prefixBits;
  int generationBits;
  int indexBits;
  std::uint32_t firstSlot;
};

constexpr std::array<Band, 4> kBands = {{
    {0x00000000u, 1, 7, 24, 0},
    {0x80000000u, 2, 3, 27, 1u << 24},
    {0xC0000000u, 3, 1, 28, (1u << 24) + (1u << 27)},
    {0xE0000000u, 3, 0, 29, (1u << 24) + (1u << 27) + (1u << 28)},
}};
constexpr std::uint32_t kSlotLimit = kBands[3].firstSlot + (1u << kBands[3].indexBits);

const Band& BandOfSlot(std::uint32_t slot) {
  for (std::size_t i = kBands.size() - 1; i > 0; --i) {
    if (slot >= kBands[i].firstSlot) return kBands[i];
  }
  return kBands[0];
}

const Band& BandOfHandle(Handle handle) {
  if ((handle & 0x80000000u) == 0) return kBands[0];  // every handle of a table of usual size
  for (std::size_t i = kBands.size() - 1; i > 0; --i) {
    const std::uint32_t mask = ~0u << (32 - kBands[i].prefixBits);
    if ((handle & mask) == kBands[i].prefix) return kBands[i];
  }
  return kBands[0];
}

// The generation that follows the given one in the slot's band: 1, 2, ... the last, then 1 again.
std::uint32_t NextGeneration(std::uint32_t slot, std::uint32_t generation) {
  const std::uint32_t last = (1u << BandOfSlot(slot).generationBits) - 1;
  return last == 0 ? 0 : generation % last + 1;
}

constexpr int kChunkBits = 16;
constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
constexpr std::uint32_t kChunkCount = kSlotLimit / kChunkSize;
constexpr std::size_t kFreeSlotsBeforeReuse = 4096;

struct Slot {
  std::atomic<Handle> handle{0};  // the handle naming this slot while its block lives, else 0
  std::atomic<std::byte*> data{nullptr};
  std::atomic<std::uint32_t> size{0};
  std::uint32_t generation = 0;  // of the last handle given out; guarded by the table's mutex
};

class Table {
 public:
  Handle Allocate(std::uint32_t size) {
    auto* data = static_cast<std::byte*>(std::calloc(size, 1));
    if (data == nullptr) return 0;
    std::lock_guard lock(mutex_);
    Slot* slot = nullptr;
    std::uint32_t index = 0;
    if (!TakeSlot(slot, index)) {
      std::free(data);
      return 0;
    }
    slot->generation = NextGeneration(index, slot->generation);
    const Handle handle = JoinHandle({index, slot->generation});
    slot->data.store(data, std::memory_order_relaxed);
    slot->size.store(size, std::memory_order_relaxed);
    slot->handle.store(handle, std::memory_order_release);
    ++live_;
    return handle;
  }

  bool Release(Handle handle) {
    std::byte* data = nullptr;
    {
      std::lock_guard lock(mutex_);
      Slot* slot = Find(handle);
      if (slot == nullptr) return false;
      slot->handle.store(0, std::memory_order_release);
      data = slot->data.exchange(nullptr, std::memory_order_relaxed);
      slot->size.store(0, std::memory_order_relaxed);
      free_.push_back(SplitHandle(handle).slot);
      --live_;
    }
    std::free(data);
    return true;
  }

  Block Resolve(Handle handle) const {
    const Slot* slot = Find(handle);
    if (slot == nullptr) return {};
    return {slot->data.load(std::memory_order_relaxed), slot->size.load(std::memory_order_relaxed)};
  }

  std::int64_t Live() {
    std::lock_guard lock(mutex_);
    return live_;
  }

 private:
  Slot* Find(Handle handle) const {
    if (handle == 0) return nullptr;
    const std::uint32_t index = SplitHandle(handle).slot;
    Slot* chunk = chunks_[index >> kChunkBits].load(std::memory_order_acquire);
    if (chunk == nullptr) return nullptr;
    Slot* slot = &chunk[index & (kChunkSize - 1)];
    return slot->handle.load(std::memory_order_acquire) == handle ? slot : nullptr;
  }

  bool TakeSlot(Slot*& slot, std::uint32_t& index) {
    if (free_.size() > kFreeSlotsBeforeReuse || (next_ == kSlotLimit && !free_.empty())) {
      index = free_.front();
      free_.pop_front();
    } else if (next_ < kSlotLimit) {
      const std::uint32_t chunkIndex = next_ >> kChunkBits;
      if (owned_[chunkIndex] == nullptr) {
        owned_[chunkIndex].reset(new (std::nothrow) Slot[kChunkSize]);
        if (owned_[chunkIndex] == nullptr) return false;
        chunks_[chunkIndex].store(owned_[chunkIndex].get(), std::memory_order_release);
      }
      index = next_++;
    } else {
      return false;
    }
    slot = &owned_[index >> kChunkBits][index & (kChunkSize - 1)];
    return true;
  }

  std::mutex mutex_;
  // Sized for every chunk the handles can name; the chunks themselves come as they are needed.
  std::vector<std::atomic<Slot*>> chunks_ = std::vector<std::atomic<Slot*>>(kChunkCount);
  std::vector<std::unique_ptr<Slot[]>> owned_ = std::vector<std::unique_ptr<Slot[]>>(kChunkCount);
  std::deque<std::uint32_t> free_;
  std::uint32_t next_ = 0;
  std::int64_t live_ = 0;
};

// Never destroyed: handles may still be used while other statics are torn down at exit.
Table& TheTable() {
  static Table* table = new Table;
  return *table;
}

}  // namespace

std::uint32_t SlotLimit() {
  return kSlotLimit;
}

Handle JoinHandle(HandleParts parts) {
  const Band& band = BandOfSlot(parts.slot);
  return band.prefix | parts.generation << band.indexBits | (parts.slot - band.firstSlot);
}

HandleParts SplitHandle(Handle handle) {
  const Band& band = BandOfHandle(handle);
  const std::uint32_t index = handle & ((1u << band.indexBits) - 1);
  const std::uint32_t generation = handle >> band.indexBits & ((1u << band.generationBits) - 1);
  return {band.firstSlot + index, generation};
}

Handle AllocateBlock(std::uint32_t size) {
  return TheTable().Allocate(size);
}
bool ReleaseBlock(Handle handle) {
  return TheTable().Release(handle);
}
Block ResolveBlock(Handle handle) {
  return TheTable().Resolve(handle);
}
std::int64_t LiveBlockCount() {
  return TheTable().Live();
}

}  // namespace vetch::detail
