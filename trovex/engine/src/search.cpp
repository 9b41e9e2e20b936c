// The single-folder search, the folder-tree walk and RunSearch, which chooses between them.
#include "trovex/search.h"

#include <platform/drives.h>
#include <platform/files.h>
#include <platform/open_folder.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "ordered_readers.h"
#include "trovex/file_list.h"
#include "trovex/file_text.h"
#include "trovex/rich_text.h"
#include "trovex/rich_text_shown.h"

namespace trovex {
namespace {

unsigned ReaderCount(unsigned asked) {
  if (asked != 0) return asked;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

class TreeWalk {
 public:
  TreeWalk(const SearchRequest& request, std::stop_token stop, std::stop_token cancel,
           OrderedReaders& readers)
      : relativeStart_(platform::AsFolderPath(request.folder).size()),
        patterns_(request.patterns),
        stop_(std::move(stop)),
        cancel_(std::move(cancel)),
        readers_(readers) {}

  // false when a stop or a cancel ended the walk.
  bool SearchRoot(const std::string& folder) {
    if (Ended()) return false;
    auto open = std::make_shared<platform::OpenFolder>();
    std::error_code error;
    const bool opened = open->Open(folder, error);
    return Search(platform::AsFolderPath(folder), opened ? std::move(open) : nullptr, error);
  }

 private:
  // Each folder is opened from its parent, so depth is not bounded by the length of a path.
  bool Search(const std::string& folder, std::shared_ptr<const platform::OpenFolder> open,
              std::error_code error) {
    readers_.FolderEntered(folder);
    // One listing gives both the files and the subfolders; neither includes hidden entries.
    std::vector<platform::FolderEntry> entries;
    if (!open || !open->ListNamesAndKinds("*", platform::EntryFilter::FilesAndFolders, entries,
                                          error, cancel_)) {
      if (cancel_.stop_requested()) return false;
      readers_.Unreadable(folder, error);
      return true;
    }
    // A folder of many thousand files takes a while to list, sort and queue: a cancel is seen
    // between these steps and between batches of its files.
    if (cancel_.stop_requested()) return false;
    std::vector<std::string> files;
    std::vector<std::string> subfolders;
    for (platform::FolderEntry& entry : entries) {
      if (entry.isFolder) {
        if (!entry.isLink) subfolders.push_back(std::move(entry.name));
      } else if (patterns_.Matches(entry.name)) {
        files.push_back(std::move(entry.name));
      }
    }
    if (cancel_.stop_requested()) return false;
    SortByNameIgnoringCase(files);

    constexpr std::size_t kBatch = 1024;
    const auto folderPath = std::make_shared<const std::string>(folder);
    for (std::size_t first = 0; first < files.size(); first += kBatch) {
      if (cancel_.stop_requested()) return false;
      std::vector<FileJob> jobs(std::min(kBatch, files.size() - first));
      for (std::size_t i = 0; i < jobs.size(); ++i) {
        jobs[i].folderPath = folderPath;
        jobs[i].name = std::move(files[first + i]);
        jobs[i].relativeStart = relativeStart_;
        jobs[i].folder = open;
      }
      readers_.TestFiles(std::move(jobs));
    }
    for (const std::string& name : subfolders) {
      if (Ended()) return false;
      auto sub = std::make_shared<platform::OpenFolder>();
      std::error_code subError;
      const bool opened = sub->OpenSubfolder(*open, name, subError);
      if (!Search(folder + name + '\\', opened ? std::move(sub) : nullptr, subError)) return false;
    }
    return true;
  }

  bool Ended() const { return stop_.stop_requested() || cancel_.stop_requested(); }

  const std::size_t relativeStart_;
  const FilePatterns patterns_;
  const std::stop_token stop_;
  const std::stop_token cancel_;
  OrderedReaders& readers_;
};

}  // namespace

FirstOccurrenceRule::FirstOccurrenceRule(std::string_view text, CaseMode caseMode, bool wholeWord,
                                         bool detectEncodings)
    : needles_(text, caseMode),
      shown_(text, caseMode == CaseMode::IgnoreCase),
      wholeWord_(wholeWord),
      detectEncodings_(detectEncodings) {}

// A rich-text file is searched in its source, whatever its bytes look like; when that misses, in
// the text it shows (\uN, other code pages, markup between letters).
bool FirstOccurrenceRule::RichTextMatches(std::string_view source) const {
  return needles_.SourceMatches(source, wholeWord_) || shown_.ShownBy(source, wholeWord_);
}

bool FirstOccurrenceRule::TextMatches(std::string_view path, std::string_view text) const {
  if (IsRichTextPath(path)) return RichTextMatches(text);
  return needles_.FileTextMatches(text, detectEncodings_, wholeWord_);
}

bool FirstOccurrenceRule::BytesMatch(std::string_view path, std::string_view bytes) const {
  if (bytes.size() <= 2) return false;
  if (!StartsAsZlibStream(bytes)) return TextMatches(path, bytes);
  return TextMatches(path, DecodeFileText(std::string(bytes)).text);
}

bool FirstOccurrenceRule::FileMatches(std::string_view path, std::error_code& error) const {
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes, error)) return false;
  return BytesMatch(path, bytes);
}

void SearchSingleFolder(const SearchRequest& request, std::stop_token cancel, SearchSink& sink) {
  const FirstOccurrenceRule rule(request.text, request.caseMode, request.wholeWord,
                                 request.detectEncodings);
  const std::string folder = platform::AsFolderPath(request.folder);
  const auto folderPath = std::make_shared<const std::string>(folder);
  OrderedReaders readers(rule, ReaderCount(request.threads), sink, cancel);
  // The entries go to the readers a few at a time, so that a cancel leaves few jobs made.
  constexpr std::size_t kBatch = 16;
  bool whole = true;
  for (std::size_t first = 0; first < request.fileEntries.size() && whole; first += kBatch) {
    whole = !cancel.stop_requested();
    std::vector<FileJob> jobs;
    for (std::size_t i = first; i < request.fileEntries.size() && i < first + kBatch && whole;
         ++i) {
      FileJob& job = jobs.emplace_back();
      job.folderPath = folderPath;
      job.name = request.fileEntries[i];
      job.relativeStart = folder.size();
      job.entry = i;
    }
    readers.TestFiles(std::move(jobs));
  }
  readers.Finish();
  sink.Finished(!whole || readers.Cut());
}

void SearchFolderTree(const SearchRequest& request, std::stop_token stop, SearchSink& sink,
                      std::stop_token cancel) {
  const FirstOccurrenceRule rule(request.text, request.caseMode, request.wholeWord,
                                 request.detectEncodings);
  OrderedReaders readers(rule, ReaderCount(request.threads), sink, cancel);
  const bool whole =
      TreeWalk(request, std::move(stop), std::move(cancel), readers).SearchRoot(request.folder);
  readers.Finish();
  sink.Finished(!whole || readers.Cut());
}

void RunSearch(const SearchRequest& request, std::stop_token stop, SearchSink& sink,
               std::stop_token cancel) {
  if (request.subfolders) {
    SearchFolderTree(request, std::move(stop), sink, std::move(cancel));
  } else {
    SearchSingleFolder(request, std::move(cancel), sink);
  }
}

}  // namespace trovex
