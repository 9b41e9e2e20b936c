// The tag line test, the tag's name and the rewritten line.
#include "tag_line.h"

#include <platform/codepage.h>

#include "libbuild/source_text.h"
#include "tag_hash.h"

namespace macrocheck {
namespace {

// Recognises tag lines on a lowered, shrunk copy, but takes the name in its original letter case,
// since the hash depends on it. The rewrite then works on the untouched line.
constexpr std::string_view kKeyword = "macro ";

std::string_view SecondField(std::string_view line) {
  const std::size_t first = line.find(' ');
  if (first == std::string_view::npos) return {};
  line.remove_prefix(first + 1);
  // Without a second blank find gives npos, and the field runs to the end of the line.
  return line.substr(0, line.find(' '));
}

bool KeywordInCanonicalPlace(std::string_view line) {
  // The size test comes first because the last test reads the character after the keyword. A
  // second blank there would make the second field empty.
  return line.size() > kKeyword.size() &&
         platform::ToLowerAnsi(line.substr(0, kKeyword.size())) == kKeyword &&
         !libbuild::IsShrinkWhitespace(line[kKeyword.size()]);
}

}  // namespace

bool IsTagLine(std::string_view line) {
  const std::string lower = libbuild::LowerShrunk(line);
  return lower.starts_with(kKeyword) && SecondField(lower).starts_with("tag");
}

std::string TagName(std::string_view line) {
  if (KeywordInCanonicalPlace(line)) return std::string(SecondField(line));
  return std::string(SecondField(libbuild::ShrinkText(line)));
}

std::optional<std::string> RewriteTagLine(std::string_view line, std::string_view name) {
  const std::size_t equals = line.rfind('=');
  if (equals == std::string_view::npos) return std::nullopt;
  std::string out(line.substr(0, equals + 1));
  out += ' ';
  out += std::to_string(TagHash(name));
  return out;
}

}  // namespace macrocheck
