// The undo journal of one replace run, as replace in all files keeps it.
#pragma once

#include <platform/files.h>
#include <platform/undo_journal.h>

#include <string>
#include <string_view>
#include <system_error>

#include "trovex/replace_in_files.h"

namespace trovex {

class ReplaceJournal {
 public:
  std::error_code Begin(const ReplaceRequest& request);
  const std::string& name() const { return writer_.name(); }
  // Keeps the old bytes of the file at path, compressed, before it receives content; they are on
  // the disk once Flush has returned. An error when they are not kept (EFBIG: past the journals'
  // size bound).
  std::error_code Keep(const std::string& path, const platform::FileIdentity& identity,
                       std::string_view old, std::string_view content);
  std::error_code Flush() { return writer_.Flush(); }

 private:
  platform::JournalWriter writer_;
  std::string stored_;  // the compressed bytes of one file, its room used for the next
};

}  // namespace trovex
