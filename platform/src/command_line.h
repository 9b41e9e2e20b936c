// Splitting a Windows command line into its arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The whole command line: the program name (up to the first blank, or in quotes, no escapes)
// followed by the arguments.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Arguments by the rules of the Windows C runtime: blanks separate; "..." groups; inside quotes
// "" is a literal quote; 2n backslashes before a quote give n backslashes and the quote groups,
// 2n+1 give n backslashes and a literal quote; other backslashes are literal.
std::vector<std::string> SplitArguments(std::string_view text);

}  // namespace platform
