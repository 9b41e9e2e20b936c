// Whole-file and folder operations on Windows or host paths (each goes through ToHostPath).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

bool ReadWholeFile(std::string_view path, std::string& bytes);
// Creates or truncates the file, then writes all bytes.
bool WriteWholeFile(std::string_view path, std::string_view bytes);
// Rewrites an existing file without ever leaving it half written: the bytes go to a temporary
// file in the same folder, which is flushed and renamed over the original; the original's
// permission bits are kept (a read-only file stays read-only). A new file is created the same way.
bool ReplaceFileContents(std::string_view path, std::string_view bytes);
// Saves a whole file as opening it for output would, so a read-only file is refused, but through
// ReplaceFileContents, so that a failed save never leaves the old file half replaced.
bool SaveWholeFile(std::string_view path, std::string_view bytes);
bool AppendToFile(std::string_view path, std::string_view bytes);
bool TruncateFile(std::string_view path, std::int64_t length);
// Copies source over target, replacing target when it exists; the copy gets the source's
// permission bits. Copying a file onto itself fails and leaves it as it was.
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
