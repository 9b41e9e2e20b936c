// AppState: the one application-wide state record, shared by the engine and the windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "trovex/case_mode.h"
#include "trovex/delimiters.h"
#include "trovex/zip_class.h"

namespace trovex {

inline constexpr int kLanguageGerman = 1031;
inline constexpr int kLanguageEnglish = 9999;

// Texts are Windows-1252 bytes; positions count from 1 unless a field says 0-based. The word
// boundary tables are the constants PlainDelimiters, RtfDelimiters and RtfEscapes; the windows
// keep their outside services themselves.
struct AppState {
  std::string AppFolder;    // folder of the program file, ending in "\"
  std::string StartFolder;  // folder given on the command line, else empty
  std::string IdePath;      // program started for a double-clicked project file
  bool DbcsSystem = false;
  int Language = kLanguageEnglish;
  std::string PatternList;  // ";"-separated file patterns of the text-file types

  std::string SearchFolder;       // folder of the current search and result list, ending in "\"
  std::size_t RelativeStart = 0;  // SearchFolder's length + 1: where a relative name begins
  std::string SearchText;         // the search text in Windows-1252, as the viewer marks it
  std::string SearchTextUtf8;     // the search text as typed, which the search looks for
  std::size_t SearchLength = 0;
  CaseMode CompareMode = CaseMode::IgnoreCase;
  bool WholeWord = false;
  bool DetectEncodings = true;  // each plain file's encoding from its bytes, else Windows-1252
  bool StopRequested = false;   // set by Stop; the main window turns it into the search's stop

  // The file shown in the viewer.
  std::string CurrentFile;
  bool IsRtf = false;
  bool WasCompressed = false;
  DelimiterSet Delimiters;
  std::vector<std::int32_t> Marks;  // 0-based starts of the marked occurrences
  int MarkUpper = 0;
  int CurrentMark = 0;
  bool MarksPresent = false;
  bool WholeWordFound = false;
  std::size_t ReplaceLength = 0;
  std::size_t ViewerTextLength = 0;
  bool Modified = false;
  bool FollowingFile = false;
  bool Exiting = false;

  zipClass Zip;
};

// SearchFolder = folder with "\" appended unless it already ends in one; RelativeStart follows.
void SetSearchFolder(AppState& state, std::string_view folder);

}  // namespace trovex
