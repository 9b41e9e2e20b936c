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

#include "trovex/case_mode.h"

namespace trovex {

// A search as the search command fixes it at its start; paths are in Windows form. The engine
// derives from text the needle of each kind of file (see SearchNeedles).
struct SearchRequest {
  std::string folder;  // the search folder, ending in "\"
  std::string text;    // the search text, UTF-8
  CaseMode caseMode = CaseMode::IgnoreCase;
  bool wholeWord = false;
  // Each plain file's encoding decided from its bytes (DetectTextEncoding); off, every plain file
  // is Windows-1252.
  bool detectEncodings = true;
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
  // Always the last call; stopped when a stop or a cancel ended the search early.
  virtual void Finished(bool /*stopped*/) {}
};

// Runs the search on the calling thread (with its readers on a pool) until it is done, stopped or
// cancelled. stop is the Stop button's: it ends the folder-tree walk at the start of its next
// folder and plays no part in a single-folder search. cancel ends either search before its next
// file, however large the folder (a window that closes or changes its folder).
void RunSearch(const SearchRequest& request, std::stop_token stop, SearchSink& sink,
               std::stop_token cancel = {});

}  // namespace trovex
