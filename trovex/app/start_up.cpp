// The command line, IdePath, the program's settings and the one-time settings step.
#include "start_up.h"

#include <platform/codepage.h>
#include <platform/drives.h>
#include <platform/files.h>
#include <platform/locale.h>
#include <platform/process.h>
#include <platform/settings.h>

#include "trovex/registry_value.h"
#include "trovex/settings_files.h"
#include "trovex/text_helpers.h"

namespace trovex::app {
namespace {

// Cuts spaces only, not tabs; the result is a view into text and must not outlive it. "  vb4 " has
// its first other character at 2 and its last at 4, which gives 3 characters.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string CommandLineText(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    // One space joins the arguments, so a path with single spaces that was given without quotes
    // comes out whole again.
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

std::string StartFolderFor(std::string_view commandLine) {
  if (commandLine.empty()) return {};
  std::string folder = platform::ToWindowsPath(commandLine);
  if (platform::FolderExists(folder)) return folder;
  if (!platform::FileExists(folder)) return {};
  // A file opens the folder that holds it: the folder list can show nothing else.
  const int slash = LastPos(folder, "\\");
  folder.resize(static_cast<std::size_t>(slash > 0 ? slash - 1 : 0));
  // On Windows "C:" alone means the drive's current directory, so the root gets its backslash
  // back.
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';
  return folder;
}

std::string IdePathFor(std::string_view commandLine) {
  // Only a command line that is vb4 as a whole, in any letter case and with spaces around it or
  // not, takes this branch.
  if (platform::ToLowerAnsi(Trimmed(commandLine)) == "vb4") {
    return ReadRegistryValue(
               "HLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\vb32.exe\\path") +
           "vb32.exe";
  }
  return ReadRegistryValue("HLM\\software\\microsoft\\visual basic\\5.0\\installdir") + "vb5.exe";
}

void PrepareAppState(std::string_view commandLine, AppState& state) {
  state.StartFolder = StartFolderFor(commandLine);
  state.DbcsSystem = platform::SystemUsesDbcs();
  state.IdePath = IdePathFor(commandLine);
  // AppFolder must be set before the pattern list, the language and the encoding setting are read,
  // since all three are looked up with it.
  state.AppFolder = platform::AsFolderPath(platform::ExecutableFolder());
  state.PatternList = ReadPatternList(state.AppFolder);
  state.Language = DetermineLanguage(state.AppFolder);
  state.CompareMode = CaseMode::IgnoreCase;
  state.DetectEncodings = ReadDetectEncodings(state.AppFolder);
}

void SwitchStartUpSettings() {
  if (platform::GetSetting(kAppTitle, "Startup", "switched") == "1") return;
  platform::DeleteSettingSection(kAppTitle, "startup");  // nothing to delete is no error
  // Saved last, so a start cut short after the deletion repeats the step next time.
  platform::SaveSetting(kAppTitle, "StartUp", "switched", "1");
}

}  // namespace trovex::app
