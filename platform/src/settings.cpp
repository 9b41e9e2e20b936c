// The per-user settings store in ConfigFolder()/settings.ini, one section per
// "application\section".
#include "platform/settings.h"

#include <filesystem>
#include <system_error>

#include "blanks.h"
#include "host_files.h"
#include "ini_document.h"
#include "platform/config.h"
#include "safe_rewrite.h"

namespace platform {
namespace {

std::string StorePath() {
  return ConfigFolder() + "/settings.ini";
}

std::string SectionName(std::string_view application, std::string_view section) {
  return std::string(TrimBlanks(application)) + "\\" + std::string(TrimBlanks(section));
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != text.npos;
}

// Names that the file could not give back as they were written are refused rather than
// silently changed (a line break would even start a new section).
bool StorableNames(std::string_view application, std::string_view section, std::string_view key) {
  const std::string_view trimmedKey = TrimBlanks(key);
  return !HasLineBreak(application) && !HasLineBreak(section) && !HasLineBreak(key) &&
         application.find(']') == application.npos && section.find(']') == section.npos &&
         !trimmedKey.empty() && trimmedKey.find('=') == trimmedKey.npos &&
         trimmedKey.front() != ';' && trimmedKey.front() != '[';
}

// The reader drops outer blanks and matching quotes; quoting keeps such values as they are.
std::string StoredValue(std::string_view value) {
  const bool blankAtEnd = !value.empty() && (TrimBlanks(value).size() != value.size());
  const bool quotedAlready = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                             value.back() == value.front();
  if (blankAtEnd || quotedAlready) return "\"" + std::string(value) + "\"";
  return std::string(value);
}

bool Store(const IniDocument& document) {
  std::error_code ignored;  // a folder that cannot be made shows up as a failed write
  std::filesystem::create_directories(ConfigFolder(), ignored);
  HostRewriteRules rules;
  rules.rewriteReadOnly = true;
  return static_cast<bool>(RewriteHostFile(StorePath(), document.Text(), rules));
}

}  // namespace

std::string GetSetting(std::string_view application, std::string_view section, std::string_view key,
                       std::string_view fallback) {
  IniDocument document;
  LoadIniFile(StorePath(), document);
  return document.Find(SectionName(application, section), TrimBlanks(key))
      .value_or(std::string(fallback));
}

bool SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                 std::string_view value) {
  if (!StorableNames(application, section, key) || HasLineBreak(value)) return false;
  IniDocument document;
  LoadIniFile(StorePath(), document);
  document.Set(SectionName(application, section), TrimBlanks(key), StoredValue(value));
  return Store(document);
}

bool DeleteSettingSection(std::string_view application, std::string_view section) {
  IniDocument document;
  if (!LoadIniFile(StorePath(), document)) return false;
  if (!document.RemoveSection(SectionName(application, section))) return false;
  return Store(document);
}

}  // namespace platform
