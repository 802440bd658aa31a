// The best results as a damaged store may hold them: any stored text must give a start that does
// not crash, a list of whole move counts no longer than the levels, and a clean start after it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/ConfigText.h"
#include "game/GameDataManager.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/headless/HeadlessApp.h"

using Kestrune::Zentavo::ConfigText;
using Kestrune::Zentavo::GameDataManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Platform::HeadlessApp app;
  static const bool quiet = (Platform::Log::SetEnabled(false), true);
  (void)quiet;
  Platform::Preferences& prefs = Platform::Preferences::Get();
  prefs.SetString(GameDataManager::moveDataKey, std::string(reinterpret_cast<const char*>(data), size));
  GameDataManager* manager = GameDataManager::Instance();
  const int level = size > 0 ? data[0] % 40 : 0;
  manager->SetMoveData(level, manager->GetMoveData(level) + 1);
  const Platform::Json stored = Platform::Json::parse(prefs.GetString(GameDataManager::moveDataKey));
  if (!stored.is_array() || stored.size() > static_cast<size_t>(ConfigText::AllLevelNum())) std::abort();
  for (const Platform::Json& entry : stored) {
    if (!entry.is_number_integer() || entry.get<int64_t>() < 0) std::abort();
  }
  // The next start finds the service anew.
  manager->Node().Destroy();
  app.Step();
  return 0;
}
