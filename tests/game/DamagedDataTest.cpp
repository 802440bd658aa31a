/*
 * Starts the headless game on damaged level catalogues, stored preferences and asset files, and
 * checks that it logs the damage, falls back to something usable and still reaches the game
 * screen. Each of the three kinds has a table of cases run through one parameterized test. A test
 * writes its files into a TemporaryFolder, hands the folder to the app through On, and lets
 * StartGame step frames until blocks stand on the board. The folder has to be filled before the
 * app is built and declared before it, so that it is removed only after the app has gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/GameBoot.h"
#include "board/LevelReader.h"
#include "game/GameController.h"
#include "game/GameDataManager.h"
#include "game/StartGame02.h"
#include "platform/DataFolder.h"
#include "platform/Preferences.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/headless/UiDriver.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"

namespace {

using namespace Platform;
using Kestrune::Zentavo::GameController;
using Kestrune::Zentavo::GameDataManager;
using Kestrune::Zentavo::MainUI;
using Kestrune::Zentavo::StartGame02;

namespace fs = std::filesystem;

// Nested(2) gives "[[]]". The text is well-formed at any depth, so a reader that turns it down
// does so for its depth and not for its syntax.
std::string Nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

// A list of best results as an older release padded it: 3 for level 1, then `zeros` more entries.
std::string PaddedList(int zeros) {
  // PaddedList(2) gives "[3,0,0]", so the list has one entry more than `zeros`.
  std::string list = "[3";
  for (int i = 0; i < zeros; ++i) list += ",0";
  return list + "]";
}

// A folder of its own below the temporary folder, removed with the object.
class TemporaryFolder {
 public:
  // The process id keeps test programs running at the same time out of each other's folders.
  // Within one process two living objects must not share a name, as the second would delete the
  // first one's files.
  explicit TemporaryFolder(const std::string& name)
      : path_(fs::temp_directory_path() / ("zentavo-" + name + "-" + std::to_string(::getpid()))) {
    // Removes what an aborted run with the same process id may have left behind.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TemporaryFolder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }
  // Writes `text` to the file at `relative`, making its folders.
  void Write(const std::string& relative, const std::string& text) const {
    // An output stream creates a file but not its folders, so these have to exist first.
    fs::create_directories((path_ / relative).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before an app reads it.
    std::ofstream(path_ / relative, std::ios::binary) << text;
  }

 private:
  fs::path path_;
};

// A catalogue of three good levels with `damaged` standing as the record of puzzle 1.
std::string CatalogueWith(const std::string& damaged) {
  // The damaged text goes in as it is, so it can be an object, a string or anything else. Puzzle
  // numbers start at 0: puzzle 1 is level 2. The good records differ in "minmove", 2 and 1, which
  // lets a test tell which of them it got.
  return "[{\"puzzle\": 0, \"board\": \"0,2,1,1,2 3,1,0,0,2\", \"minmove\": 2, \"pack\": 0},\n" + damaged +
         ",\n{\"puzzle\": 2, \"board\": \"1,2,1,1,2\", \"minmove\": 1, \"pack\": 0}]";
}

HeadlessApp::Options On(const fs::path& assets, const fs::path& data = {}) {
  HeadlessApp::Options options;
  options.extraAssetRoots = {assets};
  options.dataDir = data;
  return options;
}

bool OnTheGameScreenWithBlocks() {
  // Both screens' objects have to exist before the block table may be read, so the order of these
  // checks matters. For a level that cannot be opened the result stays false.
  return StartGame02::Instance() != nullptr && GameController::Instance() != nullptr &&
         !GameController::Instance()->DicBlock.empty();
}

// Starts the app the way `zentavo --level` does (with 0: on the main page, whose play button then
// opens the newest level) and runs until the board stands, or, for a level without one, until the
// game screen has had time to come.
void StartGame(HeadlessApp& app, int level) {
  Kestrune::Zentavo::StartApp(level);
  // The main page appears some frames after the start, so its parts are tested for null before
  // anything uses them.
  const auto onMainPage = [] {
    return MainUI::Instance() != nullptr && MainUI::Instance()->page->mainPage != nullptr;
  };
  // The frame limit turns a start that hangs into a failed expectation in the calling test instead
  // of an endless loop.
  for (int frame = 0; frame < 300 && !onMainPage(); ++frame) app.Step();
  if (level == 0) {
    // As the play button does; a returning player's daily reward window may stand over it.
    Platform::UiEventContext play;
    MainUI::Instance()->page->Play();
  }
  // For a level without a board all 300 frames pass here, and the caller must check for something
  // other than blocks.
  for (int frame = 0; frame < 300 && !OnTheGameScreenWithBlocks(); ++frame) app.Step();
  app.Step(4);
}

// `name` becomes part of the test's name and so may hold only letters, digits and underscores.
// `record` is raw JSON text, and `line` may be just a piece of the expected log line, as most
// cases give only its end.
struct CatalogueCase {
  const char* name;
  std::string record;
  const char* line;
};

class DamagedCatalogueTest : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(DamagedCatalogueTest, TheDamagedLevelIsNamedAndRefusedAndTheOthersPlay) {
  const CatalogueCase& c = GetParam();
  TemporaryFolder assets(std::string("catalogue-") + c.name);
  assets.Write("Texts/Map.json", CatalogueWith(c.record));
  HeadlessApp app(On(assets.Path()));
  // GetLevel counts from 0 while StartGame takes the level's number, so entry 1 is the damaged
  // level 2 and entry 2 is the level opened below as 3.
  EXPECT_EQ(LevelReader::GetLevel(1), nullptr);
  EXPECT_TRUE(app.Logged(c.line)) << (app.LogLines().empty() ? "" : app.LogLines().front());
  ASSERT_NE(LevelReader::GetLevel(2), nullptr);
  // A minimum of 1 shows that the third record was read, and that the damaged one did not shift it
  // to another number.
  EXPECT_EQ(LevelReader::GetLevel(2)->minmove, 1);

  // The level after the damaged one plays; the damaged one opens with nothing to touch.
  StartGame(app, 3);
  EXPECT_TRUE(OnTheGameScreenWithBlocks());
  EXPECT_EQ(GameController::Instance()->Puzzle().MinMove(), 1);
}

// A board entry gives column, row, direction (1 is horizontal), type and length. In Overlapping,
// "0,2,1,1,2" covers columns 0 and 1 of row 2 and "1,1,0,0,2" covers rows 1 and 2 of column 1, so
// they meet at column 1, row 2. Damage inside a record that has its number is reported under its
// level; without a usable "puzzle" no level can be named, so the log gives the record's position
// only.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedCatalogueTest,
    ::testing::Values(
        CatalogueCase{
            "BoardANumber", R"({"puzzle": 1, "board": 5, "minmove": 1, "pack": 0})",
            "Level catalogue Texts/Map: level 2 (puzzle 1, record 1) cannot be opened: \"board\" is "
            "missing or not a string"},
        CatalogueCase{"BoardMissing", R"({"puzzle": 1, "minmove": 1, "pack": 0})",
                      "level 2 (puzzle 1, record 1) cannot be opened: \"board\" is missing or not a string"},
        CatalogueCase{
            "BlockOffTheBoard", R"({"puzzle": 1, "board": "0,2,1,1,2 9,9,1,0,2", "minmove": 1, "pack": 0})",
            "level 2 (puzzle 1, record 1) cannot be opened: board: entry 2 \"9,9,1,0,2\": column 9 is "
            "outside 0 to 5"},
        CatalogueCase{"NegativeCell",
                      R"({"puzzle": 1, "board": "-1,-1,1,0,2 0,2,1,1,2", "minmove": 1, "pack": 0})",
                      "cannot be opened: board: entry 1 \"-1,-1,1,0,2\": column -1 is outside 0 to 5"},
        CatalogueCase{
            "Overlapping", R"({"puzzle": 1, "board": "0,2,1,1,2 1,1,0,0,2", "minmove": 1, "pack": 0})",
            "cannot be opened: board: entry 1 \"0,2,1,1,2\" and entry 2 \"1,1,0,0,2\" share the cell"},
        CatalogueCase{"NoGoal", R"({"puzzle": 1, "board": "0,0,1,0,2", "minmove": 1, "pack": 0})",
                      "cannot be opened: board: the board has no goal block (type 1)"},
        CatalogueCase{"MinmoveAString", R"({"puzzle": 1, "board": "0,2,1,1,2", "minmove": "3", "pack": 0})",
                      "cannot be opened: \"minmove\" is missing or not a plain JSON integer from 0"},
        CatalogueCase{"MinmoveAFraction", R"({"puzzle": 1, "board": "0,2,1,1,2", "minmove": 2.5, "pack": 0})",
                      "cannot be opened: \"minmove\" is missing or not a plain JSON integer from 0"},
        CatalogueCase{"PackMissing", R"({"puzzle": 1, "board": "0,2,1,1,2", "minmove": 1})",
                      "cannot be opened: \"pack\" is missing or not a plain JSON integer"},
        CatalogueCase{
            "RecordWithoutPuzzle", R"({"board": "0,2,1,1,2", "minmove": 1, "pack": 0})",
            "Level catalogue Texts/Map: record 1 is not used: \"puzzle\" is missing or not a plain JSON "
            "integer"},
        CatalogueCase{"PuzzleAString", R"({"puzzle": "1", "board": "0,2,1,1,2", "minmove": 1, "pack": 0})",
                      "record 1 is not used: \"puzzle\" is missing or not a plain JSON integer"},
        CatalogueCase{"RecordNoObject", R"("level two")", "record 1 is not used: it is not a JSON object"}),
    [](const ::testing::TestParamInfo<CatalogueCase>& info) { return std::string(info.param.name); });

TEST(DamagedCatalogueTest, ARecordWithoutANumberNoLongerReplacesLevelOne) {
  TemporaryFolder assets("catalogue-level-one");
  assets.Write("Texts/Map.json", CatalogueWith(R"({"board": "4,2,1,1,2", "minmove": 0, "pack": 0})"));
  HeadlessApp app(On(assets.Path()));
  ASSERT_NE(LevelReader::GetLevel(0), nullptr);
  // The nameless record has a minimum of 0 and the real level 1 has 2, so a missing number read as
  // puzzle 0 would show up here.
  EXPECT_EQ(LevelReader::GetLevel(0)->minmove, 2);
  // Counts the usable records, puzzles 0 and 2, and not the highest number.
  EXPECT_EQ(LevelReader::LevelCount(), 2);
}

// Three ways in which the whole file is unusable: nested too deep, valid JSON of the wrong kind,
// and text that breaks off. None of them may yield a single level.
TEST(DamagedCatalogueTest, ACatalogueNestedTooDeepOrNoArrayHasNoLevelsAndTheGameStillStarts) {
  struct Case {
    std::string text;
    const char* line;
  };
  for (const Case& c : {Case{"[{\"puzzle\": " + Nested(100000) + "}]",
                             "Level catalogue Texts/Map: nests deeper than 64 levels; it is read as missing"},
                        Case{"{\"puzzle\": 0}", "Level catalogue Texts/Map is not a JSON array"},
                        Case{"[{\"puzzle\": 0,", "Level catalogue Texts/Map: is not valid JSON"}}) {
    // The same name serves every round because app and folder are destroyed at the end of each.
    TemporaryFolder assets("catalogue-whole");
    assets.Write("Texts/Map.json", c.text);
    HeadlessApp app(On(assets.Path()));
    EXPECT_EQ(LevelReader::GetLevel(0), nullptr);
    EXPECT_EQ(LevelReader::LevelCount(), 0);
    EXPECT_TRUE(app.Logged(c.line)) << c.line;
    StartGame(app, 1);
    EXPECT_NE(StartGame02::Instance(), nullptr) << "the game screen opens, with an empty board";
  }
}

// A stored value as a damaged data folder holds it, what the start logs about it, and what is
// stored once the game has started on it.
struct StoredCase {
  const char* name;
  const char* key;
  std::string value;
  const char* line;
  std::function<void()> check;
};

class DamagedStoreTest : public ::testing::TestWithParam<StoredCase> {};

// Three apps run one after the other on the same data folder: the first only plants the damage,
// the second starts the game on it, and the third must find nothing left to report. The inner
// blocks end each app before the next is built, so what passes from one to the next is what was
// stored.
TEST_P(DamagedStoreTest, TheGameReachesItsScreenAndTheNextStartIsClean) {
  const StoredCase& c = GetParam();
  TemporaryFolder data(std::string("store-") + c.name);
  {
    HeadlessApp app(On(TEST_CATALOGUE, data.Path()));
    // A returning player with two levels open, the newest one the level the play button opens.
    Preferences::Get().SetInt("totalLevelNum", 2);
    DataFolder::Get().Write(DataFolder::Get().Path() + "PlayerLocalData.json",
                            R"({"stagesInfo":[[0,3,0,0,1602761149],[1,0,0,0,1602761149]]})");
    // The list of best results is the only text among the damaged keys; the others are numbers and
    // go in through SetInt.
    if (std::string_view(c.key) != GameDataManager::moveDataKey) {
      Preferences::Get().SetInt(c.key, std::stoi(c.value));
    } else {
      Preferences::Get().SetString(c.key, c.value);
    }
  }
  {
    HeadlessApp app(On(TEST_CATALOGUE, data.Path()));
    StartGame(app, 0);
    EXPECT_TRUE(OnTheGameScreenWithBlocks());
    EXPECT_TRUE(app.Logged(c.line)) << (app.LogLines().empty() ? "" : app.LogLines().front());
    // Has to run before the block closes, since the checks read MainUI, GameDataManager and the
    // open preferences.
    c.check();
  }
  HeadlessApp again(On(TEST_CATALOGUE, data.Path()));
  StartGame(again, 0);
  EXPECT_TRUE(OnTheGameScreenWithBlocks());
  EXPECT_FALSE(again.Logged(c.line)) << "the damage was mended at the first start";
}

const auto kFreshList = [] {
  // Two entries because the play button opens level 2, whose result is entry 1. This holds
  // whatever the damaged value was.
  EXPECT_EQ(Preferences::Get().GetString("moveDataKey"), "[0,0]")
      << "started over, grown to the level played";
};

INSTANTIATE_TEST_SUITE_P(
    Values, DamagedStoreTest,
    ::testing::Values(
        StoredCase{
            "DeepList", "moveDataKey", Nested(100000),
            "Preference moveDataKey: nests deeper than 64 levels; the best results start over and the old "
            "value is kept under moveDataKeyDamaged",
            [] {
              kFreshList();
              // 100000 opening and 100000 closing brackets: the old value is kept whole, not cut
              // at the depth limit.
              EXPECT_EQ(Preferences::Get().GetString("moveDataKeyDamaged").size(), 200000u);
            }},
        StoredCase{"NotJson", "moveDataKey", "[0,1",
                   "Preference moveDataKey: is not valid JSON; the best results start over",
                   [] {
                     kFreshList();
                     EXPECT_EQ(Preferences::Get().GetString("moveDataKeyDamaged"), "[0,1");
                   }},
        StoredCase{"NoList", "moveDataKey", "{\"0\": 5}",
                   "Preference moveDataKey: is not a list; the best results start over", kFreshList},
        StoredCase{
            "DamagedEntries", "moveDataKey", "[4,\"x\",-3,[1],7]",
            "Preference moveDataKey: 3 entries (the first is entry 1) must be a move count from 0; it is "
            "read as missing",
            [] {
              // Entries 1 to 3, a string, a negative number and a list, become 0 in place. They
              // are not removed, as that would move the 7 of level 5 to another level.
              EXPECT_EQ(Preferences::Get().GetString("moveDataKey"), "[4,0,0,0,7]");
              EXPECT_EQ(GameDataManager::Instance()->GetMoveData(0), 4);
            }},
        StoredCase{"PaddedList", "moveDataKey", PaddedList(1000000),
                   "Preference moveDataKey: holds 1000001 entries; those after the 1000 levels are dropped",
                   [] {
                     const Json stored = Json::parse(Preferences::Get().GetString("moveDataKey"));
                     // Of 1000001 entries the first 1000 stay, so the 3 of level 1 survives the
                     // cut.
                     ASSERT_EQ(stored.size(), 1000u);
                     EXPECT_EQ(stored[0], 3) << "the results of real levels are kept";
                   }},
        StoredCase{"LevelPastTheCatalogue", "totalLevelNum", "999999",
                   "Preference totalLevelNum holds 999999, outside 1 to 8; it is read as 8",
                   [] {
                     // Two sources meet here: the preference is limited to the 8 levels of the
                     // catalogue and stored as 8, while the game takes the number of open levels
                     // from the progress file, which lists two.
                     EXPECT_EQ(MainUI::Instance()->totalLevelNum, 2) << "the progress file's open levels";
                     EXPECT_EQ(Preferences::Get().GetInt("totalLevelNum"), 8);
                     EXPECT_LT(Preferences::Get().GetString("moveDataKey").size(), 40u)
                         << "not padded to a million";
                   }},
        StoredCase{"NegativeCoins", "totalCoinNum", "-5",
                   "Preference totalCoinNum holds -5, outside 0 to 2147483647; it is read as 0",
                   [] { EXPECT_EQ(MainUI::Instance()->totalCoinNum, 0); }},
        StoredCase{"NegativeLevel", "totalLevelNum", "-5",
                   "Preference totalLevelNum holds -5, outside 1 to 8; it is read as 1",
                   [] {
                     // The preference is raised to 1, the lowest level, yet the play button still
                     // opens level 2 because the progress file has it open.
                     EXPECT_EQ(Preferences::Get().GetInt("totalLevelNum"), 1);
                     EXPECT_EQ(MainUI::Instance()->LevelNum(), 2) << "the progress file's newest level";
                   }}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// A damaged asset file that stands before the shipped one, and the line its start logs.
struct AssetCase {
  const char* name;
  const char* file;
  std::function<std::string()> text;
  const char* line;
};

std::string Shipped(const std::string& relative) {
  // A file that cannot be opened gives an empty text here, not an error.
  std::ifstream file(fs::path(ZENTAVO_ASSETS_DIR) / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The shipped file with `change` made to its JSON.
std::function<std::string()> Changed(const std::string& relative, std::function<void(Json&)> change) {
  // Both arguments are captured by copy because the returned function is called long after this
  // one has ended. Everything but the changed place stays as shipped, so the logged line can only
  // come from that change.
  return [relative, change] {
    Json json = Json::parse(Shipped(relative));
    change(json);
    return json.dump();
  };
}

class DamagedAssetTest : public ::testing::TestWithParam<AssetCase> {};

TEST_P(DamagedAssetTest, TheGameReachesItsScreenAndSaysWhatItSetAside) {
  const AssetCase& c = GetParam();
  TemporaryFolder assets(std::string("asset-") + c.name);
  // Built once, since for the languages the same text is written to many files.
  const std::string text = c.text();
  if (std::string_view(c.file).starts_with("LanguageText/")) {
    // Whichever language the environment asks for.
    for (const auto& entry : fs::directory_iterator(fs::path(ZENTAVO_ASSETS_DIR) / "LanguageText")) {
      assets.Write("LanguageText/" + entry.path().filename().string(), text);
    }
  } else {
    assets.Write(c.file, text);
  }
  HeadlessApp::Options options = On(assets.Path());
  // The test catalogue goes behind the damaged folder, so the damaged file is found first while
  // the levels still come from the catalogue.
  options.extraAssetRoots.push_back(TEST_CATALOGUE);
  HeadlessApp app(std::move(options));
  StartGame(app, 1);
  EXPECT_TRUE(OnTheGameScreenWithBlocks());
  EXPECT_NE(StartGame02::Instance()->GamePlay.Get(), nullptr) << "the screen's UI was built";
  EXPECT_TRUE(app.Logged(c.line)) << c.line;
}

// The cases cover values of the wrong kind, such as a word for a number, and values of the right
// kind beyond a limit. Each expected line names the file or the node and the field, so that
// whoever edits an asset can find the place.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedAssetTest,
    ::testing::Values(
        AssetCase{"BlockWithoutBody", "Prefabs/Block/block_0_0_2.json",
                  [] { return std::string(R"({"name": "block_0_0_2"})"); },
                  "Template block_0_0_2 has no body (no child) and cannot be placed"},
        AssetCase{"BlockOrderAString", "Prefabs/Block/block_1_1_2.json",
                  Changed("Prefabs/Block/block_1_1_2.json",
                          [](Json& json) { json["children"][0]["picture"]["order"] = "x"; }),
                  "Template Prefabs/Block/block_1_1_2.json, node \"body\": \"order\" must be an integer from "
                  "-1000 to 1000; it is read as missing"},
        AssetCase{"BlockColorANumber", "Prefabs/Block/block_1_1_2.json",
                  Changed("Prefabs/Block/block_1_1_2.json",
                          [](Json& json) { json["children"][0]["picture"]["color"] = 5; }),
                  "Template Prefabs/Block/block_1_1_2.json, node \"body\": \"color\" must be a string"},
        AssetCase{"FrameRotationAWord", "Prefabs/Other/frame2.json",
                  Changed("Prefabs/Other/frame2.json", [](Json& json) { json["rotation"] = "left"; }),
                  "Template Prefabs/Other/frame2.json, node \"frame2\": \"rotation\" must be a number"},
        AssetCase{
            "HugeParticleCount", "Particles/WinStarParticle.json",
            Changed("Particles/WinStarParticle.json",
                    [](Json& json) {
                      // Far above the limit of 2000. The burst's time is damaged as well, though
                      // the expected line is only about this field.
                      json["particles"]["maxParticles"] = 1e9;
                      json["particles"]["bursts"][0]["time"] = "soon";
                    }),
            "Template Particles/WinStarParticle.json, node \"WinStarParticle\": \"maxParticles\" must be "
            "an integer from 0 to 2000"},
        AssetCase{
            "ScreenPositionAWord", "UI/Main/GamePlay.json",
            Changed("UI/Main/GamePlay.json", [](Json& json) { json["children"][0]["xy"] = "x"; }),
            "UI package Main, component GamePlay (UI/Main/GamePlay.json), child \"bg\": \"xy\" must be"},
        AssetCase{"ScreenSizeHuge", "UI/Main/GamePlay.json",
                  Changed("UI/Main/GamePlay.json",
                          [](Json& json) {
                            // Numbers of the right shape but beyond 8192, so the range check must
                            // catch them and not the type check.
                            json["children"][0]["size"] = {1e9, 1e9};
                          }),
                  "child \"bg\": \"size\" must be [x, y] of numbers from 0 to 8192"},
        AssetCase{
            "ScreenOutlineOfAMillionPoints", "UI/Main/GamePlay.json",
            Changed("UI/Main/GamePlay.json",
                    [](Json& json) {
                      // Each point is valid by itself; only their number, a million against 1000
                      // allowed, is wrong.
                      json["children"][0]["points"] = Json(std::vector<std::vector<int>>(1000000, {1, 2}));
                    }),
            "child \"bg\": \"points\" must be at most 1000 points"},
        AssetCase{"LanguageNestedDeep", "LanguageText/", [] { return "{\"Home\": " + Nested(100000) + "}"; },
                  ": nests deeper than 64 levels; it is read as missing"}),
    [](const ::testing::TestParamInfo<AssetCase>& info) { return std::string(info.param.name); });

}  // namespace
