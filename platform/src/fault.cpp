// The file-fault counter behind fault.h.
#include "platform/fault.h"

#include <atomic>

#include "fault_gate.h"

namespace platform::fault {
namespace {

// 0: no fault armed. 1: this and every later operation fails. n > 1: n - 1 operations still pass.
std::atomic<int> countdown{0};
std::atomic<RewriteStep> failingStep{RewriteStep::None};

}  // namespace

void FailFileOperationsFrom(int n) {
  countdown = n < 1 ? 1 : n;
}

void ClearFileFaults() {
  countdown = 0;
  failingStep = RewriteStep::None;
}

void FailRewriteStep(RewriteStep step) {
  failingStep = step;
}

bool RewriteStepFails(RewriteStep step) {
  return step != RewriteStep::None && failingStep.load() == step;
}

bool FileOperationFails() {
  int current = countdown.load();
  while (current > 1) {
    if (countdown.compare_exchange_weak(current, current - 1)) return false;
  }
  return current == 1;
}

}  // namespace platform::fault
