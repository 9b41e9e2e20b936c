// Pass 3: the declaration include file of every unit.
#include <platform/process.h>

#include "build_passes.h"
#include "build_paths.h"
#include "generated_files.h"
#include "string_list.h"

namespace libbuild {

// Loads each "*.inc" unit of each family folder, builds its declarations and saves them under the
// unit's target path.
void WriteUnitIncludes(vetch::Handle families) {
  // The lists are reused, so each round relies on its calls replacing what the last one left.
  StringList units;
  StringList lines;
  StringList includeLines;
  ForEachText(families, [&](const std::string& family) {
    vetch::SsLstFolderFiles(units.handle(), family, "*.inc");
    ForEachText(units.handle(), [&](const std::string& unit) {
      vetch::SsLstLoadFile(lines.handle(), unit);
      BuildIncludeFile(lines.handle(), platform::Now(), includeLines.handle());
      vetch::SsLstSaveFile(includeLines.handle(), TargetPath(unit));
    });
  });
}

}  // namespace libbuild
