#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/DisplayList.h"
#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Trackable.h"
#include "platform/UiEvent.h"

namespace Platform {

class UiComponent;
class UiController;

// The base of every UI object: a box in its parent's space (top-left corner and size, design pixels,
// y down) with a pivot for scale and rotation, alpha, visibility, and whether it takes touches.
class UiObject : public Trackable {
 public:
  UiObject();
  ~UiObject() override;
  UiObject(const UiObject&) = delete;
  UiObject& operator=(const UiObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Vec2 Position() const { return position_; }
  void SetPosition(Vec2 position) { position_ = position; }
  float X() const { return position_.x; }
  float Y() const { return position_.y; }
  // The screen's size for an object that covers the screen, else the size set.
  Vec2 Size() const;
  virtual void SetSize(Vec2 size) { size_ = size; }
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  // The point, as fractions of the size, about which the object scales and rotates.
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot) { pivot_ = pivot; }
  Vec2 Scale() const { return scale_; }
  void SetScale(Vec2 scale) { scale_ = scale; }
  // Degrees, clockwise on the screen.
  float Rotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // An object that does not take touches lets them through to what lies below, children included.
  bool Touchable() const { return touchable_; }
  void SetTouchable(bool touchable) { touchable_ = touchable; }
  // A greyed object is drawn in grey; a greyed button also takes no clicks.
  bool Grayed() const { return grayed_; }
  virtual void SetGrayed(bool grayed) { grayed_ = grayed; }

  UiComponent* Parent() const { return parent_; }
  // Whether this object and all its ancestors are visible.
  bool VisibleInHierarchy() const;
  bool TouchableInHierarchy() const;

  // The transform from this object's space (y down, origin at its top-left corner) to its parent's.
  Affine2D LocalTransform() const;
  // The transform from this object's space to design pixels of the screen.
  Affine2D GlobalTransform() const;
  Vec2 LocalToGlobal(Vec2 local) const { return GlobalTransform().Apply(local); }
  Vec2 GlobalToLocal(Vec2 global) const { return GlobalTransform().Inverse().Apply(global); }

  // How the object follows the screen where the screen is larger than the 1080 × 1920 design area
  // (a taller phone, a wide window). It stays in the design area, centred on the screen; it covers
  // the whole screen, whatever its size (a background, a dim, a page, a window), and keeps its
  // children in the design area; or it moves with the screen's bottom edge (a tab bar). Its position
  // stays a position in the design area, to which the shift is added. The parent's children are in
  // the design area, as those of the root and of every object that covers the screen are.
  enum class Anchor { Design, Screen, Bottom };
  Anchor GetAnchor() const { return anchor_; }
  void SetAnchor(Anchor anchor) { anchor_ = anchor; }
  // Covers the whole screen from now on, however the screen's size changes.
  void MakeFullScreen();

  // Removes the object from its parent and deletes it at the end of the frame.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

  UiEvent onClick;
  UiEvent onTouchBegin;
  UiEvent onTouchEnd;

  // Per-page state that a controller of an ancestor applies: visibility and position.
  struct Gear {
    std::string controller;
    std::vector<int> displayPages;
    std::vector<std::pair<int, Vec2>> positions;
  };
  std::vector<Gear>& Gears() { return gears_; }
  // Applies the gears that follow `controller` for its current page.
  void ApplyGears(const UiController& controller);

  // The innermost object under a point given in this object's space, or null.
  virtual UiObject* HitTest(Vec2 local);
  // Appends what the object shows, inside its parent's transform and alpha.
  void Draw(DisplayList& out, const Affine2D& parentTransform, float parentAlpha, bool parentGrayed) const;
  // Advances animations by one frame of `dt` seconds.
  virtual void Advance(float dt);
  // True while an animation of the object or below it plays, so that the next frame has work.
  virtual bool Animating() const { return false; }

 protected:
  // What the anchor adds to the position in the design area.
  Vec2 AnchorShift() const;
  virtual void DrawSelf(DisplayList& out, const Affine2D& transform, float alpha, bool grayed) const;
  // True where the object itself takes touches (by default its whole box).
  virtual bool HitsSelf(Vec2 local) const;

 private:
  friend class UiComponent;

  std::string name_;
  Vec2 position_;
  Vec2 size_;
  Vec2 pivot_;
  Vec2 scale_{1, 1};
  float rotation_ = 0;
  float alpha_ = 1;
  bool visible_ = true;
  bool touchable_ = true;
  bool grayed_ = false;
  bool disposed_ = false;
  Anchor anchor_ = Anchor::Design;
  UiComponent* parent_ = nullptr;
  std::vector<Gear> gears_;
};

}  // namespace Platform
