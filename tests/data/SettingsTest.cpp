/*
 * Checks the values the game is built with: the economy's tables, the deployment settings, the
 * picture tables and the reader for packaged files. A deployment setting is looked up in the
 * environment before its default is used, so one test sets variables and clears them again. Tests
 * that read settings or files first create a HeadlessApp, whose log they can then inspect.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/ConfigText.h"
#include "data/ConfigurationReader.h"
#include "data/DeploymentSettings.h"
#include "data/IconUrl.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;
using namespace Kestrune::Zentavo;

TEST(ConfigTextTest, TheEconomyHasItsDefaults) {
  HeadlessApp app;
  EXPECT_EQ(ConfigText::StoreSolves(), (std::vector<DoubleIndex>{{3, 1800}, {10, 5400}, {20, 9600}}));
  EXPECT_EQ(ConfigText::DailyCoinNum(), (std::array<int, 7>{20, 30, 50, 100, 100, 150, 1}));
  EXPECT_EQ(ConfigText::RouletteCoinNum()[1], 200);
  EXPECT_EQ(ConfigText::BoxOpenCoinNum()[2], (DoubleIndex{200, 2}));
  int weights = 0;
  // Y is a prize's weight, so {200, 2} is drawn 2 times in 10.
  for (const DoubleIndex prize : ConfigText::BoxOpenCoinNum()) weights += prize.Y;
  EXPECT_EQ(weights, 10) << "the chest's prize weights are out of 10";
  EXPECT_EQ(ConfigText::LevelCoinNum(), 50);
  EXPECT_EQ(ConfigText::AllLevelNum(), 1000);
  EXPECT_EQ(ConfigText::BoxMaxStarNum(), 20);
  EXPECT_EQ(ConfigText::GooglePlayUrl(), "market://details?id=com.kestrune.zentavo");
  // Only the length is compared, so a failure does not print the key.
  EXPECT_EQ(ConfigText::AnalyticsAppKey().size(), 24u);
  EXPECT_TRUE(ConfigText::IsOnline());
}

TEST(ConfigTextTest, DeploymentSettingsComeFromTheEnvironmentFirstAndAreNeverLogged) {
  // Each capital starts a new word: analyticsAppKey becomes ANALYTICS_APP_KEY behind the prefix.
  EXPECT_EQ(DeploymentSettings::VariableName("analyticsAppKey"), "ZENTAVO_ANALYTICS_APP_KEY");
  ::setenv("ZENTAVO_ANALYTICS_APP_KEY", "0123456789abcdef01234567", 1);
  ::setenv("ZENTAVO_IS_ONLINE", "false", 1);
  {
    // The app lives only while the variables are set, and they are cleared afterwards so that
    // later tests see the defaults.
    HeadlessApp app;
    EXPECT_EQ(ConfigText::AnalyticsAppKey(), "0123456789abcdef01234567");
    EXPECT_FALSE(ConfigText::IsOnline());
    // The search uses the first 16 characters of the key, so a line that shows it cut short is
    // found too.
    for (const std::string& line : app.LogLines())
      EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
  }
  ::unsetenv("ZENTAVO_ANALYTICS_APP_KEY");
  ::unsetenv("ZENTAVO_IS_ONLINE");
}

TEST(IconUrlTest, TablesHaveTheirSizesAndSharedPicturesAreTheSameReference) {
  const auto& daily = IconUrl::DailyIcons();
  const auto& roulette = IconUrl::RouletteIcons();
  EXPECT_EQ(roulette[0], daily[6]) << "the solve picture";
  // The coin pictures run in the opposite order: roulette entry 1 is daily entry 4, and entry 5 is
  // daily entry 0.
  for (int level = 1; level < 6; ++level) {
    EXPECT_EQ(roulette[static_cast<size_t>(level)], daily[static_cast<size_t>(5 - level)])
        << "prize level " << level + 1;
  }
  EXPECT_EQ(IconUrl::RankIcons().size(), 3u);
  EXPECT_EQ(IconUrl::TaskIcons().size(), 5u);
  EXPECT_EQ(*IconUrl::StarIcons()[1], "ui://Main/star_on");
  EXPECT_EQ(*IconUrl::ChestIcons()[0], "ui://Main/chest_level");
}

TEST(ConfigurationReaderTest, AFileNotInThePackageGivesNothingAndOneLogLine) {
  HeadlessApp app;
  EXPECT_EQ(ConfigurationReader::GetConfigFile("NoSuch/file.txt"), std::nullopt);
  // The count relies on the app logging nothing when it starts.
  EXPECT_EQ(app.LogLines().size(), 1u);
  EXPECT_NE(app.LogLines()[0].find("NoSuch/file.txt"), std::string::npos);
  EXPECT_TRUE(ConfigurationReader::GetConfigFile("LanguageText/en.json").has_value());
}

}  // namespace
