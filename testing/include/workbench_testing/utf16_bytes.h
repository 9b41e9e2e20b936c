// Text as the bytes of a UTF-16 file, written unit by unit so that lone surrogates stay.
#pragma once

#include <string>
#include <string_view>

namespace workbench::testing {

// The units in little- or big-endian order, without a byte-order mark.
std::string Utf16Bytes(std::u16string_view units, bool bigEndian);

}  // namespace workbench::testing
