// OnTerminationRequest: the signal handlers write to a pipe that the event loop watches.
#include "platform/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace platform {
namespace {

int wakeFds[2] = {-1, -1};
std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}

extern "C" void OnSignal(int) {
  const char byte = 1;
  // Only async-signal-safe calls here; a full pipe already holds a wake-up.
  [[maybe_unused]] const ssize_t written = ::write(wakeFds[1], &byte, 1);
}

}  // namespace

void OnTerminationRequest(std::function<void()> handler) {
  Handler() = std::move(handler);
  if (wakeFds[0] >= 0 || !QCoreApplication::instance()) return;
  if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  // Parented to the application, which owns it.
  auto* notifier =
      new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    char bytes[64];
    while (::read(wakeFds[0], bytes, sizeof bytes) > 0) {
    }
    if (Handler()) Handler()();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

}  // namespace platform
