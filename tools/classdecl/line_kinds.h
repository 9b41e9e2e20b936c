// The kinds of source line that classdecl copies into a declaration file.
#pragma once

#include <string_view>

namespace classdecl {

// The line without its leading blanks, tabs, CR and LF.
std::string_view TrimLeading(std::string_view line);

bool IsCommentLine(std::string_view line);
bool IsClassHead(std::string_view line);
bool IsClassEnd(std::string_view line);
bool IsInterfaceHead(std::string_view line);
bool IsInterfaceEnd(std::string_view line);
// A method or property declaration; a line holding "=" anywhere (a default value) is none.
bool IsMemberDeclaration(std::string_view line);

}  // namespace classdecl
