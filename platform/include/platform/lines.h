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
// The text with its lines (as SplitTextLines gives them) replaced one for one by lines, keeping
// every byte that is no line's: each line end as it was (or none), and the byte 26 with all that
// follows it. A line without a replacement stays as it was; replacements beyond the text's lines
// are not used.
std::string ReplaceTextLines(std::string_view text, const std::vector<std::string>& lines);

bool ReadTextLines(std::string_view path, std::vector<std::string>& lines);
bool WriteTextLines(std::string_view path, const std::vector<std::string>& lines);

}  // namespace platform
