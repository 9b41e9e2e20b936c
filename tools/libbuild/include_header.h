// The 45 fixed header lines of every declaration include file.
#pragma once

#include <string>
#include <vector>

#include <platform/process.h>

namespace libbuild {

// The header, with the build date taken from `today`.
std::vector<std::string> IncludeFileHeader(const platform::LocalTime& today);

}  // namespace libbuild
