// The programs' log and their notes for the next start: files of the per-user folder
// $XDG_DATA_HOME/workbench/log (else ~/.local/share/workbench/log), readable by the user alone.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// Appends text to the log file name, made when missing, and flushes it to the disk.
std::error_code AppendToLog(std::string_view name, std::string_view text);
// The host path of the log file name, to tell the user where to look.
std::string LogPath(std::string_view name);

// Leaves text for the next start to show: the note name, written whole or not at all, in place of
// one left before.
std::error_code LeaveNote(std::string_view name, std::string_view text);
// Removes the note name, once what it says was shown; no note is no error.
std::error_code RemoveNote(std::string_view name);
// The text of the note name, removed as it is read, so that it is shown once; empty when there is
// none.
std::string TakeNote(std::string_view name);

}  // namespace platform
