#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/DoubleIndex.h"
#include "platform/Behaviour.h"
#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/Sequence.h"
#include "platform/UiButton.h"
#include "platform/UiComponent.h"
#include "platform/UiEvent.h"
#include "platform/UiText.h"
#include "platform/UiTransition.h"
#include "platform/UiWindow.h"
#include "platform/UiGraph.h"
#include "shell/MyWindow.h"
#include "shell/ParticleWrapper.h"

namespace Kestrune::Zentavo {

// The one controller of the main page and of every pop-up window; it holds the player's profile.
// Its operations belong to many subsystems, and its sources are split among their folders.
class MainUI : public Platform::Behaviour {
 public:
  static MainUI* Instance();

  // The level being played or last started (from 1).
  int LevelNum() const { return levelNum; }
  // Starts level `level`: loads the game scene afresh.
  void StartGame(int level);

  // The result of a won level: records its stars and opens the next level.
  void ChangeLevelList(int level, int starNum);

  // The game-over window of a won level, and the pause window of the game screen.
  void ShowGameOver(int starNum);
  void GameOverBtnContinue_OnClick();
  void GameOverBtnAd_OnClick();
  // Pays the level's coins (twice with `isDouble`) and leaves the game.
  void GameOverRewarded(bool isDouble);
  void ShowPauseGame();
  void PauseBtnSwith01_OnClick();
  void PauseBtnSwith02_OnClick();
  void PauseBtnContact_OnClick();
  void PauseBtnHomePage_OnClick();
  void PauseBtnLevelList_OnClick();
  // Leaves the game: the game screen goes and the main page shows page `status` (1 home, 2 levels).
  Platform::Sequence EnterHomePage(int status);
  // Shows the main page at page `status`.
  void ShowMainPage(int status);
  // The main page, once built.
  Platform::UiComponent* mainPage = nullptr;
  // Until the main page is built, a game that is left for it is followed by the newest unlocked
  // level, as the home page's play button would start it.
  void StartNewestLevelWithoutMainPage();

  // Opens the mail program with a new mail to the support address.
  void ContactUs();
  // The window that says that no advertisement is ready.
  void ShowCoinNoAdWin();
  // Opens the store window.
  void BtnAdd_OnClick();
  // Sends the player's data to the game server.
  void SendUploadData();
  // Asks the game server for the player's place in the ranking.
  void RefreshSelfRankVal();
  // Opens the ranking window shortly when a finished ranking period waits.
  void PopRankDaley();
  // Counts the ranking period down once a second.
  Platform::Sequence RankCountDown();

  // The UI package of every window.
  std::string packageName = "Main";

  // Builds a window (it does not show it) from component `resName` of package `pkgName` into the
  // caller's field; its "closeBtn" closes it.
  void ShowMyWindow(MyWindow*& myWindow, std::string_view pkgName, std::string_view resName);
  // The usual close button: hides the button's window and lets waiting coins fly.
  void CloseBtn_OnClick(Platform::UiEventContext& context);
  // Shows (or, with `isShow` false, removes) the short tip that hides itself.
  void ShowTipsWin(std::string_view str, bool isShow);
  // The UI component of that name directly under the UI root, or null.
  static Platform::UiComponent* GetGComponentByName(std::string_view name);

  // Coins received and not yet shown on the coin label.
  int deltaCoinNum = 0;
  // Starts the coin flight when coins are waiting (after `myWindow`'s "aniEnd", when given).
  void PlayCoinAnim(MyWindow* myWindow);

  // Particle effects shown in UI graphs. An effect of a window that is later destroyed is made with
  // `isDestroy` true; the others join `wrapperList`, which HideAllParticles hides.
  std::shared_ptr<ParticleWrapper> GenerateParticle(std::string_view name, Platform::UiGraph* gGraph, bool isDestroy);
  void PlayParticle(const std::shared_ptr<ParticleWrapper>& wrapper);
  void HideAllParticles();
  std::vector<std::shared_ptr<ParticleWrapper>> wrapperList;

  // The player profile; each stored field is written to the preferences under its own name.
  std::string playerName;
  bool isChangedName = false;
  int totalCoinNum = 0;
  int totalStarNum = 0;
  int totalLevelNum = 0;
  int totalSolveNum = 0;
  bool isDailyReward = false;
  int todayNum = 0;
  std::string dailyDateTime;
  int rouletteNum = 0;
  std::string rouletteDateTime;
  int boxStarNum = 0;
  int boxLevelNum = 0;
  bool isRankReward = false;
  int coinFreeNum = 0;
  std::string coinDateTime;
  bool isMusicOn = false;
  bool isSoundOn = false;
  std::string loginDateTime;
  bool isRankJoin = false;
  int taskValue = 0;
  bool isTaskReward = false;
  int signTime = 0;
  int uuid = 0;
  bool isFirstStarBox = false;
  int task01Key = 0;
  int task01Value = 0;
  bool isComment = false;
  bool isFirstLogin = false;
  int listFirstChildIndex = 0;
  int newPlayerDate = 0;
  // Profile fields that are not stored.
  int TotalSolveNum() const { return totalSolveNum; }
  bool isUpdate = false;
  bool isOnlyGold = false;
  int rankMyRank = 0;
  int dayOfWeek = 0;
  int deltaStarNum = 0;
  int deltaTaskValue = 0;
  bool isUseSolve = false;

  // Reading the store: 0, "" or false for a missing key; a flag is true only when it holds 1.
  static int GetIntByKey(const char* key);
  static std::string GetStringByKey(const char* key);
  static bool GetBoolByKey(const char* key);
  // A new player's profile, written at once.
  void InitNewPlayer();
  // A returning player's fields that the server keeps a copy of, and the ones only this device has.
  void InitOldPlayerLocal();
  void InitOldPlayer();
  // Six letters and digits, each drawn at random.
  static std::string GenerateName();
  // True during the local calendar day of the first start.
  bool IsRegisteredUser();

  // The server clock (Unix seconds); 0 or less while no server time is known.
  int nowServerTime = 0;
  // The server's date and time, or the device's until the server is known.
  Platform::DateTime GetServerDateTime() const;

  // The remote configuration (net/MainUIConfig.cpp), the server clock and the day-start update
  // (net/MainUIClock.cpp).
  // The configuration document in use, and whether it came from the server at this start-up.
  Platform::Json getConfigJson;
  bool isNetWork = false;
  // The ranking period: start (Unix seconds), length (seconds) and entry level.
  int rankStartTime = 0;
  int rankPeriod = 0;
  int rankUserLevel = 0;
  // Coin reward of ranking places 1 to 10.
  std::array<int, 10> rankRewardList{};
  // The task period's length (seconds) and entry level; per weekday Monday to Friday the target (X)
  // and the reward (Y).
  int taskPeriod = 0;
  int taskUserLevel = 0;
  std::array<DoubleIndex, 5> taskInfo{};
  // Seconds left in the current ranking period and task period.
  int rankRemain = 0;
  int taskRemain = 0;
  // Takes the answer of "getConfig" at start-up: a readable answer is used and replaces the cached
  // document in the file `cachedConfigPath`; anything else (no answer, code 500, a document that
  // cannot be read) makes this an offline start on the cached document.
  void ChooseConfig(const std::string& answer, const std::string& cachedConfigPath);
  // Copies the configuration into the fields above and starts the server clock.
  void InitConfig();
  // The server clock: one second more every second, for the life of the run.
  Platform::Sequence NowServerTimeUpdate();
  // Seconds left in the current period of a schedule that began at `startTime` and repeats every
  // `periodTime` seconds.
  static int GetRemainSecond(int startTime, int periodTime, int nowTime);
  // Count-down text: "HH:MM:SS" with all hours, "MM:SS" under an hour, "00:SS" under a minute.
  static std::string GetTimeTextBySecond(int totalSecond);
  // Whole seconds of a span; a short cool-down (`isLong` false) counts any span over an hour as 10000.
  static int GetSecondByTimeSpan(std::chrono::seconds ts, bool isLong);
  // The server date's day of the week: 1 Monday to 7 Sunday.
  int GetDayOfWeek() const;
  // True when the server date is later than the date of the previous start.
  bool IsOtherDay() const;
  // The day-start update that ends every start-up: new-day counters, daily reward, ranking period.
  void InitOther();
  // The platform's notice that the app goes to (`pause`) or comes back from the background.
  Platform::Sequence OnApplicationPause(bool pause);
  // Re-sets the server clock from the server (or the device) and re-times the count-downs.
  Platform::Sequence SetTheTime();
  // The two checks the day-start update asks of the ranking and the daily reward: whether a new
  // ranking period has begun since the one recorded at an earlier start-up, and the day of the daily
  // reward cycle to offer today (0 when today's reward was collected).
  bool IsRankFinished() const;
  int GetDailyTodayNum() const;

  // Coins and solves.
  void ReceiveCoin(int num, bool isDouble);
  void ReceiveSolve(int num, bool isDouble);
  // Spends one solve.
  void ChangeSolveNum();

  // Sound switches, stored in the preferences.
  void PlayButtonClip();
  void ChangeMusic(bool isOn);
  void ChangeSound(bool isOn);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Starts the server clock once, and its refresh on every return to the foreground (net/MainUIClock.cpp).
  void StartServerClock();
  Platform::SequenceHandle serverClock;

  int levelNum = 1;
  MyWindow* gameOverWin = nullptr;
  Platform::UiText* gameOverCoinLabel = nullptr;
  Platform::UiComponent* gameOverTitle = nullptr;
  Platform::UiTransition* gameOverTransition = nullptr;
  Platform::UiText* gameOverLevelLabel = nullptr;
  Platform::UiGraph* gameOverGGragh = nullptr;
  Platform::UiButton* gameOverBtnAd = nullptr;
  Platform::UiButton* gameOverBtnContinue = nullptr;
  std::array<Platform::UiObject*, 3> starLoaders{};
  std::array<Platform::UiGraph*, 3> winStarGGraphs{};
  std::array<std::shared_ptr<ParticleWrapper>, 3> winStarWrapper;
  MyWindow* pauseWin = nullptr;
  Platform::UiButton* pauseBtnSwitch01 = nullptr;
  Platform::UiButton* pauseBtnSwitch02 = nullptr;
  Platform::UiButton* pauseBtnContact = nullptr;
  Platform::UiButton* pauseBtnHomePage = nullptr;
  Platform::UiButton* pauseBtnLevelList = nullptr;
  MyWindow* noAdWin = nullptr;
  Platform::UiWindow* tipsWin = nullptr;
  Platform::UiComponent* tipsCom = nullptr;
  Platform::UiTransition* tipsTransition = nullptr;
  Platform::UiText* tipsText = nullptr;
};

}  // namespace Kestrune::Zentavo
