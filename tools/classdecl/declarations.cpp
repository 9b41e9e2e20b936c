// Builds a declaration file's lines from a class source's lines.
#include "declarations.h"

#include <string>

#include "line_kinds.h"

namespace classdecl {

namespace {

// Copies the run of comment lines starting at the cursor; leaves the cursor on the line after it
// (or at none at the end of the source).
void CopyCommentRun(quill::StringListI& source, quill::StringListI& output) {
  while (source.IsCursor()) {
    const std::string line = source.Get();
    if (!IsCommentLine(line)) return;
    output.Add(line);
    source.Next();
  }
}

// Finds the first comment line; false when the source has none.
bool SeekFirstComment(quill::StringListI& source) {
  for (bool on = source.First(); on; on = source.Next()) {
    if (IsCommentLine(source.Get())) return true;
  }
  return false;
}

}  // namespace

void BuildDeclarations(quill::StringListI& source, quill::StringListI& output) {
  if (!SeekFirstComment(source)) return;
  CopyCommentRun(source, output);

  while (source.IsCursor()) {
    const std::string line = source.Get();
    if (IsClassHead(line) || IsClassEnd(line)) {
      output.Add("");
      output.Add("'" + line);
    } else if (IsInterfaceHead(line) || IsInterfaceEnd(line)) {
      output.Add("");
      output.Add(line);
    } else if (IsMemberDeclaration(line)) {
      output.Add("");
      output.Add(line);
      source.Next();
      CopyCommentRun(source, output);
      continue;  // the line after the comments is examined in turn
    }
    source.Next();
  }
}

}  // namespace classdecl
