// ReadIniValue, the pattern list and DetermineLanguage.
#include "trovex/settings_files.h"

#include <platform/ini.h>
#include <platform/locale.h>

#include <cmath>
#include <cstdlib>

#include "trovex/app_state.h"
#include "trovex/file_helpers.h"

namespace trovex {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // The last non-blank exists because the first was found, so the length cannot wrap. Only spaces
  // are cut; tabs stay.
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
  // Cutting the text at end keeps strtod from reading an exponent or a hexadecimal form: "1e3"
  // gives 1. An empty prefix or a lone sign gives 0.
  const double value = std::strtod(std::string(text.substr(0, end)).c_str(), nullptr);
  // The bound keeps the cast below within the range of int; a digit string too long for a double
  // becomes infinity and gives 0 as well.
  if (!(std::abs(value) < 1e9)) return 0;
  return static_cast<int>(std::nearbyint(value));
}

bool IsGermanLanguageId(int id) {
  return id == 1031 || id == 2055 || id == 3079 || id == 4103 || id == 5127;
}

}  // namespace

std::string ReadIniValue(std::string_view section, std::string_view key, std::string_view fallback,
                         std::size_t size, std::string_view file, bool stripComment) {
  if (file.empty() || !FileExists(file)) return std::string(fallback);
  const std::string read = platform::ReadProfileString(section, key, fallback, size, file);
  std::string value(TrimBlanks(read));
  // With "1031\t; note", the cut leaves "1031\t" and the erase "1031". Tabs go only when a ';' was
  // found, but then from the whole value. If just blanks precede the ';', npos + 1 wraps to 0 and
  // the value becomes empty.
  if (stripComment && value.find(';') != std::string::npos) {
    value.resize(value.find(';'));
    std::erase(value, '\t');
    value.resize(value.find_last_not_of(' ') + 1);
  }
  // A key that is present but blank, or holds only a comment, counts as not set.
  return value.empty() ? std::string(fallback) : value;
}

std::string ReadPatternList(std::string_view appFolder) {
  // Comment stripping is off, so a ';' and what follows it stay in the list.
  return ReadIniValue("pattern", "pattern", kDefaultPatternList, 1024,
                      std::string(appFolder) + "textrove.ini", false);
}

int DetermineLanguage(std::string_view appFolder) {
  int id = platform::UserDefaultLanguageId();
  for (const std::string& file :
       {std::string(appFolder) + "settings.ini", std::string(appFolder) + "\\..\\settings.ini"}) {
    if (!FileExists(file)) continue;
    const std::string value = ReadIniValue("settings", "language", "", 10, file, true);
    // An empty value keeps the user's default language, while text without a leading number gives
    // 0 and so selects English.
    if (!value.empty()) id = LeadingNumber(value);
    break;  // the parent folder is consulted only when the program folder has no file
  }
  return IsGermanLanguageId(id) ? kLanguageGerman : kLanguageEnglish;
}

}  // namespace trovex
