// The rich-text commands of trovex-cli: rtf-text, rtf-roundtrip and rtf-mark.
#pragma once

#include <span>
#include <string_view>

namespace trovex::cli {

bool IsRtfCommand(std::string_view command);

// Runs the command named by args[0]: exit 0 on success, 2 on bad usage, 1 when the input cannot
// be read as rich text (the output file is then left alone).
int RunRtfCommand(std::span<const char* const> args);

}  // namespace trovex::cli
