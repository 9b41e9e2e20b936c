// The build run in its fixed order.
#include "build_run.h"

#include <platform/files.h>
#include <vetch/log.h>

#include "build_passes.h"
#include "build_paths.h"
#include "string_list.h"

namespace libbuild {
namespace {

// The copy goes through the rewrite routine, so a failure (a full disk, say) leaves the old target
// whole; it is logged like the library's own file failures.
void CopyToDistribution(std::string_view source, std::string_view target) {
  if (!platform::CopyFileOver(source, target)) vetch::LibErrLog("CopyFile", vetch::LibErrFile);
}

}  // namespace

void RunBuild() {
  StringList families;
  for (std::string_view family : kFamilyFolders) vetch::SsLstAdd(families.handle(), family);
  ClearTargetFolders(families.handle());
  CompileUnits(families.handle());
  WriteUnitIncludes(families.handle());
  ConvertSamples(families.handle());
  CopyToDistribution(kChangeLogSource, kChangeLogTarget);
  CopyToDistribution(kLibErrSource, kLibErrTarget);
}

}  // namespace libbuild
