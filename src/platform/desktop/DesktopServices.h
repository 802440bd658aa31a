#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/Locale.h"
#include "platform/NativeHelper.h"
#include "platform/Sdks.h"

namespace Platform {

// The asset folders of a run on this computer, searched in this order: the extra ones, the shipped
// assets, then those generated at build time.
std::vector<std::filesystem::path> AssetRoots(std::vector<std::filesystem::path> extraFirst);
// Empty when the shipped and the generated assets are in place; otherwise what is missing, for the
// player: without them the game has no interface and no levels.
std::string MissingShippedAssets();

// The computer's clock and time zone.
class SystemClock : public DeviceClock {
 public:
  int64_t NowUnixSeconds() const override;
  int UtcOffsetSeconds(int64_t unixSeconds) const override;
};

// The language and country of the user's locale, from LC_ALL, LC_MESSAGES or LANG ("zh_TW.UTF-8").
class EnvironmentLocale : public LocaleInfo {
 public:
  EnvironmentLocale();
  // Reads a locale name such as "de_DE.UTF-8" or "zh_HK"; "C" and "POSIX" read as English.
  static void Parse(const std::string& locale, std::string& language, std::string& country);

  std::string Language() const override { return language_; }
  std::string Country() const override { return country_; }

 private:
  std::string language_;
  std::string country_;
};

// This installation: an identifier kept in the data folder, and URLs handed to the desktop.
class DesktopDevice : public DeviceInfo {
 public:
  explicit DesktopDevice(const std::filesystem::path& dataFolder);

  std::string DeviceId() const override { return deviceId_; }
  std::string PackageId() const override { return "com.kestrune.zentavo"; }
  std::string ProductName() const override { return "Zentavo"; }
  std::string Version() const override { return ZENTAVO_VERSION; }
  bool OpenUrl(const std::string& url) override;

 private:
  std::string deviceId_;
};

// The social service on this computer: nothing to sign in to, so starting it is only noted in the log.
class DesktopSocialService : public SocialService {
 public:
  void Initialize() override;
};

// The native helper on this computer: the desktop build is updated by its package manager, so it
// never asks for a forced update.
class DesktopNativeHelper : public NativeHelper {
 public:
  bool InitAndroid() override { return false; }
  void ForceUpdateApp() override {}
};

}  // namespace Platform
