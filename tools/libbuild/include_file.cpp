// The declaration include file written for one unit into the distribution tree.
#include "declarations.h"
#include "generated_files.h"
#include "include_header.h"
#include "line_rules.h"
#include "string_list.h"

namespace libbuild {

// The cursor always steps to the line right after the one examined, so the lines copied from a
// block or a comment run are examined again: a head inside a block is declared twice, and a
// "'++" comment under a head starts a block of its own.
void BuildIncludeFile(vetch::Handle unitLines, const platform::LocalTime& today,
                      vetch::Handle out) {
  vetch::SsLstClear(out);
  AddTexts(out, IncludeFileHeader(today));
  for (vetch::Handle k = vetch::SsLstFirst(unitLines); k != 0; k = vetch::SsLstNext(k)) {
    const std::string line = vetch::SsLstGet(k);
    if (IsBlockStart(line)) {
      vetch::SsLstAdd(out, "");
      for (vetch::Handle j = vetch::SsLstNext(k); j != 0; j = vetch::SsLstNext(j)) {
        std::string copied = vetch::SsLstGet(j);
        if (IsBlockEnd(copied)) break;
        vetch::SsLstAdd(out, copied);
      }
    } else if (IsPublicHead(line)) {
      vetch::SsLstAdd(out, "");
      vetch::SsLstAdd(out, IncludeDeclaration(line));
      for (vetch::Handle j = vetch::SsLstNext(k); j != 0; j = vetch::SsLstNext(j)) {
        std::string comment = vetch::SsLstGet(j);
        if (!IsCommentLine(comment)) break;
        vetch::SsLstAdd(out, comment);
      }
    }
  }
}

}  // namespace libbuild
