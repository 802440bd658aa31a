#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "GameStore.h"
#include "ServerClient.h"
#include "TestServer.h"
#include "UploadBody.h"
#include "data/ConfigText.h"
#include "data/JsonHelper.h"
#include "data/ServerClock.h"
#include "economy/DailyRewardWindow.h"
#include "economy/Economy.h"
#include "economy/Wallet.h"
#include "game/GameController.h"
#include "net/LocalGameServer.h"
#include "net/MainPageParts.h"
#include "platform/Preferences.h"
#include "platform/UiList.h"
#include "platform/UiRoot.h"
#include "platform/desktop/CurlHttpClient.h"
#include "protocol/JsonParser.h"
#include "shell/LanguageReader.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/NameWindow.h"
#include "shell/RankingWindow.h"
#include "support/GameDriver.h"

namespace {

using namespace Platform;
using Kestrune::Zentavo::ConfigText;
using Kestrune::Zentavo::GameController;
using Kestrune::Zentavo::JsonHelper;
using Kestrune::Zentavo::JsonParser;
using Kestrune::Zentavo::LanguageReader;
using Kestrune::Zentavo::MainUI;
using ServerTesting::MainPageParts;
using ServerTesting::ScopedVariable;
using TestSupport::GameDriver;
using TestSupport::UiDriver;

// The device of every headless run.
constexpr const char* kDevice = "headless-device-0001";

std::string ServerUrl(int port) {
  return "http://127.0.0.1:" + std::to_string(port) + "/api/";
}

// The headless game against zentavo-server on 127.0.0.1 (a fresh SQLite file, a clock the test sets),
// started as often as a test needs on one or more installations of the same device.
class GameAgainstServer : public ::testing::Test {
 protected:
  // Calling this again with the same folder is a restart that finds its saved state; another
  // folder is a new installation on the same device. The old game is destroyed before the new one
  // is built, so anything taken from it, such as a MainPageParts, must be fetched again
  // afterwards.
  GameDriver& Start(const std::filesystem::path& installation) {
    game.reset();
    HeadlessApp::Options options;
    options.dataDir = installation;
    options.http = std::make_unique<CurlHttpClient>();
    game = std::make_unique<GameDriver>(0, std::move(options), std::chrono::milliseconds(8));
    return *game;
  }
  // Needs a running game: call it only after Start, and do not keep the reference across another
  // Start.
  static MainUI& Main() { return *MainUI::Instance(); }

  // The bodies that this run uploaded, in order.
  std::vector<std::string> Uploads() const { return Logged("MyUp--"); }
  // Searches the log of the current run only and cuts off the prefix. After a restart the count
  // begins at 0 again and the first upload has index 0.
  std::vector<std::string> Logged(const std::string& prefix) const {
    std::vector<std::string> texts;
    for (const std::string& line : game->App().LogLines()) {
      if (line.starts_with(prefix)) texts.push_back(line.substr(prefix.size()));
    }
    return texts;
  }
  // Runs until `count` answers of `prefix` have been logged.
  void AwaitAnswers(const std::string& prefix, size_t count) {
    // The count covers the whole run, not just the time since this call, so a caller has to
    // include the answers that were there before. A failed assertion leaves only this helper; the
    // test itself goes on. One further frame runs after the line has appeared, before the caller
    // looks at the state.
    ASSERT_TRUE(game->RunUntil([&] { return Logged(prefix).size() >= count; }, 1200)) << prefix;
    game->App().Step();
  }

  // Today's daily reward counts as collected, so that its window stands over nothing here.
  static void SkipDailyReward() {
    Main().isDailyReward = true;
    Main().isFirstLogin = false;
    if (Main().economy->daily->Window() != nullptr && Main().economy->daily->Window()->IsShowing())
      Main().economy->daily->Window()->HideImmediately();
  }

  // The seeded player joins the ranking with the level that takes it past the entry level (its stars
  // start at 0), leads it, and starts again once the period has ended.
  void FinishAPeriodInFirstPlace() {
    SeedPlayer();
    Start(installation.Path());
    WinLevel();
    WinLevel();
    ASSERT_EQ(Main().rankMyRank, 1);
    server.Clock().Advance(ServerTest::kWeek);
    Start(installation.Path());
    SkipDailyReward();
  }

  // Plays the newest level to a win and takes the coins. The level starts as the play button starts it,
  // past whatever window or guide the main page shows after the last one.
  void WinLevel() {
    const int next = Main().totalLevelNum + 1;
    if (GameController::Instance() == nullptr) {
      game->RunUntil(
          [] { return Main().page->mainPage != nullptr && Main().page->mainPage->TouchableInHierarchy(); },
          600);
      SkipDailyReward();
      // The pop-ups after the last level (the name window at the ranking's level, say) are closed.
      for (Platform::UiWindow* window : Platform::UiRoot::Get().ShownWindows()) window->HideImmediately();
      UiEventContext play;
      Main().page->Play();
    }
    ASSERT_TRUE(game->RunUntil(
        [] { return GameController::Instance() != nullptr && !GameController::Instance()->DicBlock.empty(); },
        600));
    const size_t answers = Logged("UploadData--").size();
    for (const SolveMove& move : game->Solve()) game->Play(move, 10);
    game->App().RunSeconds(3);
    game->Ui().Tap("btnContinue");
    AwaitAnswers("UploadData--", answers + 1);
    ASSERT_EQ(Main().totalLevelNum, next);
    game->RunUntil([] { return false; }, 60);
  }

  // This device's player on the server, as an earlier installation left it: past the entry level.
  void SeedPlayer() {
    // Two levels won with three stars and a third still open, which the game shows as
    // totalLevelNum 3.
    ASSERT_EQ(
        client.Post("uploadData", kDevice, ServerTest::UploadBody({.stars = {3, 3, 0}, .name = "Seeded"}))
            .Code(),
        200);
  }
  // Another player who has won `levels` levels with three stars each in the running period.
  void Rival(const std::string& device, int levels, const std::string& name) {
    // Two uploads are needed: the first creates the player with two levels won, the second adds
    // the wins that count in the period. The trailing 0 stands for the open level, so it is taken
    // off, the new wins are appended and it is put back. With 7 levels the list grows from 3
    // entries to 10 and starReward is 21.
    ServerTest::Progress progress{.stars = {3, 3, 0}, .name = name};
    client.Post("uploadData", device, ServerTest::UploadBody(progress));
    progress.stars.pop_back();
    for (int k = 0; k < levels; ++k) progress.stars.push_back(3);
    progress.stars.push_back(0);
    progress.starReward = 3 * levels;
    ASSERT_EQ(client.Post("uploadData", device, ServerTest::UploadBody(progress)).Code(), 200);
  }

  // The order of these members matters. The client and the addresses take the port from the
  // server, which must exist first, and the game comes last so that it is destroyed first, while
  // the server, the variables and the installation folder are still there.
  ServerTest::TestServer server;
  ServerTest::ServerClient client{server.Port()};
  ServerTest::TempFolder installation;
  // Production and development addresses lead to the same server, so the tests do not depend on
  // which one the game picks.
  ScopedVariable productionUrl{"ZENTAVO_PRODUCTION_SERVER_URL", ServerUrl(server.Port())};
  ScopedVariable productionKey{"ZENTAVO_PRODUCTION_SERVER_KEY", ServerTest::kKey};
  ScopedVariable developmentUrl{"ZENTAVO_DEVELOPMENT_SERVER_URL", ServerUrl(server.Port())};
  ScopedVariable developmentKey{"ZENTAVO_DEVELOPMENT_SERVER_KEY", ServerTest::kKey};
  std::unique_ptr<GameDriver> game;
};

TEST_F(GameAgainstServer, ANewPlayerAsksWithABlankThenUpdatesAfterItsFirstLevelAndInsertsAtItsNextStart) {
  Start(installation.Path());
  EXPECT_EQ(Uploads(), std::vector<std::string>{" "}) << "the first start only asks for the device's player";
  EXPECT_TRUE(Main().isFirstLogin);

  WinLevel();
  const std::vector<std::string> uploads = Uploads();
  ASSERT_EQ(uploads.size(), 2u);
  // Entry 0 is the blank from start-up; entry 1 is the first upload with real content.
  const Json first = Json::parse(uploads[1]);
  EXPECT_EQ(first["stagesInfoStatus"], "update");
  EXPECT_EQ(first["stage"], 2);
  EXPECT_EQ(first["is_get_rank"], 0) << "a new player has no reward waiting";
  EXPECT_EQ(first["onlyGold"], false) << "a level was unlocked";

  Start(installation.Path());
  ASSERT_FALSE(Uploads().empty());
  // The restart began a new log, so entry 0 is what the second start sent.
  const Json second = Json::parse(Uploads()[0]);
  EXPECT_EQ(second["stagesInfoStatus"], "insert");
  EXPECT_EQ(second["onlyGold"], false);
  EXPECT_EQ(second["stage"], 2);
  EXPECT_FALSE(Main().isFirstLogin) << "a returning player";
}

TEST_F(GameAgainstServer, AFreshInstallationOnAKnownDeviceGetsItsProgressBackAndStartsWithTheSoundOn) {
  Start(installation.Path());
  Main().economy->wallet->ReceiveSolve(4, false);
  WinLevel();
  WinLevel();
  const int coins = Main().totalCoinNum;
  const int solves = Main().totalSolveNum;
  const Json stages = JsonHelper::GetStagesInfo();
  ASSERT_EQ(Main().totalLevelNum, 3);
  ASSERT_EQ(solves, 7);

  ServerTest::TempFolder fresh;
  Start(fresh.Path());
  EXPECT_EQ(Uploads(), std::vector<std::string>{" "});
  EXPECT_EQ(Main().totalCoinNum, coins);
  EXPECT_EQ(Main().totalLevelNum, 3);
  EXPECT_EQ(Main().totalSolveNum, solves);
  EXPECT_EQ(JsonHelper::GetStagesInfo(), stages);
  EXPECT_EQ(Preferences::Get().GetInt("totalCoinNum"), coins);
  EXPECT_EQ(Preferences::Get().GetInt("totalSolveNum"), solves);
  // What only a device keeps starts as a new player's, not at zero.
  EXPECT_TRUE(Main().isMusicOn);
  EXPECT_TRUE(Main().isSoundOn);
  EXPECT_EQ(Preferences::Get().GetInt("isSoundOn"), 1);
  EXPECT_EQ(Main().rouletteNum, ConfigText::RouletteNum());
  EXPECT_EQ(Main().coinFreeNum, ConfigText::CoinFreeNum());
  EXPECT_TRUE(Main().isFirstStarBox);
  EXPECT_EQ(Main().page->btnPlayTitle->Text(), "Level 3") << "the restored newest level is the one to play";
}

// The restore of this installation found nothing (it came before the earlier installation's copy, as a
// restore that failed or timed out does); its first won level uploads without the id.
TEST_F(GameAgainstServer, AnInstallationThatMissedItsRestoreGetsTheServersCoinsAndSolvesAtItsFirstWin) {
  Start(installation.Path());
  ASSERT_EQ(Main().uuid, 0);
  const int id =
      client
          .Post("uploadData", kDevice,
                ServerTest::UploadBody({.stars = {3, 0}, .coin = 500, .name = "Seeded", .solves = 9}))
          .Data()["uuid"];

  WinLevel();
  EXPECT_EQ(Json::parse(Uploads().back())["uuid"], 0);
  EXPECT_EQ(Main().uuid, id);
  EXPECT_EQ(Main().totalCoinNum, 500);
  EXPECT_EQ(Main().totalSolveNum, 9);
  EXPECT_EQ(Preferences::Get().GetInt("totalCoinNum"), 500);
  EXPECT_EQ(Preferences::Get().GetInt("uuid"), id);
  EXPECT_EQ(client.Post("uploadData", kDevice, " ").Data()["coin"], 500);

  // The next win is the device's own again: the coins it adds reach the server.
  WinLevel();
  EXPECT_EQ(Json::parse(Uploads().back())["uuid"], id);
  EXPECT_GT(client.Post("uploadData", kDevice, " ").Data()["coin"].get<int>(), 500);
}

TEST_F(GameAgainstServer, ANewPlacePlaysTheRankChangeEffectAndTheSamePlaceDoesNot) {
  SeedPlayer();
  Start(installation.Path());
  ASSERT_EQ(Main().totalLevelNum, 3);
  MainPageParts page(Main());
  ASSERT_TRUE(Main().page->rankChangeWrapper);
  // The level that takes the player past the entry level joins the ranking, whose stars start at 0.
  WinLevel();
  EXPECT_EQ(Main().rankMyRank, 0);

  WinLevel();
  EXPECT_EQ(Main().rankMyRank, 1);
  EXPECT_EQ(page.rankLabel->Text(), "1");
  EXPECT_TRUE(Main().page->rankChangeWrapper->Visible()) << "from no place to the first";

  Main().page->rankChangeWrapper->Hide();
  WinLevel();
  EXPECT_EQ(Main().rankMyRank, 1);
  EXPECT_FALSE(Main().page->rankChangeWrapper->Visible()) << "the same place";

  Rival("rival-device", 7, "Rival");
  WinLevel();
  EXPECT_EQ(Main().rankMyRank, 2);
  EXPECT_EQ(page.rankLabel->Text(), "2");
  EXPECT_TRUE(Main().page->rankChangeWrapper->Visible());
}

TEST_F(GameAgainstServer, AFinishedPeriodOpensTheResultWithTheRewardButtonAndTheRewardIsPaidOnce) {
  ASSERT_NO_FATAL_FAILURE(FinishAPeriodInFirstPlace());
  MainPageParts page(Main());
  const Json* pending = JsonParser::Find(Main().star_rank_list, {"data", "status"});
  ASSERT_NE(pending, nullptr) << "the start-up upload brought the finished period";
  EXPECT_FALSE(Main().isRankReward);

  Main().PopupRankWin();
  game->App().RunSeconds(0.5);
  ASSERT_NE(Main().ranking->rankWin, nullptr);
  EXPECT_TRUE(Main().ranking->rankWin->IsShowing());
  EXPECT_EQ(Main().ranking->rankController->SelectedIndex(), 1) << "the result page";
  EXPECT_TRUE(Main().ranking->rankBtnReward->Visible());
  EXPECT_FALSE(Main().ranking->rankCloseBtn->Visible())
      << "a reward to collect is left only through its button";
  EXPECT_EQ(Main().ranking->rankNumLabel->Text(), std::to_string(Main().clock->rankRewardList[0]));
  EXPECT_FALSE(Main().isRankJoin);

  const int coins = Main().totalCoinNum;
  game->Ui().Tap("n44");
  AwaitAnswers("GetRankReward--", 1);
  EXPECT_EQ(Main().totalCoinNum, coins + Main().clock->rankRewardList[0]);
  EXPECT_EQ(Preferences::Get().GetInt("isRankReward"), 1);
  game->App().RunSeconds(0.5);
  EXPECT_FALSE(Main().ranking->rankWin->IsShowing());

  Main().ranking->OnRewardClick();
  AwaitAnswers("GetRankReward--", 2);
  EXPECT_EQ(JsonParser::Get_code(Main().ranking->getRankRewardJson), 200)
      << "the server answers a repeated claim with the same grant, which the game has paid already";
  EXPECT_EQ(Main().totalCoinNum, coins + Main().clock->rankRewardList[0]);
  EXPECT_EQ(Json::parse(Main().ReadySendData())["is_get_rank"], 0);
}

// The server decides what a place wins: a game whose own table of rewards is out of date pays what
// the server granted, not what the table says.
TEST_F(GameAgainstServer, TheRankingRewardPaysWhatTheServerGranted) {
  ASSERT_NO_FATAL_FAILURE(FinishAPeriodInFirstPlace());
  const int granted = Main().clock->rankRewardList[0];
  Main().clock->rankRewardList[0] = granted + 7;
  const int coins = Main().totalCoinNum;
  Main().ranking->OnRewardClick();
  AwaitAnswers("GetRankReward--", 1);
  EXPECT_EQ(Main().totalCoinNum, coins + granted);
  EXPECT_EQ(Preferences::Get().GetInt("totalCoinNum"), coins + granted);
  EXPECT_EQ(Preferences::Get().GetInt("isRankReward"), 1);
}

// Place 11 wins nothing, so no claim tells the server the result reached the game: the game's
// acknowledgement does. A start whose result was never shown (its answer lost, say) gets it again.
TEST_F(GameAgainstServer, AResultBelowTheRewardsComesAgainUntilTheGameHasShownIt) {
  SeedPlayer();
  Start(installation.Path());
  WinLevel();
  WinLevel();
  for (int i = 0; i < 10; ++i) Rival("rival-" + std::to_string(i), 7, "Rival" + std::to_string(i));
  server.Clock().Advance(ServerTest::kWeek);
  const auto pendingPlace = [] {
    const Json* place = JsonParser::Find(Main().star_rank_list, {"data", "self_rank", 0, "rank_val"});
    return place != nullptr ? place->get<int>() : 0;
  };

  Start(installation.Path());
  ASSERT_EQ(pendingPlace(), 11) << "the start-up upload brought the finished period";
  Start(installation.Path());
  ASSERT_EQ(pendingPlace(), 11) << "not shown by the run before: offered again";

  SkipDailyReward();
  Main().PopupRankWin();
  game->App().RunSeconds(0.5);
  ASSERT_NE(Main().ranking->rankWin, nullptr);
  ASSERT_TRUE(Main().ranking->rankWin->IsShowing());
  EXPECT_EQ(Main().ranking->rankController->SelectedIndex(), 1) << "the result page";
  Main().ranking->rankWin->HideImmediately();
  const int period = Main().rankResultShown;
  EXPECT_GE(period, 0);

  WinLevel();
  EXPECT_EQ(Json::parse(Uploads().back())["result_shown"], period) << "the next request acknowledges it";
  Start(installation.Path());
  EXPECT_EQ(pendingPlace(), 0) << "seen, so no longer offered";
}

TEST_F(GameAgainstServer, ANameIsAcceptedOnceAndRefusedTheSecondTime) {
  SeedPlayer();
  Start(installation.Path());
  MainPageParts page(Main());
  ASSERT_GE(Main().totalLevelNum, Main().clock->rankUserLevel);
  auto choose = [&](const std::string& name) {
    UiEventContext none;
    Main().BtnEdit_OnClick(none);
    game->App().RunSeconds(0.5);
    Main().nameWindow->editInput->Type(name);
    ASSERT_TRUE(Main().nameWindow->editButton->Enabled()) << name;
    game->Ui().Tap(*Main().nameWindow->editButton);
    EXPECT_EQ(Main().nameWindow->editController->SelectedIndex(), 1);
    EXPECT_EQ(Main().nameWindow->editText->Text(), name);
    game->Ui().Tap(*Main().nameWindow->editButton);
  };

  choose("Zed_01");
  AwaitAnswers("EditName--", 1);
  EXPECT_EQ(Main().playerName, "Zed_01");
  EXPECT_EQ(Preferences::Get().GetString("playerName"), "Zed_01");
  EXPECT_TRUE(Main().isChangedName);
  EXPECT_EQ(page.nameLabel->Text(), "Zed_01");
  EXPECT_FALSE(page.editButton->Visible());
  EXPECT_FALSE(Main().isOnlyGold);

  page.editButton->SetVisible(true);
  choose("Other-2");
  AwaitAnswers("EditName--", 2);
  EXPECT_TRUE(game->App().Logged("您已经改过名称了"));
  EXPECT_EQ(Main().playerName, "Zed_01");
  EXPECT_EQ(Preferences::Get().GetString("playerName"), "Zed_01");
  EXPECT_TRUE(page.editButton->Visible()) << "a refusal leaves the edit button";
  auto* tip = dynamic_cast<UiComponent*>(UiDriver::Find("infoNode"));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(static_cast<UiText*>(tip->GetChild("textLabel"))->Text(),
            LanguageReader::GetText("EditWin", "edit07"));
}

TEST_F(GameAgainstServer, ANameInMarkupSyntaxIsShownLiterallyInTheRanking) {
  constexpr const char* kMarkupName = "[color=#f00]x[/color]";
  Rival("markup-device", 7, "Plain");
  {
    auto store = Kestrune::Zentavo::Server::GameStore::Open(server.Database().Url());
    auto tx = store->Begin();
    auto player = tx->FindPlayer("markup-device");
    ASSERT_TRUE(player);
    player->name = kMarkupName;
    tx->UpdatePlayer(*player);
    tx->Commit();
  }
  SeedPlayer();
  Start(installation.Path());
  MainPageParts page(Main());
  // The level that takes the player past the entry level joins the ranking, whose stars start at 0.
  WinLevel();
  WinLevel();

  UiEventContext pressed;
  pressed.sender = page.rankButton;
  Main().BtnRank_OnClick(pressed);
  AwaitAnswers("GetRankData--", 1);
  game->App().RunSeconds(0.5);
  ASSERT_NE(Main().ranking->rankWin, nullptr);
  ASSERT_TRUE(Main().ranking->rankWin->IsShowing());
  ASSERT_GE(Main().ranking->rankList->NumChildren(), 2u);
  auto* first = static_cast<UiComponent*>(Main().ranking->rankList->GetChildAt(0));
  auto* name = dynamic_cast<UiText*>(first->GetChild("nameLabel"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->Text(), kMarkupName);
  EXPECT_FALSE(name->IsMarkup());
  ASSERT_EQ(name->Runs().size(), 1u);
  EXPECT_EQ(name->Runs()[0].text, kMarkupName) << "drawn with its brackets, in the field's own colour";
  EXPECT_EQ(Main().rankMyRank, 2);
}

}  // namespace
