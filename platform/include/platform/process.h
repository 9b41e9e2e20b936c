// Processes, the running executable, sleeping and the clock.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Starts a Windows command line ("C:\PBWin10\bin\PBWin.exe" /Q "C:\x.bas") and waits for it.
// The executable's path goes through the drive namespace; a host executable runs directly; any
// other program file runs through the launcher named in ConfigFolder()/workbench.ini
// ([launcher] windows=/path/to/launcher) when one is set. The arguments are split by the Windows
// rules and handed over as they are (the launcher gets the program's host path first). No shell
// is involved. Returns the exit code (128 + the signal for a program killed by one), or -1 when
// nothing could be started.
int RunAndWait(std::string_view commandLine);

// Starts program detached (in a session of its own, reaped when it ends) with a parameter text
// split by the same rules; the program is found as for RunAndWait. false when it could not be
// started.
bool StartDetached(std::string_view program, std::string_view parameters);

void SleepMilliseconds(int milliseconds);

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};
LocalTime Now();
// Seconds since local midnight, millisecond resolution.
double SecondsSinceMidnight();

// The running executable in Windows form, and its folder ending in "\".
std::string ExecutablePath();
std::string ExecutableFolder();

}  // namespace platform
