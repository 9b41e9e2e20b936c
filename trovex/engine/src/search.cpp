// The single-folder search, the folder-tree walk and RunSearch, which chooses between them.
#include "trovex/search.h"

#include <platform/files.h>
#include <platform/open_folder.h>

#include <cerrno>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "ordered_file_tests.h"
#include "trovex/file_list.h"
#include "trovex/file_text.h"
#include "trovex/rich_text.h"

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
  TreeWalk(const SearchRequest& request, std::stop_token stop, OrderedFileTests& tests)
      : relativeStart_(AsFolder(request.folder).size()),
        patterns_(request.patterns),
        stop_(std::move(stop)),
        tests_(tests) {}

  // false when a stop ended the walk.
  bool SearchRoot(const std::string& folder) {
    if (stop_.stop_requested()) return false;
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
    if (!open ||
        !open->ListNamesAndKinds("*", platform::EntryFilter::FilesAndFolders, entries, error)) {
      tests_.Unreadable(folder, error);
      return true;
    }
    std::vector<std::string> files;
    std::vector<std::string> subfolders;
    for (platform::FolderEntry& entry : entries) {
      if (entry.isFolder) {
        if (!entry.isLink) subfolders.push_back(std::move(entry.name));
      } else if (patterns_.Matches(entry.name)) {
        files.push_back(std::move(entry.name));
      }
    }
    SortByNameIgnoringCase(files);

    std::vector<FileJob> jobs(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      jobs[i].path = folder + files[i];
      jobs[i].relativeStart = relativeStart_;
      jobs[i].read = [open, name = std::move(files[i])](std::string& bytes,
                                                        std::error_code& readError) {
        return open->ReadFile(name, bytes, readError);
      };
    }
    tests_.TestFiles(std::move(jobs));
    for (const std::string& name : subfolders) {
      if (stop_.stop_requested()) return false;
      auto sub = std::make_shared<platform::OpenFolder>();
      std::error_code subError;
      const bool opened = sub->OpenSubfolder(*open, name, subError);
      if (!Search(folder + name + '\\', opened ? std::move(sub) : nullptr, subError)) return false;
    }
    return true;
  }

  const std::size_t relativeStart_;
  const FilePatterns patterns_;
  const std::stop_token stop_;
  OrderedFileTests& tests_;
};

}  // namespace

FirstOccurrenceTest::FirstOccurrenceTest(std::string_view text, CaseMode caseMode, bool wholeWord,
                                         bool detectEncodings)
    : needles_(text, caseMode), wholeWord_(wholeWord), detectEncodings_(detectEncodings) {}

// A rich-text file is searched in its source, whatever its bytes look like.
bool FirstOccurrenceTest::RichTextMatches(std::string_view source) const {
  return needles_.SourceMatches(source, wholeWord_);
}

bool FirstOccurrenceTest::TextMatches(std::string_view path, std::string_view text) const {
  if (IsRichTextPath(path)) return RichTextMatches(text);
  return needles_.FileTextMatches(text, detectEncodings_, wholeWord_);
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

bool SearchSingleFolder(const SearchRequest& request, std::stop_token stop, SearchSink& sink) {
  const FirstOccurrenceTest test(request.text, request.caseMode, request.wholeWord,
                                 request.detectEncodings);
  const std::string folder = AsFolder(request.folder);
  OrderedFileTests tests(test, ReaderCount(request.threads), sink);
  // A stop is seen between files, so the entries go to the readers a few at a time.
  constexpr std::size_t kBatch = 16;
  bool whole = true;
  for (std::size_t first = 0; first < request.fileEntries.size() && whole; first += kBatch) {
    whole = !stop.stop_requested();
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
  return whole;
}

bool SearchFolderTree(const SearchRequest& request, std::stop_token stop, SearchSink& sink) {
  const FirstOccurrenceTest test(request.text, request.caseMode, request.wholeWord,
                                 request.detectEncodings);
  OrderedFileTests tests(test, ReaderCount(request.threads), sink);
  const bool whole = TreeWalk(request, std::move(stop), tests).SearchRoot(request.folder);
  tests.Finish();
  return whole;
}

void RunSearch(const SearchRequest& request, std::stop_token stop, SearchSink& sink) {
  const bool whole = request.subfolders ? SearchFolderTree(request, stop, sink)
                                        : SearchSingleFolder(request, stop, sink);
  sink.Finished(!whole);
}

}  // namespace trovex
