// The error log "Vetch.log" and the error codes every operation reports through it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vetch {

enum LibErr : std::int32_t {
  LibErrFolder = 151,  // a folder to be listed does not exist
  LibErrFile = 154,    // a file cannot be opened, read or written
  LibErrHandle = 155,  // a handle is 0, unknown, released or of another kind
  LibErrAlloc = 158,   // a memory block cannot be allocated
  LibErrItem = 159,    // an entry without a value record, or malformed store data
  LibErrChain = 164,   // a node chain's links disagree with its count
};

inline constexpr std::string_view kLogFileName = "Vetch.log";
// A line is appended only while the file is smaller than this.
inline constexpr std::int64_t kLogSizeLimit = 16000;

// Appends "MM-DD-YYYY, HH:MM:SS, name:code" and CR LF to the log; every failure is swallowed.
void LibErrLog(std::string_view name, std::int32_t code);

// Whether every line carries the running program's full path and ", " between the time and the
// message; off until a program that wants it turns it on.
void LibErrLogWithProgramPath(bool on);

// The log file: "Vetch.log" in the running executable's folder.
std::string LibErrLogPath();

}  // namespace vetch
