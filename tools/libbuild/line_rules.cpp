// The seven line rules of the build tool.
#include "line_rules.h"

#include <string>

#include "source_text.h"

namespace libbuild {

// Judges one line at a time by its text alone, with no memory of earlier lines. Rules that use
// LowerShrunk ignore indentation; the others compare the raw bytes, so case and column count. An
// "=" anywhere rules out a head, which keeps result assignments such as "Function = 0" from being
// declared.
bool IsPublicHead(std::string_view line) {
  if (Contains(line, "=")) return false;
  const std::string lower = LowerShrunk(line);
  if (!lower.starts_with("sub ") && !lower.starts_with("function ")) return false;
  return !Contains(lower, " private");
}

bool IsCommentLine(std::string_view line) {
  return LowerShrunk(line).starts_with('\'');
}

bool IsBlockStart(std::string_view line) {
  return line.starts_with("'++");
}

bool IsBlockEnd(std::string_view line) {
  return line.starts_with("'--");
}

bool IsLibraryInclude(std::string_view line) {
  return line.starts_with("#Include Once") && !Contains(line, "WIN32API.INC") &&
         !Contains(line, "Vetch.inc");
}

bool IsHaltOnError(std::string_view line) {
  return line.starts_with("%HaltOnError");
}

bool HasMustInclude(std::string_view line) {
  return Contains(line, "!!! must include !!!");
}

}  // namespace libbuild
