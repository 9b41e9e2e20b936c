// The closing messages of replace in all listed files.
#pragma once

#include <string>
#include <vector>

namespace trovex::app {

// How many of the files of a group the message names one by one.
inline constexpr std::size_t kReportedNames = 10;

// "Fertig!", followed by the entries that were left alone (could not be read or rewritten, gone,
// a link leading out of the searched tree), so that a run that skipped files never reads as a
// full success.
std::string ReplaceAllReport(const std::vector<std::string>& leftAlone);

// "Abgebrochen!" for a run ended by closing the program: the entries rewritten, then those left
// alone (the ones not reached included).
std::string ReplaceStoppedReport(const std::vector<std::string>& rewritten,
                                 const std::vector<std::string>& leftAlone);

}  // namespace trovex::app
