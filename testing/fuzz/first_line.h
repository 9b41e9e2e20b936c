// Fuzz inputs whose first line asks the question and whose rest is the file to ask it of.
#pragma once

#include <cstddef>
#include <string_view>

struct FirstLineAndRest {
  std::string_view first;  // without its LF; the whole input when it has none
  std::string_view rest;   // empty when the input has no LF
};

inline FirstLineAndRest SplitFirstLine(std::string_view input) {
  const std::size_t lineEnd = input.find('\n');
  if (lineEnd == std::string_view::npos) return {input, {}};
  return {input.substr(0, lineEnd), input.substr(lineEnd + 1)};
}
