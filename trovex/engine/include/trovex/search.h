// The file search: which files of a folder, or of a folder tree, contain the search text.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "trovex/app_state.h"
#include "trovex/text_finder.h"

namespace trovex {

// How a search reports back; the main window and the command line fill in what they need, and an
// empty function is skipped.
struct SearchEvents {
  std::function<void(std::string_view relativePath)> hitFound;  // a line for the result list
  std::function<void(std::string_view folder)> folderEntered;   // for the status line
  std::function<void()> letEventsRun;  // pending window events; Stop sets StopRequested here
  std::function<void(std::size_t entry, bool selected)> selectFileEntry;  // the file list's mark
};

// The first-occurrence rule, set up once per search: a file matches when its first occurrence of
// the needle (RtfSearchText in rich-text files, the search text in others), compared by
// compareMode, exists and, with whole words on, passes the whole-word test. Later occurrences are
// never looked at.
class FirstOccurrenceTest {
 public:
  FirstOccurrenceTest(std::string_view searchText, std::string_view rtfText, int compareMode,
                      bool wholeWord);

  // Whether the text read from path matches; path decides rich text or plain.
  bool TextMatches(std::string_view path, std::string_view text) const;
  // Reads the file once: files of at most 2 bytes and unreadable files never match.
  bool FileMatches(std::string_view path) const;

 private:
  TextFinder plain_;
  TextFinder rich_;
  bool wholeWord_;
};

// Searches the entries of the main window's file list (names in state.SearchFolder) for
// state.SearchText; each hit is selected in the file list and reported by its bare name.
void SearchSingleFolder(const AppState& state, std::span<const std::string> fileEntries,
                        std::string_view rtfText, const SearchEvents& events);

// Searches folder and, depth first, every folder below it: in each folder the files matching
// filePatterns that are not hidden, in file-list order, then the subfolders in listing order.
// Hidden folders and links to folders are not entered. Hits are reported by their path relative
// to state.SearchFolder ("sub\deeper\name.txt"). Returns early once state.StopRequested is set,
// which is looked at on entering each folder and before each subfolder.
void SearchFolderTree(const AppState& state, std::string_view folder, std::string_view rtfText,
                      std::string_view filePatterns, const SearchEvents& events);

}  // namespace trovex
