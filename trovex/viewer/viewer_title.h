// The viewer's window title for the file it shows.
#pragma once

#include <string>
#include <string_view>

namespace trovex::viewer {

// The path in lower case between double quotes, as UTF-8: a path that is UTF-8 (DetectTextEncoding)
// is lowered by Unicode's rules, any other by the Windows-1252 table and converted from it.
std::string ViewerTitle(std::string_view path);

}  // namespace trovex::viewer
