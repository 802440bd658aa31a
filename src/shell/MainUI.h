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

// The one controller of the main page and of every pop-up window; it holds the player's profile. Each window
// is a class of its own that it holds in a field; its named operations forward to them, and its sources are
// split among the subsystems' folders.
class MainUI : public Platform::Behaviour, public PlayerProfile {
 public:
  // Defined in game/MainUIParts.cpp, where every window type is complete.
  MainUI();
  ~MainUI() override;
  static MainUI* Instance();

  // ---- Start-up (shell/MainUIStartUp.cpp) ----
  // Sets up packages, loading page, local files and installation id; `level` opens at the end (0: none).
  void BeginStartUp(int level);
  // The start sequence: configuration, progress, the player, the day-start update, the first screen.
  Platform::Sequence RunStartUp();
  // The loading page, on screen until the first screen takes its place.
  Platform::UiComponent* loadingPage = nullptr;
  // The installation identifier.
  std::string guid;
  // The last upload answer.
  Platform::Json uploadDataJson;

  // ---- Local files (data/MainUILocalFiles.cpp): the progress file and the cached configuration ----
  std::unique_ptr<LocalFiles> localFiles;
  // Creates each of the two files empty when it is missing.
  void CreateLocalFiles();
  // Seeds an empty cached configuration file from the packaged default.
  Platform::Sequence InitAppData();

  // ---- Starting a level (shell/MainUI.cpp) ----
  // The level being played or last started (from 1).
  int LevelNum() const { return levelNum; }
  // Starts level `level`: loads the game scene afresh.
  void StartGame(int level);

  // ---- Game-over and pause windows (game/GameOverWindow.cpp, game/PauseWindow.cpp) ----
  void ShowGameOver(int starNum);
  // Pays the level's coins (twice with `isDouble`) and leaves the game.
  void GameOverRewarded(bool isDouble);
  void ShowPauseGame();
  std::unique_ptr<GameOverWindow> gameOver;
  std::unique_ptr<PauseWindow> pause;

  // ---- Main page (shell/MainPage.cpp) ----
  // Builds the main page in place of the loading page: the last step of the start sequence.
  void BuildMainPage();
  void ShowMainPage(MainPageTab tab);
  // The play button: opens the newest open level.
  void BtnPlay_OnClick(Platform::UiEventContext& context);
  // The play button's level-up animation, followed by the after-level pop-ups.
  void PlayAddLevelAnim();
  std::unique_ptr<MainPage> page;

  // ---- Level list (shell/LevelListPage.cpp) ----
  // The result of a won level: records its stars and opens the next level.
  void ChangeLevelList(int level, int starNum);
  std::unique_ptr<LevelListPage> levels;

  // ---- After-level pop-ups and guides (shell/AfterLevelSequence.cpp) ----
  // The pop-ups after a won level that unlocked a new one, in their fixed order.
  Platform::Sequence PopWindow();
  std::unique_ptr<AfterLevelSequence> afterLevel;

  // ---- Settings and rating (shell/SettingsWindow.cpp) ----
  std::unique_ptr<SettingsWindow> settings;
  std::unique_ptr<RatingWindow> rating;

  // ---- Daily reward (economy/DailyRewardWindow.cpp; forwards in economy/MainUIDaily.cpp; the
  // day-start update in economy/MainUIDayStart.cpp) ----
  // The day-start update that ends every start-up: the new day's allowances and task, the daily
  // calendar's day, and the stars of a new ranking period.
  void RunDayStart();
  // Builds and shows the daily reward window; nothing while one exists.
  void ShowDailyWin();
  // Pays today's reward (twice with `isDouble`: the pay-out of ad kind DailyDoubled) and marks the
  // day claimed.
  void DailyRewarded(bool isDouble);
  // "btnContinue" and "closeBtn": lets claimed coins fly and destroys the window.
  void DailyBtnContinue_OnClick();
  std::unique_ptr<DailyRewardWindow> daily;

  // ---- Roulette (economy/RouletteWindow.cpp, the wheel's motion in economy/LuckyRoll.cpp; forwards
  // in economy/MainUIRoulette.cpp) ----
  // The main page's roulette button: opens the window, built on the first opening.
  void BtnRoulette_OnClick(Platform::UiEventContext& context);
  // Asks for a spin: an ad of kind RouletteSpin when spins are left, none runs and the cool-down is over.
  void RouletteBtnStart_OnClick();
  // The pay-out of ad kind RouletteSpin: the spin starts.
  void RouletteRewarded();
  // The wheel has stopped on `priceLevel` (1..6): counts the spin and pays the prize.
  void RouletteEnd(int priceLevel);
  std::unique_ptr<RouletteWindow> roulette;

  // ---- Window framework (shell/WindowStack.cpp) ----
  // The UI package of every window.
  std::string packageName = "Main";
  // Builds a window (not shown) from component `resName` of package `pkgName`; "closeBtn" closes it.
  void ShowMyWindow(MyWindow*& myWindow, std::string_view pkgName, std::string_view resName);
  // The usual close button: hides the button's window and lets waiting coins fly.
  void CloseBtn_OnClick(Platform::UiEventContext& context);
  // Shows (or, with `isShow` false, removes) the short tip that hides itself.
  void ShowTipsWin(std::string_view str, bool isShow);
  // The UI component of that name directly under the UI root, or null.
  static Platform::UiComponent* GetGComponentByName(std::string_view name);
  std::unique_ptr<WindowStack> windows;
  std::unique_ptr<TipsWindow> tips;

  // Coins received and not yet shown on the coin label.
  int deltaCoinNum = 0;

  // ---- Particle effects (shell/ParticleEffects.cpp) ----
  // An effect in a UI graph; `isDestroy` for one of a window that is later destroyed.
  std::shared_ptr<ParticleWrapper> GenerateParticle(std::string_view name, Platform::UiGraph* gGraph,
                                                    bool isDestroy);
  void PlayParticle(const std::shared_ptr<ParticleWrapper>& wrapper);
  void HideAllParticles();
  std::unique_ptr<ParticleEffects> particles;

  // ---- Player profile (data/MainUIProfile.cpp; the stored fields in data/PlayerProfile.h) ----
  // Profile fields that are not stored.
  int TotalSolveNum() const { return totalSolveNum; }
  bool isUpdate = false;
  bool isOnlyGold = false;
  int rankMyRank = 0;
  int dayOfWeek = 0;
  int deltaStarNum = 0;
  int deltaTaskValue = 0;
  bool isUseSolve = false;

  // A new player's profile, written at once.
  void InitNewPlayer();
  // A returning player's fields that the server keeps a copy of, and the ones only this device has.
  void InitOldPlayerLocal();
  void InitOldPlayer();
  // Six letters and digits, each drawn at random.
  static std::string GenerateName();
  // True during the local calendar day of the first start.
  bool IsRegisteredUser();

  // ---- Remote configuration (net/MainUIConfig.cpp), server clock and day-start update
  // (net/MainUIClock.cpp) ----
  // The server clock and the periods scheduled on it.
  std::unique_ptr<ServerClock> clock;

  // The configuration document in use, and whether it came from the server at this start-up.
  std::unique_ptr<RemoteConfig> remoteConfig;
  // Takes the answer of "getConfig" at start-up: a readable answer is used and replaces the cached
  // document in the file `cachedConfigPath`; anything else (no answer, code 500, a document that
  // cannot be read) makes this an offline start on the cached document.
  void ChooseConfig(const std::string& answer, const std::string& cachedConfigPath);
  // Copies the configuration into the fields above and starts the server clock.
  void InitConfig();
  // The day-start update that ends every start-up: new-day counters, daily reward, ranking period.
  void InitOther();
  // The platform's notice that the app goes to (`pause`) or comes back from the background.
  Platform::Sequence OnApplicationPause(bool pause);
  // Re-sets the server clock from the server (or the device) and re-times the count-downs.
  Platform::Sequence SetTheTime();
  // Whether a new ranking period has begun since the one recorded at an earlier start-up.
  bool IsRankFinished() const;

  // ---- Coins, solves and the store (economy/Wallet.cpp, economy/MainUIStore.cpp; forwards in
  // economy/MainUICoins.cpp) ----
  // Adds coins (twice with `isDouble`); the coin label waits for the next coin flight.
  void ReceiveCoin(int num, bool isDouble);
  void ReceiveSolve(int num, bool isDouble);
  // Spends one solve.
  void ChangeSolveNum();
  std::unique_ptr<Wallet> wallet;
  // Builds the store list of the main page's store page; the main page calls it once it is built.
  void BuildStorePage();
  // Opens the store window.
  void BtnAdd_OnClick();
  // Shows the window that says that no advertisement is ready.
  void ShowCoinNoAdWin();
  // The pay-out of a watched free-coin ad.
  void FreeCoinRewarded();
  // Seconds left of a cool-down of `coolTime` seconds that began at the date-time text `xxDateTime`
  // (empty: none began): never below 0, and never above `coolTime` even when the clock was set back.
  int GetXXSecond(int coolTime, const std::string& xxDateTime) const;
  // The store page and window, and the no-ad window.
  std::unique_ptr<StoreWindow> store;
  std::unique_ptr<NoAdWindow> noAd;

  // ---- Rewarded ads (ads/RewardedAdFlow.cpp; forwards in ads/MainUIRewardedAd.cpp; the game screen's
  // side in game/MainUIGamePrompt.cpp) ----
  // Shows an ad of `kind`, or the window that says that none is ready.
  void AskForRewardedAd(AdKind kind);
  // Pays the reward of a watched ad of `kind` on the next frame.
  Platform::Sequence HandlerRewardedAd(AdKind kind);
  std::unique_ptr<RewardedAdFlow> rewardedAds;
  // A free hint: one solve lent for the hint that follows at once.
  void FreeBoosterRewarded();
  // The open game screen's hint button shows the solves owned now.
  void RefreshGamePrompt();

  // ---- Sound switches, stored in the preferences (shell/MainUISound.cpp) ----
  void PlayButtonClip();
  void ChangeMusic(bool isOn);
  void ChangeSound(bool isOn);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The main page reads the task days and fills the task button.
  friend class MainPage;
  // The start-up's first screen: the main page, or a level while there is none.
  void ShowFirstScreen();
  // Starts the server clock once, and its refresh on every return to the foreground (net/MainUIClock.cpp).
  void StartServerClock();
  Platform::SequenceHandle serverClock;

  int levelNum = 1;
  // Set by BeginStartUp: the start sequence runs when the scene starts, then opens `startLevel`.
  bool runsStartUp = false;
  int startLevel = 0;
  // Each window's state, built with the window on its first showing.

  // ---- Chests (economy/ChestWindows.cpp, economy/OpenChestScene.cpp; forwards in
  // economy/MainUIChests.cpp): the level and star chests and the open-chest scene ----
 public:
  // Bring a chest button up to date: its "status" page and its looping hints.
  void SetBoxLevelStatus();
  void SetBoxStarStatus();
  void BtnLevelChest_OnClick();
  void BtnStarChest_OnClick();
  // Adds deltaStarNum to the stars and to the star chest, which takes none while it is full.
  void ChangeStarNum();
  // Builds and shows the open-chest scene for the chest that openChest->isLevelOpen names.
  void ShowOpenChest();
  void OpenChestBtnOpen_OnClick();
  void OpenChestBtnReward_OnClick();
  // The chest buttons can open (the main page's after-level pop-ups read them).
  bool boxLevelCanOpen = false;
  bool boxStarCanOpen = false;
  std::unique_ptr<ChestWindows> chests;
  std::unique_ptr<OpenChestScene> openChest;

  // ---- Upload and restore (net/MainUIUpload.cpp), the weekly ranking (shell/MainUIRank.cpp), the
  // player name (shell/MainUIName.cpp) and its ranking guide (shell/MainUIPopWindow.cpp); the windows live
  // in shell/, where the texts are ----
 public:
  // The upload record of the player, as JSON text.
  std::string ReadySendData();
  // Takes the server's copy of the player from an "uploadData" answer; false, with nothing changed,
  // when the answer does not hold every member in its form.
  bool SyncData(const Platform::Json& jsonData);
  // Uploads the player after a finished level and takes the place, the pending result and the time
  // from the answer.
  void SendUploadData();
  std::unique_ptr<ProgressSync> progressSync;

  // The main page's ranking button: opens the ranking (a call without a sender is an automatic one).
  void BtnRank_OnClick(Platform::UiEventContext& context);
  // Opens the result of a finished period that the last upload answer brought, if any.
  void PopupRankWin();
  // Counts the ranking period down once a second.
  Platform::Sequence RankCountDown();
  // Opens the ranking 0.2 seconds later, unless a game is open or the main page takes no touches.
  void PopRankDaley();
  // Asks the game server for the player's place in the running period.
  void RefreshSelfRankVal();
  // On every scroll of the ranking list: the pinned own row shows while the own row is out of view.
  void RankScrollPane_OnScroll();
  // Collects the reward of a finished period.
  void RankBtnReward_OnClick();
  // The window that tells a player without a place how to get one.
  void ShowRankTipWin();

  // The pending result of a finished period ({"data": ranking document or {}}).
  Platform::Json star_rank_list;
  std::unique_ptr<RankingWindow> ranking;
  // After the count-down ran out: counts the new period down.
  void RestartRankCountDown();
  // The ranking button's place: the number, or nothing without one.
  void ShowRankOnButton(int place);

  // The name window: opens on the typing page, or on the level page below `rankUserLevel`.
  void BtnEdit_OnClick(Platform::UiEventContext& context);
  // Enables "btnOk" exactly while the typed name is acceptable.
  void NameInput_OnChanged(Platform::UiEventContext& context);
  // True when `str` holds a character other than ASCII digits and letters, "-", "_" and the
  // ideographs U+4E00 to U+9FA5 (or is not UTF-8 at all).
  static bool IsSpecialChar(std::string_view str);
  // True when `str` is empty, holds a character outside 7-bit ASCII or a "?", or is longer than
  // ConfigText::NameCharNum.
  static bool IsExceedLength(std::string_view str);
  // Whether `str` may be sent as the new name.
  bool IsAcceptableName(std::string_view str) const;
  void EditBtnOk_OnClick(Platform::UiEventContext& context);
  // Sends `name` to the game server; only its acceptance changes the name.
  Platform::Sequence ChangeName(std::string name);

  std::unique_ptr<NameWindow> nameWindow;

  // The ranking button's guide, shown when a name is chosen at the ranking's entry level.
  void ShowRankGuide();

 private:
  bool IsRankRunOut() const;
  Platform::Sequence UploadAfterLevel();
  Platform::Sequence PopRankAfterDelay();
  Platform::Sequence RefreshSelfRank();
  // ---- Weekday tasks (economy/TaskWindow.cpp; forwards in economy/MainUITasks.cpp) ----
 public:
  // Tasks run Monday to Friday.
  bool IsHasTask() const;
  // Adds progress to today's task, up to its target, once the player has reached the task level.
  void AddTaskValue(int num);
  // Opens the task window (also with an empty context, by itself).
  void BtnTask_OnClick(Platform::UiEventContext& context);
  // Today's target (0 at the weekend).
  int TaskTarget() const;
  std::unique_ptr<TaskWindow> task;

 private:
  // The task button's labels, pictures, count-down and effect hook on a weekday.
  void SetTaskButton();
  // Monday to Friday: the days that have a task.
  bool IsTaskDay() const;

  // ---- Reward animations (economy/RewardFlight.cpp; forwards in economy/MainUIRewardFlight.cpp) ----
 public:
  // Starts the coin flight when coins are waiting (after `myWindow` has closed, when given).
  void PlayCoinAnim(MyWindow* myWindow);
  // The reward sequence: the coins fly to the label, then the won stars into the star chest.
  Platform::Sequence StartRewardCoinAnim(int coinNum);
  std::unique_ptr<RewardFlight> rewardFlight;
};

}  // namespace Kestrune::Zentavo
