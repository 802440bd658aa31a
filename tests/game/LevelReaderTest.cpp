/*
 * Looks up level records in a small test catalogue and checks how their numbers are read. The
 * fixture's app has the catalogue among its asset roots, and the static functions of LevelReader
 * read from there, so the app has to exist before the first lookup.
 */
#include <gtest/gtest.h>

#include "board/BoardString.h"
#include "board/LevelReader.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;

class LevelReaderTest : public ::testing::Test {
 protected:
  LevelReaderTest()
      : app([] {
          // The options are filled inside a lambda because app is built in the initialiser list,
          // before the constructor's body could add the asset root.
          HeadlessApp::Options options;
          options.extraAssetRoots = {TEST_UNORDERED_CATALOGUE};
          return options;
        }()) {}
  HeadlessApp app;
};

TEST_F(LevelReaderTest, RecordsAreFoundByTheirNumberWhereverTheyStand) {
  EXPECT_EQ(LevelReader::GetLevelJD(0)["board"], "0,2,1,1,2");
  EXPECT_EQ(LevelReader::GetLevelJD(1)["board"], "1,2,1,1,2");
  const Json& last = LevelReader::GetLevelJD(2);
  EXPECT_EQ(LevelReader::ReadInt(last, "pack"), 5);
  // The goal block may stand on the exit anchor; a sixth number of an entry is ignored.
  const auto table = BoardString::ParseTable(last["board"].get<std::string>());
  ASSERT_TRUE(table);
  EXPECT_EQ((*table)[0], (BoardString::Entry{4, 2, 1, 1, 2}));
  EXPECT_EQ((*table)[1], (BoardString::Entry{0, 0, 0, 0, 2}));
}

TEST_F(LevelReaderTest, OnlyPlainIntegersAreNumbers) {
  // An unusable value reads as 0, so a caller cannot tell it from a stored 0.
  EXPECT_EQ(LevelReader::ReadInt(LevelReader::GetLevelJD(0), "minmove"), 0) << "a string is no integer";
  EXPECT_EQ(LevelReader::ReadInt(LevelReader::GetLevelJD(1), "minmove"), 0) << "2.0 is no integer";
  EXPECT_EQ(LevelReader::ReadInt(LevelReader::GetLevelJD(2), "minmove"), 1);
}

TEST_F(LevelReaderTest, ALevelWithoutARecordGivesNothingAndALogLine) {
  EXPECT_TRUE(LevelReader::GetLevelJD(3).is_null());
  EXPECT_TRUE(app.Logged("No level 3 in the level catalogue"));
}

}  // namespace
