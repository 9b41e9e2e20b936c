// Reading string values out of the text of a registry export.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The file's bytes as UTF-8: a UTF-16LE file (with its byte-order mark) is converted, a UTF-8
// byte-order mark dropped, anything else kept as it is.
std::string RegistryTextAsUtf8(std::string_view bytes);

// The string value valueName ("" or "@" for the key's default value) of key keyPath under the
// root named rootName ("HKEY_CURRENT_USER"; the short forms such as "HKCU" are read too). Names
// compare without regard to case; a later definition overrides an earlier one, as importing the
// file would. Values of other types (dword:, hex:) are not strings and are not found.
bool FindRegistryString(std::string_view text, std::string_view rootName, std::string_view keyPath,
                        std::string_view valueName, std::string& value);

}  // namespace platform
