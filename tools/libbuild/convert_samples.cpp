// Pass 4: every sample, rewritten to link the compiled units.
#include "build_passes.h"
#include "build_paths.h"
#include "generated_files.h"
#include "string_list.h"

namespace libbuild {

// Loads each family's samples one at a time into a shared line list, has them edited there, and
// saves the result under the path that TargetPath gives, not back to the sample's own path.
void ConvertSamples(vetch::Handle families) {
  StringList samples;
  StringList lines;
  ForEachText(families, [&](const std::string& family) {
    vetch::SsLstFolderFiles(samples.handle(), family + std::string(kSamplesFolder), "*.bas");
    ForEachText(samples.handle(), [&](const std::string& sample) {
      vetch::SsLstLoadFile(lines.handle(), sample);
      ConvertSample(lines.handle());
      vetch::SsLstSaveFile(lines.handle(), TargetPath(sample));
    });
  });
}

}  // namespace libbuild
