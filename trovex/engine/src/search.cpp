// The single-folder search, the folder-tree walk and RunSearch, which chooses between them.
#include "trovex/search.h"

#include <platform/codepage.h>
#include <platform/files.h>
#include <platform/open_folder.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "ordered_file_tests.h"
#include "trovex/file_list.h"
#include "trovex/file_text.h"
#include "trovex/rich_text.h"
#include "trovex/rich_text_shown.h"
#include "trovex/whole_word.h"

namespace trovex {
namespace {

std::error_code LastError() {
  return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

bool ReadPath(const std::string& path, std::string& bytes, std::error_code& error) {
  errno = 0;
  if (platform::ReadWholeFile(path, bytes)) return true;
  error = LastError();
  return false;
}

unsigned ReaderCount(unsigned asked) {
  if (asked != 0) return asked;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

std::string AsFolder(std::string folder) {
  if (!folder.ends_with('\\')) folder += '\\';
  return folder;
}

class TreeWalk {
 public:
  TreeWalk(const SearchRequest& request, std::stop_token stop, std::stop_token cancel,
           OrderedFileTests& tests)
      : relativeStart_(AsFolder(request.folder).size()),
        patterns_(request.patterns),
        stop_(std::move(stop)),
        cancel_(std::move(cancel)),
        tests_(tests) {}

  // false when a stop or a cancel ended the walk.
  bool SearchRoot(const std::string& folder) {
    if (Ended()) return false;
    auto open = std::make_shared<platform::OpenFolder>();
    std::error_code error;
    const bool opened = open->Open(folder, error);
    return Search(AsFolder(folder), opened ? std::move(open) : nullptr, error);
  }

 private:
  // Each folder is opened from its parent, so depth is not bounded by the length of a path.
  bool Search(const std::string& folder, std::shared_ptr<const platform::OpenFolder> open,
              std::error_code error) {
    tests_.FolderEntered(folder);
    // One listing gives both the files and the subfolders; neither includes hidden entries.
    std::vector<platform::FolderEntry> entries;
    if (!open || !open->ListNamesAndKinds("*", platform::EntryFilter::FilesAndFolders, entries,
                                          error, cancel_)) {
      if (cancel_.stop_requested()) return false;
      tests_.Unreadable(folder, error);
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
    for (std::size_t first = 0; first < files.size(); first += kBatch) {
      if (cancel_.stop_requested()) return false;
      std::vector<FileJob> jobs(std::min(kBatch, files.size() - first));
      for (std::size_t i = 0; i < jobs.size(); ++i) {
        jobs[i].path = folder + files[first + i];
        jobs[i].relativeStart = relativeStart_;
        jobs[i].read = [open, name = std::move(files[first + i])](std::string& bytes,
                                                                  std::error_code& readError) {
          return open->ReadFile(name, bytes, readError);
        };
      }
      tests_.TestFiles(std::move(jobs));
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
  OrderedFileTests& tests_;
};

}  // namespace

FirstOccurrenceTest::FirstOccurrenceTest(std::string_view searchText, std::string_view rtfText,
                                         int compareMode, bool wholeWord)
    : plain_(searchText, compareMode != kCompareExact),
      rich_(rtfText, compareMode != kCompareExact),
      shown_(platform::AnsiToUtf8(searchText), compareMode != kCompareExact),
      wholeWord_(wholeWord) {}

bool FirstOccurrenceTest::TextMatches(std::string_view path, std::string_view text) const {
  if (SourceMatches(path, text)) return true;
  // Rich text that misses in its source may still show the text (\uN, other code pages, markup
  // between letters).
  return IsRichTextPath(path) && shown_.ShownBy(text, wholeWord_);
}

bool FirstOccurrenceTest::SourceMatches(std::string_view path, std::string_view text) const {
  const bool rich = IsRichTextPath(path);
  const TextFinder& finder = rich ? rich_ : plain_;
  const std::size_t pos = finder.Find(text);
  if (pos == TextFinder::npos) return false;
  if (!wholeWord_) return true;
  return IsWholeWord(text, pos + 1, finder.NeedleLength(), rich ? RtfDelimiters : PlainDelimiters);
}

bool FirstOccurrenceTest::BytesMatch(std::string_view path, std::string_view bytes) const {
  if (bytes.size() <= 2) return false;
  if (!StartsAsZlibStream(bytes)) return TextMatches(path, bytes);
  return TextMatches(path, DecodeFileText(std::string(bytes)).text);
}

bool FirstOccurrenceTest::FileMatches(std::string_view path, std::error_code& error) const {
  std::string bytes;
  if (!ReadPath(std::string(path), bytes, error)) return false;
  return BytesMatch(path, bytes);
}

bool SearchSingleFolder(const SearchRequest& request, std::stop_token cancel, SearchSink& sink) {
  const FirstOccurrenceTest test(request.searchText, request.rtfText, request.compareMode,
                                 request.wholeWord);
  const std::string folder = AsFolder(request.folder);
  OrderedFileTests tests(test, ReaderCount(request.threads), sink, cancel);
  // The entries go to the readers a few at a time, so that a cancel leaves few jobs made.
  constexpr std::size_t kBatch = 16;
  bool whole = true;
  for (std::size_t first = 0; first < request.fileEntries.size() && whole; first += kBatch) {
    whole = !cancel.stop_requested();
    std::vector<FileJob> jobs;
    for (std::size_t i = first; i < request.fileEntries.size() && i < first + kBatch && whole;
         ++i) {
      FileJob& job = jobs.emplace_back();
      job.path = folder + request.fileEntries[i];
      job.relativeStart = folder.size();
      job.entry = i;
      job.read = [path = job.path](std::string& bytes, std::error_code& error) {
        return ReadPath(path, bytes, error);
      };
    }
    tests.TestFiles(std::move(jobs));
  }
  tests.Finish();
  return whole && !tests.Cut();
}

bool SearchFolderTree(const SearchRequest& request, std::stop_token stop, SearchSink& sink,
                      std::stop_token cancel) {
  const FirstOccurrenceTest test(request.searchText, request.rtfText, request.compareMode,
                                 request.wholeWord);
  OrderedFileTests tests(test, ReaderCount(request.threads), sink, cancel);
  const bool whole =
      TreeWalk(request, std::move(stop), std::move(cancel), tests).SearchRoot(request.folder);
  tests.Finish();
  return whole && !tests.Cut();
}

void RunSearch(const SearchRequest& request, std::stop_token stop, SearchSink& sink,
               std::stop_token cancel) {
  const bool whole = request.subfolders ? SearchFolderTree(request, stop, sink, cancel)
                                        : SearchSingleFolder(request, cancel, sink);
  sink.Finished(!whole);
}

}  // namespace trovex
