// The library heap: every block carries its size in a header, so that growth can be zero-filled.
#include "quill/memory.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "quill/alloc_fault.h"

namespace quill {
namespace {

// The header keeps the block's payload aligned for any type.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::size_t kMaxSize = std::numeric_limits<std::size_t>::max() - kHeader;

struct FaultPlan {
  int letThrough = 0;  // allocations still to succeed before the failing ones
  int failing = 0;     // allocations still to fail
};
FaultPlan faultPlan;

bool InjectedFailure() {
  if (faultPlan.failing == 0) return false;
  if (faultPlan.letThrough > 0) {
    --faultPlan.letThrough;
    return false;
  }
  --faultPlan.failing;
  return true;
}

char* Raw(void* block) {
  return static_cast<char*>(block) - kHeader;
}

std::size_t SizeOf(const char* raw) {
  std::size_t size;
  std::memcpy(&size, raw, sizeof size);
  return size;
}

void* Payload(char* raw, std::size_t size) {
  std::memcpy(raw, &size, sizeof size);
  return raw + kHeader;
}

}  // namespace

void* MemAlloc(std::size_t size) {
  if (size == 0 || size > kMaxSize || InjectedFailure()) return nullptr;
  auto* raw = static_cast<char*>(std::calloc(1, size + kHeader));
  if (raw == nullptr) return nullptr;
  return Payload(raw, size);
}

void* MemReAlloc(void* block, std::size_t size) {
  if (block == nullptr) return MemAlloc(size);
  if (size == 0) return MemFree(block);
  if (size > kMaxSize || InjectedFailure()) return nullptr;
  const std::size_t oldSize = SizeOf(Raw(block));
  auto* raw = static_cast<char*>(std::realloc(Raw(block), size + kHeader));
  if (raw == nullptr) return nullptr;
  if (size > oldSize) std::memset(raw + kHeader + oldSize, 0, size - oldSize);
  return Payload(raw, size);
}

void* MemFree(void* block) {
  if (block != nullptr) std::free(Raw(block));
  return nullptr;
}

namespace fault {

void FailAllocations(int n, int count) {
  faultPlan.letThrough = n > 1 ? n - 1 : 0;
  faultPlan.failing = count > 0 ? count : 0;
}

void ClearAllocationFaults() {
  faultPlan = {};
}

}  // namespace fault
}  // namespace quill
