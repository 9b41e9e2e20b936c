// Beep: Qt's beep, counted.
#include "platform/beep.h"

#include <QApplication>
#include <atomic>

namespace platform {
namespace {

// Counts each Beep call, even when no QApplication exists; Qt is asked for the sound only when one
// does.
std::atomic<int> beeps{0};

}  // namespace

void Beep() {
  beeps.fetch_add(1, std::memory_order_relaxed);
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

int BeepCount() {
  return beeps.load(std::memory_order_relaxed);
}

}  // namespace platform
