// The include and compile declaration forms of a procedure head.
#include "declarations.h"

#include <vector>

#include "source_text.h"

namespace libbuild {
namespace {

std::vector<std::string> SplitAtBlanks(std::string_view shrunk) {
  std::vector<std::string> fields;
  if (shrunk.empty()) return fields;
  std::size_t start = 0;
  for (std::size_t blank = shrunk.find(' '); blank != std::string_view::npos;
       blank = shrunk.find(' ', start)) {
    fields.emplace_back(shrunk.substr(start, blank - start));
    start = blank + 1;
  }
  fields.emplace_back(shrunk.substr(start));
  return fields;
}

std::string JoinWithBlanks(const std::vector<std::string>& fields) {
  std::string out;
  for (const std::string& field : fields) {
    if (!out.empty()) out += ' ';
    out += field;
  }
  return out;
}

// Where " common " goes in a head without any ")": right after the procedure's name, which keeps
// the export marker inside the declaration instead of in front of "Declare".
std::size_t PositionAfterName(std::string_view declaration) {
  std::size_t pos = 0;
  for (int word = 0; word < 3; ++word) {  // "Declare", the keyword, the name
    while (pos < declaration.size() && IsShrinkWhitespace(declaration[pos])) ++pos;
    // The name may touch its "(" with no blank between them.
    while (pos < declaration.size() && !IsShrinkWhitespace(declaration[pos]) &&
           declaration[pos] != '(') {
      ++pos;
    }
  }
  return pos;
}

}  // namespace

std::string IncludeDeclaration(std::string_view head) {
  std::string text = "Declare ";
  text += head;
  text = ReplaceAll(text, " ThreadSafe", "");
  return PointersToHandles(ShrinkText(text));
}

std::string PointersToHandles(std::string_view declaration) {
  const std::size_t open = declaration.find('(');
  const std::size_t close = declaration.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close <= open + 1) {
    return std::string(declaration);
  }
  const std::string_view params = declaration.substr(open + 1, close - open - 1);
  std::vector<std::string> fields = SplitAtBlanks(ShrinkText(params));
  // A lone "pName As Type Ptr" has four fields and is left as it is.
  if (fields.size() <= 4) return std::string(declaration);
  for (std::size_t i = 3; i < fields.size(); ++i) {
    if (fields[i] != "Ptr" && fields[i] != "Ptr,") continue;
    fields[i].replace(0, 3, "Long");
    fields[i - 1].clear();
    std::string& name = fields[i - 3];
    // The prefix letter becomes h.
    name = "h" + (name.empty() ? std::string() : name.substr(1));
  }
  return ReplaceAll(declaration, params, ShrinkText(JoinWithBlanks(fields)));
}

std::string CompileDeclaration(std::string_view head) {
  std::string text = "Declare ";
  text += head;
  const std::size_t close = text.rfind(')');
  const std::size_t insertAt = close == std::string::npos ? PositionAfterName(text) : close + 1;
  text.insert(insertAt, " common ");
  text = ReplaceAll(text, " ThreadSafe", " ");
  text = ReplaceAll(text, "  ", " ");
  return ReplaceAll(text, "  ", " ");
}

}  // namespace libbuild
