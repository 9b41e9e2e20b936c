// The temporary test tree and a zlib helper.
#include "temp_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace trovex::testing {

TempTree::TempTree() {
  // mkdtemp overwrites the six X's in place, so it needs a writable buffer of our own; after
  // success pattern holds the real folder name.
  std::string pattern = (fs::temp_directory_path() / "trovex-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

namespace {

// Removes everything below the open folder fd, relative to it, so depth is no limit.
void RemoveBelow(int fd) {
  // closedir also closes the descriptor the stream was opened on. The duplicate keeps fd usable
  // for the unlinkat and openat calls below, and the caller stays its owner. If dup fails,
  // fdopendir gets -1 and returns null.
  DIR* dir = ::fdopendir(::dup(fd));
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    // Without AT_REMOVEDIR this removes files and links, the link itself rather than its target,
    // but refuses a folder. What gets past this line is a folder or something that could not be
    // removed.
    if (::unlinkat(fd, entry->d_name, 0) == 0) continue;
    // O_NOFOLLOW keeps the walk from entering a link and emptying a folder outside the tree.
    const int sub = ::openat(fd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) continue;
    ::fchmod(sub, 0700);
    RemoveBelow(sub);
    ::close(sub);
    ::unlinkat(fd, entry->d_name, AT_REMOVEDIR);
  }
  ::closedir(dir);
}

}  // namespace

TempTree::~TempTree() {
  // Handed to the iterator, the permission change and the final removal, so that their errors are
  // dropped instead of thrown out of a destructor.
  std::error_code ignored;
  // Trees deeper than a path can reach are taken down from the top, one folder at a time.
  if (const int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
    RemoveBelow(fd);
    ::close(fd);
  }
  // Read-only files and folders must become writable again before they can go.
  for (auto it = fs::recursive_directory_iterator(root_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // Changing permissions follows links, so a link to a place outside the tree would have its
    // target's mode changed.
    if (!it->is_symlink())
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  // RemoveBelow empties the root but leaves the root folder itself, which goes here.
  fs::remove_all(root_, ignored);
}

std::string TempTree::HostPath(std::string_view relative) const {
  return root_ + "/" + std::string(relative);
}

void TempTree::Write(std::string_view relative, std::string_view bytes) const {
  const fs::path path = HostPath(relative);
  // Folders that already exist are no error, so several files can be written below the same one.
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempTree::Read(std::string_view relative) const {
  std::ifstream in(HostPath(relative), std::ios::binary);
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TempTree::MakeFolder(std::string_view relative) const {
  fs::create_directories(HostPath(relative));
}

void TempTree::MakeReadOnly(std::string_view relative) const {
  fs::permissions(HostPath(relative),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

bool TempTree::IsReadOnly(std::string_view relative) const {
  return (fs::status(HostPath(relative)).permissions() & fs::perms::owner_write) == fs::perms::none;
}

void TempTree::WriteDeep(std::string_view folderName, int depth, std::string_view fileName,
                         std::string_view bytes) const {
  int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::string folder(folderName);
  // Each turn trades the parent's descriptor for the child's, so one is open between turns. A
  // failed mkdirat is not checked, since the folder may exist already; a real failure shows when
  // openat returns -1 and ends the loop. With depth 0 the file lands in the root.
  for (int level = 0; level < depth && fd >= 0; ++level) {
    ::mkdirat(fd, folder.c_str(), 0755);
    const int sub = ::openat(fd, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    fd = sub;
  }
  if (fd < 0) throw std::runtime_error("cannot make the deep tree");
  const int file = ::openat(fd, std::string(fileName).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const bool written =
      file >= 0 && ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  // Both descriptors are closed before the result is judged, so the throw below leaks neither.
  if (file >= 0) ::close(file);
  ::close(fd);
  if (!written) throw std::runtime_error("cannot write the deep file");
}

void TempTree::Link(std::string_view target, std::string_view relative) const {
  fs::create_symlink(std::string(target), HostPath(relative));
}

std::string ZlibCompress(std::string_view text) {
  // size goes in as the room in the buffer, here the worst case for this input, and comes back
  // from compress as the true length, to which out is then cut.
  uLongf size = compressBound(text.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
           text.size());
  out.resize(size);
  return out;
}

}  // namespace trovex::testing
