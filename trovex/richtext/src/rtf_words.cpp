// The tables of named characters and of kept destinations.
#include "rtf_words.h"

#include <algorithm>
#include <array>

namespace trovex::richtext {
namespace {

// Classifies rich-text control words by looking them up in constant tables: one maps words to
// characters, the others are plain word lists for destinations, character settings and section
// settings. The lookups are binary searches over whole words, so they are case-sensitive and
// expect no backslash or parameter. A new entry must go in at its sorted place, and the array's
// size must grow with it: a size too large compiles but leaves empty words at the end, which
// breaks the order.
struct NamedChar {
  std::string_view word;
  // Must not be 0, which NamedCharacter returns for a word it does not find.
  char32_t character;
};

// Sorted by word. Characters outside Windows-1252 are given as the code page's nearest one, as
// the displayed text is read in its terms.
constexpr std::array<NamedChar, 11> kNamedChars{{
    {"bullet", U'\u2022'},
    {"emdash", U'\u2014'},
    {"emspace", U' '},
    {"endash", U'\u2013'},
    {"enspace", U' '},
    {"ldblquote", U'\u201C'},
    {"lquote", U'\u2018'},
    {"qmspace", U' '},
    {"rdblquote", U'\u201D'},
    {"rquote", U'\u2019'},
    {"tab", U'\t'},
}};

// Sorted.
constexpr std::array<std::string_view, 47> kKeptDestinations{{
    "aftncn",
    "aftnsep",
    "aftnsepc",
    "annotation",
    "atnauthor",
    "atndate",
    "atnicn",
    "atnid",
    "atnparent",
    "atnref",
    "atntime",
    "atrfend",
    "atrfstart",
    "background",
    "bkmkend",
    "bkmkstart",
    "filetbl",
    "footer",
    "footerf",
    "footerl",
    "footerr",
    "footnote",
    "ftncn",
    "ftnsep",
    "ftnsepc",
    "header",
    "headerf",
    "headerl",
    "headerr",
    "info",
    "listoverridetable",
    "listtable",
    "listtext",
    "nonshppict",
    "pict",
    "pn",
    "pntext",
    "pntxta",
    "pntxtb",
    "revtbl",
    "rxe",
    "shp",
    "shppict",
    "stylesheet",
    "tc",
    "txe",
    "xe",
}};

// Sorted.
constexpr std::array<std::string_view, 19> kOtherCharacterSettings{{
    "caps",    "cb",        "charscalex", "chcbpat",    "dn",   "embo",  "expnd",
    "expndtw", "highlight", "impr",       "nosupersub", "outl", "scaps", "shad",
    "sub",     "super",     "ulc",        "up",         "v",
}};

// Sorted. Besides these, every word ending in "sxn" is one.
constexpr std::array<std::string_view, 38> kSectionSettings{{
    "colno",      "cols",     "colsr",      "colsx",    "colw",         "ds",        "endnhere",
    "footery",    "headery",  "linebetcol", "linecont", "linemod",      "lineppage", "linerestart",
    "linestarts", "linex",    "pgncont",    "pgndec",   "pgnlcltr",     "pgnlcrm",   "pgnrestart",
    "pgnstarts",  "pgnucltr", "pgnucrm",    "pgnx",     "pgny",         "sbkcol",    "sbkeven",
    "sbknone",    "sbkodd",   "sbkpage",    "sectd",    "sectunlocked", "titlepg",   "vertalb",
    "vertalc",    "vertalj",  "vertalt",
}};

}  // namespace

// The writer passes the first word of an anchor's source here, which is empty when that source
// opens with a group; an empty word gives false.
bool IsSectionSetting(std::string_view word) {
  // The suffix test comes first, so "pgwsxn" is accepted without being in the table.
  return word.ends_with("sxn") ||
         std::binary_search(kSectionSettings.begin(), kSectionSettings.end(), word);
}

bool IsOtherCharacterSetting(std::string_view word) {
  return std::binary_search(kOtherCharacterSettings.begin(), kOtherCharacterSettings.end(), word);
}

char32_t NamedCharacter(std::string_view word) {
  // Finds the first entry not less than word, which need not be equal: "em" lands on "emdash".
  const auto found = std::lower_bound(
      kNamedChars.begin(), kNamedChars.end(), word,
      [](const NamedChar& entry, std::string_view key) { return entry.word < key; });
  // The end check must precede the dereference, as a word sorting after "tab" yields end(). The
  // equality check then turns "em" into 0.
  return found != kNamedChars.end() && found->word == word ? found->character : 0;
}

bool IsKeptDestination(std::string_view word) {
  // Prefixes do not count: "foot" is not found although "footer" and "footnote" are listed.
  return std::binary_search(kKeptDestinations.begin(), kKeptDestinations.end(), word);
}

}  // namespace trovex::richtext
