// Replacing the search text in every file of the result list.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "trovex/app_state.h"

namespace trovex {

enum class FileReplaceOutcome {
  Rewritten,    // the file holds the replaced text (rewritten also when nothing was replaced)
  Unreadable,   // the file could not be read; left alone
  PartialText,  // its zlib stream gave only part of the file; never written back from that
  WriteFailed,  // the new content could not be written; the file is as it was
};

// For every entry (a path relative to state.SearchFolder), first to last: reads the file, replaces
// find by replacement — whole words by state.CompareMode when state.WholeWord, else every
// occurrence without regard to case — with the umlauts of both written as rich-text escapes in
// rich-text files, compresses the result again when the file was a zlib stream, and rewrites the
// file safely (temporary file and rename), its attributes as they were. fileDone hears of each.
void ReplaceInListedFiles(
    const AppState& state, std::span<const std::string> entries, std::string_view find,
    std::string_view replacement,
    const std::function<void(std::string_view entry, FileReplaceOutcome outcome)>& fileDone);

}  // namespace trovex
