#pragma once

#include <string>

#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/Locale.h"
#include "platform/Sdks.h"

namespace Platform {

// The browser's clock and the time zone it reports.
class BrowserClock : public DeviceClock {
 public:
  int64_t NowUnixSeconds() const override;
  int UtcOffsetSeconds(int64_t unixSeconds) const override;
};

// The language and country the browser prefers ("zh-TW" in navigator.language).
class BrowserLocale : public LocaleInfo {
 public:
  BrowserLocale();
  std::string Language() const override { return language_; }
  std::string Country() const override { return country_; }

 private:
  std::string language_;
  std::string country_;
};

// This browser's installation of the game: an identifier kept in the page's storage, and URLs
// opened in a new tab.
class BrowserDevice : public DeviceInfo {
 public:
  BrowserDevice();
  std::string DeviceId() const override { return deviceId_; }
  std::string PackageId() const override { return "com.kestrune.zentavo"; }
  std::string ProductName() const override { return "Zentavo"; }
  std::string Version() const override { return ZENTAVO_VERSION; }
  bool OpenUrl(const std::string& url) override;

 private:
  std::string deviceId_;
};

// The crash-report and social services of the page: the browser's own console keeps what a crash
// leaves, and there is nothing to sign in to.
class BrowserCrashReporter : public CrashReporter {
 public:
  void CheckDependencies(std::function<void(bool available, std::string status)> done) override;
  std::string DefaultAppDescription() const override { return "browser console"; }
};

class BrowserSocialService : public SocialService {
 public:
  void Initialize() override;
};

}  // namespace Platform
