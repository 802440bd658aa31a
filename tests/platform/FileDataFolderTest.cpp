/*
 * Exercises FileDataFolder on a real folder inside the data directory of a HeadlessApp. Writes are
 * staged in a temporary file and then renamed over the target, so a reader finds either the old
 * content or the new. One test forks a child that dies between those two steps, then checks the
 * old content and the cleanup at the next opening.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/FileDataFolder.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;
namespace fs = std::filesystem;

class FileDataFolderTest : public ::testing::Test {
 protected:
  fs::path Folder() const { return app.DataDir() / "files"; }
  // Adds 1 for a file name that contains the temporary marker and 0 for others. The folder must
  // exist, or the iterator throws, so the tests open a FileDataFolder first.
  int Leftovers() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(Folder())) {
      count += entry.path().filename().string().find(AtomicFileWrite::TemporaryMarker) != std::string::npos;
    }
    return count;
  }
  HeadlessApp app;
};

TEST_F(FileDataFolderTest, PathEndsWithASeparatorSoNamesAppendedToItLieInside) {
  FileDataFolder folder(Folder());
  const std::string file = folder.Path() + "PlayerLocalData.json";
  ASSERT_TRUE(folder.Write(file, "{}"));
  EXPECT_TRUE(fs::exists(Folder() / "PlayerLocalData.json"));
}

TEST_F(FileDataFolderTest, WriteReplacesTheWholeContent) {
  FileDataFolder folder(Folder());
  const std::string file = folder.Path() + "a.json";
  ASSERT_TRUE(folder.Write(file, std::string(10000, 'x')));
  // Five bytes over 10000: writing in place without truncating would leave a tail of x.
  ASSERT_TRUE(folder.Write(file, "short"));
  EXPECT_EQ(folder.Read(file), "short");
  EXPECT_EQ(Leftovers(), 0);
}

TEST_F(FileDataFolderTest, ACrashBetweenWritingAndRenamingLeavesTheOldContent) {
  FileDataFolder folder(Folder());
  const std::string file = folder.Path() + "PlayerLocalData.json";
  ASSERT_TRUE(folder.Write(file, R"({"stagesInfo":[[0,3,0,3,1602761149]]})"));

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child stages and never commits. Leaving through _exit skips the destructor of `write`,
    // which therefore cannot tidy up, and keeps the child out of the remaining tests.
    AtomicFileWrite write{fs::path(file)};
    write.Stage(R"({"stagesInfo":[[0,3,0,3,1602761149],[1,0,0,0,1602761150]]})");
    ::_exit(0);  // the process dies before the rename
  }
  int status = 0;
  ::waitpid(child, &status, 0);

  EXPECT_EQ(folder.Read(file), R"({"stagesInfo":[[0,3,0,3,1602761149]]})");
  EXPECT_EQ(Leftovers(), 1);
  // Constructing the folder is what sweeps: the count falls from 1 to 0 with nothing else in
  // between.
  FileDataFolder reopened(Folder());
  EXPECT_EQ(Leftovers(), 0) << "the next start sweeps what the crash left";
  EXPECT_TRUE(reopened.Write(file, "new"));
  EXPECT_EQ(reopened.Read(file), "new");
}

TEST_F(FileDataFolderTest, AFileThatCannotBeReadGivesNothingAndALogLine) {
  FileDataFolder folder(Folder());
  EXPECT_EQ(folder.Read(folder.Path() + "missing.json"), std::nullopt);
  EXPECT_TRUE(app.Logged("missing.json cannot be read"));
  EXPECT_FALSE(folder.Write(folder.Path() + "no/such/dir/x.json", "x"));
  EXPECT_TRUE(app.Logged("was not saved"));
}

}  // namespace
