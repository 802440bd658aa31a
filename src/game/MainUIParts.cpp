// MainUI's constructor and destructor: the one place where the type of every window it holds is
// complete. A new window adds its include and its make_unique here.
#include "economy/LuckyRoll.h"
#include "economy/NoAdWindow.h"
#include "economy/StoreList.h"
#include "game/GameOverWindow.h"
#include "game/PauseWindow.h"
#include "shell/MainUI.h"
#include "shell/TipsWindow.h"

namespace Kestrune::Zentavo {

MainUI::MainUI()
    : gameOver(std::make_unique<GameOverWindow>()),
      pause(std::make_unique<PauseWindow>()),
      noAd(std::make_unique<NoAdWindow>()),
      tips(std::make_unique<TipsWindow>()),
      storePage(std::make_unique<StoreList>()),
      storeWinList(std::make_unique<StoreList>()) {}

MainUI::~MainUI() = default;

}  // namespace Kestrune::Zentavo
