#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <sqlite3.h>

#include "platform/desktop/SqlitePreferences.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;
namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  fs::path File() const { return app.DataDir() / "test-prefs.db"; }
  std::vector<fs::path> SetAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(app.DataDir())) {
      if (entry.path().filename().string().starts_with("test-prefs.db.damaged-") &&
          entry.path().extension() != ".db-wal") {
        found.push_back(entry.path());
      }
    }
    return found;
  }
  HeadlessApp app;
};

TEST_F(PreferencesTest, ValuesSurviveReopeningAndKeepTheirKind) {
  {
    SqlitePreferences prefs(File());
    prefs.SetInt("totalCoinNum", 150);
    prefs.SetString("playerName", "Ana 😀");
    prefs.SetInt("isMusicOn", 1);
    prefs.SetInt("isMusicOn", 0);
    prefs.SetString("gone", "x");
    prefs.DeleteKey("gone");
  }
  SqlitePreferences store(File());
  const Preferences& reopened = store;
  EXPECT_EQ(reopened.GetInt("totalCoinNum"), 150);
  EXPECT_EQ(reopened.GetString("playerName"), "Ana 😀");
  EXPECT_EQ(reopened.GetInt("isMusicOn", 7), 0);
  EXPECT_FALSE(reopened.HasKey("gone"));
  EXPECT_EQ(reopened.GetInt("playerName", -1), -1) << "a string is not an integer";
  EXPECT_EQ(reopened.GetString("totalCoinNum", "none"), "none");
  EXPECT_EQ(reopened.GetInt("missing"), 0);
}

TEST_F(PreferencesTest, AKeyThatLooksLikeSqlIsJustAKey) {
  const std::string key = "x'); DROP TABLE prefs; --";
  {
    SqlitePreferences prefs(File());
    prefs.SetInt(key, 3);
    prefs.SetInt("other", 4);
  }
  SqlitePreferences store(File());
  const Preferences& reopened = store;
  EXPECT_EQ(reopened.GetInt(key), 3);
  EXPECT_EQ(reopened.GetInt("other"), 4);
}

TEST_F(PreferencesTest, AFileThatIsNoDatabaseIsSetAsideAndANewStoreWorks) {
  std::ofstream(File()) << "this is not an SQLite database, just some bytes that were here";
  {
    SqlitePreferences prefs(File());
    EXPECT_FALSE(prefs.HasKey("anything"));
    prefs.SetInt("totalLevelNum", 4);
  }
  EXPECT_TRUE(app.Logged("was damaged"));
  const auto aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  std::ifstream old(aside[0]);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}).substr(0, 12), "this is not ") << "kept as it was";
  SqlitePreferences store(File());
  EXPECT_EQ(static_cast<Preferences&>(store).GetInt("totalLevelNum"), 4);
}

TEST_F(PreferencesTest, AStoreWithoutItsTableGetsOneAndKeepsGoing) {
  {
    sqlite3* db = nullptr;
    sqlite3_open(File().c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE unrelated (a INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  {
    SqlitePreferences prefs(File());
    prefs.SetString("guid", "abc");
  }
  SqlitePreferences store(File());
  EXPECT_EQ(static_cast<Preferences&>(store).GetString("guid"), "abc");
  EXPECT_TRUE(SetAside().empty()) << "a sound database is not set aside";
}

}  // namespace
