// The file search: which files of a folder, or of a folder tree, contain the search text.
#pragma once

#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>

#include "trovex/rich_text_shown.h"
#include "trovex/search_needles.h"
#include "trovex/search_request.h"

namespace trovex {

// The first-occurrence rule, set up once per search: a file matches when its first occurrence of
// the needle (in the form of the file's kind and encoding, see SearchNeedles), compared by
// caseMode, exists and, with whole words on, passes the whole-word test. Later occurrences are
// never looked at. A rich-text file that misses so matches too when the text it shows holds the
// search text as the viewer marks it. Its calls may run on several threads at once.
class FirstOccurrenceRule {
 public:
  // text: UTF-8. detectEncodings off, every plain file is Windows-1252.
  FirstOccurrenceRule(std::string_view text, CaseMode caseMode, bool wholeWord,
                      bool detectEncodings = true);

  // Whether the text read from path matches; path decides rich text or plain.
  bool TextMatches(std::string_view path, std::string_view text) const;
  // Whether a file of these bytes matches: files of at most 2 bytes never do.
  bool BytesMatch(std::string_view path, std::string_view bytes) const;
  // Reads the file once and tests it; an unreadable file never matches and sets error.
  bool FileMatches(std::string_view path, std::error_code& error) const;

 private:
  bool RichTextMatches(std::string_view source) const;

  SearchNeedles needles_;
  ShownTextFinder shown_;
  bool wholeWord_;
  bool detectEncodings_;
};

// Searches request.fileEntries (names in request.folder) first to last; each hit goes to the sink
// with its name and its index in the entries. A cancel ends it before the next file. Finished
// comes last, stopped when a cancel ended it.
void SearchSingleFolder(const SearchRequest& request, std::stop_token cancel, SearchSink& sink);

// Searches request.folder and, depth first, every folder below it: in each folder the files
// matching request.patterns that are not hidden, in file-list order, then the subfolders in
// listing order. Hidden folders and links to folders are not entered. Hits are reported by their
// path relative to request.folder ("sub\deeper\name.txt"). A stop is seen on entering each
// folder and before each subfolder, a cancel also before each file. Files are read on
// request.threads readers. Finished comes last, stopped when a stop or a cancel ended the walk.
void SearchFolderTree(const SearchRequest& request, std::stop_token stop, SearchSink& sink,
                      std::stop_token cancel = {});

}  // namespace trovex
