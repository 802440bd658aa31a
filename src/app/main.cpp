#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/MoveScript.h"
#include "board/LevelReader.h"
#include "net/WebRequestHelper.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/UiPackage.h"
#include "platform/UiRoot.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/sdl/SdlApp.h"
#include "app/GameBoot.h"
#include "app/ServiceSettings.h"

namespace {

using namespace Platform;
using Kestrune::Zentavo::CommandLine;

SdlApp::Options DesktopOptions(const CommandLine& line) {
  SdlApp::Options options;
  options.windowSize = line.size;
  options.dataDir = line.dataDir;
  options.extraAssetRoots = line.assets;
  options.logPointer = line.logPointer;
  return options;
}

int Preview(const CommandLine& line) {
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

using ScriptedInput = std::function<void(std::vector<PointerEvent>&)>;

// Whether the level that --level asks for can be opened; the catalogue has logged why not.
bool LevelOpens(const CommandLine& line) {
  if (line.level == 0 || LevelReader::GetLevel(line.level - 1) != nullptr) return true;
  std::cerr << "zentavo: level " << line.level << " cannot be opened (see the log)\n";
  return false;
}

// The game on the headless backend, printing its log.
int Headless(const CommandLine& line, ScriptedInput scriptedInput) {
  HeadlessApp::Options options;
  options.scriptedInput = std::move(scriptedInput);
  options.echoLog = true;
  options.extraAssetRoots = line.assets;
  if (!line.dataDir.empty()) options.dataDir = line.dataDir;
  // Offline unless told of a server, so that a headless run never meets a server it did not ask for.
  if (!line.server.empty()) options.http = std::make_unique<CurlHttpClient>();
  HeadlessApp app(std::move(options));
  Kestrune::Zentavo::ApplyServiceSettings(app.HouseAds(), app.Analytics());
  if (!LevelOpens(line)) return 2;
  Kestrune::Zentavo::StartApp(line.level);
  app.Step(line.frames > 0 ? line.frames : 120);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    std::cerr << "zentavo: " << line.error << "\n" << CommandLine::HelpText();
    return 2;
  }
  if (line.help) {
    std::cout << CommandLine::HelpText();
    return 0;
  }
  if (!line.preview.empty()) return Preview(line);
  Kestrune::Zentavo::WebRequestHelper::UseServer(line.server, line.serverKey);

  std::string error;
  auto script = std::make_shared<Kestrune::Zentavo::MoveScript>(Kestrune::Zentavo::MoveScript::Parse(line.moves, error));
  if (!error.empty()) {
    std::cerr << "zentavo: " << error << "\n";
    return 2;
  }
  ScriptedInput scriptedInput = [script](std::vector<PointerEvent>& events) { script->Feed(events); };
  if (line.headless) return Headless(line, std::move(scriptedInput));

  SdlApp::Options options = DesktopOptions(line);
  options.scriptedInput = std::move(scriptedInput);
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
