// ReplaceJournal: each file's old bytes go into the run's journal compressed.
#include "replace_journal.h"

#include <platform/content_hash.h>
#include <platform/drives.h>

#include "trovex/zip_class.h"

namespace trovex {

std::error_code ReplaceJournal::Begin(const ReplaceRequest& request) {
  platform::JournalLimits limits;
  limits.bytes = request.journalLimit;
  return writer_.Begin(limits, request.folder, request.find, request.replacement);
}

std::error_code ReplaceJournal::Keep(const std::string& path,
                                     const platform::FileIdentity& identity, std::string_view old,
                                     std::string_view content) {
  platform::JournalFile file;
  file.path = path;
  file.hostPath = platform::ToHostPath(path);
  file.identity = identity;
  file.oldSize = old.size();
  file.newSize = content.size();
  file.newHash = platform::ContentHash(content);
  // The fastest level: a journal is written on every run and read back rarely.
  if (!CompressFast(old, stored_)) return std::make_error_code(std::errc::not_enough_memory);
  return writer_.Keep(file, stored_);
}

}  // namespace trovex
