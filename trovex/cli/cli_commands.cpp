// trovex-cli search and replace: set up AppState as the search command does, then call the engine.
#include "cli_commands.h"

#include <platform/files.h>
#include <platform/process.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "trovex/app_state.h"
#include "trovex/file_list.h"
#include "trovex/replace_in_files.h"
#include "trovex/rich_text.h"
#include "trovex/search.h"
#include "trovex/settings_files.h"

namespace trovex::cli {
namespace {

void PrintLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

void Complain(std::string_view message) {
  std::fprintf(stderr, "trovex-cli: %.*s\n", static_cast<int>(message.size()), message.data());
}

// AppState as the search command sets it up; false when FOLDER is no folder.
bool PrepareState(const CliOptions& options, AppState& state) {
  std::string folder = options.folder;
  while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
  if (!platform::FolderExists(folder)) {
    Complain("no such folder: " + options.folder);
    return false;
  }
  state.AppFolder = platform::ExecutableFolder();
  state.PatternList = options.patterns ? *options.patterns : ReadPatternList(state.AppFolder);
  SetSearchFolder(state, folder);
  state.SearchText = options.text;
  state.SearchLength = options.text.size();
  state.CompareMode = options.exact ? kCompareExact : kCompareIgnoreCase;
  state.WholeWord = options.wholeWord;
  return true;
}

// Runs the search as the main window would; false when the folder cannot be listed.
bool Search(const CliOptions& options, const AppState& state,
            const std::function<void(std::string_view)>& hitFound) {
  const std::string rtfText = RtfSearchText(state.SearchText);
  SearchEvents events;
  events.hitFound = hitFound;
  if (options.recursive) {
    SearchFolderTree(state, state.SearchFolder, rtfText, state.PatternList, events);
    return true;
  }
  std::vector<std::string> fileList;
  if (!ListPatternFiles(state.SearchFolder, FilePatterns(state.PatternList), fileList)) {
    Complain("cannot list folder: " + options.folder);
    return false;
  }
  SearchSingleFolder(state, fileList, rtfText, events);
  return true;
}

std::string_view Describe(FileReplaceOutcome outcome) {
  switch (outcome) {
    case FileReplaceOutcome::Rewritten:
      return "rewritten";
    case FileReplaceOutcome::Unreadable:
      return "left alone, cannot be read";
    case FileReplaceOutcome::PartialText:
      return "left alone, its zlib stream is damaged or too large to expand whole";
    case FileReplaceOutcome::WriteFailed:
      return "left alone, cannot be written";
  }
  return {};
}

}  // namespace

int RunSearch(const CliOptions& options) {
  AppState state;
  if (!PrepareState(options, state)) return kExitUsage;
  bool found = false;
  const bool searched = Search(options, state, [&](std::string_view relativePath) {
    found = true;
    PrintLine(relativePath);
  });
  if (!searched) return kExitUsage;
  return found ? kExitFound : kExitNothingFound;
}

int RunReplace(const CliOptions& options) {
  AppState state;
  if (!PrepareState(options, state)) return kExitUsage;
  std::vector<std::string> resultList;
  const bool searched = Search(options, state, [&](std::string_view relativePath) {
    resultList.emplace_back(relativePath);
  });
  if (!searched) return kExitUsage;
  if (resultList.empty()) return kExitNothingFound;

  bool allRewritten = true;
  ReplaceInListedFiles(state, resultList, options.text, options.replacement,
                       [&](std::string_view entry, FileReplaceOutcome outcome) {
                         if (outcome == FileReplaceOutcome::Rewritten) {
                           PrintLine(entry);
                           return;
                         }
                         allRewritten = false;
                         Complain(std::string(entry) + ": " + std::string(Describe(outcome)));
                       });
  return allRewritten ? kExitFound : kExitFilesLeftAlone;
}

}  // namespace trovex::cli
