// The per-user application settings store: application / section / key, kept in
// ConfigFolder()/settings.ini; names compare without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string GetSetting(std::string_view application, std::string_view section,
                       std::string_view key, std::string_view fallback = {});
bool SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                 std::string_view value);
// Deletes the whole section; false when there was none or the store could not be written.
bool DeleteSettingSection(std::string_view application, std::string_view section);

}  // namespace platform
