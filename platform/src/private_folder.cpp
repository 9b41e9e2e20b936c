// Private folders of the per-user data folder, opened level by level without following links.
#include "private_folder.h"
#include "last_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "home_folder.h"

namespace platform {
namespace {

// Opens one level below parent, made when missing and create is set, and refuses it unless it is
// a folder of this user (not a link); the last level must be one that no one else may write.
std::error_code OpenLevel(int parent, const std::string& path, const char* name, bool create,
                          bool last, UniqueFd& level, FolderRefusal& refusal) {
  if (create && ::mkdirat(parent, name, 0700) != 0 && errno != EEXIST) return LastError();
  level = UniqueFd(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  const char* problem = nullptr;
  if (!level.valid()) {
    if (errno == ENOENT) return LastError();
    struct stat entry {};
    if (::fstatat(parent, name, &entry, AT_SYMLINK_NOFOLLOW) != 0) return LastError();
    problem = S_ISLNK(entry.st_mode) ? "it is a link" : "it is not a folder";
  } else if (::fstat(level.get(), &status) != 0) {
    return LastError();
  } else if (status.st_uid != ::geteuid()) {
    problem = "it belongs to another user";
  } else if (last && (status.st_mode & 022) != 0) {
    problem = "other users may write in it";
  } else if (last && (status.st_mode & 07777) != 0700 && ::fchmod(level.get(), 0700) != 0) {
    return LastError();
  }
  if (problem == nullptr) return {};
  level = UniqueFd();
  refusal = {path, problem};
  return std::make_error_code(std::errc::operation_not_permitted);
}

}  // namespace

std::error_code OpenPrivateFolder(std::string_view name, bool create, UniqueFd& folder,
                                  FolderRefusal& refusal) {
  const std::string data = DataHomeFolder();
  if (create) {
    // The data folder's own path is the user's choice, as for the rest of the data folder.
    std::error_code ignored;
    std::filesystem::create_directories(data, ignored);
  }
  UniqueFd base(::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!base.valid()) return LastError();
  UniqueFd workbench;
  const std::string workbenchPath = data + "/workbench";
  if (std::error_code error =
          OpenLevel(base.get(), workbenchPath, "workbench", create, false, workbench, refusal)) {
    return error;
  }
  const std::string own(name);
  return OpenLevel(workbench.get(), workbenchPath + "/" + own, own.c_str(), create, true, folder,
                   refusal);
}

}  // namespace platform
