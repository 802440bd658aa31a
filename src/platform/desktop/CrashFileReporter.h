#pragma once

#include <filesystem>

#include "platform/Sdks.h"

namespace Platform {

// The crash report on this computer: on a fatal signal a crash file with the signal, a backtrace,
// the build and the time is written into the data folder, and the process then ends as it would have.
// One reporter is active at a time (a later one, while it lives, reports nothing); destroying the
// active one puts the previous signal handling back.
class CrashFileReporter : public CrashReporter {
 public:
  explicit CrashFileReporter(std::filesystem::path folder);
  ~CrashFileReporter() override;
  CrashFileReporter(const CrashFileReporter&) = delete;
  CrashFileReporter& operator=(const CrashFileReporter&) = delete;

  // Nothing outside the process is needed, so the check always reports "Available".
  void CheckDependencies(std::function<void(bool available, std::string status)> done) override;
  std::string DefaultAppDescription() const override;

 private:
  std::filesystem::path folder_;
  bool owns_ = false;
};

}  // namespace Platform
