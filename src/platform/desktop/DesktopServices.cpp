#include "platform/desktop/DesktopServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <thread>

#include "platform/Log.h"
#include "platform/core/FileDataFolder.h"

#if !defined(ZENTAVO_ASSETS_DIR) || !defined(ZENTAVO_GENERATED_ASSETS_DIR) || \
    !defined(ZENTAVO_INSTALLED_DATA_DIR)
#error \
    "ZENTAVO_ASSETS_DIR, ZENTAVO_GENERATED_ASSETS_DIR and ZENTAVO_INSTALLED_DATA_DIR must name the asset folders"
#endif

extern char** environ;

namespace Platform {

namespace {

// A file that every complete set of shipped assets holds, and the folder of the generated clips.
constexpr const char* kShippedMarker = "Texts/Map.json";
constexpr const char* kGeneratedMarker = "Music";

// The two folders the game ships with, beside each other in an installation.
struct ShippedFolders {
  std::filesystem::path assets;
  std::filesystem::path generated;
};

// An installed program finds its data relative to itself (bin/zentavo beside share/zentavo), so that
// a package unpacked under any prefix works; empty when the program cannot name its own file.
std::filesystem::path InstalledDataFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (program.parent_path() / ZENTAVO_INSTALLED_DATA_DIR).lexically_normal();
}

// The installed folders when they are there; otherwise the source and build folders that a program
// of the build tree was compiled against.
ShippedFolders ShippedAssetFolders() {
  const std::filesystem::path installed = InstalledDataFolder();
  std::error_code error;
  if (!installed.empty() && std::filesystem::is_directory(installed / "assets", error))
    return {installed / "assets", installed / "generated-assets"};
  return {ZENTAVO_ASSETS_DIR, ZENTAVO_GENERATED_ASSETS_DIR};
}

}  // namespace

std::vector<std::filesystem::path> AssetRoots(std::vector<std::filesystem::path> extraFirst) {
  ShippedFolders shipped = ShippedAssetFolders();
  extraFirst.push_back(std::move(shipped.assets));
  extraFirst.push_back(std::move(shipped.generated));
  return extraFirst;
}

std::string MissingShippedAssets() {
  const ShippedFolders shipped = ShippedAssetFolders();
  std::error_code error;
  if (!std::filesystem::is_regular_file(shipped.assets / kShippedMarker, error)) {
    const std::filesystem::path installed = InstalledDataFolder();
    std::string looked = (shipped.assets / kShippedMarker).string();
    if (!installed.empty() && installed / "assets" != shipped.assets)
      looked = (installed / "assets" / kShippedMarker).string() + " nor " + looked;
    return "the game's assets are missing: there is no " + looked;
  }
  if (!std::filesystem::is_directory(shipped.generated / kGeneratedMarker, error))
    return "the game's sounds are missing: there is no folder " +
           (shipped.generated / kGeneratedMarker).string();
  return {};
}

int64_t SystemClock::NowUnixSeconds() const {
  return static_cast<int64_t>(std::time(nullptr));
}

// The offset belongs to the given moment, not to now, so daylight saving counts: in Berlin it is
// 3600 in January and 7200 in July.
int SystemClock::UtcOffsetSeconds(int64_t unixSeconds) const {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff);
}

EnvironmentLocale::EnvironmentLocale() {
  std::string locale;
  // The first variable that is set and not empty wins.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != 0) {
      locale = value;
      break;
    }
  }
  Parse(locale, language_, country_);
}

void EnvironmentLocale::Parse(const std::string& locale, std::string& language, std::string& country) {
  // "zh_TW.UTF-8" is cut to "zh_TW" and then split into "zh" and "TW"; "C.UTF-8" is cut to "C" and
  // so gives "en" with no country.
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") name = "en";
  const size_t separator = name.find_first_of("_-");
  language = name.substr(0, separator);
  country = separator == std::string::npos ? std::string() : name.substr(separator + 1);
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

DesktopDevice::DesktopDevice(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / "device-id";
  std::ifstream in(file);
  std::getline(in, deviceId_);
  // Only the length is checked. A missing, empty or truncated file fails it and leads to a new
  // identifier.
  if (deviceId_.size() == 32) return;
  std::random_device entropy;
  std::uniform_int_distribution<int> digit(0, 15);
  deviceId_.clear();
  for (int i = 0; i < 32; ++i) deviceId_ += "0123456789abcdef"[digit(entropy)];
  // A failed save is only logged: this run still has its identifier, but it will not be found next
  // time.
  AtomicFileWrite write(file);
  if (!write.Stage(deviceId_ + "\n") || !write.Commit())
    Log::Write("The device identifier cannot be saved: " + write.Error());
}

// True means that the opener was started, not that it managed to open the URL; its exit status is
// not looked at.
bool DesktopDevice::OpenUrl(const std::string& url) {
  // The URL is one argument of the opener, never part of a command line that a shell reads.
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Write("No program to open " + url);
    return false;
  }
  // The opener ends on its own; a waiting thread reaps it so that it leaves no zombie behind.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return true;
}

void DesktopSocialService::Initialize() {
  Log::Write("Social service started");
}

std::unique_ptr<NativeHelper> NativeHelper::Create() {
  return std::make_unique<DesktopNativeHelper>();
}

}  // namespace Platform
