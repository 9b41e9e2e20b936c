// The system beep, counted so that tests can see it.
#pragma once

namespace platform {

// Sounds the beep (nothing audible without a display).
void Beep();
// How many beeps this process sounded; for tests.
int BeepCount();

}  // namespace platform
