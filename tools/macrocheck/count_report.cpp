// Formatting the tag and duplicates counts.
#include "count_report.h"

namespace macrocheck {
namespace {

// Builds the closing message, with commas in the tag count and plain digits for duplicates.
std::string GroupThousands(std::int32_t value) {
  const std::string digits = std::to_string(value);
  const std::size_t signLength = value < 0 ? 1 : 0;
  std::string out = digits.substr(0, signLength);
  for (std::size_t i = signLength; i < digits.size(); ++i) {
    // For 1234 the comma falls at i = 1, with three digits left; the first test keeps 999 from
    // becoming ",999".
    if (i > signLength && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string CountReport(std::int32_t tags, std::int32_t duplicates) {
  return "Tags = " + GroupThousands(tags) + "\r\nduplicates = " + std::to_string(duplicates) +
         "\r\ndone...";
}

}  // namespace macrocheck
