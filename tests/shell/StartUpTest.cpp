#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/GameBoot.h"
#include "data/ConfigText.h"
#include "data/ConfigurationReader.h"
#include "data/JsonHelper.h"
#include "data/PlayerDataKey.h"
#include "data/PlayerProfile.h"
#include "data/ServerClock.h"
#include "economy/DailyRewardWindow.h"
#include "economy/Economy.h"
#include "game/GameController.h"
#include "game/StartGame02.h"
#include "net/ConfigDocument.h"
#include "net/ProgressSync.h"
#include "net/RemoteConfig.h"
#include "platform/Application.h"
#include "platform/DataFolder.h"
#include "platform/Http.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/UiRoot.h"
#include "platform/UiText.h"
#include "platform/core/FileAnalytics.h"
#include "platform/core/RecordingAudio.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/SqlitePreferences.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/headless/UiDriver.h"
#include "protocol/Messages.h"
#include "shell/LanguageReader.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/MyWindow.h"
#include "shell/SoundManager.h"
#include "shell/UpdateManager.h"

namespace {

using namespace Platform;
using namespace Kestrune::Zentavo;
namespace fs = std::filesystem;

// At 60 frames a second this is 5 s, well above the one second the loading scene waits. It ends
// the loop when a start never reaches its first screen.
constexpr int kMaxStartUpFrames = 300;

// A game server that answers each request at the client's next poll, as one on this machine answers a
// frame later; it notes the scene each request was sent in. An endpoint without an answer fails.
class NextPollServer : public HttpClient {
 public:
  struct Request {
    std::string endpoint;
    std::string body;
    std::string scene;
  };
  struct Record {
    std::map<std::string, std::string> answers;
    std::vector<Request> requests;
  };
  explicit NextPollServer(std::shared_ptr<Record> record) : record_(std::move(record)) {}

  std::shared_ptr<HttpExchange> Send(HttpRequest request) override {
    auto exchange = std::make_shared<HttpExchange>();
    const std::string endpoint = request.url.substr(request.url.rfind('/') + 1);
    record_->requests.push_back({endpoint, request.body, SceneManager::Get().ActiveName()});
    exchange->request = std::move(request);
    waiting_.push_back(exchange);
    return exchange;
  }
  void Poll() override {
    for (const auto& exchange : waiting_) {
      const std::string& url = exchange->request.url;
      const auto answer = record_->answers.find(url.substr(url.rfind('/') + 1));
      exchange->result = answer == record_->answers.end() ? HttpResult{false, 0, "", "refused"}
                                                          : HttpResult::Answered(200, answer->second);
      exchange->done = true;
    }
    waiting_.clear();
  }
  void ClearCookies() override {}

 private:
  std::shared_ptr<Record> record_;
  std::vector<std::shared_ptr<HttpExchange>> waiting_;
};

// Whole starts of the app on the headless backend, one data folder for all the starts of a test, as
// one installation started again and again.
class StartUpTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X characters in place, which is why it gets the string's own buffer and
  // why the folder is read from pattern afterwards.
  StartUpTest() {
    std::string pattern = (fs::temp_directory_path() / "zentavo-startup-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    dataDir = pattern;
  }
  // The app goes first, so that it is shut down before its data folder is deleted. Passing an
  // error_code keeps remove_all from throwing a filesystem error out of the destructor.
  ~StartUpTest() override {
    app.reset();
    std::error_code error;
    fs::remove_all(dataDir, error);
  }

  // A new process of the app, as far as the data folder is concerned; offline unless given a server.
  void Launch(std::unique_ptr<HttpClient> server = nullptr) {
    app.reset();
    HeadlessApp::Options options;
    options.dataDir = dataDir;
    options.http = std::move(server);
    app = std::make_unique<HeadlessApp>(std::move(options));
  }
  // Launches and runs the start-up until its first screen is up (the main page, or the level asked
  // for on the board); the scenes passed are recorded.
  void Start(int level = 0, std::unique_ptr<HttpClient> server = nullptr,
             const std::function<void()>& eachFrame = {}) {
    Launch(std::move(server));
    StartApp(level);
    mainFramesBeforeFirstScreen = 0;
    for (int frame = 0; frame < kMaxStartUpFrames && !FirstScreenUp(level); ++frame) {
      app->Step();
      const std::string& scene = SceneManager::Get().ActiveName();
      if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
      if (scene == "Main" && !FirstScreenUp(level)) ++mainFramesBeforeFirstScreen;
      if (eachFrame) eachFrame();
    }
    ASSERT_TRUE(FirstScreenUp(level)) << "the start-up did not reach its first screen";
    // The step after the first screen: the daily reward window, if due.
    app->Step();
  }
  static bool FirstScreenUp(int level) {
    if (level == 0) return MainUI::Instance() != nullptr && MainUI::Instance()->page->mainPage != nullptr;
    return GameController::Instance() != nullptr && !GameController::Instance()->DicBlock.empty();
  }
  std::string DataFile(const char* name) const {
    return DataFolder::Get().Read(DataFolder::Get().Path() + name).value_or("<missing>");
  }
  MainUI& UI() const { return *MainUI::Instance(); }
  static std::vector<NextPollServer::Request> Uploads(const NextPollServer::Record& server) {
    std::vector<NextPollServer::Request> uploads;
    for (const auto& request : server.requests) {
      if (request.endpoint == "uploadData") uploads.push_back(request);
    }
    return uploads;
  }

  fs::path dataDir;
  std::unique_ptr<HeadlessApp> app;
  std::vector<std::string> scenes;
  // Frames that ended in the main scene without its first screen.
  int mainFramesBeforeFirstScreen = 0;
};

TEST_F(StartUpTest, TheAppPassesItsScenesInOrderAndLoadsForASecond) {
  Launch();
  StartApp(0);
  int loadingFrames = 0;
  int framesWithoutLoadingPage = 0;
  // Steps by hand instead of calling Start, because the loading frames and the presence of the
  // loading page must be looked at after each step. The frame on which the main page appears is
  // left out of the page check.
  for (int frame = 0; frame < kMaxStartUpFrames && !FirstScreenUp(0); ++frame) {
    app->Step();
    const std::string& scene = SceneManager::Get().ActiveName();
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    if (scene == "Loading") ++loadingFrames;
    if ((scene == "Loading" || scene == "Main") && !FirstScreenUp(0) &&
        MainUI::GetGComponentByName("LoadingPage") == nullptr) {
      ++framesWithoutLoadingPage;
    }
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"StartUp", "Loading", "Main"}))
      << "the main page shows over the main scene";
  EXPECT_GE(loadingFrames, 60) << "the loading scene waits one second";
  EXPECT_EQ(framesWithoutLoadingPage, 0) << "the loading page stays up from the loading scene on";
  app->Step();
  EXPECT_EQ(MainUI::GetGComponentByName("LoadingPage"), nullptr) << "the first screen takes its place";
  EXPECT_EQ(UI().loadingPage, nullptr);
  EXPECT_EQ(UiRoot::Get().DefaultFont(), "SourceHanSansCN-Heavy");
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  EXPECT_TRUE(app->Logged("Social service started"));
  // The cast to a reference throws if another kind of analytics service is installed, which fails
  // the test.
  const auto& analytics = dynamic_cast<const FileAnalytics&>(AnalyticsService::Get());
  EXPECT_EQ(analytics.Channel(), "GooglePlay");
  EXPECT_EQ(analytics.AppKey(), ConfigText::AnalyticsAppKey());
  ASSERT_NE(UpdateManager::Instance(), nullptr);
  EXPECT_NE(UpdateManager::Instance()->aj, nullptr) << "the native helper was asked";
  EXPECT_TRUE(app->Logged("Crash reports are written to"));
}

TEST_F(StartUpTest, AFirstStartOfflineMakesANewPlayerOnThePackagedConfiguration) {
  Start();
  EXPECT_TRUE(app->Logged("File.Create(initAppPath);"));
  EXPECT_TRUE(app->Logged("File.Create(path);"));
  EXPECT_TRUE(app->Logged("我是新用户！"));
  EXPECT_EQ(DataFile("InitAppData.json"), ConfigurationReader::GetConfigFile("InitAppTextData.txt").value());
  EXPECT_FALSE(UI().remoteConfig->isNetWork);
  EXPECT_EQ(UI().remoteConfig->getConfigJson, Json::parse(DataFile("InitAppData.json")));
  EXPECT_EQ(DataFile("PlayerLocalData.json"), R"({"stagesInfo":[[0,0,0,0,1602761149]]})");
  EXPECT_TRUE(
      std::regex_match(UI().guid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
      << UI().guid;
  EXPECT_EQ(Preferences::Get().GetString(PlayerDataKey::guid), UI().guid);
  EXPECT_TRUE(UI().isFirstLogin);
  EXPECT_FALSE(app->Logged("ShowDailyWin")) << "no daily window on the first run";
  EXPECT_TRUE(UI().isUpdate);
  EXPECT_TRUE(UI().isOnlyGold);
  EXPECT_EQ(UI().LevelNum(), 1);
}

TEST_F(StartUpTest, ASecondStartLoadsTheReturningPlayerAndTheSavedConfiguration) {
  Start();
  const std::string guid = UI().guid;
  const std::string name = UI().playerName;
  Preferences::Get().SetInt(PlayerDataKey::totalCoinNum, 120);
  // A whole configuration document, told from the packaged one by its time.
  Json document = Json::parse(ConfigurationReader::GetConfigFile("InitAppTextData.txt").value_or("{}"));
  document["data"]["rank_list_config"]["time"] = 1;
  const std::string saved = document.dump();
  ASSERT_TRUE(DataFolder::Get().Write(DataFolder::Get().Path() + "InitAppData.json", saved));

  Start();
  EXPECT_FALSE(app->Logged("我是新用户！"));
  EXPECT_TRUE(app->Logged("Returning player " + name));
  EXPECT_FALSE(app->Logged("File.Create"));
  EXPECT_EQ(UI().guid, guid);
  EXPECT_EQ(UI().playerName, name);
  EXPECT_EQ(UI().totalCoinNum, 120);
  EXPECT_EQ(UI().totalSolveNum, 3);
  EXPECT_TRUE(UI().isMusicOn);
  EXPECT_FALSE(UI().isFirstLogin);
  EXPECT_FALSE(UI().remoteConfig->isNetWork);
  EXPECT_EQ(UI().remoteConfig->getConfigJson, Json::parse(saved));
  EXPECT_EQ(DataFile("InitAppData.json"), saved) << "a cache that holds text is kept";
  ASSERT_NE(UI().economy->daily->Window(), nullptr) << "the daily reward is due on a later run";
  EXPECT_TRUE(UI().economy->daily->Window()->IsShowing());
}

// A damaged preferences store loses the profile; the progress file beside it gives back the open
// levels and the stars won in this ranking period, and the player is told.
TEST_F(StartUpTest, ADamagedStoreTakesTheLevelsAndStarsBackFromTheProgressFile) {
  Start();
  EXPECT_FALSE(app->Logged("The preferences store was damaged"));
  const int now = static_cast<int>(std::time(nullptr));
  const Json records = Json::array({Json::array({0, 3, 0, 3, 1602761149}), Json::array({1, 2, 0, 2, now}),
                                    Json::array({2, 3, 0, 1, now}), Json::array({3, 0, 0, 0, now})});
  ASSERT_TRUE(DataFolder::Get().Write(DataFolder::Get().Path() + "PlayerLocalData.json",
                                      Json{{"stagesInfo", records}}.dump()));
  app.reset();
  for (const char* side : {"preferences.db-wal", "preferences.db-shm"}) fs::remove(dataDir / side);
  std::ofstream(dataDir / "preferences.db", std::ios::binary | std::ios::trunc)
      << "These bytes are no SQLite database, although there are enough of them for a header.";

  Start();
  EXPECT_TRUE(
      app->Logged("The preferences store was damaged; the progress file gave back 4 open levels "
                  "and 3 stars of this ranking period"));
  EXPECT_EQ(UI().totalLevelNum, 4);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::totalLevelNum), 4);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::totalStarNum), 3) << "the old win is of another period";
  const auto* tip = dynamic_cast<const UiText*>(UiDriver::FindInTopWindow("textLabel"));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->Text(), LanguageReader::GetText("Home", "home10"));
}

// Without a server, a cached configuration that cannot be read leaves the packaged one, in memory:
// the ranking and the tasks have their levels and targets, and the cache is kept as it is.
TEST_F(StartUpTest, ADamagedCachedConfigurationWithoutAServerFallsBackToThePackagedOne) {
  Start();
  const std::string damaged = R"({"code":200,"data":{"rank_list_config":)";
  ASSERT_TRUE(DataFolder::Get().Write(DataFolder::Get().Path() + "InitAppData.json", damaged));
  Start();
  EXPECT_TRUE(app->Logged("The cached configuration cannot be read; this run uses the packaged one"));
  EXPECT_EQ(UI().clock->rankUserLevel, 10);
  EXPECT_EQ(UI().clock->taskUserLevel, 5);
  EXPECT_EQ(UI().clock->taskInfo[3].X, 4) << "Thursday's target";
  EXPECT_EQ(DataFile("InitAppData.json"), damaged);
}

// The configuration request and the first upload go out while the loading page waits its second, so
// that the main scene finds their answers in: the main page is built with the main scene, and what
// an answer says is on it.
TEST_F(StartUpTest, TheStartsRequestsAreAnsweredDuringTheLoadingWaitAndTheMainPageShowsTheirAnswers) {
  struct Case {
    const char* start;
    bool servedConfig;
  };
  for (const Case& c :
       {Case{"fresh installation, no server", false}, Case{"returning player, served", true}}) {
    SCOPED_TRACE(c.start);
    auto server = std::make_shared<NextPollServer::Record>();
    Json config = ServerTesting::ConfigDocument();
    // Low enough for a new player, so that the served configuration shows on the page.
    config["data"]["rank_list_config"]["rank_user_level"] = 1;
    if (c.servedConfig) server->answers["getConfig"] = config.dump();
    Start(0, std::make_unique<NextPollServer>(server));

    // The page may ask again later (the ranking's count-down of a period that is over, say).
    ASSERT_GE(server->requests.size(), 2u);
    EXPECT_EQ(server->requests[0].endpoint, "getConfig");
    EXPECT_EQ(server->requests[1].endpoint, "uploadData");
    for (int k : {0, 1}) EXPECT_EQ(server->requests[k].scene, "Loading") << server->requests[k].endpoint;
    EXPECT_EQ(Uploads(*server).size(), 1u) << "the upload sent ahead is the one the start sequence makes";
    EXPECT_EQ(server->requests[1].body,
              c.servedConfig ? ProgressSync::Record(false, false, Protocol::kNoResultShown).ToText() : " ");
    EXPECT_EQ(mainFramesBeforeFirstScreen, 0) << "the page is built in the frame that builds the main scene";
    EXPECT_EQ(UI().remoteConfig->isNetWork, c.servedConfig);
    ASSERT_NE(UI().page->btnRank, nullptr);
    EXPECT_EQ(UI().page->btnRank->Visible(), c.servedConfig) << "the ranking's entry level is the answer's";
  }
}

// An upload sent ahead carries the record as it was then; a record changed before the main scene takes
// the answer is uploaded again, and the player is the changed one.
TEST_F(StartUpTest, AnUploadSentAheadIsSentAgainWhenTheRecordChangedBeforeTheMainSceneTookIt) {
  Start();
  Preferences::Get().SetInt(PlayerDataKey::totalCoinNum, 120);
  auto server = std::make_shared<NextPollServer::Record>();
  bool changed = false;
  Start(0, std::make_unique<NextPollServer>(server), [&] {
    if (changed || server->requests.size() < 2) return;
    Preferences::Get().SetInt(PlayerDataKey::totalCoinNum, 121);
    changed = true;
  });
  ASSERT_TRUE(changed);
  const std::vector<NextPollServer::Request> uploads = Uploads(*server);
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[0].scene, "Loading");
  EXPECT_EQ(Json::parse(uploads[0].body)["coin"], 120);
  EXPECT_EQ(uploads[1].scene, "Main");
  EXPECT_EQ(Json::parse(uploads[1].body)["coin"], 121);
  EXPECT_EQ(UI().totalCoinNum, 121);
}

TEST_F(StartUpTest, AStoredLevelOfZeroTakesTheFreshInstallPath) {
  Launch();
  // Both values are written to the first app's preferences and reach the next one through the data
  // folder, since Start launches again. The 77 coins must not survive: a level of 0 counts as no
  // player, whatever else is stored.
  Preferences::Get().SetInt(PlayerDataKey::totalLevelNum, 0);
  Preferences::Get().SetInt(PlayerDataKey::totalCoinNum, 77);
  Start();
  EXPECT_TRUE(app->Logged("我是新用户！"));
  EXPECT_EQ(UI().totalCoinNum, 0);
  EXPECT_EQ(UI().totalLevelNum, 1);
}

TEST_F(StartUpTest, TheLevelAskedForOpensAfterTheWholeStartUp) {
  Start(3);
  EXPECT_EQ(UI().LevelNum(), 3);
  EXPECT_TRUE(app->Logged("我是新用户！"));
  EXPECT_EQ(scenes.back(), "Game");
}

TEST_F(StartUpTest, ASecondSoundManagerIsDestroyedAsItIsCreatedAndTheFirstPlaysOn) {
  Start();
  SoundManager* first = SoundManager::Instance();
  // Counts Stop events on channel 1, the music channel. The count is compared before and after,
  // since earlier stops do not matter here.
  const auto musicStops = [this] {
    int stops = 0;
    for (const auto& e : app->Audio().events)
      stops += e.kind == RecordingAudio::Event::Kind::Stop && e.channel == 1;
    return stops;
  };
  const int stopsBefore = musicStops();
  // Loading this scene creates a second SoundManager while the first still lives. The two steps
  // after Load give the scene change and the removal of the extra node time to happen.
  SceneManager::Get().Register("Later",
                               [] { SceneManager::Get().CreateNode("again")->AddBehaviour<SoundManager>(); });
  SceneManager::Get().Load("Later");
  app->Step(2);
  EXPECT_EQ(SoundManager::Instance(), first);
  EXPECT_FALSE(first->Node().IsDestroyed());
  for (const auto& root : SceneManager::Get().Roots()) EXPECT_NE(root->Name(), "again");
  EXPECT_EQ(musicStops(), stopsBefore) << "the music of the first one goes on";
  EXPECT_NE(MainUI::Instance(), nullptr);
}

TEST_F(StartUpTest, StartingALevelTwiceReloadsTheGameSceneAndKeepsMainUI) {
  Start();
  MainUI* mainUI = MainUI::Instance();
  // A weak reference turns null when its object is destroyed, whereas a raw pointer could match a
  // new screen built at the same address. The check matters most on the second pass, when it holds
  // the screen of the first load.
  WeakRef<StartGame02> screen = StartGame02::Instance();
  for (int level : {2, 2}) {
    mainUI->StartGame(level);
    app->Step(3);
    EXPECT_EQ(screen.Get(), nullptr) << "the game scene was loaded afresh";
    ASSERT_NE(StartGame02::Instance(), nullptr);
    screen = StartGame02::Instance();
    EXPECT_EQ(MainUI::Instance(), mainUI);
    EXPECT_EQ(SceneManager::Get().ActiveName(), "Game");
  }
  EXPECT_EQ(mainUI->LevelNum(), 2);
}

// A first start killed at any moment leaves either no profile (the next start makes a new player)
// or the whole profile, never a stored level without the rest.
TEST_F(StartUpTest, AFirstStartKilledAtAnyMomentLeavesAllOfTheProfileOrNone) {
  const auto runFirstStart = [this] {
    Launch();
    StartApp(0);
    // 120 frames cover the 60 or more of the loading scene and leave room for the main page.
    app->Step(120);
  };
  const auto timed = [&] {
    const auto begin = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      runFirstStart();
      // _exit leaves the child at once. A normal return would run the rest of the test and the
      // fixture's destructor in the child, deleting the folder the parent still uses.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::steady_clock::now() - begin;
  };
  // One undisturbed run gives the length of a start, so the kill moments below spread from its
  // first microsecond to about its end. The fixed seed repeats the same sequence of draws, though
  // the real moments follow the measured time.
  const auto whole = timed();
  std::mt19937 random(7);
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(whole).count());
  for (int trial = 0; trial < 40; ++trial) {
    // Each trial needs an empty folder; a profile left by the timed run or an earlier trial would
    // make it a returning player.
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    const pid_t child = fork();
    if (child == 0) {
      runFirstStart();
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    // SIGKILL cannot be caught, so no cleanup or late save runs in the child. waitpid then makes
    // sure it is gone before the store is opened.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    // The database is opened directly, because starting the app would create the missing profile
    // and hide what the kill left.
    SqlitePreferences store(dataDir / "preferences.db");
    const Preferences& prefs = store;
    // The stored level marks a profile as present. Without it the trial is fine as it stands; with
    // it, each field of the profile must be there.
    if (!prefs.HasKey(PlayerDataKey::totalLevelNum)) continue;
    for (const auto& field : PlayerProfile::Fields())
      EXPECT_TRUE(prefs.HasKey(field.key)) << field.key << " trial " << trial;
  }
}

}  // namespace
