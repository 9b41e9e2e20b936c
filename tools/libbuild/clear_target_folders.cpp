// Pass 1: every run starts from empty distribution folders.
#include <platform/files.h>

#include "build_passes.h"
#include "build_paths.h"
#include "string_list.h"

namespace libbuild {
namespace {

void CreateFolderWhenMissing(const std::string& folder) {
  if (!platform::FolderExists(folder)) platform::CreateFolder(folder);
}

// Deletion failures are not reported: the run goes on and still ends with its box.
void DeletePlainFiles(vetch::Handle files, std::string_view folder) {
  vetch::SsLstFolderFiles(files, folder, "*.*");
  ForEachText(files, [](const std::string& path) { platform::DeleteFile(path); });
}

}  // namespace

void ClearTargetFolders(vetch::Handle families) {
  StringList files;
  ForEachText(families, [&](const std::string& family) {
    const std::string target = TargetPath(family);
    const std::string samples = target + std::string(kSamplesFolder);
    CreateFolderWhenMissing(target);
    CreateFolderWhenMissing(samples);
    DeletePlainFiles(files.handle(), target);
    DeletePlainFiles(files.handle(), samples);
  });
  DeletePlainFiles(files.handle(), kMarlFolder);
}

}  // namespace libbuild
