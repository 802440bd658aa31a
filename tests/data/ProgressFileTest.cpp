/*
 * Tests the progress file that JsonHelper keeps in the data folder, and the cached configuration
 * that MainUI seeds beside it. InitData reads the file into memory, starting afresh when it is
 * empty and rebuilding it when it is damaged; UpdateStarArray and SetStagesInfo then change the
 * records and write them out, which many tests check as exact text. A record is five numbers: the
 * level counted from 0, its best stars, one that stays 0 here, the gain of the last finish, and
 * the Unix time. Two tests fork a child, because they need another user's rights or a process to
 * kill.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/ConfigText.h"
#include "data/ConfigurationReader.h"
#include "data/JsonHelper.h"
#include "data/LocalFiles.h"
#include "data/PlayerDataKey.h"
#include "platform/DataFolder.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessApp.h"
#include "shell/MainUI.h"

namespace {

using namespace Platform;
using Kestrune::Zentavo::ConfigText;
using Kestrune::Zentavo::ConfigurationReader;
using Kestrune::Zentavo::JsonHelper;
using Kestrune::Zentavo::MainUI;
using Kestrune::Zentavo::PlayerDataKey;
namespace fs = std::filesystem;

constexpr int T1 = 1767300000;
constexpr int T2 = 1767400000;

class ProgressFileTest : public ::testing::Test {
 protected:
  static std::string FileText() {
    // A failed read becomes a text that matches no expected content, so the comparison fails and
    // no exception is thrown.
    return DataFolder::Get().Read(JsonHelper::path()).value_or("<unreadable>");
  }
  static void WriteFile(const std::string& text) {
    ASSERT_TRUE(DataFolder::Get().Write(JsonHelper::path(), text));
  }
  // The damaged copies set aside beside the progress file.
  std::vector<fs::path> SetAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(fs::path(JsonHelper::path()).parent_path())) {
      if (entry.path().filename().string().starts_with("PlayerLocalData.json.damaged-"))
        found.push_back(entry.path());
    }
    return found;
  }

  HeadlessApp app;
};

TEST_F(ProgressFileTest, TheFileLiesInTheDataFolderUnderItsOwnName) {
  EXPECT_EQ(JsonHelper::path(), DataFolder::Get().Path() + "PlayerLocalData.json");
  EXPECT_EQ(DataFolder::Get().Path().back(), '/');
}

TEST_F(ProgressFileTest, AnEmptyFileBecomesTheFreshOneRecordFile) {
  ASSERT_TRUE(DataFolder::Get().CreateEmpty(JsonHelper::path()));
  JsonHelper::InitData();
  EXPECT_EQ(FileText(), R"({"stagesInfo":[[0,0,0,0,1602761149]]})");
  EXPECT_EQ(JsonHelper::GetStarArray(), std::vector<int>{0});
}

TEST_F(ProgressFileTest, FinishesRaiseStarsOpenTheNextLevelAndAlwaysStampTheTime) {
  JsonHelper::InitData();
  // Level 0 takes 2 stars, a gain of 2 and the time; level 1 is appended without stars under the
  // same time.
  JsonHelper::UpdateStarArray(true, true, 0, 2, 2, DateTime::FromUnixLocal(T1));
  EXPECT_EQ(FileText(), R"({"stagesInfo":[[0,2,0,2,1767300000],[1,0,0,0,1767300000]]})");

  // A replay with fewer stars keeps the best, gains nothing and opens nothing.
  JsonHelper::UpdateStarArray(false, false, 0, 1, 0, DateTime::FromUnixLocal(T2));
  EXPECT_EQ(FileText(), R"({"stagesInfo":[[0,2,0,0,1767400000],[1,0,0,0,1767300000]]})");
  EXPECT_EQ(JsonHelper::GetStarArray(), (std::vector<int>{2, 0}));

  // What the memory holds is what the next start reads.
  JsonHelper::InitData();
  EXPECT_EQ(JsonHelper::GetStarArray(), (std::vector<int>{2, 0}));
}

TEST_F(ProgressFileTest, WinningTheLastLevelAppendsNothing) {
  Json records = Json::array();
  for (int k = 0; k < ConfigText::AllLevelNum(); ++k) records.push_back(Json::array({k, 3, 0, 0, T1}));
  JsonHelper::SetStagesInfo(records);
  JsonHelper::UpdateStarArray(false, true, ConfigText::AllLevelNum() - 1, 3, 0, DateTime::FromUnixLocal(T2));
  EXPECT_EQ(JsonHelper::GetStagesInfo().size(), static_cast<size_t>(ConfigText::AllLevelNum()));
  // The new stamp shows that the finish was recorded; the size alone would also hold if the call
  // had been ignored.
  EXPECT_EQ(JsonHelper::GetStagesInfo().back()[4], T2);
}

TEST_F(ProgressFileTest, AFinishOfALevelWithoutARecordChangesNothing) {
  JsonHelper::InitData();
  // Only level 0 has a record, so 4 lies past the end and -1 before the start; neither may open a
  // level or stamp a time.
  JsonHelper::UpdateStarArray(true, true, 4, 3, 3, DateTime::FromUnixLocal(T1));
  JsonHelper::UpdateStarArray(true, true, -1, 3, 3, DateTime::FromUnixLocal(T1));
  EXPECT_EQ(FileText(), R"({"stagesInfo":[[0,0,0,0,1602761149]]})");
}

TEST_F(ProgressFileTest, RecordsThatAreNotWholeAreNotTakenOver) {
  JsonHelper::InitData();
  JsonHelper::SetStagesInfo(Json::array({Json::array({0, "3", 0, 0, T1})}));
  JsonHelper::SetStagesInfo(Json::array());
  EXPECT_EQ(FileText(), R"({"stagesInfo":[[0,0,0,0,1602761149]]})");
  // A whole list is accepted, so the two calls before were turned down for their content: a text
  // among the numbers, and no record at all.
  JsonHelper::SetStagesInfo(Json::array({Json::array({0, 3, 0, 3, T1}), Json::array({1, 0, 0, 0, T1})}));
  EXPECT_EQ(JsonHelper::GetStarArray(), (std::vector<int>{3, 0}));
}

// A file that is no progress document (a torn copy, a disk fault) is copied aside as it was and the
// unlocked levels are opened again without stars.
struct Damage {
  const char* name;
  const char* text;
  int storedLevel;
  // Records expected after the rebuild: storedLevel, but at least 1 and at most 1000, so 0 gives 1
  // and 5000 gives 1000.
  size_t levels;
};

class DamagedProgressFileTest : public ProgressFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedProgressFileTest, IsSetAsideAndTheUnlockedLevelsAreRebuilt) {
  const Damage& damage = GetParam();
  WriteFile(damage.text);
  Preferences::Get().SetInt(PlayerDataKey::totalLevelNum, damage.storedLevel);
  // Emptied here so that the single line counted at the end comes from InitData.
  app.ClearLog();
  JsonHelper::InitData();
  EXPECT_EQ(JsonHelper::GetStarArray(), std::vector<int>(damage.levels, 0));
  const Json rebuilt = Json::parse(FileText());
  EXPECT_EQ(rebuilt[JsonHelper::stagesInfo].size(), damage.levels);
  EXPECT_EQ(rebuilt[JsonHelper::stagesInfo].back()[0], damage.levels - 1);
  const auto aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(DataFolder::Get().Read(aside[0].string()), std::string(damage.text));
  EXPECT_EQ(app.LogLines().size(), 1u);
}

// The first five cases fail at different points: text that does not parse, a root that is no
// object, no records, a record of three entries, a string among the numbers. The last two pair
// unparsable text with a stored level of zero and one beyond the last level.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedProgressFileTest,
    ::testing::Values(Damage{"Torn", R"({"stagesInfo":[[0,3,0,3,1767300000],[1,2,0)", 3, 3},
                      Damage{"NoObject", "[1,2,3]", 2, 2}, Damage{"NoRecords", R"({"stagesInfo":[]})", 5, 5},
                      Damage{"ShortRecord", R"({"stagesInfo":[[0,1,0]]})", 1, 1},
                      Damage{"TextInARecord", R"({"stagesInfo":[[0,"3",0,0,1]]})", 2, 2},
                      Damage{"NoStoredLevel", "\x01\x02garbage", 0, 1},
                      Damage{"StoredLevelPastTheLast", "{", 5000, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// A process killed while it writes the file again and again leaves the file of one finish or the
// next, never a torn one.
// A file this run may not read (mode 000) still holds the player's progress: the run plays in memory
// and its wins never replace the file. Root reads any file, so a child process plays as "nobody".
TEST_F(ProgressFileTest, AnUnreadableFileIsNeverWrittenOver) {
  const std::string kept = R"({"stagesInfo":[[0,3,0,3,1],[1,3,0,3,1],[2,2,0,2,1],[3,1,0,1,1],[4,0,0,0,1]]})";
  WriteFile(kept);
  const fs::path file = JsonHelper::path();
  // The folders of this test's data, down from the temporary folder, are open to that user.
  for (fs::path folder = file.parent_path();
       folder.has_relative_path() && folder != fs::temp_directory_path(); folder = folder.parent_path()) {
    // Search rights let the other user reach the file at all, and write rights on its folder would
    // let that user replace it. So the file survives because the code holds back, not because the
    // system refuses.
    fs::permissions(folder, fs::perms::all);
  }
  fs::permissions(file, fs::perms::none);
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group goes first, because after setuid the process no longer has the right to change it.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    JsonHelper::InitData();
    JsonHelper::UpdateStarArray(true, true, 0, 3, 3, DateTime::FromUnixLocal(T1));
    // _exit skips the destructors and exit handlers inherited from the parent, which would
    // otherwise run in both processes. Two records, a fresh level 0 and the level 1 it opened,
    // show that the child did not play from the five in the file.
    _exit(JsonHelper::GetStarArray().size() == 2 && app.Logged("this run plays in memory only") ? 0 : 4);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  // Read rights must be back before FileText() can see the content.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(FileText(), kept);
}

TEST_F(ProgressFileTest, AWriterKilledAtAnyMomentLeavesAWholeFile) {
  const auto play = [] {
    JsonHelper::InitData();
    for (int finish = 0; finish < 60; ++finish) {
      // Finishes 0 to 49 aim at the levels in turn and 50 to 59 come back to levels 0 to 9, so
      // finish 53 is level 3 with 1 star.
      const int level = finish % 50;
      JsonHelper::UpdateStarArray(true, true, level, finish % 4, 1, DateTime::FromUnixLocal(T1 + finish));
    }
  };
  // One undisturbed run is timed first, so that the kills below can be spread over the length of a
  // run.
  const auto begin = std::chrono::steady_clock::now();
  if (const pid_t child = fork(); child == 0) {
    play();
    _exit(0);
  } else {
    waitpid(child, nullptr, 0);
  }
  const auto whole =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
  std::mt19937 random(11);
  std::uniform_int_distribution<long long> moment(0, whole.count());
  for (int trial = 0; trial < 25; ++trial) {
    // Without this, a trial killed early would read the file left by the trial before.
    fs::remove(JsonHelper::path());
    const pid_t child = fork();
    if (child == 0) {
      play();
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    // A child that has already finished stays a zombie until waitpid, so its id cannot have passed
    // to another process. The wait also makes sure that the writer has stopped before the file is
    // read.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::optional<std::string> text = DataFolder::Get().Read(JsonHelper::path());
    if (!text) continue;  // killed before the first write
    // The last argument turns exceptions off: torn or empty text gives a discarded value, which is
    // no object and fails the next check with the trial's number and text.
    const Json document = Json::parse(*text, nullptr, false);
    ASSERT_TRUE(document.is_object()) << "trial " << trial << ": " << *text;
    const Json& records = document[JsonHelper::stagesInfo];
    ASSERT_TRUE(records.is_array() && !records.empty()) << "trial " << trial;
    for (const Json& record : records) EXPECT_EQ(record.size(), 5u) << "trial " << trial;
  }
}

class CachedConfigurationTest : public ProgressFileTest {
 protected:
  // The base class has built app by now, so the scene is there to take a node. CreateLocalFiles
  // has to run before a test uses localFiles.
  CachedConfigurationTest() {
    mainUI = SceneManager::Get().CreateNode("MainUI")->AddBehaviour<MainUI>();
    mainUI->CreateLocalFiles();
  }
  void RunInitAppData() {
    mainUI->StartSequence(mainUI->InitAppData());
    app.Step(2);
  }
  MainUI* mainUI = nullptr;
};

TEST_F(CachedConfigurationTest, AnEmptyCacheIsSeededFromThePackagedDefault) {
  EXPECT_EQ(mainUI->localFiles->initAppPath, DataFolder::Get().Path() + "InitAppData.json");
  // An optional is compared with a text here, so a missing file would not pass for an empty one.
  EXPECT_EQ(DataFolder::Get().Read(mainUI->localFiles->initAppPath), "");
  RunInitAppData();
  const auto packaged = ConfigurationReader::GetConfigFile("InitAppTextData.txt");
  ASSERT_TRUE(packaged);
  EXPECT_EQ(DataFolder::Get().Read(mainUI->localFiles->initAppPath), *packaged);
  EXPECT_TRUE(app.Logged("Write InitAppData"));
  const Json document = Json::parse(*packaged);
  EXPECT_EQ(document["code"], 200);
  EXPECT_EQ(document["data"]["rank_list_config"]["rank_reward_list"].size(), 4u);
  EXPECT_EQ(document["data"]["task_list_config"]["task_info"].size(), 5u);
}

TEST_F(CachedConfigurationTest, ACacheThatHoldsTextIsNotOverwritten) {
  ASSERT_TRUE(DataFolder::Get().Write(mainUI->localFiles->initAppPath, R"({"code":200,"data":{}})"));
  RunInitAppData();
  EXPECT_EQ(DataFolder::Get().Read(mainUI->localFiles->initAppPath), R"({"code":200,"data":{}})");
  EXPECT_FALSE(app.Logged("Write InitAppData"));
}

}  // namespace
