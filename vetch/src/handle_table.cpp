// Handle table: slots in fixed chunks that never move, so lookups need no lock.
//
// A handle is the slot index in its low 24 bits and the slot's generation (1 to 255) in its high
// 8 bits, so it is never 0 and never a small number. Each reuse of a slot moves its generation on,
// and released slots wait in a queue that is drawn from only once thousands of them wait: a stale
// handle can name a live block again only after its slot has gone round all 255 generations.
#include "handle_table.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>

namespace vetch::detail {
namespace {

constexpr int kIndexBits = 24;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr std::uint32_t kSlotLimit = 1u << kIndexBits;
constexpr int kChunkBits = 16;
constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
constexpr std::uint32_t kChunkCount = kSlotLimit / kChunkSize;
constexpr std::size_t kFreeSlotsBeforeReuse = 4096;

struct Slot {
  std::atomic<Handle> handle{0};  // the handle naming this slot while its block lives, else 0
  std::atomic<std::byte*> data{nullptr};
  std::atomic<std::uint32_t> size{0};
  std::uint8_t generation = 0;  // of the last handle given out; guarded by the table's mutex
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
    slot->generation = static_cast<std::uint8_t>(slot->generation % 255 + 1);
    const Handle handle = (static_cast<Handle>(slot->generation) << kIndexBits) | index;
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
      free_.push_back(handle & kIndexMask);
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
    const std::uint32_t index = handle & kIndexMask;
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
  std::array<std::atomic<Slot*>, kChunkCount> chunks_{};
  std::array<std::unique_ptr<Slot[]>, kChunkCount> owned_;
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
