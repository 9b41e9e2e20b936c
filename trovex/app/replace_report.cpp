// ReplaceAllReport and ReplaceStoppedReport: a headline, then the files by group.
#include "replace_report.h"

namespace trovex::app {
namespace {

// heading + " in <n> Datei:" / " Dateien:" and the first names; nothing for no names.
void AppendGroup(std::string& text, const char* heading, const std::vector<std::string>& names) {
  if (names.empty()) return;
  const std::size_t count = names.size();
  text += "\r\n\r\n";
  text += heading;
  text += " in " + std::to_string(count) + (count == 1 ? " Datei:" : " Dateien:");
  for (std::size_t i = 0; i < count && i < kReportedNames; ++i) text += "\r\n" + names[i];
  if (count > kReportedNames) {
    text += "\r\nund " + std::to_string(count - kReportedNames) + " weitere";
  }
}

}  // namespace

std::string ReplaceAllReport(const std::vector<std::string>& leftAlone) {
  std::string text = "Fertig!";
  AppendGroup(text, "Nicht ersetzt", leftAlone);
  return text;
}

std::string ReplaceStoppedReport(const std::vector<std::string>& rewritten,
                                 const std::vector<std::string>& leftAlone) {
  std::string text = "Abgebrochen!";
  AppendGroup(text, "Ersetzt", rewritten);
  AppendGroup(text, "Nicht ersetzt", leftAlone);
  return text;
}

}  // namespace trovex::app
