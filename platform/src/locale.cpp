// UserDefaultLanguageId: the Windows language identifier of the POSIX locale.
#include "platform/locale.h"

#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

// Turns the locale named by the environment into a Windows language number. The locale loses its
// code set and modifier and is looked up whole, then by its language alone, and US English is the
// last resort. "de_BE.UTF-8" becomes "de_BE", which has no row, so "de" answers with 1031.
struct LanguageId {
  std::string_view locale;  // "ll_CC", or "ll" for the language's usual country
  int id;
};

// Rows match on the whole string, so their order does not matter. A language needs its bare row as
// well, or its unlisted countries would end at 1033.
constexpr LanguageId kLanguageIds[] = {
    {"de_DE", 1031}, {"de_CH", 2055},  {"de_AT", 3079}, {"de_LU", 4103},  {"de_LI", 5127},
    {"de", 1031},    {"en_US", 1033},  {"en_GB", 2057}, {"en_AU", 3081},  {"en_CA", 4105},
    {"en_NZ", 5129}, {"en_IE", 6153},  {"en_ZA", 7177}, {"en_IN", 16393}, {"en", 1033},
    {"fr_FR", 1036}, {"fr_BE", 2060},  {"fr_CA", 3084}, {"fr_CH", 4108},  {"fr_LU", 5132},
    {"fr", 1036},    {"it_IT", 1040},  {"it_CH", 2064}, {"it", 1040},     {"es_ES", 3082},
    {"es_MX", 2058}, {"es_AR", 11274}, {"es", 3082},    {"nl_NL", 1043},  {"nl_BE", 2067},
    {"nl", 1043},    {"pt_BR", 1046},  {"pt_PT", 2070}, {"pt", 1046},     {"sv_SE", 1053},
    {"sv_FI", 2077}, {"sv", 1053},     {"da_DK", 1030}, {"da", 1030},     {"nb_NO", 1044},
    {"nb", 1044},    {"nn_NO", 2068},  {"nn", 2068},    {"no", 1044},     {"fi_FI", 1035},
    {"fi", 1035},    {"is_IS", 1039},  {"is", 1039},    {"pl_PL", 1045},  {"pl", 1045},
    {"cs_CZ", 1029}, {"cs", 1029},     {"sk_SK", 1051}, {"sk", 1051},     {"hu_HU", 1038},
    {"hu", 1038},    {"sl_SI", 1060},  {"sl", 1060},    {"hr_HR", 1050},  {"hr", 1050},
    {"ro_RO", 1048}, {"ro", 1048},     {"bg_BG", 1026}, {"bg", 1026},     {"ru_RU", 1049},
    {"ru", 1049},    {"uk_UA", 1058},  {"uk", 1058},    {"el_GR", 1032},  {"el", 1032},
    {"tr_TR", 1055}, {"tr", 1055},     {"et_EE", 1061}, {"et", 1061},     {"lv_LV", 1062},
    {"lv", 1062},    {"lt_LT", 1063},  {"lt", 1063},    {"ca_ES", 1027},  {"ca", 1027},
    {"he_IL", 1037}, {"he", 1037},     {"ar_SA", 1025}, {"ar", 1025},     {"ja_JP", 1041},
    {"ja", 1041},    {"ko_KR", 1042},  {"ko", 1042},    {"zh_CN", 2052},  {"zh_TW", 1028},
    {"zh_HK", 3076}, {"zh", 2052},
};

// Also the answer for the "C" and "POSIX" locales, which have no row.
constexpr int kEnglishUs = 1033;

int Lookup(std::string_view locale) {
  for (const LanguageId& entry : kLanguageIds) {
    if (entry.locale == locale) return entry.id;
  }
  // 0 stands for no match, which the caller tests for, so no row may use it as its id.
  return 0;
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set, as the C library chooses.
std::string_view UserLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // A variable set to an empty string counts as unset: LC_ALL="" with LANG=fr_FR gives fr_FR.
    // The view points into the environment, so it must be used before the environment changes.
    if (const char* value = std::getenv(name); value && *value) return value;
  }
  return {};
}

}  // namespace

int UserDefaultLanguageId() {
  std::string_view locale = UserLocale();
  locale = locale.substr(0, locale.find_first_of(".@"));  // "de_CH.UTF-8@euro" → "de_CH"
  if (const int id = Lookup(locale)) return id;
  // Without a "_" the find gives npos and this repeats the lookup that just failed, with the same
  // result.
  if (const int id = Lookup(locale.substr(0, locale.find('_')))) return id;
  return kEnglishUs;
}

}  // namespace platform
