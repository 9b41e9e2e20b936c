// The list a correct library gives for a run with four values, and how to compare a run with it.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace arraytest {

// "T" stands for a time line, whose figures differ from run to run.
inline const std::vector<std::string> kFourValueList = {
    "append 10,000 values to empty array - ReDim automatic",
    "T",
    "Item Count = 4",
    "",
    "insert 10,000 values into array at index zero - ReDim automatic",
    "T",
    "Item Count = 4",
    "",
    "ReDim array to 4",
    "Item Count = 4",
    "",
    "set all 4 values in array",
    "T",
    "",
    "get and test all 4 values in array",
    "T",
    "",
    "reverse array",
    "T",
    "-- first 2 values ---",
    "0000003",
    "0000002",
    "-- last 2 values ---",
    "0000001",
    "0000000",
    "",
    "sort array",
    "T",
    "-- first 2 values ---",
    "0000000",
    "0000001",
    "-- last 2 values ---",
    "0000002",
    "0000003",
    "",
    "binary search for all 4 values in array",
    "T",
    "",
    "clear array",
    "add A, B, C to array",
    "clone array",
    "-- display clone --",
    "A",
    "B",
    "C",
    "",
    "-- display array --",
    "A",
    "B",
    "C",
    "store array to String",
    "clear array",
    "-- display array --",
    "restore array from String",
    "-- display array --",
    "A",
    "B",
    "C",
    "",
    "store array to File",
    "clear array",
    "-- display array --",
    "restore array from File",
    "-- display array --",
    "A",
    "B",
    "C",
    "",
    "clear array",
    "push A, B, C on stack",
    "Peek and Pop stack",
    "Peek = C",
    "Pop = C",
    "Peek = B",
    "Pop = B",
    "Peek = A",
    "Pop = A",
    "",
    "clear array",
    "add A, B, C  to queue",
    "Peek and Pop queue",
    "Peek = A",
    "Pop = A",
    "Peek = B",
    "Pop = B",
    "Peek = C",
    "Pop = C",
    "",
    "done..."};

// Time lines become "T" once their shape is checked.
inline std::vector<std::string> WithoutTimings(std::vector<std::string> lines) {
  static const std::regex timeLine(R"(Time = \d{2,}\.\d{5})");
  for (std::string& line : lines) {
    if (line.rfind("Time = ", 0) == 0) {
      EXPECT_TRUE(std::regex_match(line, timeLine)) << line;
      line = "T";
    }
  }
  return lines;
}

}  // namespace arraytest
