// The folder listing of the containers, through the platform's wildcard lookup.
#include "quill/folder_listing.h"

#include "platform/files.h"

namespace quill {

std::string FolderBase(std::string_view folder) {
  while (!folder.empty() && folder.back() == '\\') folder.remove_suffix(1);
  std::string base(folder);
  base.push_back('\\');
  return base;
}

bool ListFolderFiles(std::string_view folder, std::string_view pattern, bool fullPaths,
                     std::vector<std::string>& out) {
  out.clear();
  // An empty name is no folder; its base would be "\", the root of the whole drive.
  if (folder.empty()) return false;
  const std::string base = FolderBase(folder);
  if (!platform::FolderExists(base)) return false;
  std::vector<platform::FolderEntry> entries;
  // A folder that exists but cannot be read simply lists nothing.
  platform::ListFolder(base, pattern.empty() ? std::string_view("*.*") : pattern,
                       platform::EntryFilter::PlainFiles, entries);
  for (const platform::FolderEntry& entry : entries) {
    if (entry.isFolder || entry.hidden) continue;
    out.push_back(fullPaths ? base + entry.name : entry.name);
  }
  return true;
}

}  // namespace quill
