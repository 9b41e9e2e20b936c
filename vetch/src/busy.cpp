// Taking and releasing a busy flag.
#include "vetch/busy.h"

#include <thread>

namespace vetch {

void BusyFlag::Take() {
  while (value_.exchange(255, std::memory_order_acquire) != 0) std::this_thread::yield();
}

void BusyFlag::Release() {
  value_.store(0, std::memory_order_release);
}

}  // namespace vetch
