// The undo journals of replace in all files: per run, the old bytes of every file it rewrote,
// kept in the per-user folder UndoFolder() ($XDG_DATA_HOME/workbench/undo/<run>/journal).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files.h"

namespace platform {

// $XDG_DATA_HOME/workbench/undo, else ~/.local/share/workbench/undo; readable by the user alone.
std::string UndoFolder();

// Why the undo folder (or the level above it) was last refused, e.g. "/home/u/.local/share/
// workbench/undo is not used: it is a link"; empty when it never was. The calls below then fail
// with EPERM.
std::string UndoFolderRefusal();

// One file of a run: where it is, which file it was, and what the run wrote into it.
struct JournalFile {
  std::string path;       // as the run named it (Windows form)
  std::string hostPath;   // the same file on the host
  FileIdentity identity;  // before the run rewrote it
  std::uint64_t oldSize = 0;
  std::uint64_t newSize = 0;
  std::uint64_t newHash = 0;  // ContentHash of what the run wrote
  std::uint64_t stored = 0;   // where its kept bytes are in the journal
  std::uint64_t storedSize = 0;
};

struct JournalRun {
  std::string name;       // the run's folder: its start (UTC) and number, as YYYYMMDD-HHMMSS-NNN
  std::int64_t time = 0;  // its start, seconds since 1970
  std::string folder, find, replacement;  // texts as the run had them (Windows-1252)
  std::vector<JournalFile> files;
  std::vector<std::string> notKept;  // files rewritten without their old bytes kept (bound)
  bool undone = false;
  bool running = false;     // its journal is being written
  std::uint64_t bytes = 0;  // disk space the journal takes
};

// The bounds of the journals together; the oldest runs go first.
struct JournalLimits {
  std::size_t runs = 20;
  std::int64_t seconds = 30 * 24 * 60 * 60;
  std::uint64_t bytes = std::uint64_t{1} << 30;
};

// Writes the journal of one run. Each Keep is flushed before it returns, so that a run killed at
// any point leaves a journal of every file it rewrote. The journal is locked while it is written:
// the bounds of another run never remove it.
class JournalWriter {
 public:
  JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;
  ~JournalWriter();

  // Starts the journal of a new run; the runs past the bounds are removed when it keeps its first
  // file. A run that keeps none leaves no journal behind: it has nothing to undo.
  std::error_code Begin(const JournalLimits& limits, std::string_view folder, std::string_view find,
                        std::string_view replacement);
  // Keeps file's old bytes (stored as given, e.g. compressed), removing the oldest other runs
  // when the bound on size is passed; EFBIG when they would not fit even then: the file is then
  // recorded as not kept. They are on the disk once Flush has returned.
  std::error_code Keep(const JournalFile& file, std::string_view stored);
  // Puts every record kept so far on the disk: one flush for the records of several files.
  std::error_code Flush();
  const std::string& name() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Every run with a journal, oldest first. Empty, and no error, when there is no undo folder.
std::error_code ListJournalRuns(std::vector<JournalRun>& runs);
// The kept bytes of one file of the run named run.
std::error_code ReadJournalBytes(std::string_view run, const JournalFile& file,
                                 std::string& stored);
// Marks the run undone, flushed.
std::error_code MarkJournalUndone(std::string_view run);

}  // namespace platform
