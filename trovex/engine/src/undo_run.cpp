// UndoReplaceRun: a file gets its old bytes back only while it holds exactly what the run wrote.
#include <platform/content_hash.h>
#include <platform/drives.h>
#include <platform/files.h>
#include <platform/undo_journal.h>

#include <algorithm>

#include "trovex/undo.h"
#include "zlib_stream.h"

namespace trovex {
namespace {

// The old bytes of a file, expanded from the journal to exactly their recorded size.
std::error_code OldBytes(const platform::JournalRun& run, const platform::JournalFile& file,
                         std::string& old) {
  std::string stored;
  if (std::error_code error = platform::ReadJournalBytes(run.name, file, stored)) return error;
  const auto size = static_cast<std::size_t>(file.oldSize);
  if (ExpandZlibStream(stored, size, size, old) != Expansion::Complete || old.size() != size) {
    return std::make_error_code(std::errc::io_error);
  }
  return {};
}

UndoneFile UndoFile(const platform::JournalRun& run, const platform::JournalFile& file) {
  UndoneFile undone{file.path, UndoOutcome::Restored, {}};
  platform::FileIdentity identity;
  if (!platform::IdentifyFile(file.hostPath, identity, platform::Spelling::Exact)) {
    undone.outcome = UndoOutcome::Gone;
    return undone;
  }
  // As the run did: a link is followed only to a file inside the run's folder.
  if (!platform::LiesInsideFolder(file.hostPath, platform::ToHostPath(run.folder))) {
    undone.outcome = UndoOutcome::Changed;
    return undone;
  }
  std::string now;
  std::string old;
  if (platform::ReadWholeFile(file.hostPath, now, undone.error)) {
    undone.error = OldBytes(run, file, old);
  }
  if (undone.error) {
    undone.outcome = UndoOutcome::Failed;
    return undone;
  }
  if (now.size() != file.newSize || platform::ContentHash(now) != file.newHash) {
    undone.outcome = now == old ? UndoOutcome::NotRewritten : UndoOutcome::Changed;
    return undone;
  }
  platform::RewriteOptions options;
  options.rewriteReadOnly = true;  // the run rewrote it read-only as well
  options.expected = identity;     // the file just compared, never one put in its place since
  options.spelling = platform::Spelling::Exact;
  if (const platform::RewriteResult written = platform::RewriteFile(file.hostPath, old, options);
      !written) {
    undone.outcome = UndoOutcome::Failed;
    undone.error = written.error;
  }
  return undone;
}

}  // namespace

UndoReport UndoReplaceRun(std::string_view name) {
  UndoReport report;
  std::vector<platform::JournalRun> runs;
  if ((report.error = platform::ListJournalRuns(runs))) return report;
  const auto run =
      name.empty() ? (runs.empty() ? runs.end() : runs.end() - 1)
                   : std::find_if(runs.begin(), runs.end(), [&](const platform::JournalRun& each) {
                       return each.name == name;
                     });
  if (run == runs.end()) {
    report.error = std::make_error_code(std::errc::no_such_file_or_directory);
    return report;
  }
  report.run = run->name;
  report.notKept = run->notKept;
  if (run->undone) {
    report.alreadyUndone = true;
    return report;
  }
  if (run->running) {
    report.error = std::make_error_code(std::errc::device_or_resource_busy);
    return report;
  }
  bool failed = false;
  for (const platform::JournalFile& file : run->files) {
    report.files.push_back(UndoFile(*run, file));
    failed = failed || report.files.back().outcome == UndoOutcome::Failed;
  }
  if (!failed) report.error = platform::MarkJournalUndone(run->name);
  return report;
}

}  // namespace trovex
