#pragma once

#include <typeinfo>

#include "platform/Behaviour.h"
#include "platform/RunStorage.h"
#include "platform/SceneManager.h"

namespace Kestrune::Zentavo {

// The base of the app's persistent services. Instance() finds the live one or creates it on a new
// empty node; the first instance survives scene loads and any later one is destroyed as it wakes.
template <class T>
class SceneSingleton : public Platform::Behaviour {
 public:
  static T* Instance() {
    using Slot = Platform::RunInstance<T>;
    if (Alive(Slot::Get())) return Slot::Get();
    Slot::Set(Platform::SceneManager::Get().FindBehaviour<T>());
    if (Alive(Slot::Get())) return Slot::Get();
    // Waking the new component registers it.
    Platform::SceneManager::Get().CreateNode(typeid(T).name())->template AddBehaviour<T>();
    return Slot::Get();
  }

 protected:
  void Awake() final {
    Platform::SceneManager::Get().KeepAcrossLoads(&Node());
    using Slot = Platform::RunInstance<T>;
    if (Alive(Slot::Get()) && Slot::Get() != this) {
      Node().Destroy();
      return;
    }
    Slot::Set(static_cast<T*>(this));
    SingletonAwake();
  }
  // The wake-up of the instance that was kept.
  virtual void SingletonAwake() {}

 private:
  static bool Alive(const T* instance) { return instance != nullptr && !instance->Node().IsDestroyed(); }
};

}  // namespace Kestrune::Zentavo
