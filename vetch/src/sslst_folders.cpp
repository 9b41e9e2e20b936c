// SsLst: listing the plain files of a folder.
#include <string>
#include <vector>

#include "platform/files.h"
#include "record.h"
#include "vetch/busy.h"
#include "vetch/log.h"
#include "vetch/sslst.h"

namespace vetch {
namespace {

// Clears the list, then appends every plain file of folder matching pattern, as folder + "\" +
// name or as the name alone.
void ListFiles(Handle list, std::string_view folder, std::string_view pattern, bool fullPaths,
               const char* operation) {
  if (!detail::OpenListChain(list)) {
    LibErrLog(operation, LibErrHandle);
    return;
  }
  SsLstClear(list);
  if (folder.find_first_of("*?") != std::string_view::npos || !platform::FolderExists(folder)) {
    LibErrLog(operation, LibErrFolder);
    return;
  }
  std::string prefix(folder);
  while (!prefix.empty() && (prefix.back() == '\\' || prefix.back() == '/')) prefix.pop_back();
  prefix += '\\';
  std::vector<platform::FolderEntry> entries;
  if (!platform::ListFolder(prefix, pattern, platform::EntryFilter::PlainFiles, entries)) {
    LibErrLog(operation, LibErrFolder);
    return;
  }
  for (const platform::FolderEntry& entry : entries) {
    if (entry.isFolder) continue;
    SsLstAdd(list, fullPaths ? prefix + entry.name : entry.name);
  }
}

}  // namespace

void SsLstFolderFiles(Handle list, std::string_view folder, std::string_view pattern) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  ListFiles(list, folder, pattern, true, "SsLstFolderFiles");
}

void SsLstFolderNames(Handle list, std::string_view folder, std::string_view pattern) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  ListFiles(list, folder, pattern, false, "SsLstFolderNames");
}

}  // namespace vetch
