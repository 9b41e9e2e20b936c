// ReplaceAllReport and ReplaceStoppedReport: a headline, then the files by group.
#include "replace_report.h"

#include <cstdio>

namespace trovex::app {
namespace {

// heading + " in <n> Datei:" / " Dateien:" and the first names; nothing for no names.
void AppendGroup(std::string& text, const char* heading, const std::vector<std::string>& names) {
  // An empty group adds nothing, so a report with nothing to list is its headline alone.
  if (names.empty()) return;
  const std::size_t count = names.size();
  text += "\r\n\r\n";
  text += heading;
  text += " in " + std::to_string(count) + (count == 1 ? " Datei:" : " Dateien:");
  for (std::size_t i = 0; i < count && i < kReportedNames; ++i) text += "\r\n" + names[i];
  // With 12 names the heading says 12, ten are listed and the last line reads "und 2 weitere";
  // with exactly 10 there is no such line.
  if (count > kReportedNames) {
    text += "\r\nund " + std::to_string(count - kReportedNames) + " weitere";
  }
}

}  // namespace

std::string ReplaceAllReport(const std::vector<std::string>& leftAlone,
                             const std::vector<std::string>& notJournaled) {
  std::string text = "Fertig!";
  AppendGroup(text, "Nicht ersetzt", leftAlone);
  AppendGroup(text, "Nicht rückgängig zu machen (keine Kopie behalten)", notJournaled);
  return text;
}

std::string UndoReportText(const UndoReport& report) {
  // Both early answers return before any list is built, and an earlier undo is told ahead of an
  // error when both are set.
  if (report.alreadyUndone) return "Dieser Lauf ist schon rückgängig gemacht.";
  if (report.error) return "Rückgängig nicht möglich: " + report.error.message();
  std::vector<std::string> restored, leftAlone;
  for (const UndoneFile& file : report.files) {
    // The two tests are independent; a file whose outcome meets neither appears in no group.
    if (file.outcome == UndoOutcome::Restored) restored.push_back(file.path);
    if (UndoLeftAlone(file.outcome)) leftAlone.push_back(file.path);
  }
  std::string text = "Rückgängig gemacht!";
  AppendGroup(text, "Zurückgesetzt", restored);
  AppendGroup(text, "Nicht zurückgesetzt (seither geändert oder nicht mehr da)", leftAlone);
  AppendGroup(text, "Nicht zurückgesetzt (keine Kopie behalten)", report.notKept);
  return text;
}

std::string ReplaceStoppedReport(const std::vector<std::string>& rewritten,
                                 const std::vector<std::string>& leftAlone) {
  std::string text = "Abgebrochen!";
  AppendGroup(text, "Ersetzt", rewritten);
  AppendGroup(text, "Nicht ersetzt", leftAlone);
  return text;
}

// Unlike the message boxes, the log names every entry, with no cut at kReportedNames, and ends its
// lines with a bare LF. The line with time and folder is written even when both lists are empty.
std::string ReplaceStoppedLogRecord(const platform::LocalTime& when, std::string_view folder,
                                    const std::vector<std::string>& rewritten,
                                    const std::vector<std::string>& leftAlone) {
  // The 19 characters of a stamp with a four-digit year and the terminator fit; snprintf cuts
  // longer text instead of writing past the array.
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", when.year, when.month,
                when.day, when.hour, when.minute, when.second);
  std::string text = stamp;
  text += " Alles Ersetzen in ";
  text += folder;
  text += " abgebrochen\n";
  for (const std::string& name : rewritten) text += "Ersetzt: " + name + "\n";
  for (const std::string& name : leftAlone) text += "Nicht ersetzt: " + name + "\n";
  return text;
}

}  // namespace trovex::app
