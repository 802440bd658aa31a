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
    auto& slot = Platform::RunStorage::Get<Slot>().instance;
    if (Alive(slot.Get())) return slot.Get();
    slot = Platform::SceneManager::Get().FindBehaviour<T>();
    if (Alive(slot.Get())) return slot.Get();
    // Waking the new component registers it.
    Platform::SceneManager::Get().CreateNode(typeid(T).name())->template AddBehaviour<T>();
    return slot.Get();
  }

 protected:
  void Awake() final {
    Platform::SceneManager::Get().KeepAcrossLoads(&Node());
    auto& slot = Platform::RunStorage::Get<Slot>().instance;
    if (Alive(slot.Get()) && slot.Get() != this) {
      Node().Destroy();
      return;
    }
    slot = static_cast<T*>(this);
    SingletonAwake();
  }
  // The wake-up of the instance that was kept.
  virtual void SingletonAwake() {}

 private:
  struct Slot {
    Platform::WeakRef<T> instance;
  };
  static bool Alive(const T* instance) { return instance != nullptr && !instance->Node().IsDestroyed(); }
};

}  // namespace Kestrune::Zentavo
