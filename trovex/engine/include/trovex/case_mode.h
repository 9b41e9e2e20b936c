// How letters compare in every search, mark and replacement.
#pragma once

namespace trovex {

enum class CaseMode {
  Exact,       // byte for byte, character for character
  IgnoreCase,  // Windows-1252 text by its fold table, Unicode text by simple case folding
};

}  // namespace trovex
