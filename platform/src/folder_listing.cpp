// ListFolder: the entries of one folder that match a wildcard pattern.
#include "platform/files.h"
#include "platform/open_folder.h"

namespace platform {

bool ListFolder(std::string_view folder, std::string_view pattern, EntryFilter filter,
                std::vector<FolderEntry>& entries) {
  entries.clear();
  OpenFolder open;
  std::error_code error;
  return open.Open(folder, error) && open.List(pattern, filter, entries, error);
}

}  // namespace platform
