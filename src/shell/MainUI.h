#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/PlayerProfile.h"
#include "platform/Behaviour.h"
#include "platform/Json.h"
#include "platform/Sequence.h"
#include "protocol/Messages.h"

namespace Platform {
class UiComponent;
class UiGraph;
struct UiEventContext;
}  // namespace Platform

namespace Kestrune::Zentavo {

enum class AdKind : int;
class AfterLevelSequence;
struct Economy;
class GameOverWindow;
class LevelListPage;
class LocalFiles;
class MainPage;
class MyWindow;
class NameWindow;
class ParticleWrapper;
class ParticleEffects;
class PauseWindow;
class ProgressSync;
class RankingWindow;
class RatingWindow;
class RemoteConfig;
class RewardedAdFlow;
class ServerClock;
class SettingsWindow;
class TipsWindow;
class WindowStack;

// The main page's tabs, numbered as its "page" controller numbers them.
enum class MainPageTab { Store = 0, Home = 1, Levels = 2 };

// The façade of the main page and every window: the player's profile, each window in a field, and the
// operations that the game screen, start-up, ads, tools and lower folders call. Windows reach each
// other through the fields. A forward is documented in its window's header.
class MainUI : public Platform::Behaviour, public PlayerProfile {
 public:
  // Defined in game/MainUIParts.cpp, where every window type is complete.
  MainUI();
  ~MainUI() override;
  static MainUI* Instance();

  // ---- Start-up (shell/MainUIStartUp.cpp; the local files in data/MainUILocalFiles.cpp) ----
  // Sets up packages, loading page, local files and installation id, and starts the start sequence at
  // once, so that with the answers in the main page is built in the frame the main scene is made;
  // `level` opens at the end (0: none).
  void BeginStartUp(int level);
  Platform::Sequence RunStartUp();
  bool RestorePlayer(const Platform::Json& answer);  // a known device takes the server's copy
  bool RebuildFromProgress();  // after a damaged store: open levels and stars from the progress file
  void CreateLocalFiles();
  Platform::Sequence InitAppData();
  Platform::UiComponent* loadingPage = nullptr;
  std::string guid;  // the installation identifier
  std::unique_ptr<LocalFiles> localFiles;

  // ---- Starting a level (shell/MainUI.cpp), game-over and pause (game/) ----
  int LevelNum() const { return levelNum; }  // the level being played or last started (from 1)
  void StartGame(int level);                 // loads the game scene afresh
  void WinLevel(int level, int starNum);     // pays the win with a note of it, then records it
  void FinishPendingWin();                   // records a win whose note outlived the game, paying nothing
  void ShowGameOver(int starNum);
  void GameOverRewarded(bool isDouble);
  void ShowPauseGame();
  std::unique_ptr<GameOverWindow> gameOver;
  std::unique_ptr<PauseWindow> pause;

  // ---- Main page, level list, after-level pop-ups, settings (their windows in shell/) ----
  void BuildMainPage();
  void ShowMainPage(MainPageTab tab);
  void ChangeLevelList(int level, int starNum);
  Platform::Sequence PopWindow();
  std::unique_ptr<MainPage> page;
  std::unique_ptr<LevelListPage> levels;
  std::unique_ptr<AfterLevelSequence> afterLevel;
  std::unique_ptr<SettingsWindow> settings;
  std::unique_ptr<RatingWindow> rating;

  // ---- Window framework, tips and particles (shell/WindowStack.cpp, shell/ParticleEffects.cpp) ----
  std::string packageName = "Main";  // the UI package of every window
  void ShowTipsWin(std::string_view str, bool isShow);
  static Platform::UiComponent* GetGComponentByName(std::string_view name);  // under the UI root
  std::shared_ptr<ParticleWrapper> GenerateParticle(std::string_view name, Platform::UiGraph* gGraph,
                                                    bool isDestroy);
  void PlayParticle(const std::shared_ptr<ParticleWrapper>& wrapper);
  void HideAllParticles();
  std::unique_ptr<WindowStack> windows;
  std::unique_ptr<TipsWindow> tips;
  std::unique_ptr<ParticleEffects> particles;

  // ---- Player (data/MainUIProfile.cpp), and the fields of the profile that are not stored ----
  void InitNewPlayer();
  void InitOldPlayerLocal();
  void InitOldPlayer();
  bool IsRegisteredUser();  // true during the local calendar day of the first start
  bool isUpdate = false;
  bool isOnlyGold = false;
  int rankMyRank = 0;
  int deltaStarNum = 0;
  bool isUseSolve = false;

  // ---- Configuration and server clock (net/MainUIConfig.cpp, net/MainUIClock.cpp) ----
  void ChooseConfig(const std::string& answer, const std::string& cachedConfigPath);
  void InitConfig();                // copies the configuration into the clock's periods and starts the clock
  void InitOther();                 // the day-start update that ends every start-up
  Platform::Sequence SetTheTime();  // re-sets the clock from the server and re-times the count-downs
  bool IsRankFinished() const;      // a new ranking period began since the last start-up's
  std::unique_ptr<ServerClock> clock;
  std::unique_ptr<RemoteConfig> remoteConfig;

  // ---- Economy (economy/MainUI*.cpp forward to the windows, the wallet and the flights there) ----
  void BuildEconomyButtons();  // the main page's buttons that open the chests, the roulette and the task
  void ShowDailyWin();
  void DailyRewarded(bool isDouble);
  void RouletteRewarded();
  void ReceiveCoin(int num, bool isDouble);
  void AddCoins(PlayerProfile& profile, int num);  // the same inside a Change, stored with it
  void ChangeSolveNum();
  void BuildStorePage();
  void BtnAdd_OnClick();
  void ShowCoinNoAdWin();
  void FreeCoinRewarded();
  void SetBoxLevelStatus();
  void SetBoxStarStatus();
  void ChangeStarNum();
  void AddTaskValue(int num);
  void BtnTask_OnClick(Platform::UiEventContext& context);
  int TaskTarget() const;
  void PlayCoinAnim(MyWindow* myWindow);
  bool boxLevelCanOpen = false;  // the after-level pop-ups read whether a chest can open
  bool boxStarCanOpen = false;
  std::unique_ptr<Economy> economy;  // the wallet, its windows and the reward flight

  // ---- Rewarded ads (ads/MainUIRewardedAd.cpp; the game screen's side in game/MainUIGamePrompt.cpp) ----
  void AskForRewardedAd(AdKind kind);
  Platform::Sequence HandlerRewardedAd(AdKind kind);
  void FreeBoosterRewarded();
  void RefreshGamePrompt();
  std::unique_ptr<RewardedAdFlow> rewardedAds;

  // ---- Upload and restore, ranking, name (net/MainUIUpload.cpp, shell/MainUIRank.cpp, MainUIName.cpp) ----
  std::string ReadySendData();
  bool SyncData(const Platform::Json& jsonData);
  void SendUploadData();
  void BtnRank_OnClick(Platform::UiEventContext& context);
  void PopupRankWin();
  Platform::Sequence RankCountDown();
  void PopRankDaley();  // opens the ranking 0.2 s later unless a game or a window is open
  void BtnEdit_OnClick(Platform::UiEventContext& context);
  Platform::Json star_rank_list;  // the pending result of a finished period ({"data": …})
  // The finished period whose result the ranking window has shown in this run, which the next
  // requests acknowledge, so that the server offers it until then.
  int rankResultShown = Protocol::kNoResultShown;
  std::unique_ptr<ProgressSync> progressSync;
  std::unique_ptr<RankingWindow> ranking;
  std::unique_ptr<NameWindow> nameWindow;

  // ---- Sound switches, stored in the preferences (shell/MainUISound.cpp) ----
  void PlayButtonClip();
  void ChangeMusic(bool isOn);
  void ChangeSound(bool isOn);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowFirstScreen();   // the main page, or a level while there is none
  void StartServerClock();  // once, with its refresh on every return to the foreground

  Platform::SequenceHandle serverClock;
  int levelNum = 1;
  // Set by BeginStartUp: the start sequence opens it at its end.
  int startLevel = 0;
};

}  // namespace Kestrune::Zentavo
