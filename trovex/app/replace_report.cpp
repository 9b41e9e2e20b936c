// ReplaceAllReport: "Fertig!" and the files left alone.
#include "replace_report.h"

namespace trovex::app {

std::string ReplaceAllReport(const std::vector<std::string>& leftAlone) {
  std::string text = "Fertig!";
  if (leftAlone.empty()) return text;
  const std::size_t count = leftAlone.size();
  text +=
      "\r\n\r\nNicht ersetzt in " + std::to_string(count) + (count == 1 ? " Datei:" : " Dateien:");
  for (std::size_t i = 0; i < count && i < kReportedNames; ++i) text += "\r\n" + leftAlone[i];
  if (count > kReportedNames) {
    text += "\r\nund " + std::to_string(count - kReportedNames) + " weitere";
  }
  return text;
}

}  // namespace trovex::app
