// The header of a declaration include file: use note, build date, log location, naming convention.
#include "include_header.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace libbuild {
namespace {

// Builds the comment block that opens each declaration include file. Only the date varies between
// builds; the two tables are written out entry by entry, in the order they stand here. Their texts
// go into the output as they are, so editing an entry changes every generated file.
constexpr std::array<std::string_view, 19> kVariableTypes = {
    "Bt = Byte",
    "In = Integer",
    "Wd = Word",
    "Ln = Long",
    "Dw = Dword",
    "Qd = Quad",
    "Sn = Single",
    "Db = Double",
    "Cu = Currency",
    "Cx = CurrencyX",
    "Ex = Extended",
    "Ss = String",
    "Ws = WString",
    "Sz = StringZ",
    "Wz = WStringZ",
    "Oj = Object",
    "Ut = UDT",
    "Sc = String Character",
    "Wc = WString Character",
};

// The size is written out, so a new entry needs it raised; a size larger than the list would leave
// empty entries that still print a line.
constexpr std::array<std::string_view, 17> kContainers = {
    "Str = String Buffer container",
    "Arr = Array container",
    "Lst = List container",
    "Stk = Stack container",
    "Que = Queue container",
    "Dqu = Deque",
    "Pri = Priority Queue",
    "Tre = Tree Container",
    "Tri = Tire Tree Containera - Radix Tree",
    "Hsh = Hash Container",
    "Set = Set Container",
    "Cur = Currsor",
    "Ech = For Each Cursor",
    "MTre = MultiTree",
    "MHsh = MultiHash",
    "MSet = MultiSet",
    "DTre = Deep Tree",
};

// The remainders limit the fields to two, two and four digits, so 10 characters and the terminator
// fit in 16. March 7, 2024 gives "03-07-2024".
std::string MonthDayYear(const platform::LocalTime& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month % 100, date.day % 100,
                date.year % 10000);
  return text;
}

}  // namespace

std::vector<std::string> IncludeFileHeader(const platform::LocalTime& today) {
  std::vector<std::string> lines = {
      "'don't need to include this file unless it contains a required UDT",
      "'build date: " + MonthDayYear(today),
      "'errors added to log file in app folder: Exe.Path$+\"Vetch.log\"",
      "'public domain - use at own risk",
      "",
      "    'Naming Convention",
      "    '    Variable Types:",
  };
  for (std::string_view entry : kVariableTypes)
    lines.push_back("    '        " + std::string(entry));
  lines.push_back("    '    Containers:");
  for (std::string_view entry : kContainers) lines.push_back("    '        " + std::string(entry));
  lines.push_back("");
  // 7 opening lines + 19 types + 1 heading + 17 containers + 1 blank make 45.
  return lines;
}

}  // namespace libbuild
