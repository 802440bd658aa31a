#include "platform/UiGraph.h"

#include <algorithm>

#include "platform/Picture.h"
#include "platform/SceneNode.h"
#include "platform/Screen.h"

namespace Platform {

namespace {

struct Drawn {
  const Picture* picture;
  Affine2D toDesign;
  float alpha;
  int order;
  int index;
};

void CollectPictures(const SceneNode& node, const Affine2D& worldToDesign, std::vector<Drawn>& out, int& index) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return;
  if (const Picture* picture = node.GetBehaviour<Picture>(); picture != nullptr && !picture->image.empty()) {
    out.push_back({picture, worldToDesign * node.LocalToWorld(), picture->color.a, picture->order, index++});
  }
  for (const auto& child : node.Children()) CollectPictures(*child, worldToDesign, out, index);
}

}  // namespace

UiGraph::~UiGraph() {
  if (SceneNode* node = hosted_.Get()) node->Destroy();
}

void UiGraph::SetHostedNode(SceneNode* node) {
  if (SceneNode* old = hosted_.Get(); old != nullptr && old != node) old->Destroy();
  hosted_ = node;
  if (node == nullptr) return;
  node->SetHostTransform([self = WeakRef<UiGraph>(this)] { return self ? self->HostToWorld() : Affine2D{}; });
}

Affine2D UiGraph::HostToWorld() const {
  constexpr float unit = Camera::DesignPixelsPerUnit;
  return Affine2D::Scale(1 / unit, -1 / unit) * GlobalTransform() * Affine2D::Translate(Width() / 2, Height() / 2) *
         Affine2D::Scale(1, -1);
}

bool UiGraph::HitsSelf(Vec2 local) const { return UiObject::HitsSelf(local); }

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
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](const Drawn& a, const Drawn& b) { return a.order != b.order ? a.order < b.order : a.index < b.index; });
  for (const Drawn& d : drawn) {
    const Picture& picture = *d.picture;
    DrawItem item;
    item.kind = DrawItem::Kind::Image;
    // Pictures lie in their node's space with y up; the image is drawn y down from its top-left corner.
    item.transform = d.toDesign * Affine2D::Scale(1, -1);
    item.rect = {-picture.pivot.x * picture.size.x, -picture.pivot.y * picture.size.y, picture.size.x, picture.size.y};
    item.alpha = alpha * d.alpha;
    item.grayed = grayed;
    item.image = picture.image;
    item.tint = picture.color.WithAlpha(1);
    out.items.push_back(std::move(item));
  }
}

}  // namespace Platform
