#include <gtest/gtest.h>

#include "platform/core/MemoryPreferences.h"

namespace {

using namespace Platform;

// The store of a build without SQLite answers the way the store on disk does within a run.
TEST(MemoryPreferencesTest, ValuesKeepTheirKindAndTheLastWriteWins) {
  MemoryPreferences store;
  Preferences& prefs = store;
  prefs.SetInt("totalCoinNum", 150);
  prefs.SetString("playerName", "Ana 😀");
  prefs.SetInt("isMusicOn", 1);
  prefs.SetInt("isMusicOn", 0);
  prefs.SetString("gone", "x");
  prefs.DeleteKey("gone");
  prefs.DeleteKey("never-there");
  prefs.SetString("kind", "text");
  prefs.SetInt("kind", 5);

  EXPECT_EQ(prefs.GetInt("totalCoinNum"), 150);
  EXPECT_EQ(prefs.GetString("playerName"), "Ana 😀");
  EXPECT_EQ(prefs.GetInt("isMusicOn", 7), 0);
  EXPECT_FALSE(prefs.HasKey("gone"));
  EXPECT_EQ(prefs.GetInt("kind", -1), 5) << "a write may change the kind";
  EXPECT_EQ(prefs.GetInt("playerName", -1), -1) << "a string is not an integer";
  EXPECT_EQ(prefs.GetString("totalCoinNum", "none"), "none");
  EXPECT_EQ(prefs.GetInt("missing"), 0);
}

}  // namespace
