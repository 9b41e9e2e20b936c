// The rewrite routine on host paths, below the drive mapping: RewriteFile and the layer's own
// configuration files both go through it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "unique_fd.h"

namespace platform {

FileStamp StampOf(const struct stat& status);

struct HostRewriteRules {
  bool rewriteReadOnly = false;
  std::optional<FileIdentity> expected;
  // The permission bits the file ends with, when not its own (a copy takes its source's).
  std::optional<mode_t> finalMode;
  // The file as it was read: when it differs right before the rename or the write in place,
  // nothing is written (Recheck). Without it, the file as the rewrite found it.
  std::optional<FileStamp> readAs;
};

// A file resolved once: its folder held open and its plain name there (never a link).
struct ResolvedFile {
  UniqueFd folder;
  std::string folderPath;  // the host path the folder was opened by, for messages and checks
  std::string name;
};

// The path of an open file or folder as the kernel knows it now; false (errno set) when there is
// none any more.
bool OpenedPath(int fd, std::string& path);

// Follows the link name of the folder once, to the file it leads to: file receives that file's
// folder, opened, and its name there, checked to be the file the link led to.
bool ResolveLinkedFile(int folderFd, const std::string& name, ResolvedFile& file,
                       std::error_code& error);

// Rewrites the plain file name of the open folder; every step works relative to the folder.
RewriteResult RewriteInFolder(int folderFd, const std::string& name, std::string_view content,
                              const HostRewriteRules& rules);

// Resolves the path once (a link to a file to its target) and rewrites it with RewriteInFolder.
RewriteResult RewriteHostFile(const std::string& hostPath, std::string_view content,
                              const HostRewriteRules& rules);

// A file-size limit makes writes fail with EFBIG instead of ending the program.
void IgnoreFileSizeSignal();

}  // namespace platform
