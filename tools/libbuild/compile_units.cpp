// Pass 2: one compile file per unit, handed to the external compiler and removed afterwards.
#include <platform/files.h>
#include <platform/process.h>

#include "build_passes.h"
#include "build_paths.h"
#include "compiler_command.h"
#include "generated_files.h"
#include "string_list.h"

namespace libbuild {
namespace {

// The compiler may still hold the compile file for a moment after its process has ended.
constexpr int kSettleMilliseconds = 50;

}  // namespace

void CompileUnits(vetch::Handle families) {
  StringList units;
  StringList lines;
  StringList compileLines;
  ForEachText(families, [&](const std::string& family) {
    vetch::SsLstFolderFiles(units.handle(), family, "*.inc");
    ForEachText(units.handle(), [&](const std::string& unit) {
      const std::string compileFile = CompileFilePath(unit);
      vetch::SsLstLoadFile(lines.handle(), unit);
      BuildCompileFile(lines.handle(), unit, compileLines.handle());
      vetch::SsLstSaveFile(compileLines.handle(), compileFile);
      // The compiler's exit code is not read: the ".sll" it leaves behind is the result.
      platform::RunAndWait(CompilerCommandLine(compileFile));
      platform::SleepMilliseconds(kSettleMilliseconds);
      platform::DeleteFile(compileFile);
    });
  });
}

}  // namespace libbuild
