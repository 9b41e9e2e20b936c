// ListedFile: a file of a listed folder tree resolved once, and then identified, read, checked and
// rewritten through the folder opened then.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/files.h"
#include "platform/open_folder.h"

namespace platform {

// Holds the file's folder open and its name there: a folder renamed or swapped for a link after
// the file was opened changes nothing of what it reads or writes, and a change of the file
// between its read and its rewrite is noticed.
class ListedFile {
 public:
  enum class Opened {
    Yes,
    Gone,     // no such file (error tells why); a folder on the way that is a link counts as none
    Outside,  // a link to a file that does not lie inside root; identity() is that file's
  };

  ListedFile() = default;
  ListedFile(const ListedFile&) = delete;
  ListedFile& operator=(const ListedFile&) = delete;
  ~ListedFile();

  // Opens relative (Windows form, "\" between names, exactly as spelt) below root: each folder
  // from its parent without following a link; the file itself may be a link to a file.
  Opened Open(const OpenFolder& root, std::string_view relative, std::error_code& error);

  // Which file it is: after a Rewrite, the file that now holds the name.
  const FileIdentity& identity() const { return identity_; }
  // How it was when opened, or after a Rewrite as that left it: an inode number that another
  // file took meanwhile has another stamp.
  const FileStamp& stamp() const { return stamp_; }

  // Reads it whole, as ReadWholeFile does, and notes how it was when read.
  bool Read(std::string& bytes, std::error_code& error);

  // RewriteFile for this very file: when it is another file by now, Check fails with ESTALE;
  // when it changed since Read, Recheck fails and nothing is written.
  RewriteResult Rewrite(std::string_view content, const RewriteOptions& options);

 private:
  void Close();
  int folder_ = -1;
  std::string name_;  // host name, never a link
  FileIdentity identity_;
  FileStamp stamp_;
  std::optional<FileStamp> readAs_;
};

}  // namespace platform
