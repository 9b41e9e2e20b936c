// The single-folder search and the folder-tree walk.
#include "trovex/search.h"

#include <platform/files.h>

#include <utility>
#include <vector>

#include "trovex/file_list.h"
#include "trovex/file_text.h"
#include "trovex/rich_text.h"
#include "trovex/whole_word.h"

namespace trovex {
namespace {

// The part of path from RelativeStart on.
std::string_view RelativeName(const AppState& state, std::string_view path) {
  const std::size_t start = state.RelativeStart == 0 ? 0 : state.RelativeStart - 1;
  return start <= path.size() ? path.substr(start) : path;
}

template <typename... Args, typename... Values>
void Raise(const std::function<void(Args...)>& event, Values&&... values) {
  if (event) event(std::forward<Values>(values)...);
}

class TreeWalk {
 public:
  TreeWalk(const AppState& state, std::string_view rtfText, std::string_view filePatterns,
           const SearchEvents& events)
      : state_(state),
        test_(state.SearchText, rtfText, state.CompareMode, state.WholeWord),
        patterns_(filePatterns),
        events_(events) {}

  void Search(std::string folder) {
    if (!folder.ends_with('\\')) folder += '\\';
    Raise(events_.letEventsRun);
    if (state_.StopRequested) return;
    Raise(events_.folderEntered, folder);

    // One listing gives both the files and the subfolders; neither includes hidden entries.
    std::vector<platform::FolderEntry> entries;
    if (!platform::ListFolder(folder, "*", platform::EntryFilter::FilesAndFolders, entries)) return;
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

    for (const std::string& name : files) {
      const std::string path = folder + name;
      if (test_.FileMatches(path)) Raise(events_.hitFound, RelativeName(state_, path));
    }
    for (const std::string& name : subfolders) {
      if (state_.StopRequested) return;
      Search(folder + name);
    }
  }

 private:
  const AppState& state_;
  const FirstOccurrenceTest test_;
  const FilePatterns patterns_;
  const SearchEvents& events_;
};

}  // namespace

FirstOccurrenceTest::FirstOccurrenceTest(std::string_view searchText, std::string_view rtfText,
                                         int compareMode, bool wholeWord)
    : plain_(searchText, compareMode != kCompareExact),
      rich_(rtfText, compareMode != kCompareExact),
      wholeWord_(wholeWord) {}

bool FirstOccurrenceTest::TextMatches(std::string_view path, std::string_view text) const {
  const bool rich = IsRichTextPath(path);
  const TextFinder& finder = rich ? rich_ : plain_;
  const std::size_t pos = finder.Find(text);
  if (pos == TextFinder::npos) return false;
  if (!wholeWord_) return true;
  return IsWholeWord(text, pos + 1, finder.NeedleLength(), rich ? RtfDelimiters : PlainDelimiters);
}

bool FirstOccurrenceTest::FileMatches(std::string_view path) const {
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes) || bytes.size() <= 2) return false;
  const FileText file = DecodeFileText(std::move(bytes));
  return TextMatches(path, file.text);
}

void SearchSingleFolder(const AppState& state, std::span<const std::string> fileEntries,
                        std::string_view rtfText, const SearchEvents& events) {
  const FirstOccurrenceTest test(state.SearchText, rtfText, state.CompareMode, state.WholeWord);
  for (std::size_t i = 0; i < fileEntries.size(); ++i) {
    Raise(events.selectFileEntry, i, false);
    const std::string path = state.SearchFolder + fileEntries[i];
    if (test.FileMatches(path)) {
      Raise(events.selectFileEntry, i, true);
      Raise(events.hitFound, RelativeName(state, path));
    }
    Raise(events.letEventsRun);
  }
}

void SearchFolderTree(const AppState& state, std::string_view folder, std::string_view rtfText,
                      std::string_view filePatterns, const SearchEvents& events) {
  TreeWalk(state, rtfText, filePatterns, events).Search(std::string(folder));
}

}  // namespace trovex
