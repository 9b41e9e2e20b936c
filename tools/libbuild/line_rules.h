// The fixed textual rules by which the build tool recognises the lines it cares about.
#pragma once

#include <string_view>

namespace libbuild {

// The head line of a public Sub or Function (no "=", not marked private).
bool IsPublicHead(std::string_view line);
// A comment line: its first non-blank character is an apostrophe.
bool IsCommentLine(std::string_view line);
// "'++" and "'--" in the first column open and close a block copied into the include file.
bool IsBlockStart(std::string_view line);
bool IsBlockEnd(std::string_view line);
// An include of one of the library's own units, which a converted sample links instead.
bool IsLibraryInclude(std::string_view line);
bool IsHaltOnError(std::string_view line);
// Marks an include a converted sample keeps beside its link line.
bool HasMustInclude(std::string_view line);

}  // namespace libbuild
