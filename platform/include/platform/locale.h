// The user's language and the system's character set.
#pragma once

namespace platform {

// The Windows language identifier of the user's POSIX locale (de_DE 1031, de_CH 2055, de_AT 3079,
// de_LU 4103, de_LI 5127, en_US 1033, ...); 1033 when the locale names none we know.
int UserDefaultLanguageId();

// The workbench never runs with a double-byte character set.
constexpr bool SystemUsesDbcs() {
  return false;
}

}  // namespace platform
