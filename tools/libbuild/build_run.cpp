// The build run in its fixed order.
#include "build_run.h"

#include <platform/files.h>
#include <platform/messagebox.h>

#include "build_passes.h"
#include "build_paths.h"
#include "string_list.h"

namespace libbuild {

void RunBuild() {
  StringList families;
  for (std::string_view family : kFamilyFolders) vetch::SsLstAdd(families.handle(), family);
  ClearTargetFolders(families.handle());
  CompileUnits(families.handle());
  WriteUnitIncludes(families.handle());
  ConvertSamples(families.handle());
  platform::CopyFileOver(kChangeLogSource, kChangeLogTarget);
  platform::CopyFileOver(kLibErrSource, kLibErrTarget);
  platform::ShowForegroundMessageBox("done...");
}

}  // namespace libbuild
