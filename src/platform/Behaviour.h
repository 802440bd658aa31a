#pragma once

#include <memory>

#include "platform/Math.h"
#include "platform/Sequence.h"
#include "platform/Trackable.h"

namespace Platform {

class SceneNode;

// A piece of behaviour attached to a scene node: start, per-frame update and pointer events.
// Its sequences stop when its node is hidden or destroyed.
class Behaviour : public Trackable, public SequenceOwner {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other);
  Behaviour& operator=(const Behaviour&) = delete;
  ~Behaviour() override;

  SceneNode& Node() const { return *node_; }
  // True while the node is shown in the hierarchy and not destroyed.
  bool IsActive() const;
  // A copy for a new instance of a template; behaviours that templates carry override it.
  virtual std::unique_ptr<Behaviour> Clone() const { return nullptr; }
  // True while the behaviour's updates change what is drawn by themselves, so that the frame loop
  // must not sleep; a behaviour that animates in Update says so here.
  virtual bool Animating() const { return false; }

 protected:
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Pointer events on the node's touch area, each with the pointer's world point: down, a drag for
  // every move (and once in a frame without one while held), up.
  virtual void OnPointerDown(Vec2 /*world*/) {}
  virtual void OnPointerDrag(Vec2 /*world*/) {}
  virtual void OnPointerUp(Vec2 /*world*/) {}

  bool CanStartSequences() const override { return IsActive(); }

 private:
  friend class SceneNode;
  friend class SceneManager;
  friend class SceneTouch;

  SceneNode* node_ = nullptr;
  bool awake_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
};

// Implements Clone through the copy constructor of T.
template <class T>
class CloneableBehaviour : public Behaviour {
 public:
  std::unique_ptr<Behaviour> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

}  // namespace Platform
