// Busy flags: every operation owns one, so at most one thread runs a given operation at a time.
#pragma once

#include <atomic>
#include <cstdint>

namespace vetch {

class BusyFlag {
 public:
  BusyFlag() = default;
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

  // Exchanges 255 in; while another thread holds the flag, yields the time slice and retries.
  void Take();
  void Release();

 private:
  std::atomic<std::uint8_t> value_{0};
};

// Holds a flag for one scope, so that every path out of an operation releases it.
class BusyGuard {
 public:
  explicit BusyGuard(BusyFlag& flag) : flag_(flag) { flag_.Take(); }
  ~BusyGuard() { flag_.Release(); }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  BusyFlag& flag_;
};

}  // namespace vetch
