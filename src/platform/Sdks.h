#pragma once

#include <functional>
#include <string>

namespace Platform {

// The crash-report SDK, which the app only starts.
class CrashReporter {
 public:
  virtual ~CrashReporter() = default;
  static CrashReporter& Get();

  // Checks the SDK's dependencies; `done` gets whether they are available and the status name.
  virtual void CheckDependencies(std::function<void(bool available, std::string status)> done) = 0;
  // A description of the SDK's default app instance, for the log.
  virtual std::string DefaultAppDescription() const = 0;
};

// The social SDK, which the app only starts.
class SocialService {
 public:
  virtual ~SocialService() = default;
  static SocialService& Get();

  virtual void Initialize() = 0;
};

}  // namespace Platform
