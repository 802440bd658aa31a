#pragma once

#include <memory>

#include "platform/Trackable.h"

namespace Platform {

// Storage for the static state of game classes: one object per type, created on first use and
// destroyed when the run ends, so each run (and each test) starts fresh.
class RunStorage {
 public:
  template <class T>
  static T& Get() {
    std::shared_ptr<void>& slot = Slot(&kTypeTag<T>);
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  // One address per type. A type_info does not tell apart two classes of the same name in anonymous
  // namespaces of different sources wherever type_info compares by name (clang with libstdc++).
  template <class T>
  static constexpr char kTypeTag = 0;

  static std::shared_ptr<void>& Slot(const void* type);
};

// The one live object of a kind that code reaches through a static Instance: the object registers
// itself when it wakes and leaves when it goes; the slot reads as null once the object is gone.
template <class T>
class RunInstance {
 public:
  static T* Get() { return RunStorage::Get<Slot>().object.Get(); }
  static void Set(T* object) { RunStorage::Get<Slot>().object = object; }
  static void Clear(const T* object) {
    auto& slot = RunStorage::Get<Slot>().object;
    if (slot.Get() == object) slot = nullptr;
  }

 private:
  struct Slot {
    WeakRef<T> object;
  };
};

}  // namespace Platform
