// The user's language identifier from the POSIX locale.
#include "platform/locale.h"

#include <gtest/gtest.h>

#include "workbench_testing/test_tree.h"

namespace platform {
namespace {

using platform::testing::ScopedEnv;

TEST(UserDefaultLanguageId, FromLang) {
  struct Case {
    const char* lang;
    int id;
  };
  // A region without an identifier of its own takes that of its language: de_BE gives 1031, like
  // plain de. An unknown language, C, POSIX and an empty value give 1033, like en_US.
  const Case cases[] = {
      {"de_DE.UTF-8", 1031}, {"de_CH.UTF-8", 2055}, {"de_AT", 3079},       {"de_LU.UTF-8", 4103},
      {"de_LI.UTF-8", 5127}, {"de_DE@euro", 1031},  {"de_BE.UTF-8", 1031}, {"de", 1031},
      {"en_US.UTF-8", 1033}, {"en_GB.UTF-8", 2057}, {"fr_FR.UTF-8", 1036}, {"fr_CH", 4108},
      {"it_IT.UTF-8", 1040}, {"es_ES.UTF-8", 3082}, {"nl_NL.UTF-8", 1043}, {"C", 1033},
      {"POSIX", 1033},       {"C.UTF-8", 1033},     {"xx_YY", 1033},       {"", 1033},
  };
  // LC_ALL and LC_MESSAGES outrank LANG, so values from the tester's own environment would hide
  // the cases.
  ScopedEnv all("LC_ALL", std::nullopt);
  ScopedEnv messages("LC_MESSAGES", std::nullopt);
  for (const Case& c : cases) {
    ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(UserDefaultLanguageId(), c.id) << c.lang;
  }
}

TEST(UserDefaultLanguageId, LcAllThenLcMessagesThenLang) {
  ScopedEnv lang("LANG", "en_US.UTF-8");
  ScopedEnv messages("LC_MESSAGES", "de_AT.UTF-8");
  ScopedEnv all("LC_ALL", "de_CH.UTF-8");
  EXPECT_EQ(UserDefaultLanguageId(), 2055);
  // An empty LC_ALL counts as not set, so LC_MESSAGES decides and de_AT gives 3079.
  ScopedEnv noAll("LC_ALL", "");
  EXPECT_EQ(UserDefaultLanguageId(), 3079);
  // With LC_MESSAGES gone as well, LANG is what remains.
  ScopedEnv noMessages("LC_MESSAGES", std::nullopt);
  EXPECT_EQ(UserDefaultLanguageId(), 1033);
  EXPECT_FALSE(SystemUsesDbcs());
}

}  // namespace
}  // namespace platform
