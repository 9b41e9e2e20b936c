// Replacing the search text in every file of the result list.
#pragma once

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "trovex/case_mode.h"
#include "trovex/undo.h"

namespace trovex {

enum class FileReplaceOutcome {
  Rewritten,     // the file holds the replaced text (rewritten also when nothing was replaced)
  Unreadable,    // the file could not be read; left alone
  PartialText,   // its zlib stream gave only part of the file; never written back from that
  WriteFailed,   // the new content could not be written; the file is as it was
  TooLarge,      // no memory for the replaced text or its compression; left alone
  OverLimit,     // a zlib file whose replaced text would expand to more than the reader
                 // takes (kMaxExpandedSize); left alone
  NoBackup,      // written in place only behind a copy of its old bytes, which the backup folder
                 // (platform::BackupFolder) did not take; the file is as it was
  Vanished,      // gone since the listing, or another file in its place; left alone
  SameFile,      // another name of a file an earlier entry rewrote; rewritten once only
  LinkOutside,   // a link to a file outside the searched folder tree; left alone
  Changed,       // changed by another process since it was read, or being rewritten by one; left
                 // alone
  NotEncodable,  // a Windows-1252 file (or rich-text source) that cannot hold the replacement;
                 // left alone rather than written with a stand-in character
  AcrossKeptSource,  // rich text whose shown text holds an occurrence across source it keeps (a
                     // field's or bookmark's edge, paragraph settings) that replacing would lose;
                     // left alone
};

// Whether the entry's file holds the replaced text: rewritten through this name or, as another
// name of a file rewritten before, through an earlier one. Every other outcome left it alone.
inline bool FileHoldsReplacement(FileReplaceOutcome outcome) {
  return outcome == FileReplaceOutcome::Rewritten || outcome == FileReplaceOutcome::SameFile;
}

// What the command fixes at its start; texts are UTF-8, paths Windows form.
struct ReplaceRequest {
  std::string folder;                // the search folder the entries are relative to
  std::vector<std::string> entries;  // the result list
  std::string find, replacement;
  CaseMode caseMode = CaseMode::IgnoreCase;
  bool wholeWord = false;
  // Each plain file's encoding decided from its bytes; off, every plain file is Windows-1252.
  bool detectEncodings = true;
  // Writes nothing: each file that would be rewritten is handed to the sink's Previewed instead.
  bool preview = false;
  // Keep each file's old bytes in an undo journal before it is rewritten (see undo.h), all
  // journals together within journalLimit bytes.
  bool journal = false;
  std::uint64_t journalLimit = kDefaultUndoLimit;
};

// Hears of each file, in the order of the entries; its calls come from the thread that runs the
// replacement.
class ReplaceSink {
 public:
  virtual ~ReplaceSink() = default;
  // error: what the host said when the file could not be read or written, else empty.
  virtual void FileDone(std::string_view entry, FileReplaceOutcome outcome,
                        std::error_code error) = 0;
  // In a preview, before FileDone of a file that would be rewritten: its text as read (expanded
  // when a zlib stream) and as it would be written, both in UTF-8 without a byte-order mark; for
  // a rich-text file replaced in the text it shows, that text.
  virtual void Previewed(std::string_view /*entry*/, std::string_view /*before*/,
                         std::string_view /*after*/) {}
  // With a journal, the first call: the run's name for UndoReplaceRun, or why no journal is kept
  // (then every file is rewritten without one).
  virtual void JournalBegun(std::string_view /*run*/, std::error_code /*error*/) {}
  // The file was rewritten without its old bytes kept (EFBIG: the journals' size bound was
  // reached even with every older run removed); it cannot be undone.
  virtual void NotJournaled(std::string_view /*entry*/, std::error_code /*error*/) {}
  // Always the last call; stopped when the stop token ended the run before its last entry.
  virtual void Finished(bool /*stopped*/) {}
};

// For every entry (a path relative to request.folder), first to last: reads the file, replaces
// find by replacement — whole words by caseMode when wholeWord, else every occurrence without
// regard to case — in each plain file's own encoding (the byte-order mark kept; a Windows-1252
// file that cannot hold the replacement is left alone), with the umlauts of both written as
// rich-text escapes in rich-text files (a rich-text file whose source holds no occurrence it can
// take is replaced in the text it shows and written as the viewer saves it, or left alone when
// that would lose kept source),
// compresses the result again when the file was a zlib stream, and rewrites the file with
// platform::ListedFile (a read-only file stays read-only), with request.journal after keeping
// its old bytes in the run's undo journal. Each file is rewritten at most once however many names
// lead to it; a link is followed only to a file inside request.folder, a folder on the way never;
// an entry is taken as listed, never as another spelling, and resolved once for its read and its
// rewrite. A stop is seen before each file. A preview keeps no journal.
void ReplaceInListedFiles(const ReplaceRequest& request, std::stop_token stop, ReplaceSink& sink);

}  // namespace trovex
