// UndoReplaceRun: a file gets its old bytes back only while it holds exactly what the run wrote.
#include <platform/content_hash.h>
#include <platform/files.h>
#include <platform/listed_file.h>
#include <platform/open_folder.h>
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

// The path's part below folder, as a listed entry is spelt; empty when it is not below it.
std::string_view Below(std::string_view folder, std::string_view path) {
  const std::size_t length = folder.size() - (folder.ends_with('\\') ? 1 : 0);
  if (path.size() <= length + 1 || !path.starts_with(folder.substr(0, length)) ||
      path[length] != '\\') {
    return {};
  }
  return path.substr(length + 1);
}

// The run's folder, opened once: every file is reached from it.
struct RunFolder {
  platform::OpenFolder folder;
  bool open = false;
  std::error_code error;  // why it could not be opened
};

// Whether a file that cannot be reached is one that is no longer there.
bool IsGone(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

UndoneFile UndoFile(const platform::JournalRun& run, const RunFolder& root,
                    const platform::JournalFile& file) {
  UndoneFile undone{file.path, UndoOutcome::Restored, {}};
  // Resolved once, as the run did: each folder from the one above without following a link, and
  // a link in the file's place only to a file inside the run's folder. Everything after goes
  // through the folder opened then.
  const std::string_view relative = Below(run.folder, file.path);
  platform::ListedFile listed;
  std::error_code error = root.error;
  const platform::ListedFile::Opened opened = root.open && !relative.empty()
                                                  ? listed.Open(root.folder, relative, error)
                                                  : platform::ListedFile::Opened::Gone;
  if (opened == platform::ListedFile::Opened::Outside || relative.empty()) {
    undone.outcome = UndoOutcome::Changed;
    return undone;
  }
  if (opened == platform::ListedFile::Opened::Gone) {
    undone.outcome = IsGone(error) ? UndoOutcome::Gone : UndoOutcome::Failed;
    if (undone.outcome == UndoOutcome::Failed) undone.error = error;
    return undone;
  }
  std::string now;
  std::string old;
  if (!listed.Read(now, error)) {
    // Another file took its place since it was opened.
    undone.outcome = platform::NamesAnotherFile(error) ? UndoOutcome::Changed : UndoOutcome::Failed;
    if (undone.outcome == UndoOutcome::Failed) undone.error = error;
    return undone;
  }
  if ((undone.error = OldBytes(run, file, old))) {
    undone.outcome = UndoOutcome::Failed;
    return undone;
  }
  if (now.size() != file.newSize || platform::ContentHash(now) != file.newHash) {
    undone.outcome = now == old ? UndoOutcome::NotRewritten : UndoOutcome::Changed;
    return undone;
  }
  platform::RewriteOptions options;
  options.rewriteReadOnly = true;  // the run rewrote it read-only as well
  if (const platform::RewriteResult written = listed.Rewrite(old, options); !written) {
    // Changed since it was compared, or another file in its place: left as it is now.
    const bool changed =
        written.step == platform::RewriteStep::Recheck ||
        (written.step == platform::RewriteStep::Check && platform::NamesAnotherFile(written.error));
    undone.outcome = changed ? UndoOutcome::Changed : UndoOutcome::Failed;
    if (!changed) undone.error = written.error;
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
  RunFolder root;
  root.open = root.folder.Open(run->folder, root.error);
  bool failed = false;
  for (const platform::JournalFile& file : run->files) {
    report.files.push_back(UndoFile(*run, root, file));
    failed = failed || report.files.back().outcome == UndoOutcome::Failed;
  }
  if (!failed) report.error = platform::MarkJournalUndone(run->name);
  return report;
}

}  // namespace trovex
