/*
 * Checks the text and the file that CatalogueFile makes from two small levels. The text is
 * compared character for character, then given to CatalogueChecker so that writer and checker
 * cannot drift apart, and last saved into a new folder and read back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardString.h"
#include "levels/CatalogueChecker.h"
#include "levels/CatalogueFile.h"

namespace {

// The moves must be right for the boards, as one test has the checker compare them with the fewest
// moves.
std::vector<CataloguePlan::Level> TwoLevels() {
  return {
      {0, BoardString::Parse("0,2,1,1,2").code, 1, 0},
      {1, BoardString::Parse("4,1,0,0,2 0,2,1,1,2").code, 2, 0},
  };
}

TEST(CatalogueFileTest, WritesOneRecordPerLine) {
  EXPECT_EQ(CatalogueFile::Text(TwoLevels()),
            "[\n"
            "{\"puzzle\":0,\"board\":\"0,2,1,1,2\",\"minmove\":1,\"pack\":0},\n"
            "{\"puzzle\":1,\"board\":\"4,1,0,0,2 0,2,1,1,2\",\"minmove\":2,\"pack\":0}\n"
            "]\n");
}

TEST(CatalogueFileTest, WritesWhatTheCheckerAccepts) {
  const CatalogueChecker::Report report =
      CatalogueChecker::Check(CatalogueFile::Text(TwoLevels()), CatalogueChecker::Options{2, 1});
  EXPECT_TRUE(report.Ok()) << ::testing::PrintToString(report.faults);
}

TEST(CatalogueFileTest, SavesIntoAFolderItMakes) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "zentavo-levels-save";
  // A folder left by an earlier run would hide a Save that cannot make the two missing
  // directories.
  std::filesystem::remove_all(folder);
  const std::filesystem::path path = folder / "Texts" / "Map.json";
  const std::string text = CatalogueFile::Text(TwoLevels());
  // An empty string means success.
  EXPECT_EQ(CatalogueFile::Save(path.string(), text), "");
  std::ifstream file(path);
  std::ostringstream read;
  read << file.rdbuf();
  EXPECT_EQ(read.str(), text);
  // Readable by everyone, as a file of the game's assets.
  EXPECT_NE(std::filesystem::status(path).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
  // Nothing but the file is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
  std::filesystem::remove_all(folder);
}

}  // namespace
