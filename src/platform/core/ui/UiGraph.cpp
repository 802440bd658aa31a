/*
 * Draws an optional shape and, on top of it, the pictures of a scene node hosted at the graph's
 * centre. The node gets its place through a host transform that leads from the graph to world
 * space; drawing then maps world space back to design pixels. CollectPictures flattens the node's
 * tree into a list, which DrawSelf sorts and turns into image items. The graph destroys the hosted
 * node when it is replaced or when the graph itself goes.
 */
#include "platform/UiGraph.h"

#include <algorithm>

#include "platform/Particles.h"
#include "platform/Picture.h"
#include "platform/SceneNode.h"
#include "platform/Screen.h"
#include "platform/Skeleton.h"

namespace Platform {

namespace {

// One picture of the hosted scene: a node's picture, a particle or a skeleton's slot.
struct Drawn {
  // Borrowed from the node's components, so the list is good only while the scene stays unchanged;
  // DrawSelf copies the string into the display item.
  const std::string* image;
  Affine2D toDesign;
  Rect rect;
  Color color;
  int order;
  int index;
};

// Appends the node's own picture, then its particles, then its skeleton slots, and only then its
// children. The shared index records this order. An inactive or destroyed node hides its whole
// subtree.
void CollectPictures(const SceneNode& node, const Affine2D& worldToDesign, std::vector<Drawn>& out,
                     int& index) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return;
  // Pictures lie in their node's space with y up; images are drawn y down from their top-left corner.
  const Affine2D toDesign = worldToDesign * node.LocalToWorld() * Affine2D::Scale(1, -1);
  if (const Picture* picture = node.GetBehaviour<Picture>(); picture != nullptr && !picture->image.empty()) {
    // The pivot is a fraction of the size counted from the top left: 0.5, 0.5 on 100 by 40 gives a
    // rectangle starting at -50, -20.
    const Rect rect{-picture->pivot.x * picture->size.x, -picture->pivot.y * picture->size.y, picture->size.x,
                    picture->size.y};
    out.push_back({&picture->image, toDesign, rect, picture->color, picture->order, index++});
  }
  if (const ParticleEffect* effect = node.GetBehaviour<ParticleEffect>();
      effect != nullptr && effect->IsActive()) {
    for (const ParticleEffect::Particle& particle : effect->Particles()) {
      const float size = effect->SizeAt(particle);
      // toDesign already contains the y flip, so the particle's y and its rotation are negated to
      // match.
      const Affine2D at = toDesign * Affine2D::Translate(particle.position.x, -particle.position.y) *
                          Affine2D::Rotate(-particle.rotation);
      out.push_back({&effect->settings.image,
                     at,
                     {-size / 2, -size / 2, size, size},
                     effect->ColorAt(particle),
                     effect->settings.order,
                     index++});
    }
  }
  if (const SkeletonAnimation* skeleton = node.GetBehaviour<SkeletonAnimation>();
      skeleton != nullptr && skeleton->IsActive()) {
    // Slot transforms work with y up, so the flip must come after them and toDesign cannot be
    // reused.
    const Affine2D nodeToDesign = worldToDesign * node.LocalToWorld();
    const auto& slots = skeleton->Data().slots;
    for (size_t i = 0; i < slots.size(); ++i) {
      const SkeletonAnimation::SlotPose& pose = skeleton->SlotPoses()[i];
      if (pose.image->empty()) continue;
      const SkeletonData::Slot& slot = slots[i];
      const Rect rect{-slot.pivot.x * slot.size.x, -slot.pivot.y * slot.size.y, slot.size.x, slot.size.y};
      out.push_back({pose.image, nodeToDesign * skeleton->SlotTransform(i) * Affine2D::Scale(1, -1), rect,
                     pose.color, skeleton->Data().order, index++});
    }
  }
  for (const auto& child : node.Children()) CollectPictures(*child, worldToDesign, out, index);
}

}  // namespace

UiGraph::~UiGraph() {
  if (SceneNode* node = hosted_.Get()) node->Destroy();
}

// Setting the same node again keeps it; another node or null destroys the old one.
void UiGraph::SetHostedNode(SceneNode* node) {
  if (SceneNode* old = hosted_.Get(); old != nullptr && old != node) old->Destroy();
  hosted_ = node;
  if (node == nullptr) return;
  // The weak reference lets the node outlive the graph; it then gets the identity transform.
  node->SetHostTransform([self = WeakRef<UiGraph>(this)] { return self ? self->HostToWorld() : Affine2D{}; });
}

// Read from right to left: flip y, move to the graph's centre, go to design pixels, then to world
// units. For an unscaled graph of 200 by 100 at 300, 400, the node's origin lands at pixel 400,
// 450, which is 4, -4.5 in the world.
Affine2D UiGraph::HostToWorld() const {
  constexpr float unit = Camera::DesignPixelsPerUnit;
  return Affine2D::Scale(1 / unit, -1 / unit) * GlobalTransform() *
         Affine2D::Translate(Width() / 2, Height() / 2) * Affine2D::Scale(1, -1);
}

bool UiGraph::HitsSelf(Vec2 local) const {
  if (shape != DrawItem::Shape::Polygon) return UiObject::HitsSelf(local);
  // Even-odd, as the outline is filled: a ring drawn as one outline with a hole lets taps through the hole.
  bool inside = false;
  // With no points j wraps around, but the loop body never runs and the result is false.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i], b = points[j];
    // The first test passes only for edges that cross the point's height, so the division is never
    // by zero. Each crossing to the right of the point flips the result.
    if ((a.y > local.y) != (b.y > local.y) && local.x < a.x + (local.y - a.y) * (b.x - a.x) / (b.y - a.y))
      inside = !inside;
  }
  return inside;
}

void UiGraph::DrawSelf(DisplayList& out, const Affine2D& transform, float alpha, bool grayed) const {
  if (drawShape) {
    DrawItem item;
    item.kind = DrawItem::Kind::Shape;
    item.transform = transform;
    item.alpha = alpha;
    item.grayed = grayed;
    item.rect = {0, 0, Width(), Height()};
    item.shape = shape;
    item.radius = radius;
    item.fill = fill;
    item.fillBottom = fillBottom;
    item.gradient = gradient;
    item.outline = outline;
    item.outlineWidth = outlineWidth;
    item.points = points;
    out.items.push_back(std::move(item));
  }
  const SceneNode* node = hosted_.Get();
  if (node == nullptr || node->IsDestroyed() || !node->ActiveSelf()) return;
  // Hosted pictures are drawn in picture order, then in tree order. World space is the design area
  // itself (y up, in units of 100 pixels), so it maps to design pixels without the graph's transform.
  constexpr float unit = Camera::DesignPixelsPerUnit;
  const Affine2D worldToDesign = Affine2D::Scale(unit, -unit);
  std::vector<Drawn> drawn;
  int index = 0;
  CollectPictures(*node, worldToDesign, drawn, index);
  std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
    return a.order != b.order ? a.order < b.order : a.index < b.index;
  });
  for (const Drawn& d : drawn) {
    DrawItem item;
    item.kind = DrawItem::Kind::Image;
    item.transform = d.toDesign;
    item.rect = d.rect;
    item.alpha = alpha * d.color.a;
    item.grayed = grayed;
    item.image = *d.image;
    // The colour's alpha has gone into item.alpha, so the tint is made opaque to avoid applying it
    // twice.
    item.tint = d.color.WithAlpha(1);
    out.items.push_back(std::move(item));
  }
}

}  // namespace Platform
