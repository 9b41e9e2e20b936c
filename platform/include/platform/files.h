// Whole-file and folder operations on Windows or host paths (each goes through ToHostPath).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/read_room.h"

namespace platform {

// Windows attribute bits. On the host: hidden = the name begins with "."; read-only = the owner
// has no write bit; there are no system files. As on Windows, a read-only file is not written,
// appended to, truncated, copied over or deleted (even by a process that could).
enum Attribute : unsigned {
  kAttrNormal = 0,
  kAttrReadOnly = 1,
  kAttrHidden = 2,
  kAttrSystem = 4,
  kAttrDirectory = 16,
  kAttrArchive = 32,
};

// Reads a regular file whole. Pipes, devices and folders are refused without waiting on them,
// also when one took a listed file's place; a file too large to hold is refused, not fatal.
bool ReadWholeFile(std::string_view path, std::string& bytes);
// The same, telling why a read failed.
bool ReadWholeFile(std::string_view path, std::string& bytes, std::error_code& error);
// The same into the room of a reader of many files (unspecified after a failure).
bool ReadWholeFile(std::string_view path, ReadRoom& room, std::error_code& error);

// The steps of a rewrite; a failed rewrite names the one that failed.
enum class RewriteStep {
  None,     // nothing failed
  Check,    // looking the file up, or the user may not write it
  Create,   // the temporary file could not be created
  Backup,   // the backup copy could not be created in the backup folder (BackupFolder)
  Write,    // writing the temporary file, the backup copy or the file itself
  Flush,    // flushing one of them to the disk
  Recheck,  // the file changed since it was read, or another process is rewriting it: left alone
  Rename,   // putting the temporary file in the original's place
  Restore,  // a failed write in place could not be undone: the backup copy holds the old bytes
};

struct RewriteResult {
  std::error_code error;  // empty when the file holds the new content
  RewriteStep step = RewriteStep::None;
  explicit operator bool() const { return !error; }
};

// Which file a name stands for (links followed): two names of one file have the same identity.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// What tells a change of a file: its identity, size, and modification and change times in
// nanoseconds (the change time moves with every change of content or attributes).
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified = 0;
  std::int64_t changed = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

enum class Spelling {
  AnyCase,  // the path as written, else its lookup without regard to case
  Exact,    // the path as written only
};

// false when the path names nothing (a link that points nowhere included).
bool IdentifyFile(std::string_view path, FileIdentity& identity,
                  Spelling spelling = Spelling::AnyCase);

// Whether path, every link on its way resolved, names an entry inside folder (its own links
// resolved too); false when either cannot be resolved.
bool LiesInsideFolder(std::string_view path, std::string_view folder);

// Whether error says that the name now leads to another file than the one expected (a rewrite's
// RewriteOptions::expected, a ListedFile read or rewritten after another file took its place).
bool NamesAnotherFile(const std::error_code& error);

struct RewriteOptions {
  // A read-only file is refused as an output open refuses it; with this set, its owner rewrites it
  // and it stays read-only, as a Windows program lifting the attribute and putting it back would.
  bool rewriteReadOnly = false;
  // Only this very file is rewritten: when the path no longer names it, nothing is written or
  // created (Check fails with ENOENT, or ESTALE when another file took its place).
  std::optional<FileIdentity> expected;
  Spelling spelling = Spelling::AnyCase;
};

// The one routine that rewrites a file, so that no failure or kill ever leaves it damaged:
// - A file the user may not write is never rewritten, even in a folder the user may write.
// - Where the result is indistinguishable from writing in place (same owner and group, the exact
//   permission bits, extended attributes and ACLs copied, one hard link, a writable folder), the
//   content goes to a temporary file beside it, which is flushed and renamed over the original.
// - Otherwise the file is written in place, after a flushed copy of its old bytes has been kept in
//   the per-user backup folder (BackupFolder); the copy is removed once the new content is
//   flushed, and written back when the write fails. A file that a killed write left damaged gets
//   its old bytes back before it is rewritten again: that rewrite fails (Check, ECANCELED), as
//   its content came from the damaged bytes (see backups.h).
// - A link to a file has its target rewritten; a path that names nothing is created.
// - The path is resolved once: every later step works relative to the folder opened then. The
//   temporary file is made private and then given the original's owner, attributes and mode
//   before it holds a byte.
// - Right before the rename or the write in place, under an advisory lock, the file must still be
//   the one found (size, times to the nanosecond, identity): else it is left alone (Recheck).
// Marked temporary files a killed process left in a folder only the user may write are removed
// on its first rewrite, each removal logged on stderr; a file-size limit is an error (EFBIG),
// never a signal that ends the program.
RewriteResult RewriteFile(std::string_view path, std::string_view content,
                          const RewriteOptions& options = {});

// RewriteFile with read-only files refused; true when the file holds bytes.
bool WriteWholeFile(std::string_view path, std::string_view bytes);
// RewriteFile with read-only files rewritten and kept read-only; true when the file holds bytes.
bool ReplaceFileContents(std::string_view path, std::string_view bytes);
bool AppendToFile(std::string_view path, std::string_view bytes);
bool TruncateFile(std::string_view path, std::int64_t length);
// Copies source over target through RewriteFile (a read-only target is refused); the copy ends
// with the source's permission bits. Copying a file onto itself fails and leaves it as it was.
bool CopyFileOver(std::string_view source, std::string_view target);
bool DeleteFile(std::string_view path);
// Creates one folder level; true when it exists afterwards.
bool CreateFolder(std::string_view path);

// A plain file (a link to a file counts as that file).
bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);
// The file's length in bytes, -1 when it cannot be read.
std::int64_t FileLength(std::string_view path);
// The Attribute bits, or -1 when the path cannot be looked up.
int GetAttributes(std::string_view path);
// Only kAttrReadOnly has an effect; kAttrNormal clears it.
bool SetAttributes(std::string_view path, unsigned attributes);

struct FolderEntry {
  std::string name;  // in Windows form (see ToWindowsPath): the host name, UTF-8
  bool isFolder = false;
  bool isLink = false;  // a symbolic link; isFolder tells what it points to
  bool hidden = false;
  bool readOnly = false;
  std::int64_t size = 0;
};

enum class EntryFilter {
  PlainFiles,       // files that are not hidden (the plain wildcard lookup)
  AllFiles,         // files, hidden ones included
  FilesAndFolders,  // files and folders that are not hidden; never "." or ".."
};

// Lists the entries of one folder whose names match pattern, in the order the host lists them.
// Only plain files and folders are listed (no pipes or devices; no link that points nowhere).
// false (and no entries) when the folder cannot be listed.
bool ListFolder(std::string_view folder, std::string_view pattern, EntryFilter filter,
                std::vector<FolderEntry>& entries);

// Wildcard match as the platform's file search does it, per UTF-8 character without regard to
// case: "*" any run ("*" before "." only up to the name's last dot), "?" one character other than
// "." or none at a "." or the end ("file?.txt" matches "file.txt"), a "." before "*" or "?" or at
// the end also matches the end of the name ("*." matches names without an extension, "readme.*"
// matches "readme"); "*.*" matches every name; an empty pattern means "*.*".
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace platform
