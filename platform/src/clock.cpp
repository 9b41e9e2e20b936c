// Sleeping and the local clock.
#include <time.h>

#include <cerrno>

#include "platform/process.h"

namespace platform {

// Sleeps for a relative time, resuming with the remainder after a signal, and reads the local wall
// clock, from which the seconds since midnight are derived.
void SleepMilliseconds(int milliseconds) {
  if (milliseconds <= 0) return;
  timespec wanted{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  while (::nanosleep(&wanted, &wanted) != 0 && errno == EINTR) {
  }
}

LocalTime Now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  ::localtime_r(&now.tv_sec, &local);
  LocalTime time;
  time.year = local.tm_year + 1900;
  time.month = local.tm_mon + 1;
  time.day = local.tm_mday;
  time.hour = local.tm_hour;
  time.minute = local.tm_min;
  time.second = local.tm_sec;
  time.millisecond = static_cast<int>(now.tv_nsec / 1000000);
  return time;
}

double SecondsSinceMidnight() {
  const LocalTime time = Now();
  // 01:02:03.500 gives 3600 + 120 + 3 + 0.5 = 3723.5; it follows the clock's reading, so a
  // daylight-saving change shifts it.
  return time.hour * 3600.0 + time.minute * 60.0 + time.second + time.millisecond / 1000.0;
}

}  // namespace platform
