// OpenFolder: a folder held open, whose entries are listed and opened relative to it.
#pragma once

#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/read_room.h"

namespace platform {

// A walk through a tree opens each folder from its parent and each file from its folder, so it
// reaches any depth whatever the length of the whole path, and a listed name is looked up in its
// own folder only. Names are the Windows form that the listing gives. Calls on one OpenFolder may
// run on several threads at once.
class OpenFolder {
 public:
  OpenFolder() = default;
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  OpenFolder(OpenFolder&& other) noexcept;
  OpenFolder& operator=(OpenFolder&& other) noexcept;
  ~OpenFolder();

  // Opens a folder by Windows or host path (as ToHostPath finds it). Opening a folder by path and
  // listing it count as one file operation for the test seam, as ListFolder does.
  bool Open(std::string_view path, std::error_code& error);
  // Opens the subfolder name of parent; a link in its place is not followed.
  bool OpenSubfolder(const OpenFolder& parent, std::string_view name, std::error_code& error);

  // The entries as ListFolder gives them.
  bool List(std::string_view pattern, EntryFilter filter, std::vector<FolderEntry>& entries,
            std::error_code& error) const;
  // The same entries with names and kinds only (size and readOnly not filled in): a plain file or
  // folder the listing names as such is not looked up, which is what a walk needs. A stop is seen
  // every few hundred entries and fails the listing with operation_canceled.
  bool ListNamesAndKinds(std::string_view pattern, EntryFilter filter,
                         std::vector<FolderEntry>& entries, std::error_code& error,
                         std::stop_token stop = {}) const;
  // Reads the plain file name (a link to a file counts as that file) whole, as ReadWholeFile, into
  // room (unspecified after a failure).
  bool ReadFile(std::string_view name, ReadRoom& room, std::error_code& error) const;

 private:
  friend class ListedFile;
  void Close();
  bool ListEntries(std::string_view pattern, EntryFilter filter, bool details,
                   std::vector<FolderEntry>& entries, std::error_code& error,
                   const std::stop_token& stop) const;
  int fd_ = -1;
};

}  // namespace platform
