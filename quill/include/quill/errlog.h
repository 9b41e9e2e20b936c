// The error log of the library: "QuillErr.log" beside the running executable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quill {

// Appends one line "MM-DD-YYYY, HH:MM:SS, message" CR LF while the log is shorter than
// 16,000 bytes. Never fails towards the caller: a log that cannot be written is skipped.
void ErrLog(std::string_view message);

// The message of a class method: class name, ":", operation, ":", error text.
void ErrLog(std::string_view className, std::string_view operation, std::string_view errorText);

// The log file, in Windows form.
std::string ErrLogPath();

// How many errors this process has reported, whether or not the log took the line. Lets a
// program tell that an operation failed without reading the log back.
std::uint64_t ErrorsReported();
// The message of the last error this process reported; empty before the first.
std::string LastErrorReported();

}  // namespace quill
