/*
 * Writes values through a SqlitePreferences, destroys it and opens a second one on the same file,
 * so that what is checked has gone through the disk and not only through memory. The fixture
 * supplies the data folder, the path and a search for set-aside files. Tests of damaged files
 * expect a replacement store, while those of locked or unreadable files expect the original to
 * stay in place. Permission tests run their checks in a forked child, whose exit code is turned
 * into an Outcome.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include "platform/desktop/SqlitePreferences.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;
namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  fs::path File() const { return app.DataDir() / "test-prefs.db"; }
  // Finds what opening a damaged store left behind, by the prefix of the file name. An empty
  // result is how the other tests show that the store was left in its place.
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
  // As a fixture member it outlives the stores local to a test, so its folder and its log are
  // there while they open and close.
  HeadlessApp app;
};

TEST_F(PreferencesTest, ValuesSurviveReopeningAndKeepTheirKind) {
  {
    SqlitePreferences prefs(File());
    prefs.SetInt("totalCoinNum", 150);
    prefs.SetString("playerName", "Ana 😀");
    prefs.SetInt("isMusicOn", 1);
    // The second write to the same key must win. Zero is used because a lost value could pass for
    // it: the read below gives 7 as the fallback, so only a stored 0 satisfies it.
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
  // The quote would end an SQL literal if the key were pasted into a statement. The second key,
  // read back later, shows that the table is still there.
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
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the store opens it.
  std::ofstream(File()) << "this is not an SQLite database, just some bytes that were here";
  {
    SqlitePreferences prefs(File());
    EXPECT_FALSE(prefs.HasKey("anything"));
    EXPECT_TRUE(prefs.FoundDamaged()) << "the game is told, to rebuild what it can";
    prefs.SetInt("totalLevelNum", 4);
  }
  EXPECT_TRUE(app.Logged("was damaged"));
  const auto aside = SetAside();
  // Stops the test on any other count, since the next line indexes the first entry.
  ASSERT_EQ(aside.size(), 1u);
  std::ifstream old(aside[0]);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}).substr(0, 12), "this is not ")
      << "kept as it was";
  SqlitePreferences store(File());
  EXPECT_EQ(static_cast<Preferences&>(store).GetInt("totalLevelNum"), 4);
  EXPECT_FALSE(store.FoundDamaged()) << "the new store is sound";
}

TEST_F(PreferencesTest, AStoreWithoutItsTableGetsOneAndKeepsGoing) {
  {
    sqlite3* db = nullptr;
    sqlite3_open(File().c_str(), &db);
    // SQLite writes nothing to a new file until something is created in it. This table makes it a
    // real database that merely lacks the one the store needs.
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

// A store that another process holds, or that lies in a folder this process may not write, is not
// damaged: its values are read, nothing is set aside, and the file stays as it was.
class UnusableStoreTest : public PreferencesTest {
 protected:
  // The store closes when this returns, so a test can then lock the file or change its permissions
  // with no connection of its own in the way.
  void WriteTwoValues() {
    SqlitePreferences prefs(File());
    prefs.SetInt("totalLevelNum", 7);
    prefs.SetString("playerName", "Abc123");
  }
  // Expects a store opened after WriteTwoValues and after the file or folder was made unusable;
  // the log entry shows that the store noticed.
  void ExpectReadAndKept(SqlitePreferences& store) {
    const Preferences& prefs = store;
    EXPECT_EQ(prefs.GetInt("totalLevelNum"), 7);
    EXPECT_EQ(prefs.GetString("playerName"), "Abc123");
    EXPECT_TRUE(app.Logged("cannot be used"));
    EXPECT_TRUE(SetAside().empty());
    EXPECT_FALSE(store.FoundDamaged());
  }
};

TEST_F(UnusableStoreTest, AStoreLockedByAnotherProcessIsReadAndKept) {
  WriteTwoValues();
  // A second connection stands in for the other process: SQLite makes connections honour each
  // other's locks even within one process.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
      SQLITE_OK);
  {
    SqlitePreferences store(File());
    ExpectReadAndKept(store);
    store.SetInt("totalLevelNum", 8);
    EXPECT_EQ(static_cast<Preferences&>(store).GetInt("totalLevelNum"), 8) << "kept in memory";
  }
  // The lock goes only after the store above has been destroyed, so the 8 had no chance to reach
  // the file, not even on closing. The reopened store must therefore find 7.
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  SqlitePreferences reopened(File());
  EXPECT_EQ(static_cast<Preferences&>(reopened).GetInt("totalLevelNum"), 7) << "the file was not written";
}

// Runs `body` in a child process that file permissions bind even when the tests run as root (a new
// user namespace takes the override away); the exit code carries the outcome back.
enum class Outcome { Passed, Failed, NotBound };
// Failures in the child are counted in its own copy of the test state, so the parent learns of
// them only through the exit code: 0 is passed, 77 not bound, and anything else, a crash included,
// failed.
Outcome AsBoundUser(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    if (::geteuid() == 0) ::unshare(CLONE_NEWUSER);
    body();
    // Leaves without unwinding into the parent's test run, so the child neither runs the remaining
    // tests nor destroys its copy of the fixture.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return Outcome::Failed;
  return WEXITSTATUS(status) == 0    ? Outcome::Passed
         : WEXITSTATUS(status) == 77 ? Outcome::NotBound
                                     : Outcome::Failed;
}

TEST_F(UnusableStoreTest, AStoreInAReadOnlyFolderIsReadAndKept) {
  WriteTwoValues();
  fs::permissions(app.DataDir(), fs::perms::owner_read | fs::perms::owner_exec);
  const Outcome outcome = AsBoundUser([this] {
    // Tried before the store opens: if the folder is still writable the test would prove nothing,
    // and 77 tells the parent to skip.
    if (::access(app.DataDir().c_str(), W_OK) == 0) _exit(77);
    SqlitePreferences store(File());
    ExpectReadAndKept(store);
  });
  // Restored before the outcome is looked at, because GTEST_SKIP returns from the test at once.
  fs::permissions(app.DataDir(), fs::perms::owner_all);
  if (outcome == Outcome::NotBound) GTEST_SKIP() << "this user may write any folder";
  EXPECT_EQ(outcome, Outcome::Passed);
}

TEST_F(UnusableStoreTest, AStoreThatCannotBeReadIsLeftAsItIs) {
  WriteTwoValues();
  fs::permissions(File(), fs::perms::none);
  const Outcome outcome = AsBoundUser([this] {
    if (::access(File().c_str(), R_OK) == 0) _exit(77);
    SqlitePreferences store(File());
    // With the file unreadable the store starts empty instead of failing, and that emptiness must
    // not be taken for damage.
    EXPECT_FALSE(static_cast<Preferences&>(store).HasKey("totalLevelNum"));
    EXPECT_TRUE(app.Logged("cannot be used"));
    EXPECT_TRUE(SetAside().empty());
  });
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
  if (outcome == Outcome::NotBound) GTEST_SKIP() << "this user may read any file";
  EXPECT_EQ(outcome, Outcome::Passed);
  // Opened by the parent with the permissions back, to show that the child's empty store did not
  // overwrite the file.
  SqlitePreferences store(File());
  EXPECT_EQ(static_cast<Preferences&>(store).GetInt("totalLevelNum"), 7) << "the values are still there";
}

TEST_F(PreferencesTest, WritesMadeTogetherAreSavedTogether) {
  {
    SqlitePreferences prefs(File());
    // Both writes are made inside the callback, and both must be found by a new store.
    prefs.WriteTogether([&prefs] {
      prefs.SetInt("totalLevelNum", 1);
      prefs.SetString("playerName", "Xyz789");
    });
  }
  SqlitePreferences store(File());
  EXPECT_EQ(static_cast<Preferences&>(store).GetInt("totalLevelNum"), 1);
  EXPECT_EQ(static_cast<Preferences&>(store).GetString("playerName"), "Xyz789");
}

}  // namespace
