// FolderRows: the ancestors of a folder and its subfolders.
#include "folder_rows.h"

#include <platform/codepage.h>
#include <platform/drives.h>
#include <platform/files.h>

#include "trovex/file_list.h"

namespace trovex::app {

// Builds the folder list's rows from a single path. FolderRows normalises the path, adopts the
// host's spelling, lists the folder and then adds the ancestors followed by the sorted subfolders.
// An ancestor's level equals its index in rows, so nothing may be put in front of them.
std::string NormalFolderPath(std::string_view folder) {
  std::string path(folder);
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  // "C:\a\\" loses both trailing separators, while "C:\" and a lone "\" stay whole.
  while (path.size() > 1 && path.ends_with('\\') && !(path.size() == 3 && path[1] == ':')) {
    path.pop_back();
  }
  // A bare "c:" is taken as the drive's root and ends up as "C:\".
  if (path.size() == 2 && path[1] == ':') path += '\\';
  if (path.size() >= 2 && path[1] == ':') {
    path[0] = static_cast<char>(platform::UpperAnsi(static_cast<unsigned char>(path[0])));
  }
  return path;
}

bool FolderRows(std::string_view folder, std::vector<FolderRow>& rows) {
  rows.clear();
  std::string path = NormalFolderPath(folder);
  // The folders as the host spells them, when the path was typed in another case.
  const std::string spelled = NormalFolderPath(platform::ToWindowsPath(platform::ToHostPath(path)));
  // The host's spelling is taken only if it differs in case alone; a path that maps back to
  // something else must not replace the folder asked for.
  if (spelled.size() == path.size() &&
      platform::ToLowerAnsi(spelled) == platform::ToLowerAnsi(path)) {
    path = spelled;
  }
  std::vector<platform::FolderEntry> entries;
  // Listed before any row is added, so a failure leaves rows empty.
  if (!platform::ListFolder(path, "*", platform::EntryFilter::FilesAndFolders, entries)) {
    return false;
  }
  // The ancestors: the root first ("c:\"), then each component.
  std::size_t start = 0;
  std::string sofar;
  if (path.size() >= 3 && path[1] == ':') {
    sofar = path.substr(0, 3);
    rows.push_back({platform::ToLowerAnsi(sofar), sofar, 0, true});
    start = 3;
  } else if (path.starts_with('\\')) {
    sofar = "\\";
    rows.push_back({sofar, sofar, 0, true});
    start = 1;
  }
  // "C:\a\b" gives "c:\" at level 0, "a" with path "C:\a" at 1 and "b" with "C:\a\b" at 2; its
  // subfolders then share level 3.
  while (start < path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(start, end - start);
    sofar = (sofar.empty() ? std::string() : platform::AsFolderPath(sofar)) + name;
    rows.push_back({name, sofar, static_cast<int>(rows.size()), true});
    start = end + 1;
  }
  std::vector<std::string> subfolders;
  for (platform::FolderEntry& entry : entries) {
    if (entry.isFolder) subfolders.push_back(std::move(entry.name));
  }
  SortByNameIgnoringCase(subfolders);
  const int level = static_cast<int>(rows.size());
  const std::string prefix = platform::AsFolderPath(path);
  for (std::string& name : subfolders) {
    std::string sub = prefix + name;
    rows.push_back({std::move(name), std::move(sub), level, false});
  }
  return true;
}

}  // namespace trovex::app
