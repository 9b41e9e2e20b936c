// Recognising a tag macro line, finding the tag's name and rewriting its value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace macrocheck {

// "macro" then a name beginning with "tag", in any letter case and spacing.
bool IsTagLine(std::string_view line);

// The name the tag is hashed under: the second blank-separated field of the line as read; when
// the keyword does not stand at the start followed by exactly one blank, the second field of the
// shrunk line, so that indented or widely spaced tags still hash under their own name.
std::string TagName(std::string_view line);

// The line up to its last "=", one blank and the hash of `name`; nothing for a line without "=",
// which is left as it stands rather than replaced by a bare number.
std::optional<std::string> RewriteTagLine(std::string_view line, std::string_view name);

}  // namespace macrocheck
