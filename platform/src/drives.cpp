// ToHostPath and ToWindowsPath: the two directions of the drive mapping.
#include "platform/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "case_lookup.h"
#include "drive_map.h"
#include "host_names.h"
#include "host_path.h"

namespace platform {
namespace {

// Translates paths between drive-letter form and host form, using the shared drive map. Towards
// the host, MapLiterally joins the drive's root and the cleaned components, and ToHostPath adds a
// case-insensitive search if that spelling is not found. Towards Windows, ToWindowsPath makes the
// path absolute and picks the mapped root that fits it most closely. Each translation holds its
// own pointer to the map, so a reload in between cannot change the roots under it.
bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// The components of the part after "X:", with "." dropped and ".." taking one back (never above
// the drive's root, as on Windows).
std::vector<std::string_view> DriveComponents(std::string_view rest) {
  // The views point into the caller's path and must not outlive it.
  std::vector<std::string_view> components;
  while (!rest.empty()) {
    std::size_t end = 0;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::string_view name = rest.substr(0, end);
    if (name == "..") {
      // With a\..\..\b the second ".." finds nothing to take back, and the result is just b.
      if (!components.empty()) components.pop_back();
    } else if (!name.empty() && name != ".") {
      components.push_back(name);
    }
    rest.remove_prefix(end == rest.size() ? end : end + 1);
  }
  return components;
}

std::string WithBackslashes(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return out;
}

// A host path's components in Windows form, joined by "\".
std::string HostToWindowsComponents(std::string_view hostPath) {
  std::string out;
  out.reserve(hostPath.size());
  while (true) {
    const std::size_t slash = hostPath.find('/');
    out += HostNameToWindows(hostPath.substr(0, slash));
    if (slash == std::string_view::npos) break;
    out += '\\';
    hostPath.remove_prefix(slash + 1);
  }
  return out;
}

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool PathExists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// Works on the text alone: the path need not exist, and links are not resolved before ".." is
// removed.
std::string AbsoluteNormal(std::string_view hostPath) {
  std::filesystem::path path{std::string(hostPath)};
  if (path.is_relative()) {
    std::error_code ignored;
    path = std::filesystem::current_path(ignored) / path;
  }
  return path.lexically_normal().string();
}

}  // namespace

LiteralHostPath MapLiterally(std::string_view windowsPath) {
  LiteralHostPath mapped;
  std::string& host = mapped.host;
  if (!HasDriveLetter(windowsPath)) {
    host = std::string(windowsPath);
    for (char& c : host) {
      if (c == '\\') c = '/';
    }
    // After the separators: a carried "\" is part of a name.
    host = WindowsNameToHost(host);
    return mapped;
  }
  const std::shared_ptr<const DriveMap> map = CurrentDriveMap();
  const char letter = windowsPath[0];
  // Lower-case letters come after upper-case ones in ASCII, so one comparison tells them apart:
  // both d and D give 3.
  const int index = letter >= 'a' ? letter - 'a' : letter - 'A';
  const std::string& root = map->roots[static_cast<std::size_t>(index)];
  // A drive that is not mapped does not exist: an empty path, which every file call refuses.
  if (root.empty()) return mapped;
  host = root;
  // Marks how much of the path is the drive's root, so that ToHostPath can pass this on to the
  // case-insensitive search.
  mapped.fixedLength = root.size();
  for (const std::string_view name : DriveComponents(windowsPath.substr(2))) {
    // The root "/" already ends in a slash; with Z mapped to it, Z:\tmp becomes /tmp and not
    // //tmp.
    if (host.back() != '/') host += '/';
    host += WindowsNameToHost(name);
  }
  // DriveComponents drops a trailing separator, so it is put back here.
  if (windowsPath.size() > 2 && IsSeparator(windowsPath.back()) && host.back() != '/') {
    host += '/';
  }
  return mapped;
}

std::string ToHostPath(std::string_view windowsPath) {
  LiteralHostPath mapped = MapLiterally(windowsPath);
  // An exact match wins over names that differ only in case, and an unmapped drive stays empty
  // without a search.
  if (mapped.host.empty() || PathExists(mapped.host)) return std::move(mapped.host);
  return ResolveCaseInsensitively(mapped.host, mapped.fixedLength);
}

std::string ToWindowsPath(std::string_view hostPath) {
  if (HasDriveLetter(hostPath)) return WithBackslashes(hostPath);
  if (hostPath.empty()) return {};
  const std::string path = AbsoluteNormal(hostPath);
  const std::shared_ptr<const DriveMap> map = CurrentDriveMap();
  int best = -1;
  std::size_t bestLength = 0;
  for (int index = 0; index < 26; ++index) {
    const std::string& root = map->roots[static_cast<std::size_t>(index)];
    if (root.empty()) continue;
    // The character after the root must be a slash, or the root /srv/wb would also claim /srv/wbx.
    const bool under = root == "/" || path == root ||
                       (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                        path[root.size()] == '/');
    const std::size_t length = root == "/" ? 1 : root.size();
    // The longest root wins: with C at /srv/wb and Z at /, the path /srv/wb/a.txt matches with
    // lengths 7 and 1 and goes to C. On a tie the earlier letter stays.
    if (under && (best < 0 || length > bestLength)) {
      best = index;
      bestLength = length;
    }
  }
  if (best < 0) return HostToWindowsComponents(path);
  const std::string& root = map->roots[static_cast<std::size_t>(best)];
  // Nothing is cut for the root "/", because its slash is also the path's first one. A path equal
  // to its root leaves an empty rest, which the next line turns into a single slash.
  std::string rest = path.substr(root == "/" ? 0 : root.size());
  if (rest.empty() || rest.front() != '/') rest.insert(rest.begin(), '/');
  return std::string(1, static_cast<char>('A' + best)) + ":" + HostToWindowsComponents(rest);
}

std::string AsFolderPath(std::string_view folder) {
  std::string path(folder);
  if (!path.ends_with('\\')) path += '\\';
  return path;
}

std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  // The lookup fails, for example, when the working directory has been removed; the caller then
  // gets an empty string.
  if (error) return {};
  return ToWindowsPath(current.string());
}

std::vector<char> MappedDriveLetters() {
  const std::shared_ptr<const DriveMap> map = CurrentDriveMap();
  std::vector<char> letters;
  for (std::size_t index = 0; index < map->roots.size(); ++index) {
    if (!map->roots[index].empty()) letters.push_back(static_cast<char>('A' + index));
  }
  return letters;
}

}  // namespace platform
