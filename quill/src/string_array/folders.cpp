// StringArrayC: FolderFiles and FolderPaths.
#include <vector>

#include "quill/errlog.h"
#include "quill/error_texts.h"
#include "quill/folder_listing.h"
#include "string_array/string_array_c.h"

namespace quill {

// Replaces the array's contents with the names or full paths of a folder's plain, non-hidden
// files. The array is emptied before the folder is looked up, so an invalid one is logged and
// leaves nothing behind. The operation name passed in serves only the log.
void StringArrayC::FillFromFolder(std::string_view operation, std::string_view folder,
                                  std::string_view pattern, bool fullPaths) {
  Clear();
  std::vector<std::string> names;
  if (!ListFolderFiles(folder, pattern, fullPaths, names)) {
    Log(operation, kInvalidFolder);
    return;
  }
  for (const std::string& name : names) Add(name);
}

void StringArrayC::FolderFiles(std::string_view folder, std::string_view pattern) {
  FillFromFolder("FolderFiles", folder, pattern, false);
}

void StringArrayC::FolderPaths(std::string_view folder, std::string_view pattern) {
  FillFromFolder("FolderPaths", folder, pattern, true);
}

}  // namespace quill
