#pragma once

#include <memory>

namespace Platform {

// Base of objects that others refer to without owning them; see WeakRef.
class Trackable {
 public:
  Trackable() : token_(std::make_shared<Trackable*>(this)) {}
  // A copy is a new object with an identity of its own.
  Trackable(const Trackable&) : Trackable() {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() { *token_ = nullptr; }

  std::weak_ptr<Trackable*> Token() const { return token_; }

 private:
  std::shared_ptr<Trackable*> token_;
};

// A non-owning reference that reads as null once the object is gone.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* object) : object_(object) {
    if (object != nullptr) token_ = object->Token();
  }

  T* Get() const {
    const auto alive = token_.lock();
    return alive && *alive ? object_ : nullptr;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  std::weak_ptr<Trackable*> token_;
  T* object_ = nullptr;
};

}  // namespace Platform
