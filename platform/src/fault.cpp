// The file-fault counter and the armed rewrite steps behind fault.h.
#include "platform/fault.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "fault_gate.h"

namespace platform::fault {
namespace {

// 0: no fault armed. 1: this and every later operation fails. n > 1: n - 1 operations still pass.
std::atomic<int> countdown{0};
// Operations that fail before the countdown is looked at.
std::atomic<int> failuresLeft{0};

struct ArmedStep {
  RewriteStep step;
  int remaining;  // arrivals still to pass before this one fails
  std::errc error;
};

std::mutex armedMutex;
std::vector<ArmedStep> armed;
// Lets the common case (nothing armed) skip the lock.
std::atomic<bool> anyArmed{false};

std::mutex hookMutex;
std::function<void(RewriteStep, int)> hook;
std::atomic<bool> hookSet{false};

}  // namespace

void FailFileOperationsFrom(int n) {
  countdown = n < 1 ? 1 : n;
}

void FailNextFileOperations(int count) {
  failuresLeft = count < 0 ? 0 : count;
}

void FailRewriteStep(RewriteStep step, int occurrence, std::errc error) {
  std::lock_guard lock(armedMutex);
  armed.push_back({step, occurrence < 1 ? 0 : occurrence - 1, error});
  anyArmed = true;
}

void OnRewriteStep(std::function<void(RewriteStep step, int fd)> newHook) {
  std::lock_guard lock(hookMutex);
  hook = std::move(newHook);
  hookSet = static_cast<bool>(hook);
}

void ClearFileFaults() {
  countdown = 0;
  failuresLeft = 0;
  {
    std::lock_guard lock(armedMutex);
    armed.clear();
    anyArmed = false;
  }
  OnRewriteStep(nullptr);
}

bool FileOperationFails() {
  int left = failuresLeft.load();
  while (left > 0) {
    if (failuresLeft.compare_exchange_weak(left, left - 1)) return true;
  }
  int current = countdown.load();
  while (current > 1) {
    if (countdown.compare_exchange_weak(current, current - 1)) return false;
  }
  return current == 1;
}

std::error_code RewriteStepFails(RewriteStep step) {
  if (!anyArmed) return {};
  std::lock_guard lock(armedMutex);
  std::error_code fired;
  for (auto it = armed.begin(); it != armed.end();) {
    if (it->step != step) {
      ++it;
    } else if (it->remaining > 0) {
      --it->remaining;
      ++it;
    } else {
      if (!fired) fired = std::make_error_code(it->error);
      it = armed.erase(it);
    }
  }
  anyArmed = !armed.empty();
  return fired;
}

void RewriteStepReached(RewriteStep step, int fd) {
  if (!hookSet) return;
  std::function<void(RewriteStep, int)> current;
  {
    std::lock_guard lock(hookMutex);
    current = hook;
  }
  if (current) current(step, fd);
}

}  // namespace platform::fault
