// The kinds of source line that classdecl copies into a declaration file.
#include "line_kinds.h"

namespace classdecl {

std::string_view TrimLeading(std::string_view line) {
  const auto start = line.find_first_not_of(" \t\r\n");
  return start == std::string_view::npos ? std::string_view{} : line.substr(start);
}

// Class heads and ends count only at the first position: an indented or capitalised "CLASS" is
// something else in the dialect.
bool IsCommentLine(std::string_view line) {
  return TrimLeading(line).starts_with('\'');
}
bool IsClassHead(std::string_view line) {
  return line.starts_with("Class ");
}
bool IsClassEnd(std::string_view line) {
  return line.starts_with("End Class");
}
bool IsInterfaceHead(std::string_view line) {
  return TrimLeading(line).starts_with("Interface ");
}
bool IsInterfaceEnd(std::string_view line) {
  return TrimLeading(line).starts_with("End Interface");
}

bool IsMemberDeclaration(std::string_view line) {
  if (line.find('=') != std::string_view::npos) return false;
  const std::string_view trimmed = TrimLeading(line);
  return trimmed.starts_with("Property ") || trimmed.starts_with("Method ");
}

}  // namespace classdecl
