// The closing messages of replace in all listed files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <platform/process.h>

#include "trovex/undo.h"

namespace trovex::app {

// How many of the files of a group the message names one by one.
inline constexpr std::size_t kReportedNames = 10;

// "Fertig!", followed by the entries that were left alone (could not be read or rewritten, gone,
// a link leading out of the searched tree), so that a run that skipped files never reads as a
// full success, and by those rewritten without their old bytes kept for undo.
std::string ReplaceAllReport(const std::vector<std::string>& leftAlone,
                             const std::vector<std::string>& notJournaled = {});

// The question before undoing the run just finished.
inline constexpr std::string_view kUndoQuestion =
    "Alle Ersetzungen dieses Laufs rückgängig machen?\r\n\r\nDateien, die seither geändert "
    "wurden, bleiben, wie sie sind.";

// What undoing a run did: the files back as they were, then those left as the run left them
// (edited or gone since, or failed).
std::string UndoReportText(const UndoReport& report);

// "Abgebrochen!" for a run ended by closing the program: the entries rewritten, then those left
// alone (the ones not reached included).
std::string ReplaceStoppedReport(const std::vector<std::string>& rewritten,
                                 const std::vector<std::string>& leftAlone);

// The program's log, and the note that says a stopped run at the next start when the program
// ended before its box was answered.
inline constexpr std::string_view kLogName = "trovex.log";
inline constexpr std::string_view kStoppedRunNote = "trovex-stopped-run.txt";

// The log's record of a run ended by closing the program: when, in which folder, then every entry
// rewritten and every one left alone, one a line.
std::string ReplaceStoppedLogRecord(const platform::LocalTime& when, std::string_view folder,
                                    const std::vector<std::string>& rewritten,
                                    const std::vector<std::string>& leftAlone);

}  // namespace trovex::app
