// Reading the file the viewer shows, with a few quick retries.
#pragma once

#include <string_view>

#include <trovex/file_text.h>

namespace trovex::viewer {

inline constexpr int kReadAttempts = 11;
inline constexpr int kReadRetryPauseMs = 10;

// ReadFileText, tried up to kReadAttempts times in all with a short pause between (a file another
// program is just writing may be readable a moment later). When every attempt fails the text is
// empty, uncompressed and partial: it is not the file's content, so it is never saved over it.
FileText ReadViewerFile(std::string_view path);

}  // namespace trovex::viewer
