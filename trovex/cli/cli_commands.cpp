// trovex-cli search and replace: fix the request as the search command does, then run the engine.
#include "cli_commands.h"

#include <platform/backups.h>
#include <platform/codepage.h>
#include <platform/config.h>
#include <platform/drives.h>
#include <platform/files.h>
#include <platform/process.h>
#include <platform/undo_journal.h>
#include <platform/utf8.h>

#include <cstdio>
#include <ctime>
#include <stop_token>
#include <string>
#include <vector>

#include "trovex/changed_lines.h"
#include "trovex/file_list.h"
#include "trovex/file_text.h"
#include "trovex/replace_in_files.h"
#include "trovex/search_request.h"
#include "trovex/settings_files.h"
#include "trovex/text_encoding.h"
#include "trovex/undo.h"

namespace trovex::cli {
namespace {

// Carries out the search, replace, backups and undo commands: parsed options become an engine or
// platform call, and what comes back becomes lines and an exit code. Search and replace both start
// in PrepareSearch and report hits to CliSearchSink; replace then feeds the names found to
// ReplaceInListedFiles, which reports to CliReplaceSink. The sinks remember failures while the run
// goes on, and the command turns them into its exit code afterwards. Listings go out through
// PrintLine and problems through Complain, so a piped listing stays free of messages.
void PrintLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

void Complain(std::string_view message) {
  std::fprintf(stderr, "trovex-cli: %.*s\n", static_cast<int>(message.size()), message.data());
}

void ComplainAbout(std::string_view path, std::string_view problem) {
  Complain(std::string(path) + ": " + std::string(problem));
}

// The search as the search command fixes it; false when FOLDER is no folder or cannot be listed.
bool PrepareSearch(const CliOptions& options, SearchRequest& request) {
  // The engine works in Windows form only: a host folder is put in that form first, so that a
  // "\" in one of its names stays part of that name.
  request.folder = platform::AsFolderPath(platform::ToWindowsPath(options.folder));
  if (!platform::FolderExists(request.folder)) {
    Complain("no such folder: " + options.folder);
    return false;
  }
  // A list given with -p wins, even an empty one, because the test is whether the option is set
  // and not what it holds.
  request.patterns =
      options.patterns ? *options.patterns : ReadPatternList(platform::ExecutableFolder());
  request.text = options.text;
  request.caseMode = options.caseMode;
  request.detectEncodings =
      !options.windows1252 && ReadDetectEncodings(platform::ExecutableFolder());
  request.wholeWord = options.wholeWord;
  request.subfolders = options.recursive;
  request.threads = options.threads;
  // Without -r the names are listed here, before the engine starts, so a folder that exists but
  // cannot be listed ends as exit 2 with a complaint and does not look like a search without hits.
  if (!options.recursive &&
      !ListPatternFiles(request.folder, FilePatterns(request.patterns), request.fileEntries)) {
    Complain("cannot list folder: " + options.folder);
    return false;
  }
  return true;
}

// Prints or collects the hits and names what could not be read.
class CliSearchSink : public SearchSink {
 public:
  // With a vector the hits are gathered there and not printed; with null they are printed as they
  // come. The sink keeps the bare pointer, so the vector must outlive it.
  explicit CliSearchSink(std::vector<std::string>* collected) : collected_(collected) {}

  void HitFound(std::string_view relativePath, std::size_t /*entry*/) override {
    ++hits_;
    if (collected_ != nullptr) {
      collected_->emplace_back(relativePath);
    } else {
      PrintLine(relativePath);
    }
  }
  void Unreadable(std::string_view path, std::error_code error) override {
    ++unreadable_;
    ComplainAbout(path, error.message());
  }

  std::size_t hits() const { return hits_; }
  std::size_t unreadable() const { return unreadable_; }

 private:
  std::vector<std::string>* collected_;
  std::size_t hits_ = 0;
  std::size_t unreadable_ = 0;
};

// What is wrong with the undo folder, for the user.
std::string UndoFolderProblem(std::error_code error) {
  if (error == std::errc::operation_not_permitted && !platform::UndoFolderRefusal().empty()) {
    return "the undo folder " + platform::UndoFolderRefusal() +
           "; it must be a folder of yours that only you may write";
  }
  return "the undo folder " + platform::UndoFolder() + " cannot be used (" + error.message() + ")";
}

// Cases that break get the system's message appended when there is one, as in "left alone, cannot
// be read (Permission denied)"; cases that return already say the cause and ignore error.
std::string Describe(FileReplaceOutcome outcome, std::error_code error) {
  std::string text;
  switch (outcome) {
    case FileReplaceOutcome::Rewritten:
    case FileReplaceOutcome::SameFile:
      return "rewritten";
    case FileReplaceOutcome::Unreadable:
      text = "left alone, cannot be read";
      break;
    case FileReplaceOutcome::PartialText:
      return "left alone, its zlib stream is damaged or too large to expand whole";
    case FileReplaceOutcome::WriteFailed:
      text = "left alone, cannot be written";
      break;
    case FileReplaceOutcome::NoBackup:
      text = "left alone, no copy of its old bytes can be kept in the backup folder " +
             platform::BackupFolder();
      break;
    case FileReplaceOutcome::TooLarge:
      return "left alone, its replaced text does not fit in memory";
    case FileReplaceOutcome::OverLimit:
      return "left alone, its replaced text would expand to more than " +
             std::to_string(kMaxExpandedSize >> 20) + " MB, more than a zlib file is read back";
    case FileReplaceOutcome::Vanished:
      text = "left alone, gone since the search";
      break;
    case FileReplaceOutcome::LinkOutside:
      return "left alone, a link to a file outside the folder";
    case FileReplaceOutcome::Changed:
      return "left alone, changed during the run";
    case FileReplaceOutcome::NotEncodable:
      return "left alone, Windows-1252 cannot hold REPLACEMENT";
    case FileReplaceOutcome::AcrossKeptSource:
      return "left alone, its shown text holds the search text across a field, bookmark or "
             "paragraph settings that replacing would lose";
  }
  if (error) text += " (" + error.message() + ")";
  return text;
}

// A line of a file (UTF-8) as a terminal can show it: control characters as ^X and M-^X (as
// cat -v), so that no byte of the file can drive the terminal, and a byte that is no UTF-8 (of a
// file with a UTF-8 mark, or a lone surrogate from UTF-16) as U+FFFD, so that the output is UTF-8.
std::string Printable(std::string_view line) {
  std::string shown;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t start = at;
    char32_t code = 0;
    if (!platform::DecodeUtf8(line, at, code)) {
      shown += "\xEF\xBF\xBD";
      // Skips a single byte, wherever the failed decoding left at, so the loop moves on and a good
      // character right after a bad byte is still shown.
      at = start + 1;
    } else if (code == 0x7F) {
      shown += "^?";
    } else if (code < 0x20 && code != '\t') {
      shown += '^';
      // Adding 0x40 gives the character that names the control: ESC, 0x1B, becomes 0x5B and prints
      // as ^[. Tab is excepted above and printed as it is.
      shown += static_cast<char>(code + 0x40);
    } else if (code >= 0x80 && code < 0xA0) {
      shown += "M-^";
      // The controls from U+0080 on map onto the same characters: U+0085 gives 0x85 - 0x80 + 0x40
      // = 0x45, printed as M-^E.
      shown += static_cast<char>(code - 0x80 + 0x40);
    } else {
      shown.append(line.substr(start, at - start));
    }
  }
  return shown;
}

// Old and new lines are numbered separately, because an earlier stretch may have added or removed
// lines. With oldFirst 5, newFirst 7 and one line each, this prints "5 - ..." and then "7 + ...".
void PrintStretch(const ChangedLines& stretch) {
  for (std::size_t i = 0; i < stretch.before.size(); ++i) {
    PrintLine(std::to_string(stretch.oldFirst + i) + " - " + Printable(stretch.before[i]));
  }
  for (std::size_t i = 0; i < stretch.after.size(); ++i) {
    PrintLine(std::to_string(stretch.newFirst + i) + " + " + Printable(stretch.after[i]));
  }
}

// Remembers two things between calls: whether a file was left alone, for ReplaceCommand's exit
// code, and whether an entry's name was already printed with its preview. FileDone relies on being
// called after Previewed for the same entry.
class CliReplaceSink : public ReplaceSink {
 public:
  void Previewed(std::string_view entry, std::string_view before, std::string_view after) override {
    const std::vector<ChangedLines> changes = FindChangedLines(before, after);
    if (changes.empty()) {
      PrintLine(std::string(entry) + ": no change");
    } else {
      PrintLine(entry);
      for (const ChangedLines& stretch : changes) PrintStretch(stretch);
    }
    previewed_ = true;
  }

  // A missing journal is reported but does not touch allRewritten_, since the replacing itself can
  // still succeed and give exit 0. The same holds for NotJournaled.
  void JournalBegun(std::string_view, std::error_code error) override {
    if (error) Complain("no undo journal is kept for this run: " + UndoFolderProblem(error));
  }
  void NotJournaled(std::string_view entry, std::error_code error) override {
    ComplainAbout(entry, error == std::errc::file_too_large
                             ? "rewritten without a copy for undo (the undo journals are full)"
                             : "rewritten without a copy for undo (" + error.message() + ")");
  }
  void FileDone(std::string_view entry, FileReplaceOutcome outcome,
                std::error_code error) override {
    if (FileHoldsReplacement(outcome)) {
      if (!previewed_) PrintLine(entry);
      previewed_ = false;
      return;
    }
    allRewritten_ = false;
    ComplainAbout(entry, Describe(outcome, error));
  }

  bool allRewritten() const { return allRewritten_; }

 private:
  bool allRewritten_ = true;
  bool previewed_ = false;  // the entry's lines are shown; its name needs no line of its own
};

}  // namespace

int SearchCommand(const CliOptions& options) {
  SearchRequest request;
  if (!PrepareSearch(options, request)) return kExitUsage;
  CliSearchSink sink(nullptr);
  trovex::RunSearch(request, std::stop_token(), sink);
  // As grep: an unreadable file or folder makes the run a failure, found or not.
  if (sink.unreadable() > 0) return kExitError;
  return sink.hits() > 0 ? kExitFound : kExitNothingFound;
}

// Installs the notice handler before restoring, so that messages about files put back reach
// standard error. It passes false where --restore passes true, so a file changed since its
// interrupted write is left as it is and keeps its copy.
void RecoverInterruptedWrites() {
  platform::SetBackupNotices(Complain);
  platform::RestoreLeftoverBackups(false);
}

int BackupsCommand(const CliOptions& options) {
  platform::SetBackupNotices(Complain);
  if (options.restore) {
    return platform::RestoreLeftoverBackups(true) == 0 ? kExitFound : kExitFilesLeftAlone;
  }
  std::vector<platform::LeftoverBackup> leftovers;
  if (const std::error_code error = platform::ListLeftoverBackups(leftovers)) {
    Complain("the backup folder " + platform::BackupFolder() + " cannot be read (" +
             error.message() + ")");
    return kExitError;
  }
  for (const platform::LeftoverBackup& leftover : leftovers) {
    const char* state = "holds an interrupted write";
    if (leftover.state == platform::LeftoverState::Changed) state = "changed since";
    if (leftover.state == platform::LeftoverState::Gone) state = "is no longer there";
    PrintLine(leftover.copy + ": " + std::to_string(leftover.size) + " old bytes of " +
              leftover.file + ", which " + state);
  }
  return kExitFound;
}

namespace {

// A run's texts: UTF-8 since runs keep them so, Windows-1252 in runs kept before.
std::string AsUtf8(const std::string& text) {
  return DetectTextEncoding(text) == TextEncoding::Windows1252 ? platform::AnsiToUtf8(text) : text;
}

std::string LocalTime(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  ::localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Having no runs is no error here: nothing is printed and the exit code is 0, whereas undo with no
// run to undo gives 1.
int ListUndoRuns() {
  std::vector<platform::JournalRun> runs;
  if (const std::error_code error = platform::ListJournalRuns(runs)) {
    Complain(UndoFolderProblem(error));
    return kExitError;
  }
  for (const platform::JournalRun& run : runs) {
    std::string line = run.name + "  " + LocalTime(run.time) + "  " + run.folder + "  \"" +
                       AsUtf8(run.find) + "\" -> \"" + AsUtf8(run.replacement) + "\"  " +
                       std::to_string(run.files.size()) +
                       (run.files.size() == 1 ? " file" : " files");
    if (!run.notKept.empty())
      line += " (" + std::to_string(run.notKept.size()) + " without a copy)";
    line += run.undone ? "  undone" : "  not undone";
    PrintLine(line);
  }
  return kExitFound;
}

}  // namespace

// The checks go from the narrow to the general: two errors with messages of their own, then a
// report without a run name, taken as trouble with the undo folder, then a run undone before. What
// remains has a list of files to print.
int UndoCommand(const CliOptions& options) {
  if (options.list) return ListUndoRuns();
  const UndoReport report = UndoReplaceRun(options.run);
  if (report.error == std::errc::no_such_file_or_directory) {
    // With no RUN given the last one was meant, so having none is exit 1, nothing found; a RUN
    // that was named and does not exist is a usage error, exit 2.
    if (options.run.empty()) {
      Complain("there is no replace run to undo");
      return kExitNothingFound;
    }
    Complain("there is no replace run " + options.run + " (trovex-cli undo --list lists them)");
    return kExitUsage;
  }
  if (report.error == std::errc::device_or_resource_busy) {
    Complain("the run " + report.run + " is still going; it is undone once it has ended");
    return kExitError;
  }
  if (report.run.empty()) {
    Complain(UndoFolderProblem(report.error));
    return kExitError;
  }
  if (report.alreadyUndone) {
    Complain("the run " + report.run + " was undone already; nothing is done");
    return kExitFound;
  }
  // Files rewritten without a copy cannot be put back, so they lead to exit 3 even if each kept
  // copy is restored.
  bool leftAlone = !report.notKept.empty();
  for (const UndoneFile& file : report.files) {
    switch (file.outcome) {
      case UndoOutcome::Restored:
        PrintLine(file.path);
        break;
      case UndoOutcome::NotRewritten:
        break;
      case UndoOutcome::Changed:
        ComplainAbout(file.path, "left alone, changed since the run");
        break;
      case UndoOutcome::Gone:
        ComplainAbout(file.path, "left alone, gone since the run");
        break;
      case UndoOutcome::Failed:
        ComplainAbout(file.path, "left alone, cannot be put back (" + file.error.message() + ")");
        break;
    }
    leftAlone = leftAlone || UndoLeftAlone(file.outcome);
  }
  for (const std::string& path : report.notKept) {
    ComplainAbout(path, "left alone, the run kept no copy of it");
  }
  // Comes after the file loop because files may already have been put back and must be named. This
  // error outranks files left alone, giving 2 and not 3.
  if (report.error) {
    Complain("the run " + report.run + " cannot be marked undone (" + report.error.message() + ")");
    return kExitError;
  }
  return leftAlone ? kExitFilesLeftAlone : kExitFound;
}

int ReplaceCommand(const CliOptions& options) {
  SearchRequest search;
  if (!PrepareSearch(options, search)) return kExitUsage;
  ReplaceRequest replace;
  CliSearchSink found(&replace.entries);
  trovex::RunSearch(search, std::stop_token(), found);
  // With nothing found, the command ends before any replacing: exit 2 if something was unreadable,
  // else 1. Past this point an unreadable file gives 3, since the replacing went ahead without it.
  if (replace.entries.empty()) return found.unreadable() > 0 ? kExitError : kExitNothingFound;

  replace.folder = search.folder;
  replace.find = options.text;
  replace.replacement = options.replacement;
  // Case and encoding settings come from the search request, so that the replacing reads each file
  // the way the search that found it did.
  replace.caseMode = search.caseMode;
  replace.detectEncodings = search.detectEncodings;
  replace.wholeWord = options.wholeWord;
  replace.preview = options.dryRun;
  // A dry run writes nothing, so there are no old bytes to keep.
  replace.journal = !options.dryRun;
  replace.journalLimit = ReadUndoLimit(platform::ExecutableFolder());
  CliReplaceSink sink;
  ReplaceInListedFiles(replace, std::stop_token(), sink);
  // Files the search could not read are left alone as well.
  return sink.allRewritten() && found.unreadable() == 0 ? kExitFound : kExitFilesLeftAlone;
}

}  // namespace trovex::cli
