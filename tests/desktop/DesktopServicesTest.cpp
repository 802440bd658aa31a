#include <gtest/gtest.h>

#include "platform/desktop/DesktopServices.h"

namespace {

using namespace Platform;

TEST(EnvironmentLocaleTest, LanguageAndCountryComeFromTheLocaleName) {
  struct Case {
    const char* locale;
    const char* language;
    const char* country;
  };
  for (const Case& c : {Case{"zh_TW.UTF-8", "zh", "TW"}, Case{"zh_HK", "zh", "HK"}, Case{"de_DE.UTF-8@euro", "de", "DE"},
                        Case{"fr", "fr", ""}, Case{"C", "en", ""}, Case{"POSIX", "en", ""}, Case{"", "en", ""},
                        Case{"pt-BR", "pt", "BR"}}) {
    std::string language, country;
    EnvironmentLocale::Parse(c.locale, language, country);
    EXPECT_EQ(language, c.language) << c.locale;
    EXPECT_EQ(country, c.country) << c.locale;
  }
}

}  // namespace
