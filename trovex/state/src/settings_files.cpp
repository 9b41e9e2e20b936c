// ReadIniValue, the pattern list and DetermineLanguage.
#include "trovex/settings_files.h"

#include <platform/ini.h>
#include <platform/locale.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "trovex/app_state.h"
#include "trovex/non_folder_exists.h"
#include "trovex/undo.h"

namespace trovex {
namespace {

// Reads the program's settings from ini files and turns them into a language, an undo limit, a
// detection switch and a pattern list. Each reader goes through ReadIniValue, which trims the raw
// text, can cut off a trailing comment and gives the fallback when nothing is left. The readers of
// settings.ini take an empty result as "not set" and then keep their own default.
std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The value of the leading decimal number (sign and fraction allowed), rounded half to even;
// 0 when the text does not start with one.
int LeadingNumber(std::string_view text) {
  auto isDigit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  std::size_t end = 0;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  while (isDigit(end)) ++end;
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (isDigit(end)) ++end;
  }
  const double value = std::strtod(std::string(text.substr(0, end)).c_str(), nullptr);
  // A very long run of digits is turned down here, which keeps the cast to int in range.
  if (!(std::abs(value) < 1e9)) return 0;
  return static_cast<int>(std::nearbyint(value));
}

bool IsGermanLanguageId(int id) {
  return id == 1031 || id == 2055 || id == 3079 || id == 4103 || id == 5127;
}

}  // namespace

std::string ReadIniValue(std::string_view section, std::string_view key, std::string_view fallback,
                         std::size_t size, std::string_view file, bool stripComment) {
  if (file.empty() || !NonFolderExists(file)) return std::string(fallback);
  // The size limit applies to the raw text, before blanks and the comment are removed.
  const std::string read = platform::ReadProfileString(section, key, fallback, size, file);
  std::string value(TrimBlanks(read));
  if (stripComment && value.find(';') != std::string::npos) {
    // Cutting comes first, so "1033 ;<tab>English" becomes "1033 " and then "1033". Tabs are
    // removed only from values that had a comment.
    value.resize(value.find(';'));
    std::erase(value, '\t');
    // When nothing but blanks is left, npos + 1 wraps to 0 and the value becomes empty, which
    // brings in the fallback.
    value.resize(value.find_last_not_of(' ') + 1);
  }
  return value.empty() ? std::string(fallback) : value;
}

std::string ReadPatternList(std::string_view appFolder) {
  return ReadIniValue("pattern", "pattern", kDefaultPatternList, 1024,
                      std::string(appFolder) + "textrove.ini", false);
}

namespace {

// The value of key in section "settings" of settings.ini in appFolder or, when there is no such
// file, in its parent folder; empty when neither has one.
std::string ReadSettingsValue(std::string_view appFolder, std::string_view key, std::size_t size) {
  for (const std::string& file :
       {std::string(appFolder) + "settings.ini", std::string(appFolder) + "\\..\\settings.ini"}) {
    // The first file that exists decides, even if it lacks the key.
    if (NonFolderExists(file)) return ReadIniValue("settings", key, "", size, file, true);
  }
  return {};
}

}  // namespace

int DetermineLanguage(std::string_view appFolder) {
  int id = platform::UserDefaultLanguageId();
  const std::string value = ReadSettingsValue(appFolder, "language", 10);
  // Text without a number gives 0 and so English, not the user's locale.
  if (!value.empty()) id = LeadingNumber(value);
  return IsGermanLanguageId(id) ? kLanguageGerman : kLanguageEnglish;
}

std::uint64_t ReadUndoLimit(std::string_view appFolder) {
  const std::string value = ReadSettingsValue(appFolder, "undosize", 24);
  std::uint64_t megabytes = 0;
  const auto [stop, problem] =
      std::from_chars(value.data(), value.data() + value.size(), megabytes);
  // The whole value must be digits: "10.5" gives the default, while "0" is accepted as a limit of
  // 0. The upper bound keeps the shift below from overflowing.
  if (value.empty() || problem != std::errc() || stop != value.data() + value.size() ||
      megabytes > (std::uint64_t{1} << 40)) {
    return kDefaultUndoLimit;
  }
  return megabytes << 20;
}

bool ReadDetectEncodings(std::string_view appFolder) {
  // Only an exact "0" turns detection off; a missing file or key leaves it on.
  return ReadSettingsValue(appFolder, "detectencoding", 8) != "0";
}

}  // namespace trovex
