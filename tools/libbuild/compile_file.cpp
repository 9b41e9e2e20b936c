// The compile file handed to the compiler for one unit.
#include "build_paths.h"
#include "declarations.h"
#include "generated_files.h"
#include "line_rules.h"
#include "string_list.h"

namespace libbuild {

// Clears the caller's list first, so one list can serve unit after unit, then adds three fixed
// lines and, in source order, a declaration for each line that the head rule accepts.
void BuildCompileFile(vetch::Handle unitLines, std::string_view unitPath, vetch::Handle out) {
  vetch::SsLstClear(out);
  vetch::SsLstAdd(out, "#Dim All");
  vetch::SsLstAdd(out, "#Compile SLL \"" + CompiledUnitPath(unitPath) + "\"");
  vetch::SsLstAdd(out, "#Include Once \"" + std::string(unitPath) + "\"");
  ForEachText(unitLines, [&](const std::string& line) {
    if (IsPublicHead(line)) vetch::SsLstAdd(out, CompileDeclaration(line));
  });
}

}  // namespace libbuild
