#pragma once

#include <string>

namespace Platform {

// The device and the installed app: identifiers, names and the means to open a URL.
class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  static DeviceInfo& Get();

  virtual std::string DeviceId() const = 0;
  virtual std::string PackageId() const = 0;
  virtual std::string ProductName() const = 0;
  virtual std::string Version() const = 0;
  // Hands the URL to the system (browser, mail program); false when nothing took it.
  virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace Platform
