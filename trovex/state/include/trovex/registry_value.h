// Reading one registry string named by an abbreviated path such as "HLM\software\...\name".
#pragma once

#include <string>
#include <string_view>

namespace trovex {

// Root abbreviation ("HCR", "HLM", "HCU", "HU", "HCC"), key path and value name, separated by
// "\". The value always ends in "\"; a missing value, key or unknown root gives "\".
std::string ReadRegistryValue(std::string_view path);

}  // namespace trovex
