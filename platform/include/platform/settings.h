// The per-user application settings store: application / section / key, kept in
// ConfigFolder()/settings.ini; names compare without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string GetSetting(std::string_view application, std::string_view section, std::string_view key,
                       std::string_view fallback = {});
// false when the store cannot be written, or when the file could not give the name or value
// back as written (a line break anywhere, "]" in the application or section, "=" in the key, an
// empty key). Values keep their blanks and quotes.
bool SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                 std::string_view value);
// Deletes the whole section; false when there was none or the store could not be written.
bool DeleteSettingSection(std::string_view application, std::string_view section);

}  // namespace platform
