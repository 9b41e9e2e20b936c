// The text of the final message box.
#pragma once

#include <cstdint>
#include <string>

namespace macrocheck {

// "Tags = " with comma-grouped digits, "duplicates = ", and "done...", one per CR LF line.
std::string CountReport(std::int32_t tags, std::int32_t duplicates);

}  // namespace macrocheck
