// Undo of replace in all files: every run keeps the old bytes of the files it rewrites in an undo
// journal (platform/undo_journal.h); undoing a run puts them back where the file still holds what
// the run wrote, and leaves every other file alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace trovex {

// The size all journals together may take unless settings.ini says otherwise.
inline constexpr std::uint64_t kDefaultUndoLimit = std::uint64_t{1} << 30;

enum class UndoOutcome {
  Restored,      // the file holds its old bytes again
  NotRewritten,  // it holds its old bytes already: the run ended before rewriting it
  Changed,       // it no longer holds what the run wrote (edited since): left alone
  Gone,          // no file at its path any more: left alone
  Failed,        // its old bytes could not be read from the journal or written back
};

struct UndoneFile {
  std::string path;  // as the run named it (Windows form)
  UndoOutcome outcome = UndoOutcome::Restored;
  std::error_code error;  // for Failed: what the host said
};

struct UndoReport {
  // No journal could be read (ENOENT: there is no such run), or the run cannot be marked undone.
  std::error_code error;
  std::string run;                   // the run undone
  bool alreadyUndone = false;        // then nothing was done
  std::vector<UndoneFile> files;     // in the order the run rewrote them
  std::vector<std::string> notKept;  // rewritten without old bytes kept: they cannot come back
};

// Whether the undo left the file as the run left it, though it has other bytes than before.
inline bool UndoLeftAlone(UndoOutcome outcome) {
  return outcome == UndoOutcome::Changed || outcome == UndoOutcome::Gone ||
         outcome == UndoOutcome::Failed;
}

// Undoes the run named run, or the last run when run is empty: each file that still holds exactly
// what the run wrote gets its old bytes back through platform::RewriteFile (owner, mode and links
// kept; a read-only file stays read-only). The run is then marked undone, unless a file failed;
// undoing a run marked undone does nothing, and a run still going is not undone (EBUSY).
UndoReport UndoReplaceRun(std::string_view run);

}  // namespace trovex
