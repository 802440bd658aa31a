// UI package components from outside: any text as a component file must give a component or a
// refusal with a log line, never a crash, a throw or an allocation without bound.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/UiPackage.h"
#include "platform/headless/HeadlessApp.h"

namespace {

// Components are cached by name for the whole run, so each input gets a name of its own and the run
// starts afresh once this many names have been used.
constexpr int kNamesPerRun = 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const fs::path root = [] {
    const fs::path folder = fs::temp_directory_path() / ("zentavo-ui-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(folder / "UI/Fuzz");
    std::ofstream(folder / "UI/Fuzz/Base.json") << R"({"size": [10, 10]})";
    return folder;
  }();
  static std::unique_ptr<Platform::HeadlessApp> app;
  static int inputs = 0;
  if (inputs % kNamesPerRun == 0) {
    app.reset();
    Platform::HeadlessApp::Options options;
    options.extraAssetRoots = {root};
    app = std::make_unique<Platform::HeadlessApp>(std::move(options));
    Platform::Log::SetEnabled(false);
    Platform::UiPackage::AddPackage("Fuzz");
  }
  const std::string name = "C" + std::to_string(inputs++ % kNamesPerRun);
  std::ofstream(root / "UI/Fuzz" / (name + ".json"), std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Platform::UiPackage::CreateObject("Fuzz", name);
  return 0;
}
