// Replacing in all listed files: read, replace, compress again when needed, rewrite safely.
#include "trovex/replace_in_files.h"

#include <platform/files.h>

#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <stdexcept>

#include "replace_journal.h"
#include "trovex/file_text.h"
#include "trovex/replace_text.h"
#include "trovex/rich_text.h"
#include "trovex/zip_class.h"

namespace trovex {
namespace {

std::error_code LastError() {
  return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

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
  zipClass zip;
  // Every file rewritten so far, under its identity before and after: a file reached by several
  // names (links, hard links) is rewritten once only, whichever name comes first.
  std::set<platform::FileIdentity> done;
  std::unique_ptr<ReplaceJournal> journal;  // none when the run keeps none
};

// The new content of a file, empty when it cannot be built (no memory for the replaced text or
// its compression): then the file must be left alone.
std::optional<std::string> NewContent(const ReplaceRun& run, const std::string& path,
                                      const FileText& file) {
  const bool rich = IsRichTextPath(path);
  const std::string_view find = rich ? std::string_view(run.rtfFind) : run.find;
  const std::string_view replacement =
      rich ? std::string_view(run.rtfReplacement) : run.replacement;
  try {
    std::string changed =
        run.wholeWord ? ReplaceWholeWords(file.text, find, replacement,
                                          rich ? RtfDelimiters : PlainDelimiters, run.compareMode)
                      : ReplaceText(file.text, find, replacement, false);
    if (!file.compressed) return changed;
    std::string compressed = run.zip.GetCompressedString(changed);
    if (compressed.empty()) return std::nullopt;
    return compressed;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  } catch (const std::length_error&) {
    return std::nullopt;
  }
}

// notJournaled: why a file rewritten has no old bytes in the run's journal.
FileResult ReplaceInFile(ReplaceRun& run, const std::string& entry, std::error_code& notJournaled) {
  const std::string path = run.folder + entry;
  // The entry as listed, never another spelling of it: a file gone since the listing is not
  // looked for among its case twins.
  platform::FileIdentity identity;
  errno = 0;
  if (!platform::IdentifyFile(path, identity, platform::Spelling::Exact)) {
    return {FileReplaceOutcome::Vanished, LastError()};
  }
  if (run.done.count(identity) != 0) return {FileReplaceOutcome::SameFile, {}};
  run.done.insert(identity);
  // A link may lead anywhere; only files of the searched tree are changed through one.
  if (!platform::LiesInsideFolder(path, run.folder)) return {FileReplaceOutcome::LinkOutside, {}};
  FileText file;
  errno = 0;
  if (!ReadFileText(path, file)) return {FileReplaceOutcome::Unreadable, LastError()};
  if (file.partial) return {FileReplaceOutcome::PartialText, {}};
  const std::optional<std::string> content = NewContent(run, path, file);
  if (!content) {
    return {FileReplaceOutcome::TooLarge, std::make_error_code(std::errc::not_enough_memory)};
  }
  platform::RewriteOptions options;
  options.rewriteReadOnly = true;  // and it stays read-only
  options.expected = identity;
  options.spelling = platform::Spelling::Exact;
  if (run.journal) {
    notJournaled =
        run.journal->Keep(path, identity, file.stream.empty() ? file.text : file.stream, *content);
  }
  const platform::RewriteResult written = platform::RewriteFile(path, *content, options);
  if (!written) {
    const bool gone =
        written.step == platform::RewriteStep::Check &&
        (written.error == std::errc::no_such_file_or_directory || written.error.value() == ESTALE);
    return {gone ? FileReplaceOutcome::Vanished : FileReplaceOutcome::WriteFailed, written.error};
  }
  // A rename gave the file a new identity, which its other names now lead to.
  if (platform::IdentifyFile(path, identity, platform::Spelling::Exact)) run.done.insert(identity);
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
  if (request.journal) {
    run.journal = std::make_unique<ReplaceJournal>();
    const std::error_code error = run.journal->Begin(request);
    sink.JournalBegun(error ? std::string_view() : run.journal->name(), error);
    if (error) run.journal.reset();
  }
  for (const std::string& entry : request.entries) {
    if (stop.stop_requested()) {
      sink.Finished(true);
      return;
    }
    std::error_code notJournaled;
    const FileResult result = ReplaceInFile(run, entry, notJournaled);
    sink.FileDone(entry, result.outcome, result.error);
    if (notJournaled && FileHoldsReplacement(result.outcome)) {
      sink.NotJournaled(entry, notJournaled);
    }
  }
  sink.Finished(false);
}

}  // namespace trovex
