#pragma once

#include <memory>

namespace Platform {

// The native helper of the app package, created with no arguments at start-up.
class NativeHelper {
 public:
  virtual ~NativeHelper() = default;
  static std::unique_ptr<NativeHelper> Create();

  // Prepares the native side; true when an update of the app should be forced.
  virtual bool InitAndroid() = 0;
  virtual void ForceUpdateApp() = 0;
};

}  // namespace Platform
