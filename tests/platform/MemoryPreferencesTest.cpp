/*
 * Checks two stores that share the Preferences interface, one in memory and one kept in a file of
 * a FileDataFolder. The memory test covers kinds, fallbacks and deletion within one object. The
 * file tests open a second store on the same path, so what they read back must have gone through
 * the file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/core/FileDataFolder.h"
#include "platform/core/FilePreferences.h"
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
  // Deleting a key that was never stored must be harmless.
  prefs.DeleteKey("never-there");
  prefs.SetString("kind", "text");
  prefs.SetInt("kind", 5);

  EXPECT_EQ(prefs.GetInt("totalCoinNum"), 150);
  EXPECT_EQ(prefs.GetString("playerName"), "Ana 😀");
  // The fallback of 7 tells a stored 0 from a missing key.
  EXPECT_EQ(prefs.GetInt("isMusicOn", 7), 0);
  EXPECT_FALSE(prefs.HasKey("gone"));
  EXPECT_EQ(prefs.GetInt("kind", -1), 5) << "a write may change the kind";
  // A value of the other kind is not converted; the caller gets its own fallback.
  EXPECT_EQ(prefs.GetInt("playerName", -1), -1) << "a string is not an integer";
  EXPECT_EQ(prefs.GetString("totalCoinNum", "none"), "none");
  EXPECT_EQ(prefs.GetInt("missing"), 0);
}

// A data folder of its own, removed at the end.
class FilePreferencesTest : public ::testing::Test {
 protected:
  FilePreferencesTest() {
    // mkdtemp overwrites the X characters in place with a unique ending, so the string must be
    // writable and holds the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "zentavo-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    dir = pattern;
    folder = std::make_unique<FileDataFolder>(dir);
    file = folder->Path() + "preferences.json";
  }
  // The body runs before the members are destroyed, so `folder` still exists while its directory
  // is deleted.
  ~FilePreferencesTest() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
  std::unique_ptr<FileDataFolder> folder;
  std::string file;
};

TEST_F(FilePreferencesTest, ASecondStoreOnTheSameFileFindsWhatTheFirstStored) {
  {
    FilePreferences first(*folder, file);
    first.SetInt("totalLevelNum", 12);
    first.SetString("playerName", "Ana \"quoted\" 😀");
    first.SetInt("gone", 1);
    first.DeleteKey("gone");
  }
  FilePreferences reopened(*folder, file);
  const Preferences& second = reopened;
  EXPECT_EQ(second.GetInt("totalLevelNum"), 12);
  EXPECT_EQ(second.GetString("playerName"), "Ana \"quoted\" 😀");
  EXPECT_FALSE(second.HasKey("gone"));
}

TEST_F(FilePreferencesTest, ValuesWrittenTogetherReachTheFileTogether) {
  FilePreferences store(*folder, file);
  store.WriteTogether([&] {
    store.SetInt("a", 1);
    // The file does not exist until the callback returns, so a reader cannot find "a" without "b".
    EXPECT_FALSE(folder->Read(file).has_value()) << "nothing is written half-way";
    store.SetInt("b", 2);
  });
  FilePreferences reopened(*folder, file);
  const Preferences& reread = reopened;
  EXPECT_EQ(reread.GetInt("a"), 1);
  EXPECT_EQ(reread.GetInt("b"), 2);
}

TEST_F(FilePreferencesTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  ASSERT_TRUE(folder->Write(file, "{\"totalLevelNum\": 3, broken"));
  FilePreferences store(*folder, file);
  // The text breaks off after a complete entry, yet that 3 is not salvaged: a broken file counts
  // as a whole.
  EXPECT_FALSE(store.HasKey("totalLevelNum"));
  EXPECT_EQ(folder->Read(file + ".damaged").value_or(""), "{\"totalLevelNum\": 3, broken");
}

}  // namespace
