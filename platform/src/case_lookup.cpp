// Case-insensitive resolution of host paths, one component at a time.
#include "case_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string_view>

#include "platform/names.h"
#include "unique_dir.h"

namespace platform {
namespace {

// Rebuilds a path from left to right, testing each component with lstat and scanning its folder
// only when the exact spelling is missing. The part resolved so far is the folder searched for the
// next component, so corrected spellings carry forward. A dangling link counts as existing, since
// lstat does not follow it.
bool EntryExists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// The name of folder's first entry that equals name without regard to case, or empty.
std::string FindFoldedName(const std::string& folder, std::string_view name) {
  UniqueDir dir(::opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return {};
  while (const dirent* entry = ::readdir(dir.get())) {
    if (SameName(entry->d_name, name)) return entry->d_name;
  }
  return {};
}

std::string Join(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  if (folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

}  // namespace

std::string ResolveCaseInsensitively(const std::string& hostPath, std::size_t fixedLength) {
  // An absolute path starts with its root already resolved; otherwise its leading slash would be
  // skipped as an empty component and the lookup would become relative.
  if (fixedLength == 0 && !hostPath.empty() && hostPath.front() == '/') fixedLength = 1;
  std::string resolved = hostPath.substr(0, fixedLength);
  std::string_view rest = std::string_view(hostPath).substr(fixedLength);
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    if (!name.empty()) {
      std::string candidate = Join(resolved, name);
      if (!EntryExists(candidate)) {
        const std::string folded =
            name == "." || name == ".." ? std::string() : FindFoldedName(resolved, name);
        if (folded.empty()) return Join(resolved, rest);
        candidate = Join(resolved, folded);
      }
      resolved = std::move(candidate);
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
    // Keeps a trailing slash: a/B/ with only a/b on the disk becomes a/b/.
    if (rest.empty()) resolved += '/';
  }
  return resolved;
}

}  // namespace platform
