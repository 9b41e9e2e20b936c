// What a search or a replace in all files is asked to do, how it is stopped and where it reports.
// The engine works on its own copy of the request, so a window may change its AppState (or
// process events) while a search runs on another thread.
#pragma once

#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "trovex/compare_mode.h"

namespace trovex {

// A search as the search command fixes it at its start. Texts are Windows-1252 bytes, paths
// Windows form.
struct SearchRequest {
  std::string folder;      // the search folder, ending in "\"
  std::string searchText;  // needle of plain files
  std::string rtfText;     // needle of rich-text files: RtfSearchText(searchText)
  int compareMode = kCompareIgnoreCase;
  bool wholeWord = false;
  bool subfolders = false;               // the folder-tree walk, else the single-folder search
  std::string patterns;                  // ";"-separated file patterns of the tree walk
  std::vector<std::string> fileEntries;  // the file list's entries, for the single-folder search
  unsigned threads = 0;                  // readers of files; 0 = one per core
};

// Receives what a search finds. Its calls may come from worker threads but never two at once,
// and hits arrive in the order a one-thread walk lists them.
class SearchSink {
 public:
  static constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

  virtual ~SearchSink() = default;
  // relativePath: the hit's path from the search folder on; entry: its index in fileEntries in a
  // single-folder search, kNoEntry in the tree walk.
  virtual void HitFound(std::string_view relativePath, std::size_t entry) = 0;
  virtual void FolderEntered(std::string_view /*folder*/) {}
  // A file or folder that could not be read or listed; the search goes on without it.
  virtual void Unreadable(std::string_view /*path*/, std::error_code /*error*/) {}
  // Always the last call; stopped when the stop token ended the walk early.
  virtual void Finished(bool /*stopped*/) {}
};

// Runs the search on the calling thread (with its readers on a pool) until it is done or stop is
// requested; a stop takes effect at the start of a folder.
void RunSearch(const SearchRequest& request, std::stop_token stop, SearchSink& sink);

}  // namespace trovex
