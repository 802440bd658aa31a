#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/DoubleIndex.h"
#include "data/PlayerProfile.h"
#include "platform/Behaviour.h"
#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/Sequence.h"
#include "platform/UiButton.h"
#include "platform/UiComponent.h"
#include "platform/UiController.h"
#include "platform/UiEvent.h"
#include "platform/UiGraph.h"
#include "platform/UiList.h"
#include "platform/UiLoader.h"
#include "platform/UiProgressBar.h"
#include "platform/UiText.h"
#include "platform/UiTransition.h"
#include "platform/UiWindow.h"
#include "shell/MyWindow.h"
#include "shell/ParticleWrapper.h"

namespace Kestrune::Zentavo {

enum class AdKind : int;
class AfterLevelSequence;
class ChestWindows;
class DailyRewardWindow;
class GameOverWindow;
class LevelListPage;
class LocalFiles;
class MainPage;
class NameWindow;
class NoAdWindow;
class OpenChestScene;
class ParticleEffects;
class PauseWindow;
class ProgressSync;
class RankingWindow;
class RatingWindow;
class RemoteConfig;
class RewardFlight;
class RewardedAdFlow;
class RouletteWindow;
class ServerClock;
class SettingsWindow;
class StoreWindow;
class TaskWindow;
class TipsWindow;
class Wallet;
class WindowStack;

// The main page's tabs, numbered as its "page" controller numbers them.
enum class MainPageTab { Store = 0, Home = 1, Levels = 2 };

// The façade of the main page and of every window: it holds the player's profile and each window
// in a field, and keeps the named operations that the game screen, the start-up, the ads and the
// tests call. A window reaches another through its field; it goes through an operation here only
// where the other window lives in a higher folder. Each group names the files that define it; an
// operation that forwards to a window is documented in that window's header.
class MainUI : public Platform::Behaviour, public PlayerProfile {
 public:
  // Defined in game/MainUIParts.cpp, where every window type is complete.
  MainUI();
  ~MainUI() override;
  static MainUI* Instance();

  // ---- Start-up (shell/MainUIStartUp.cpp) ----
  // Sets up packages, loading page, local files and installation id; `level` opens at the end (0: none).
  void BeginStartUp(int level);
  // Configuration, progress, the player, the day-start update, the first screen.
  Platform::Sequence RunStartUp();
  Platform::UiComponent* loadingPage = nullptr;
  std::string guid;               // the installation identifier
  Platform::Json uploadDataJson;  // the last upload answer

  // ---- Local files (data/MainUILocalFiles.cpp → data/LocalFiles.h) ----
  std::unique_ptr<LocalFiles> localFiles;
  void CreateLocalFiles();
  Platform::Sequence InitAppData();

  // ---- Starting a level (shell/MainUI.cpp) ----
  int LevelNum() const { return levelNum; }  // the level being played or last started (from 1)
  void StartGame(int level);                 // loads the game scene afresh

  // ---- Game-over and pause (game/GameOverWindow.cpp, game/PauseWindow.cpp) ----
  void ShowGameOver(int starNum);
  void GameOverRewarded(bool isDouble);
  void ShowPauseGame();
  std::unique_ptr<GameOverWindow> gameOver;
  std::unique_ptr<PauseWindow> pause;

  // ---- Main page, level list, after-level pop-ups, settings (shell/MainPage.cpp,
  // shell/LevelListPage.cpp, shell/AfterLevelSequence.cpp, shell/SettingsWindow.cpp) ----
  void BuildMainPage();
  void ShowMainPage(MainPageTab tab);
  void ChangeLevelList(int level, int starNum);
  Platform::Sequence PopWindow();
  std::unique_ptr<MainPage> page;
  std::unique_ptr<LevelListPage> levels;
  std::unique_ptr<AfterLevelSequence> afterLevel;
  std::unique_ptr<SettingsWindow> settings;
  std::unique_ptr<RatingWindow> rating;

  // ---- Window framework and particles (shell/WindowStack.cpp, shell/ParticleEffects.cpp) ----
  std::string packageName = "Main";  // the UI package of every window
  void ShowTipsWin(std::string_view str, bool isShow);
  // The UI component of that name directly under the UI root, or null.
  static Platform::UiComponent* GetGComponentByName(std::string_view name);
  std::shared_ptr<ParticleWrapper> GenerateParticle(std::string_view name, Platform::UiGraph* gGraph,
                                                    bool isDestroy);
  void PlayParticle(const std::shared_ptr<ParticleWrapper>& wrapper);
  void HideAllParticles();
  std::unique_ptr<WindowStack> windows;
  std::unique_ptr<TipsWindow> tips;
  std::unique_ptr<ParticleEffects> particles;

  // ---- Player profile (data/MainUIProfile.cpp; the stored fields in data/PlayerProfile.h) ----
  int TotalSolveNum() const { return totalSolveNum; }
  // Profile fields that are not stored.
  bool isUpdate = false;
  bool isOnlyGold = false;
  int rankMyRank = 0;
  int dayOfWeek = 0;
  int deltaCoinNum = 0;  // coins received and not yet shown on the coin label
  int deltaStarNum = 0;
  int deltaTaskValue = 0;
  bool isUseSolve = false;
  void InitNewPlayer();  // a new player's profile, written at once
  void InitOldPlayerLocal();
  void InitOldPlayer();
  static std::string GenerateName();  // six letters and digits, each drawn at random
  bool IsRegisteredUser();            // true during the local calendar day of the first start

  // ---- Configuration and server clock (net/MainUIConfig.cpp, net/MainUIClock.cpp → net/RemoteConfig.h,
  // data/ServerClock.h) ----
  std::unique_ptr<ServerClock> clock;
  std::unique_ptr<RemoteConfig> remoteConfig;
  void ChooseConfig(const std::string& answer, const std::string& cachedConfigPath);
  // Copies the configuration into the clock's periods and starts the clock.
  void InitConfig();
  void InitOther();  // the day-start update that ends every start-up
  // The app goes to (`pause`) or comes back from the background: back, it re-sets the clock.
  Platform::Sequence OnApplicationPause(bool pause);
  Platform::Sequence SetTheTime();
  // Whether a new ranking period has begun since the one recorded at an earlier start-up.
  bool IsRankFinished() const;

  // ---- Economy: daily reward, roulette, coins and store, chests, tasks, reward flights
  // (economy/MainUI*.cpp forward to the windows in economy/) ----
  void RunDayStart();
  void ShowDailyWin();
  void DailyRewarded(bool isDouble);
  void BtnRoulette_OnClick(Platform::UiEventContext& context);
  void RouletteRewarded();
  void ReceiveCoin(int num, bool isDouble);
  void ReceiveSolve(int num, bool isDouble);
  void ChangeSolveNum();
  void BuildStorePage();
  void BtnAdd_OnClick();
  void ShowCoinNoAdWin();
  void FreeCoinRewarded();
  // Seconds left of a cool-down of `coolTime` seconds that began at the date-time text `xxDateTime`
  // (empty: none began): never below 0, and never above `coolTime` even when the clock was set back.
  int GetXXSecond(int coolTime, const std::string& xxDateTime) const;
  void SetBoxLevelStatus();
  void SetBoxStarStatus();
  void BtnLevelChest_OnClick();
  void BtnStarChest_OnClick();
  void ChangeStarNum();
  bool boxLevelCanOpen = false;  // the after-level pop-ups read whether a chest can open
  bool boxStarCanOpen = false;
  void AddTaskValue(int num);
  void BtnTask_OnClick(Platform::UiEventContext& context);
  int TaskTarget() const;
  void PlayCoinAnim(MyWindow* myWindow);
  std::unique_ptr<Wallet> wallet;
  std::unique_ptr<DailyRewardWindow> daily;
  std::unique_ptr<RouletteWindow> roulette;
  std::unique_ptr<StoreWindow> store;
  std::unique_ptr<NoAdWindow> noAd;
  std::unique_ptr<ChestWindows> chests;
  std::unique_ptr<OpenChestScene> openChest;
  std::unique_ptr<TaskWindow> task;
  std::unique_ptr<RewardFlight> rewardFlight;

  // ---- Rewarded ads (ads/MainUIRewardedAd.cpp → ads/RewardedAdFlow.h; game/MainUIGamePrompt.cpp) ----
  void AskForRewardedAd(AdKind kind);
  Platform::Sequence HandlerRewardedAd(AdKind kind);
  void FreeBoosterRewarded();
  void RefreshGamePrompt();  // the open game screen's hint button shows the solves owned now
  std::unique_ptr<RewardedAdFlow> rewardedAds;

  // ---- Upload and restore (net/MainUIUpload.cpp → net/ProgressSync.h) ----
  std::string ReadySendData();
  bool SyncData(const Platform::Json& jsonData);
  void SendUploadData();  // the upload after a finished level (defined in shell/MainUIRank.cpp)
  std::unique_ptr<ProgressSync> progressSync;

  // ---- Weekly ranking and player name (shell/MainUIRank.cpp, shell/MainUIName.cpp → shell/RankingWindow.h,
  // shell/NameWindow.h) ----
  void BtnRank_OnClick(Platform::UiEventContext& context);
  void PopupRankWin();                 // the result of a finished period that the last upload brought, if any
  Platform::Sequence RankCountDown();  // counts the ranking period down once a second
  // Opens the ranking 0.2 seconds later, unless a game is open or the main page takes no touches.
  void PopRankDaley();
  void RefreshSelfRankVal();  // asks the game server for the player's place
  void RestartRankCountDown();
  void ShowRankOnButton(int place);  // the number, or nothing without a place
  Platform::Json star_rank_list;     // the pending result of a finished period ({"data": …})
  void BtnEdit_OnClick(Platform::UiEventContext& context);
  std::unique_ptr<RankingWindow> ranking;
  std::unique_ptr<NameWindow> nameWindow;

  // ---- Sound switches, stored in the preferences (shell/MainUISound.cpp) ----
  void PlayButtonClip();
  void ChangeMusic(bool isOn);
  void ChangeSound(bool isOn);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The main page reads the task days and fills the task button (economy/MainUITasks.cpp).
  friend class MainPage;
  bool IsTaskDay() const;
  void SetTaskButton();
  void ShowFirstScreen();   // the main page, or a level while there is none
  void StartServerClock();  // once, with its refresh on every return to the foreground
  bool IsRankRunOut() const;
  Platform::Sequence UploadAfterLevel();
  Platform::Sequence PopRankAfterDelay();
  Platform::Sequence RefreshSelfRank();

  Platform::SequenceHandle serverClock;
  int levelNum = 1;
  // Set by BeginStartUp: the start sequence runs when the scene starts, then opens `startLevel`.
  bool runsStartUp = false;
  int startLevel = 0;
};

}  // namespace Kestrune::Zentavo
