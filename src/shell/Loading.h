#pragma once

#include "platform/Behaviour.h"
#include "platform/Sequence.h"
#include "platform/Trackable.h"
#include "platform/UiComponent.h"

namespace Kestrune::Zentavo {

// The loading scene's component: loads the static tables one a frame, starts the SDKs and sends the
// main scene's first requests (StartUpRequests) and, a second later, starts the main scene. The loading
// page is on screen meanwhile.
class Loading : public Platform::Behaviour {
 public:
  // Puts the full-screen "LoadingPage" of the package "Loading" on the UI root, animated; null, with a
  // log line, when the package lacks it.
  static Platform::UiComponent* ShowLoadingPage();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Platform::Sequence LoadAll();

  Platform::WeakRef<Platform::UiComponent> page_;
};

}  // namespace Kestrune::Zentavo
