#include <gtest/gtest.h>

#include "platform/Md5.h"
#include "platform/desktop/DesktopServices.h"

namespace {

using namespace Platform;

TEST(Md5Test, DigestsMatchTheReferenceVectors) {
  struct Case {
    const char* input;
    const char* digest;
  };
  for (const Case& c : {Case{"", "d41d8cd98f00b204e9800998ecf8427e"}, Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
                        Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                        Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                        Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                             "57edf4a22be3c955ac49da2e2107b67a"},
                        Case{"\xe4\xbd\xa0\xe5\xa5\xbd", "7eca689f0d3389d9dea66ae112e5cfd7"}}) {
    EXPECT_EQ(Md5Hex(c.input), c.digest) << c.input;
  }
}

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
