// StringListC: the file names and paths of a folder.
#include "string_list/string_list_c.h"

#include <string>
#include <vector>

#include "quill/error_texts.h"
#include "quill/folder_listing.h"

namespace quill {

// Refills the list from a folder, adding the files at the end in the order of the listing. Clear
// runs first, so an invalid folder is logged and leaves an empty list with a null cursor. A valid
// folder with no matching file gives an empty list without an error.
void StringListC::AddFolderListing(std::string_view operation, std::string_view folder,
                                   std::string_view pattern, bool fullPaths) {
  Clear();
  std::vector<std::string> files;
  if (!ListFolderFiles(folder, pattern, fullPaths, files)) {
    LogError(operation, kInvalidFolder);
    return;
  }
  for (const std::string& file : files) Add(file);
}

void StringListC::FolderFiles(std::string_view folder, std::string_view pattern) {
  AddFolderListing("FolderFiles", folder, pattern, false);
}

void StringListC::FolderPaths(std::string_view folder, std::string_view pattern) {
  AddFolderListing("FolderPaths", folder, pattern, true);
}

}  // namespace quill
