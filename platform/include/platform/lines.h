// Text lines as the Windows line input reads and writes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A line ends at CR; an LF right after it belongs to the line end; a lone LF stays in the line;
// the byte 26 ends the text; a last line without a line end still counts; no text, no lines.
std::vector<std::string> SplitTextLines(std::string_view text);
// Every line followed by CR LF, the last one included.
std::string JoinTextLines(const std::vector<std::string>& lines);

bool ReadTextLines(std::string_view path, std::vector<std::string>& lines);
bool WriteTextLines(std::string_view path, const std::vector<std::string>& lines);

}  // namespace platform
