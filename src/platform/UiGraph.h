#pragma once

#include "platform/SceneNode.h"
#include "platform/UiObject.h"

namespace Platform {

// A shape, and the placeholder that shows a scene node (the board, a particle effect) inside the UI.
// The hosted node's origin sits at the graph's centre; its space has y up and one unit per design
// pixel, so a node scaled by 100 shows one of its units as 100 pixels.
class UiGraph : public UiObject {
 public:
  ~UiGraph() override;

  DrawItem::Shape shape = DrawItem::Shape::Rect;
  bool drawShape = false;
  Color fill;
  Color fillBottom;
  bool gradient = false;
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0;
  float radius = 0;
  std::vector<Vec2> points;

  // Shows `node` (a root node of the scene) here; the graph destroys it when it is disposed.
  void SetHostedNode(SceneNode* node);
  SceneNode* HostedNode() const { return hosted_.Get(); }
  // The transform from the hosted node's parent space to world space.
  Affine2D HostToWorld() const;

 protected:
  void DrawSelf(DisplayList& out, const Affine2D& transform, float alpha, bool grayed) const override;
  bool HitsSelf(Vec2 local) const override;

 private:
  WeakRef<SceneNode> hosted_;
};

}  // namespace Platform
