// Replacing in all listed files: read, replace, compress again when needed, rewrite safely.
#include "trovex/replace_in_files.h"

#include <platform/files.h>
#include <platform/listed_file.h>
#include <platform/open_folder.h>

#include <cerrno>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#include "replace_journal.h"
#include "trovex/file_text.h"
#include "trovex/replace_text.h"
#include "trovex/rich_text.h"
#include "trovex/zip_class.h"

namespace trovex {
namespace {

struct FileResult {
  FileReplaceOutcome outcome = FileReplaceOutcome::Rewritten;
  std::error_code error;
};

// What one command fixes for all its files.
struct ReplaceRun {
  std::string folder;  // ends in "\"
  std::string_view find, replacement;
  std::string rtfFind, rtfReplacement;
  int compareMode = kCompareIgnoreCase;
  bool wholeWord = false;
  // Set for a preview: it hears each file's old and replaced text, and nothing is written.
  ReplaceSink* sink = nullptr;
  zipClass zip;
  // Every file rewritten so far, under its identity before and after, with its stamp then: a file
  // reached by several names (links, hard links) is rewritten once only, whichever name comes
  // first. The stamp tells it from a file that took a freed inode number meanwhile.
  std::map<platform::FileIdentity, platform::FileStamp> done;
  platform::OpenFolder root;
  std::unique_ptr<ReplaceJournal> journal;  // none when the run keeps none
};

// The replaced text of a file, empty when it cannot be built (no memory for it): then the file
// must be left alone.
std::optional<std::string> ReplacedText(const ReplaceRun& run, const std::string& entry,
                                        const FileText& file) {
  const bool rich = IsRichTextPath(entry);
  const std::string_view find = rich ? std::string_view(run.rtfFind) : run.find;
  const std::string_view replacement =
      rich ? std::string_view(run.rtfReplacement) : run.replacement;
  try {
    return run.wholeWord
               ? ReplaceWholeWords(file.text, find, replacement,
                                   rich ? RtfDelimiters : PlainDelimiters, run.compareMode)
               : ReplaceText(file.text, find, replacement, false);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  } catch (const std::length_error&) {
    return std::nullopt;
  }
}

// What is written for the replaced text: compressed again when the file was a zlib stream; empty
// when the compression finds no memory.
std::optional<std::string> NewContent(const ReplaceRun& run, const FileText& file,
                                      std::string changed) {
  if (!file.compressed) return changed;
  std::string compressed = run.zip.GetCompressedString(changed);
  if (compressed.empty()) return std::nullopt;
  return compressed;
}

// notJournaled: why a file rewritten has no old bytes in the run's journal.
FileResult ReplaceInFile(ReplaceRun& run, const std::string& entry, std::error_code& notJournaled) {
  // The entry is resolved once, as listed (never another spelling of it), and everything below
  // concerns the file found then.
  platform::ListedFile listed;
  std::error_code error;
  const platform::ListedFile::Opened opened = listed.Open(run.root, entry, error);
  if (opened == platform::ListedFile::Opened::Gone) {
    // Only a name that leads nowhere now is gone; a folder that may no longer be searched is one
    // that cannot be reached.
    const bool gone =
        error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
    return {gone ? FileReplaceOutcome::Vanished : FileReplaceOutcome::Unreadable, error};
  }
  const auto seen = run.done.find(listed.identity());
  if (seen != run.done.end() && seen->second == listed.stamp()) {
    return {FileReplaceOutcome::SameFile, {}};
  }
  run.done.insert_or_assign(listed.identity(), listed.stamp());
  // A link may lead anywhere; only files of the searched tree are changed through one.
  if (opened == platform::ListedFile::Opened::Outside) return {FileReplaceOutcome::LinkOutside, {}};
  std::string bytes;
  if (!listed.Read(bytes, error)) {
    const bool gone = error.value() == ESTALE;
    return {gone ? FileReplaceOutcome::Vanished : FileReplaceOutcome::Unreadable, error};
  }
  const FileText file = DecodeFileText(std::move(bytes));
  if (file.partial) return {FileReplaceOutcome::PartialText, {}};
  std::optional<std::string> changed = ReplacedText(run, entry, file);
  if (!changed) {
    return {FileReplaceOutcome::TooLarge, std::make_error_code(std::errc::not_enough_memory)};
  }
  // A zlib file is never written larger than it is read back.
  if (file.compressed && !ExpandsWhole(changed->size())) return {FileReplaceOutcome::OverLimit, {}};
  if (run.sink != nullptr) {
    run.sink->Previewed(entry, file.text, *changed);
    return {};
  }
  const std::optional<std::string> content = NewContent(run, file, std::move(*changed));
  if (!content) {
    return {FileReplaceOutcome::TooLarge, std::make_error_code(std::errc::not_enough_memory)};
  }
  platform::RewriteOptions options;
  options.rewriteReadOnly = true;  // and it stays read-only
  if (run.journal) {
    notJournaled = run.journal->Keep(run.folder + entry, listed.identity(),
                                     file.stream.empty() ? file.text : file.stream, *content);
  }
  const platform::RewriteResult written = listed.Rewrite(*content, options);
  if (!written) {
    // Another file in its place since the read: replaced, as an editor saves.
    if (written.step == platform::RewriteStep::Recheck ||
        (written.step == platform::RewriteStep::Check && written.error.value() == ESTALE)) {
      return {FileReplaceOutcome::Changed, written.error};
    }
    if (written.step == platform::RewriteStep::Check &&
        written.error == std::errc::no_such_file_or_directory) {
      return {FileReplaceOutcome::Vanished, written.error};
    }
    if (written.step == platform::RewriteStep::Backup) {
      return {FileReplaceOutcome::NoBackup, written.error};
    }
    return {FileReplaceOutcome::WriteFailed, written.error};
  }
  // A rename gave the file a new identity, which its other names now lead to.
  run.done.insert_or_assign(listed.identity(), listed.stamp());
  return {};
}

}  // namespace

void ReplaceInListedFiles(const ReplaceRequest& request, std::stop_token stop, ReplaceSink& sink) {
  ReplaceRun run;
  run.folder = request.folder;
  if (!run.folder.ends_with('\\')) run.folder += '\\';
  run.find = request.find;
  run.replacement = request.replacement;
  run.rtfFind = RtfSearchText(request.find);
  run.rtfReplacement = RtfSearchText(request.replacement);
  run.compareMode = request.compareMode;
  run.wholeWord = request.wholeWord;
  if (request.preview) run.sink = &sink;
  if (request.journal && !request.preview) {
    run.journal = std::make_unique<ReplaceJournal>();
    const std::error_code error = run.journal->Begin(request);
    sink.JournalBegun(error ? std::string_view() : run.journal->name(), error);
    if (error) run.journal.reset();
  }
  // Every entry is opened from the folder opened here, one folder after another.
  std::error_code rootError;
  const bool rootOpen = run.root.Open(run.folder, rootError);
  for (const std::string& entry : request.entries) {
    if (stop.stop_requested()) {
      sink.Finished(true);
      return;
    }
    std::error_code notJournaled;
    const FileResult result = rootOpen ? ReplaceInFile(run, entry, notJournaled)
                                       : FileResult{FileReplaceOutcome::Vanished, rootError};
    sink.FileDone(entry, result.outcome, result.error);
    if (notJournaled && FileHoldsReplacement(result.outcome)) {
      sink.NotJournaled(entry, notJournaled);
    }
  }
  sink.Finished(false);
}

}  // namespace trovex
