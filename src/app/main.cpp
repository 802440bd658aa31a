#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppScript.h"
#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "app/MoveScript.h"
#include "app/ServiceSettings.h"
#include "board/LevelReader.h"
#include "net/WebRequestHelper.h"
#include "platform/CommandArguments.h"
#include "platform/UiPackage.h"
#include "platform/UiRoot.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/TemporaryFolder.h"
#include "platform/headless/HeadlessApp.h"
#if ZENTAVO_DESKTOP_SERVICES
#include "platform/desktop/CurlHttpClient.h"
#include "platform/sdl/FontFiles.h"
#include "platform/sdl/SdlApp.h"
#endif
#include "app/GameBoot.h"

namespace {

using namespace Platform;
using Kestrune::Zentavo::CommandLine;
using ScriptedInput = std::function<void(std::vector<PointerEvent>&)>;

// Whether the level that --level asks for can be opened; the catalogue has logged why not.
bool LevelOpens(const CommandLine& line) {
  if (line.level == 0 || LevelReader::GetLevel(line.level - 1) != nullptr) return true;
  std::cerr << "zentavo: level " << line.level << " cannot be opened (see the log)\n";
  return false;
}

#if ZENTAVO_DESKTOP_SERVICES
SdlApp::Options DesktopOptions(const CommandLine& line) {
  SdlApp::Options options;
  options.windowSize = line.size;
  options.dataDir = line.dataDir;
  options.extraAssetRoots = line.assets;
  options.logPointer = line.logPointer;
  options.renderer = line.renderer;
  return options;
}

// Without a font every text would be blank.
bool TextFontFound() {
  if (FindTextFonts().regular) return true;
  std::cerr << "zentavo: no font for the texts is installed: install fonts-noto-cjk, or any font that "
               "fontconfig finds for Latin, Cyrillic, Chinese, Japanese and Korean\n";
  return false;
}

int Preview(const CommandLine& line) {
  if (!TextFontFound()) return 1;
  SdlApp::Options options = DesktopOptions(line);
  options.offscreen = true;
  options.windowSize = Vec2{1080, 1920};
  SdlApp app(std::move(options));
  if (!app.Ready()) return 1;
  const size_t slash = line.preview.find('/');
  const std::string package = line.preview.substr(0, slash);
  const std::string component = line.preview.substr(slash + 1);
  if (!UiPackage::AddPackage(package)) return 1;
  auto object = UiPackage::CreateObject(package, component);
  if (!object) return 1;
  const Rect area{0, 0, object->Width(), object->Height()};
  UiRoot::Get().AddChild(std::move(object));
  app.GetRuntime().RunFrame(1.0 / 60, {});
  return app.SaveScreenshot(line.out, area) ? 0 : 1;
}

// The game in a window, or off screen for a screenshot.
int Windowed(const CommandLine& line, ScriptedInput scriptedInput) {
  if (!TextFontFound()) return 1;
  SdlApp::Options options = DesktopOptions(line);
  // A scripted player keeps the loop from sleeping, so there is one only when there are moves to play.
  if (!line.moves.empty()) options.scriptedInput = std::move(scriptedInput);
  const bool screenshot = !line.screenshot.empty();
  options.offscreen = screenshot;
  options.frames = screenshot ? (line.frames > 0 ? line.frames : 120) : line.frames;
  SdlApp app(std::move(options));
  if (!app.Ready()) return 1;
  Kestrune::Zentavo::ApplyServiceSettings(app.HouseAds(), app.Analytics());
  if (!LevelOpens(line)) return 2;
  Kestrune::Zentavo::StartApp(line.level);
  const int code = app.Run();
  if (screenshot && !app.SaveScreenshot(line.screenshot)) return 1;
  return code;
}
#else
// A build without the desktop services has no window: only the headless run is there.
int WindowNeeded() {
  std::cerr << "zentavo: this build runs only with --headless\n";
  return 2;
}

int Preview(const CommandLine&) {
  return WindowNeeded();
}
int Windowed(const CommandLine&, ScriptedInput) {
  return WindowNeeded();
}
#endif

// The game on the headless backend, printing its log.
int Headless(const CommandLine& line, ScriptedInput scriptedInput) {
  HeadlessApp::Options options;
  options.scriptedInput = std::move(scriptedInput);
  options.echoLog = true;
  options.extraAssetRoots = line.assets;
  if (!line.dataDir.empty()) options.dataDir = line.dataDir;
    // Offline unless told of a server, so that a headless run never meets a server it did not ask for.
#if ZENTAVO_DESKTOP_SERVICES
  if (!line.server.empty()) options.http = std::make_unique<CurlHttpClient>();
#endif
  // A real server answers in real time: frames then keep its pace, so that the requests' time-outs,
  // counted in frame time, are the ones the game has.
  options.realTime = !line.server.empty();
  HeadlessApp app(std::move(options));
  Kestrune::Zentavo::ApplyServiceSettings(app.HouseAds(), app.Analytics());
  if (!LevelOpens(line)) return 2;
  Kestrune::Zentavo::StartApp(line.level);
  app.Step(line.frames > 0 ? line.frames : 120);
  return 0;
}

// The app on the headless backend, driven by a script; the exit code says whether every step passed.
int Script(const CommandLine& line) {
  std::ifstream file(line.script);
  if (!file) {
    std::cerr << "zentavo: the script " << line.script << " cannot be read\n";
    return 2;
  }
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  auto steps = Kestrune::Zentavo::AppScript::Parse(text.str(), error);
  if (!error.empty()) {
    std::cerr << "zentavo: " << error << "\n";
    return 2;
  }
  HeadlessApp::Options options;
  options.echoLog = true;
  options.extraAssetRoots = line.assets;
  if (!line.dataDir.empty()) options.dataDir = line.dataDir;
    // Offline unless told of a server, and then in the server's time, as the headless run.
#if ZENTAVO_DESKTOP_SERVICES
  if (!line.server.empty()) options.http = std::make_unique<CurlHttpClient>();
#endif
  options.realTime = !line.server.empty();
  HeadlessApp app(std::move(options));
  // The language follows the environment, as in the game's window, so that a script can look at every
  // language's screens.
  const EnvironmentLocale locale;
  app.Locale().language = locale.Language();
  app.Locale().country = locale.Country();
  Kestrune::Zentavo::ApplyServiceSettings(app.HouseAds(), app.Analytics());
  Kestrune::Zentavo::StartApp(line.level);
  return Kestrune::Zentavo::AppScript(std::move(steps)).Run(app, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    std::cerr << "zentavo: " << line.error << "\n" << Platform::TryHelpLine("zentavo");
    return 2;
  }
  if (line.help) {
    std::cout << CommandLine::HelpText();
    return 0;
  }
  if (line.version) {
    std::cout << "zentavo " << ZENTAVO_VERSION << "\n";
    return 0;
  }
  // Without them the game would start with no interface and no levels.
  if (const std::string missing = MissingShippedAssets(); !missing.empty()) {
    std::cerr << "zentavo: " << missing << "\n";
    return 1;
  }
  // A preview or a screenshot is a look at the game, not a session of the player: unless it is told
  // where, it keeps what it stores in a folder of its own that goes with it.
  std::optional<TemporaryFolder> scratch;
  if (line.dataDir.empty() && (!line.preview.empty() || !line.screenshot.empty()))
    line.dataDir = scratch.emplace().Path();
  if (!line.preview.empty()) return Preview(line);
  Kestrune::Zentavo::WebRequestHelper::UseServer(line.server, line.serverKey);
  if (!line.script.empty()) return Script(line);

  std::string error;
  auto script = std::make_shared<Kestrune::Zentavo::MoveScript>(
      Kestrune::Zentavo::MoveScript::Parse(line.moves, error));
  if (!error.empty()) {
    std::cerr << "zentavo: " << error << "\n";
    return 2;
  }
  ScriptedInput scriptedInput = [script](std::vector<PointerEvent>& events) { script->Feed(events); };
  if (line.headless) return Headless(line, std::move(scriptedInput));
  return Windowed(line, std::move(scriptedInput));
}
