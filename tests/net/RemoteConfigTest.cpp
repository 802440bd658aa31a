/*
 * Checks where a start takes its configuration from and which time the clock then runs on. A
 * readable server answer is used and cached; without one the cached document is used, or the
 * packaged one if the cache cannot be read, and the time comes from the device. FetchConfig plays
 * this step as request, ChooseConfig, InitConfig, in that order, because InitConfig sets the clock
 * from the document ChooseConfig settled on. The foreground tests pause and resume a running app,
 * where an answer resets the time but leaves the ranking settings and the cache alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DateTimeHelper.h"
#include "data/ServerClock.h"
#include "net/ConfigDocument.h"
#include "net/LocalGameServer.h"
#include "net/RemoteConfig.h"
#include "net/StartUpSteps.h"
#include "net/WebRequestHelper.h"
#include "platform/Application.h"
#include "platform/DataFolder.h"
#include "platform/headless/HeadlessApp.h"
#include "shell/MainUI.h"

namespace {

using namespace Platform;
using namespace ServerTesting;
using Kestrune::Zentavo::DateTimeHelper;
using Kestrune::Zentavo::MainUI;
using Kestrune::Zentavo::ServerClock;
using Kestrune::Zentavo::WebRequestHelper;

constexpr int kServerTime = 1767268800;  // 2026-01-01 12:00 UTC
// 4731200 seconds after kServerTime, so a clock set from the wrong source cannot pass by being
// close.
constexpr int kDeviceTime = 1772000000;  // 2026-02-25, the device's own clock
// 268800 seconds before kServerTime, which puts the server time inside the first period with
// 604800 - 268800 = 336000 seconds left.
constexpr int kRankStart = 1767000000;
constexpr int kPeriod = 604800;

std::string LocalText(int64_t timeStamp) {
  return DateTimeHelper::TimeStampToDateTime(timeStamp).ToText();
}

HeadlessApp::Options OnFolder(const SharedDataFolder& folder) {
  HeadlessApp::Options options;
  options.dataDir = folder.Path();
  return options;
}

// The configuration step of the start-up: ask the server, take its answer or the cached copy, use it.
void FetchConfig(ServerRun& run, MainUI& mainUI) {
  // The device time is fixed before the request, so that a fallback to it gives a known value.
  run.app.Clock().SetNow(kDeviceTime);
  std::string answer;
  run.Run(WebRequestHelper::GetConfig(answer));
  mainUI.ChooseConfig(answer, CachedConfigPath());
  mainUI.InitConfig();
}

TEST(RemoteConfigStartTest, AStartWithTheServerUsesItsTimeAndTheNextWithoutItTheCachedDocumentAndTheDevice) {
  SharedDataFolder folder;
  LocalGameServer server;
  const std::string answer = ConfigDocument(kServerTime, kRankStart, kPeriod).dump();
  server.Answer("getConfig", 200, answer);
  {
    // The inner scope ends this run before the next one begins; the files in the shared folder are
    // what the second run finds of it.
    ServerRun run(server.BaseUrl(), RefusedBaseUrl(), OnFolder(folder));
    MainUI& mainUI = CreateMainUI();
    FetchConfig(run, mainUI);
    EXPECT_TRUE(mainUI.remoteConfig->isNetWork);
    EXPECT_TRUE(run.app.Logged("使用服务器时间" + LocalText(kServerTime)));
    // The clock adds its first second as soon as it starts, so one is taken off before comparing.
    EXPECT_EQ(mainUI.clock->nowServerTime - 1, kServerTime);
    EXPECT_EQ(mainUI.clock->rankStartTime, kRankStart);
    EXPECT_EQ(mainUI.clock->rankPeriod, kPeriod);
    EXPECT_EQ(mainUI.clock->rankUserLevel, 15);
    EXPECT_EQ(mainUI.clock->rankRewardList[9], 50);
    EXPECT_EQ(mainUI.clock->taskInfo[2], (DoubleIndex{7, 80}));
    EXPECT_TRUE(run.app.Logged("rankStartTime---------------" + LocalText(kRankStart)));
    EXPECT_TRUE(run.app.Logged("rankPeriod---------------604800"));
    EXPECT_EQ(DataFolder::Get().Read(CachedConfigPath()), answer);
  }
  {
    ServerRun run(RefusedBaseUrl(), RefusedBaseUrl(), OnFolder(folder));
    MainUI& mainUI = CreateMainUI();
    FetchConfig(run, mainUI);
    EXPECT_FALSE(mainUI.remoteConfig->isNetWork);
    EXPECT_TRUE(run.app.Logged("使用本地时间" + LocalText(kDeviceTime)));
    // Searches for the prefix alone, so a server time of whatever value would fail the check.
    EXPECT_FALSE(run.app.Logged("使用服务器时间"));
    EXPECT_EQ(mainUI.clock->nowServerTime - 1, kDeviceTime);
    EXPECT_EQ(mainUI.clock->rankStartTime, kRankStart) << "the cached server values";
    EXPECT_EQ(mainUI.clock->rankUserLevel, 15);
    EXPECT_EQ(mainUI.clock->rankRewardList[0], 500);
    EXPECT_EQ(mainUI.clock->taskPeriod, 86400);
  }
}

class ConfigChoiceTest : public ::testing::Test {
 protected:
  // The body runs after the members below are initialized, so the app exists and cached is filled
  // before the file is written.
  ConfigChoiceTest() { DataFolder::Get().Write(CachedConfigPath(), cached); }

  // Must stay above mainUI: members are initialized in this order, and CreateMainUI goes through
  // the scene manager.
  HeadlessApp app;
  MainUI& mainUI = CreateMainUI();
  // A day and a ranking period older than the good answer in the tests, so the two documents
  // cannot be mistaken for each other.
  const std::string cached = ConfigDocument(kServerTime - 86400, kRankStart - kPeriod).dump();
};

TEST_F(ConfigChoiceTest, OnlyAReadableAnswerReplacesTheCachedDocument) {
  Json missing = ConfigDocument();
  missing["data"]["task_list_config"].erase("task_info");
  Json quoted = ConfigDocument();
  // The digits of a valid time, but as a string: a quoted number is refused, not converted.
  quoted["data"]["rank_list_config"]["time"] = "1767268800";
  Json wide = ConfigDocument();
  // 8589934592 is 2 to the power of 33 and does not fit a 32-bit int; cut to 32 bits it would
  // become 0, a period that looks like a number but is useless.
  wide["data"]["rank_list_config"]["rank_period"] = 8589934592;
  Json failed = ConfigDocument();
  // The data stays complete here, so the refusal rests on the code alone.
  failed["code"] = 500;
  // Besides the damaged documents there are an empty answer, a good document wrapped in an array,
  // a page that is not JSON, and 100000 open brackets, a depth that could exhaust the stack of a
  // parser that recurses per level.
  const std::string answers[] = {"",
                                 R"({"code":500,"data":{}})",
                                 failed.dump(),
                                 missing.dump(),
                                 quoted.dump(),
                                 wide.dump(),
                                 Json::array({ConfigDocument()}).dump(),
                                 "<html>Bad Gateway</html>",
                                 std::string(100000, '[')};
  for (const std::string& answer : answers) {
    mainUI.ChooseConfig(answer, CachedConfigPath());
    EXPECT_FALSE(mainUI.remoteConfig->isNetWork) << answer.substr(0, 80);
    EXPECT_EQ(mainUI.remoteConfig->getConfigJson, Json::parse(cached)) << answer.substr(0, 80);
    EXPECT_EQ(DataFolder::Get().Read(CachedConfigPath()), cached) << answer.substr(0, 80);
  }
  const std::string good = ConfigDocument(kServerTime, kRankStart).dump();
  // The same MainUI still accepts a good answer after the refusals and stores its text unchanged.
  mainUI.ChooseConfig(good, CachedConfigPath());
  EXPECT_TRUE(mainUI.remoteConfig->isNetWork);
  EXPECT_EQ(DataFolder::Get().Read(CachedConfigPath()), good);
}

// Without a server, an unreadable cache leaves the packaged configuration, so that the ranking and
// the tasks keep their periods and rewards.
TEST_F(ConfigChoiceTest, AnUnreadableCachedDocumentTakesThePackagedOneAndTheClockRunsOnTheDevice) {
  // Valid JSON with a success code but empty data: parsing alone does not make a cached document
  // readable.
  DataFolder::Get().Write(CachedConfigPath(), R"({"code":200,"data":{}})");
  mainUI.ChooseConfig("", CachedConfigPath());
  mainUI.InitConfig();
  EXPECT_FALSE(mainUI.remoteConfig->isNetWork);
  EXPECT_TRUE(app.Logged("使用本地时间"));
  EXPECT_TRUE(app.Logged("The cached configuration cannot be read; this run uses the packaged one"));
  EXPECT_EQ(mainUI.clock->rankPeriod, 604800);
  EXPECT_EQ(mainUI.clock->rankRewardList[0], 500);
  EXPECT_EQ(DataFolder::Get().Read(CachedConfigPath()), R"({"code":200,"data":{}})") << "the cache is kept";
  EXPECT_GT(mainUI.clock->nowServerTime, 0);
}

// A run that took its configuration from `server`, then goes to the background and comes back.
class ForegroundTest : public ::testing::Test {
 protected:
  ForegroundTest() {
    // The answer has to be in place before FetchConfig sends the request.
    server.Answer("getConfig", 200, ConfigDocument(kServerTime, kRankStart, kPeriod).dump());
    FetchConfig(run, mainUI);
  }
  // Comes back to the foreground and waits until the clock has been set again.
  void Resume() {
    Application::NotifyPause(true);
    // Cleared between pause and return, so that the loop below cannot stop on a message from the
    // start-up or an earlier round.
    run.app.ClearLog();
    Application::NotifyPause(false);
    // Either text ends the wait. With 5 ms a frame, 3000 frames allow at least 15 seconds; running
    // out of them reports nothing here, so the caller's checks have to notice.
    for (int frames = 0; frames < 3000 && !run.app.Logged("GetConfig--") && !run.app.Logged("HTTP");
         ++frames) {
      run.app.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.app.Step();
  }

  // The order matters: run needs the server's address, and mainUI needs the app inside run.
  LocalGameServer server;
  ServerRun run{server.BaseUrl()};
  MainUI& mainUI = CreateMainUI();
};

TEST_F(ForegroundTest, AReturnToTheForegroundSetsTheClockFromTheServerAndRetimesTheCountDowns) {
  const std::string cachedBefore = *DataFolder::Get().Read(CachedConfigPath());
  const int later = kServerTime + 2 * 86400 + 3600;
  // The new ranking values would show in rankRemain: the old ones give 1767604800 - 1767445200 =
  // 159600 seconds, these would give 159699.
  Json laterDocument = ConfigDocument(later, kRankStart + kPeriod, 99);
  server.Answer("getConfig", 200, laterDocument.dump());

  // The pause message is checked before Resume, which clears the log after sending a pause of its
  // own.
  Application::NotifyPause(true);
  EXPECT_TRUE(run.app.Logged("进入后台"));
  Resume();
  EXPECT_TRUE(run.app.Logged("进入前台"));
  EXPECT_NEAR(mainUI.clock->nowServerTime, later, 1);
  EXPECT_EQ(mainUI.clock->rankRemain,
            ServerClock::GetRemainSecond(kRankStart, kPeriod, mainUI.clock->nowServerTime))
      << "the ranking settings of the start-up stay";
  // The task period runs from midnight of the server's local date. At UTC the date is 2026-01-03
  // 13:00, which leaves 11 hours, or 39600 seconds.
  const int midnight = DateTimeHelper::DateTimeToTimeStamp32(mainUI.clock->GetServerDateTime().DatePart());
  EXPECT_EQ(mainUI.clock->taskRemain,
            ServerClock::GetRemainSecond(midnight, 86400, mainUI.clock->nowServerTime));
  EXPECT_EQ(mainUI.clock->rankPeriod, kPeriod);
  EXPECT_EQ(*DataFolder::Get().Read(CachedConfigPath()), cachedBefore) << "the refresh caches nothing";
}

TEST_F(ForegroundTest, WithoutAnAnswerTheReturnSetsTheClockFromTheDevice) {
  // Three ways to get no usable answer: an HTTP error, an error code inside a 200 answer, and a
  // success code without data.
  for (const auto& [status, body] :
       {std::pair{500, std::string("{}")}, std::pair{200, std::string(R"({"code":500})")},
        std::pair{200, std::string("{\"code\":200}")}}) {
    server.Answer("getConfig", status, body);
    // Moved away from the device time in each round; otherwise the value set by the first round
    // would let the later ones pass without a refresh.
    mainUI.clock->nowServerTime = kServerTime;
    Resume();
    const int device = DateTimeHelper::DateTimeToTimeStamp32(DateTime::NowLocal());
    EXPECT_NEAR(mainUI.clock->nowServerTime, device, 1) << status << " " << body;
  }
}

}  // namespace
