// TempTree: a temporary folder tree for one test.
#include "workbench_testing/temp_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace workbench::testing {

namespace fs = std::filesystem;

TempTree::TempTree(std::string_view prefix) {
  // mkdtemp replaces the six X's in place, so after the call pattern holds the name of the folder
  // really made.
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create " << pattern;
  root_ = pattern;
}

namespace {

// Removes everything below the open folder fd, relative to it, so depth is no limit.
void RemoveBelow(int fd) {
  // closedir also closes the descriptor the stream was opened on. Handing it a duplicate leaves fd
  // open for the unlinkat calls here and for the caller, who closes it.
  DIR* dir = ::fdopendir(::dup(fd));
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    // Without AT_REMOVEDIR this removes files and symbolic links (the link, not its target) and
    // fails on a folder, which then goes on to be opened and emptied.
    if (::unlinkat(fd, entry->d_name, 0) == 0) continue;
    // O_NOFOLLOW keeps the removal inside the tree, since a link to a folder elsewhere is not
    // entered. A folder that can't be opened is left to the second pass in the destructor.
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
  std::error_code ignored;
  // Trees deeper than a path can reach are taken down from the top, one folder at a time.
  if (const int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
    RemoveBelow(fd);
    ::close(fd);
  }
  // Read-only files and folders must become writable again before they can go.
  for (auto it = fs::recursive_directory_iterator(root_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // Setting permissions follows links, so without this test a link's target outside the tree
    // would be changed.
    if (!it->is_symlink(ignored)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  // Errors go to ignored because an exception leaving a destructor would end the test program.
  fs::remove_all(root_, ignored);
}

std::string TempTree::Path(std::string_view relative) const {
  return root_ + "/" + std::string(relative);
}

void TempTree::Write(std::string_view relative, std::string_view bytes, unsigned mode) const {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing writes out what is still buffered, so the check that follows also sees a failure that
  // comes only then. The mode is set last: a file meant to be read-only can still be filled, and
  // the umask doesn't alter the bits asked for.
  out.close();
  if (!out) ADD_FAILURE() << "cannot write " << path;
  ::chmod(path.c_str(), mode);
}

std::string TempTree::Read(std::string_view relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempTree::Exists(std::string_view relative) const {
  std::error_code ignored;
  // symlink_status looks at the link itself, so a link whose target is missing still exists here.
  return fs::exists(fs::symlink_status(Path(relative), ignored));
}

void TempTree::MakeFolder(std::string_view relative) const {
  fs::create_directories(Path(relative));
}

void TempTree::MakeReadOnly(std::string_view relative) const {
  fs::permissions(Path(relative),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

bool TempTree::IsReadOnly(std::string_view relative) const {
  // Only the owner's bit decides, and a link is followed to its target: mode 0464 counts as
  // read-only although the group may write.
  return (fs::status(Path(relative)).permissions() & fs::perms::owner_write) == fs::perms::none;
}

void TempTree::Link(std::string_view target, std::string_view relative) const {
  // The target isn't joined to the root; a relative one is resolved from the folder the link lies
  // in. That folder must already exist.
  fs::create_symlink(std::string(target), Path(relative));
}

namespace {

// The folder depth levels of folderName below root, each opened from its parent (made when
// create); -1 when one cannot be.
int OpenDeepFolder(const std::string& root, const std::string& folder, int depth, bool create) {
  // Each call names a single folder relative to its parent's descriptor, so the length of the
  // whole path never matters. Depth 0 returns the root itself, and the caller closes whatever
  // descriptor it gets.
  int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int level = 0; level < depth && fd >= 0; ++level) {
    // The result is not needed: a folder that already exists is fine, and any other failure shows
    // when openat can't open it.
    if (create) ::mkdirat(fd, folder.c_str(), 0755);
    const int sub = ::openat(fd, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    // A failed open puts -1 here, which ends the loop and becomes the result.
    fd = sub;
  }
  return fd;
}

}  // namespace

void TempTree::WriteDeep(std::string_view folderName, int depth, std::string_view fileName,
                         std::string_view bytes) const {
  const int fd = OpenDeepFolder(root_, std::string(folderName), depth, true);
  if (fd < 0) {
    ADD_FAILURE() << "cannot make the deep tree under " << root_;
    return;
  }
  const int file = ::openat(fd, std::string(fileName).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A write of fewer bytes than asked for counts as a failure too.
  const bool written =
      file >= 0 && ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (file >= 0) ::close(file);
  ::close(fd);
  if (!written) ADD_FAILURE() << "cannot write the deep file under " << root_;
}

std::string TempTree::ReadDeep(std::string_view folderName, int depth,
                               std::string_view fileName) const {
  const int fd = OpenDeepFolder(root_, std::string(folderName), depth, false);
  const int file = fd < 0 ? -1 : ::openat(fd, std::string(fileName).c_str(), O_RDONLY | O_CLOEXEC);
  std::string bytes;
  char buffer[4096];
  // With file at -1 the loop never runs and the result stays empty. Otherwise it reads up to 4096
  // bytes a turn until the end or an error.
  for (ssize_t got; file >= 0 && (got = ::read(file, buffer, sizeof buffer)) > 0;) {
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  if (file >= 0) ::close(file);
  if (fd >= 0) ::close(fd);
  return bytes;
}

void TempTree::CopyProgram(const std::string& program, std::string_view relative) const {
  const fs::path target = Path(relative);
  fs::create_directories(target.parent_path());
  fs::copy_file(program, target, fs::copy_options::overwrite_existing);
  // Adds the owner's read, write and execute bits to those the copy already has, so it can be run
  // and later replaced.
  fs::permissions(target, fs::perms::owner_all, fs::perm_options::add);
}

}  // namespace workbench::testing
