// Replacing in all listed files: read, replace, compress again when needed, rewrite safely.
#include "trovex/replace_in_files.h"

#include <platform/codepage.h>
#include <platform/drives.h>
#include <platform/files.h>
#include <platform/listed_file.h>
#include <platform/open_folder.h>

#include <future>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "replace_journal.h"
#include "shown_text_replace.h"
#include "trovex/file_text.h"
#include "trovex/replace_text.h"
#include "trovex/rich_text.h"
#include "trovex/search_needles.h"
#include "trovex/text_encoding.h"
#include "trovex/unicode_text.h"
#include "trovex/zip_class.h"

namespace trovex {
namespace {

struct FileResult {
  FileReplaceOutcome outcome = FileReplaceOutcome::Rewritten;
  std::error_code error;
};

// What one command fixes for all its files.
struct ReplaceRun {
  std::string folder;                  // ends in "\"
  std::string_view find, replacement;  // UTF-8
  // The Windows-1252 forms and their rich-text source forms; none when the text has a character
  // Windows-1252 lacks.
  std::optional<std::string> ansiFind, ansiReplacement;
  std::optional<std::string> rtfFind, rtfReplacement;
  std::optional<Utf8Finder> unicodeFind;
  CaseMode caseMode = CaseMode::IgnoreCase;
  bool wholeWord = false;
  bool detectEncodings = true;
  // Set for a preview: it hears each file's old and replaced text, and nothing is written.
  ReplaceSink* sink = nullptr;
  zipClass zip;
  // Every file rewritten so far, under its identity before and after, with its stamp then: a file
  // reached by several names (links, hard links) is rewritten once only, whichever name comes
  // first. The stamp tells it from a file that took a freed inode number meanwhile.
  std::map<platform::FileIdentity, platform::FileStamp> done;
  platform::OpenFolder root;
  bool rootOpen = false;
  std::error_code rootError;                // why root could not be opened
  std::unique_ptr<ReplaceJournal> journal;  // none when the run keeps none
};

// A file's text replaced: in its own encoding, and as a preview shows it (UTF-8).
struct ReplacedFile {
  FileReplaceOutcome failure = FileReplaceOutcome::Rewritten;  // else the file is left alone
  std::string text;
  std::string shownBefore, shownAfter;  // filled for a preview only
};

std::string ReplaceInAnsi(const ReplaceRun& run, std::string_view text, std::string_view find,
                          std::string_view replacement, const DelimiterSet& delimiters) {
  return run.wholeWord ? ReplaceWholeWords(text, find, replacement, delimiters, run.caseMode)
                       : ReplaceText(text, find, replacement, CaseMode::IgnoreCase);
}

// Windows-1252 text, or rich-text source: a replacement it cannot hold leaves it alone, unless
// there is nothing to replace.
void ReplaceInAnsiText(const ReplaceRun& run, bool rich, const FileText& file,
                       ReplacedFile& replaced) {
  const std::optional<std::string>& find = rich ? run.rtfFind : run.ansiFind;
  const std::optional<std::string>& replacement = rich ? run.rtfReplacement : run.ansiReplacement;
  const DelimiterSet& delimiters = rich ? RtfDelimiters : PlainDelimiters;
  if (!find) {
    replaced.text = file.text;
  } else if (replacement) {
    replaced.text = ReplaceInAnsi(run, file.text, *find, *replacement, delimiters);
  } else {
    replaced.text = ReplaceInAnsi(run, file.text, *find, "", delimiters);
    if (replaced.text != file.text) {
      replaced.failure = FileReplaceOutcome::NotEncodable;
      return;
    }
  }
  if (run.sink != nullptr) {
    replaced.shownBefore = platform::AnsiToUtf8(file.text);
    replaced.shownAfter = platform::AnsiToUtf8(replaced.text);
  }
}

// UTF-8 and UTF-16 text: replaced as UTF-8, then written back in its encoding behind its mark.
void ReplaceInUnicodeText(const ReplaceRun& run, TextEncoding encoding, const FileText& file,
                          ReplacedFile& replaced) {
  std::string before = TextAsUtf8(file.text, encoding);
  std::string after = run.wholeWord ? ReplaceWholeWords(before, *run.unicodeFind, run.replacement)
                                    : ReplaceText(before, *run.unicodeFind, run.replacement);
  const std::string_view mark = std::string_view(file.text).substr(0, ByteOrderMarkSize(encoding));
  if (IsUtf16(encoding)) {
    replaced.text = std::string(mark) + Utf8ToUtf16(after, encoding == TextEncoding::Utf16Be);
    // A last odd byte belongs to no character: it stays where it was.
    if ((file.text.size() - mark.size()) % 2 != 0) replaced.text += file.text.back();
  } else {
    replaced.text = std::string(mark) + after;
  }
  if (run.sink != nullptr) {
    replaced.shownBefore = std::move(before);
    replaced.shownAfter = std::move(after);
  }
}

// The replaced text of a file; TooLarge when there is no memory for it: then the file must be
// left alone.
ReplacedFile ReplacedText(const ReplaceRun& run, const std::string& entry, const FileText& file) {
  ReplacedFile replaced;
  const bool rich = IsRichTextPath(entry);
  const TextEncoding encoding =
      rich || !run.detectEncodings ? TextEncoding::Windows1252 : DetectTextEncoding(file.text);
  try {
    if (encoding == TextEncoding::Windows1252) {
      ReplaceInAnsiText(run, rich, file, replaced);
    } else {
      ReplaceInUnicodeText(run, encoding, file, replaced);
    }
  } catch (const std::bad_alloc&) {
    replaced.failure = FileReplaceOutcome::TooLarge;
  } catch (const std::length_error&) {
    replaced.failure = FileReplaceOutcome::TooLarge;
  }
  return replaced;
}

// A rich-text file whose source holds no occurrence in the form searched: replaced in the text it
// shows when that holds one (changed then holds the new source). Its result when it is to be left
// alone.
std::optional<FileResult> ReplaceShown(const ReplaceRun& run, const FileText& file,
                                       ShownReplaceResult& shown) {
  try {
    shown = ReplaceInShownText(file.text, run.find, run.replacement, run.caseMode, run.wholeWord);
    if (shown.kind == ShownReplacement::CutsSource) {
      return FileResult{FileReplaceOutcome::AcrossKeptSource, {}};
    }
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return FileResult{FileReplaceOutcome::TooLarge,
                      std::make_error_code(std::errc::not_enough_memory)};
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

// A listed file read and replaced, waiting for its rewrite; or, when it is not to be rewritten,
// its outcome.
struct PreparedFile {
  std::string entry;
  platform::ListedFile listed;
  FileResult result;
  bool rewrite = false;
  std::string old;               // its bytes as read, for the journal
  std::string content;           // what its rewrite writes
  std::error_code notJournaled;  // why a file rewritten has no old bytes in the run's journal
};

// Reads the entry's file and builds what it is to hold, resolving the entry once, as listed
// (never another spelling of it): everything after concerns the file found then.
void Prepare(ReplaceRun& run, PreparedFile& prepared) {
  const std::string& entry = prepared.entry;
  platform::ListedFile& listed = prepared.listed;
  FileResult& result = prepared.result;
  std::error_code error;
  const platform::ListedFile::Opened opened = listed.Open(run.root, entry, error);
  if (opened == platform::ListedFile::Opened::Gone) {
    // Only a name that leads nowhere now is gone; a folder that may no longer be searched is one
    // that cannot be reached.
    const bool gone =
        error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
    result = {gone ? FileReplaceOutcome::Vanished : FileReplaceOutcome::Unreadable, error};
    return;
  }
  const auto seen = run.done.find(listed.identity());
  if (seen != run.done.end() && seen->second == listed.stamp()) {
    result = {FileReplaceOutcome::SameFile, {}};
    return;
  }
  run.done.insert_or_assign(listed.identity(), listed.stamp());
  // A link may lead anywhere; only files of the searched tree are changed through one.
  if (opened == platform::ListedFile::Opened::Outside) {
    result = {FileReplaceOutcome::LinkOutside, {}};
    return;
  }
  std::string bytes;
  if (!listed.Read(bytes, error)) {
    const bool gone = platform::NamesAnotherFile(error);
    result = {gone ? FileReplaceOutcome::Vanished : FileReplaceOutcome::Unreadable, error};
    return;
  }
  FileText file = DecodeFileText(std::move(bytes));
  if (file.partial) {
    result = {FileReplaceOutcome::PartialText, {}};
    return;
  }
  ReplacedFile changed = ReplacedText(run, entry, file);
  if (changed.failure == FileReplaceOutcome::TooLarge) {
    result = {FileReplaceOutcome::TooLarge, std::make_error_code(std::errc::not_enough_memory)};
    return;
  }
  // A rich-text file whose source holds no occurrence it can take may hold one in the text it
  // shows, where any character can be written.
  if (IsRichTextPath(entry) &&
      (changed.failure == FileReplaceOutcome::NotEncodable ||
       (changed.failure == FileReplaceOutcome::Rewritten && changed.text == file.text))) {
    ShownReplaceResult shown;
    if (const std::optional<FileResult> left = ReplaceShown(run, file, shown)) {
      result = *left;
      return;
    }
    if (shown.kind == ShownReplacement::Replaced && shown.source != file.text) {
      changed.failure = FileReplaceOutcome::Rewritten;
      changed.shownBefore = std::move(shown.shownBefore);
      changed.shownAfter = std::move(shown.shownAfter);
      changed.text = std::move(shown.source);
    }
  }
  if (changed.failure != FileReplaceOutcome::Rewritten) {
    result = {changed.failure, {}};
    return;
  }
  // A zlib file is never written larger than it is read back.
  if (file.compressed && !ExpandsWhole(changed.text.size())) {
    result = {FileReplaceOutcome::OverLimit, {}};
    return;
  }
  if (run.sink != nullptr) {
    run.sink->Previewed(entry, changed.shownBefore, changed.shownAfter);
    return;
  }
  std::optional<std::string> content = NewContent(run, file, std::move(changed.text));
  if (!content) {
    result = {FileReplaceOutcome::TooLarge, std::make_error_code(std::errc::not_enough_memory)};
    return;
  }
  prepared.content = std::move(*content);
  // The bytes as read are not needed past this point: the journal takes them as they are.
  if (run.journal) prepared.old = std::move(file.stream.empty() ? file.text : file.stream);
  prepared.rewrite = true;
}

FileResult Rewrite(ReplaceRun& run, PreparedFile& prepared) {
  platform::RewriteOptions options;
  options.rewriteReadOnly = true;  // and it stays read-only
  const platform::RewriteResult written = prepared.listed.Rewrite(prepared.content, options);
  if (!written) {
    // Another file in its place since the read: replaced, as an editor saves.
    if (written.step == platform::RewriteStep::Recheck ||
        (written.step == platform::RewriteStep::Check &&
         platform::NamesAnotherFile(written.error))) {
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
  run.done.insert_or_assign(prepared.listed.identity(), prepared.listed.stamp());
  return {};
}

using Batch = std::vector<std::unique_ptr<PreparedFile>>;

// The old bytes of every file of the batch to be rewritten go into the journal, flushed once for
// all of them before the first is rewritten.
void KeepInJournal(ReplaceRun& run, Batch& batch) {
  bool kept = false;
  for (const auto& prepared : batch) {
    if (!prepared->rewrite) continue;
    prepared->notJournaled =
        run.journal->Keep(run.folder + prepared->entry, prepared->listed.identity(), prepared->old,
                          prepared->content);
    kept = kept || !prepared->notJournaled;
    prepared->old = std::string();
  }
  if (!kept) return;
  if (const std::error_code error = run.journal->Flush()) {
    for (const auto& prepared : batch) {
      if (prepared->rewrite && !prepared->notJournaled) prepared->notJournaled = error;
    }
  }
}

// The batch, once its old bytes are in the journal. They are compressed and flushed on a thread of
// their own while the batch before is rewritten (on the caller's thread when no thread can be
// started), so that the journal costs little more than the reads it needs ahead.
std::future<Batch> Journaled(ReplaceRun& run, Batch batch) {
  const auto policy =
      batch.empty() ? std::launch::deferred : std::launch::async | std::launch::deferred;
  return std::async(policy, [&run, batch = std::move(batch)]() mutable {
    KeepInJournal(run, batch);
    return std::move(batch);
  });
}

// Files read ahead of their rewrites, so that one flush of the journal serves them all: at most
// this many, holding at most this many bytes (a larger file makes a batch of its own).
constexpr std::size_t kBatchFiles = 64;
constexpr std::size_t kBatchBytes = std::size_t{32} << 20;

// Reads the next files, while no stop is asked for; what a stop leaves unread is not reached.
Batch ReadBatch(ReplaceRun& run, const ReplaceRequest& request, std::size_t& next,
                std::stop_token stop) {
  const std::size_t batchFiles = run.journal ? kBatchFiles : 1;
  Batch batch;
  std::size_t bytes = 0;
  while (next < request.entries.size() && batch.size() < batchFiles && bytes < kBatchBytes &&
         !stop.stop_requested()) {
    auto prepared = std::make_unique<PreparedFile>();
    prepared->entry = request.entries[next++];
    if (run.rootOpen) {
      Prepare(run, *prepared);
    } else {
      prepared->result = {FileReplaceOutcome::Vanished, run.rootError};
    }
    bytes += prepared->old.size() + prepared->content.size();
    batch.push_back(std::move(prepared));
  }
  return batch;
}

// Rewrites the files of the batch, telling the sink of each; false when a stop ends it first.
bool RewriteBatch(ReplaceRun& run, const Batch& batch, std::stop_token stop, ReplaceSink& sink) {
  for (const auto& prepared : batch) {
    if (stop.stop_requested()) return false;
    const FileResult result = prepared->rewrite ? Rewrite(run, *prepared) : prepared->result;
    sink.FileDone(prepared->entry, result.outcome, result.error);
    if (prepared->notJournaled && FileHoldsReplacement(result.outcome)) {
      sink.NotJournaled(prepared->entry, prepared->notJournaled);
    }
  }
  return true;
}

}  // namespace

void ReplaceInListedFiles(const ReplaceRequest& request, std::stop_token stop, ReplaceSink& sink) {
  ReplaceRun run;
  run.folder = platform::AsFolderPath(request.folder);
  run.find = request.find;
  run.replacement = request.replacement;
  run.ansiFind = AnsiForm(request.find);
  run.ansiReplacement = AnsiForm(request.replacement);
  if (run.ansiFind) run.rtfFind = RtfSearchText(*run.ansiFind);
  if (run.ansiReplacement) run.rtfReplacement = RtfSearchText(*run.ansiReplacement);
  run.caseMode = request.caseMode;
  run.wholeWord = request.wholeWord;
  run.detectEncodings = request.detectEncodings;
  // Every occurrence is replaced without regard to case; only whole words heed caseMode.
  run.unicodeFind.emplace(request.find,
                          request.wholeWord ? request.caseMode : CaseMode::IgnoreCase);
  if (request.preview) run.sink = &sink;
  if (request.journal && !request.preview) {
    run.journal = std::make_unique<ReplaceJournal>();
    const std::error_code error = run.journal->Begin(request);
    sink.JournalBegun(error ? std::string_view() : run.journal->name(), error);
    if (error) run.journal.reset();
  }
  // Every entry is opened from the folder opened here, one folder after another.
  run.rootOpen = run.root.Open(run.folder, run.rootError);
  std::size_t next = 0;
  bool stopped = false;
  if (!run.journal) {
    // Nothing to share: each file is read right before its rewrite.
    for (Batch batch; !stopped && !(batch = ReadBatch(run, request, next, stop)).empty();) {
      stopped = !RewriteBatch(run, batch, stop, sink);
    }
  } else {
    std::future<Batch> journaled = Journaled(run, ReadBatch(run, request, next, stop));
    while (!stopped) {
      // The next files are read while the journal takes the old bytes of these, and theirs are
      // taken while these are rewritten.
      Batch following = ReadBatch(run, request, next, stop);
      const Batch batch = journaled.get();
      if (batch.empty()) break;
      journaled = Journaled(run, std::move(following));
      stopped = !RewriteBatch(run, batch, stop, sink);
    }
  }
  sink.Finished(stopped || (stop.stop_requested() && next < request.entries.size()));
}

}  // namespace trovex
