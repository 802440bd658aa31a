#pragma once

#include <memory>
#include <typeindex>

namespace Platform {

// Storage for the static state of game classes: one object per type, created on first use and
// destroyed when the run ends, so each run (and each test) starts fresh.
class RunStorage {
 public:
  template <class T>
  static T& Get() {
    std::shared_ptr<void>& slot = Slot(typeid(T));
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  static std::shared_ptr<void>& Slot(std::type_index type);
};

}  // namespace Platform
