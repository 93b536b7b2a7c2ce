/*
 * Computes widget rectangles from anchors, pivot and size, and keeps the Transform's local
 * position in step with them. Setters store a field and call write(), which derives the position
 * and remembers it in written_; a later difference from written_ means other code moved the
 * object, and adoptExternalMove() turns it into anchored position. Sizes are worked out live
 * through the parents, up to a root canvas. The screen conversions share localToScreenMatrix().
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/ui/canvas.h"

namespace engine {

void RectTransform::registerType(ClassBuilder<RectTransform>& c) {
  c.field("anchorMin", &RectTransform::anchorMin_)
      .field("anchorMax", &RectTransform::anchorMax_)
      .field("pivot", &RectTransform::pivot_)
      .field("anchoredPosition", &RectTransform::anchoredPosition_)
      .field("sizeDelta", &RectTransform::sizeDelta_);
}

// Does not adopt a pending move of the Transform: the field values win.
void RectTransform::onFieldsChanged() { write(); }

void RectTransform::onCreate() {
  // Made in code (no template): tie the local position to the anchors now,
  // so that a local move by the creator is noticed from here on.
  if (!written_) write();
}

// Keeps the last canvas met on the way up, so nested canvases yield the outermost.
Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().getComponent<Canvas>()) found = c;
  return found;
}

// A root canvas counts as centred whatever its own pivot says. Without a parent rectangle the size
// is zero, so the anchors drop out and the anchored position is the local position.
RectTransform::ParentRect RectTransform::parentRect() const {
  const Transform* p = transform().parent();
  if (!p) return {};
  if (auto* pr = p->gameObject().getComponent<RectTransform>()) {
    auto* pc = p->gameObject().getComponent<Canvas>();
    if (pc && pc->isRoot()) return {pc->size(), {0.5f, 0.5f}};
    return {pr->size(), pr->pivot()};
  }
  if (auto* pc = p->gameObject().getComponent<Canvas>(); pc && pc->isRoot()) return {pc->size(), {0.5f, 0.5f}};
  return {};
}

Vec2 RectTransform::size() const {
  if (auto* c = gameObject().getComponent<Canvas>(); c && c->isRoot()) return c->size();
  // Under a parent 800 wide, anchors 0 to 1 with a delta of -20 give 780; with equal anchors the
  // delta alone is the size.
  return parentRect().size * (anchorMax_ - anchorMin_) + sizeDelta_;
}

UiRect RectTransform::rect() const {
  const Vec2 s = size();
  const Canvas* c = gameObject().getComponent<Canvas>();
  const Vec2 p = (c && c->isRoot()) ? Vec2{0.5f, 0.5f} : pivot_;
  return {-p * s, (Vec2{1, 1} - p) * s};
}

Vec2 RectTransform::localFromAnchored(const ParentRect& p) const {
  const Vec2 reference = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  // For a parent 200 wide with pivot 0.5, both anchors at 1 and an anchored x of -10, local x is
  // 200 * 0.5 - 10 = 90.
  return p.size * (reference - p.pivot) + anchoredPosition_;
}

Vec2 RectTransform::anchoredPosition() const {
  const Vec2 local{transform().localPosition()};
  if (written_ && local != *written_) return anchoredPosition_ + (local - *written_);
  return anchoredPosition_;
}

// Leaves written_ as it was, so a write() must follow; a second call before it would add the same
// move twice.
void RectTransform::adoptExternalMove() {
  const Vec2 local{transform().localPosition()};
  if (written_ && local != *written_) anchoredPosition_ += local - *written_;
}

void RectTransform::write() {
  // A root canvas is placed over the screen by its Canvas, not by anchors.
  if (auto* c = gameObject().getComponent<Canvas>(); c && c->isRoot()) {
    // With nothing written, moves of a root canvas are not taken for anchored moves.
    written_.reset();
    return;
  }
  const Vec2 local = localFromAnchored(parentRect());
  const Vec3 now = transform().localPosition();
  if (Vec2{now} != local) transform().setLocalPosition({local.x, local.y, now.z});
  written_ = local;
}

void RectTransform::applyLayout() {
  adoptExternalMove();
  write();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  // Must come before the fields change: the write() below would otherwise overwrite a pending
  // move.
  adoptExternalMove();
  anchorMin_ = min;
  anchorMax_ = max;
  write();
}

void RectTransform::setPivot(Vec2 v) {
  adoptExternalMove();
  pivot_ = v;
  write();
}

void RectTransform::setAnchoredPosition(Vec2 v) {
  // Replaces the position outright, so a pending move is dropped on purpose of the call and not
  // added.
  anchoredPosition_ = v;
  write();
}

void RectTransform::setSizeDelta(Vec2 v) {
  adoptExternalMove();
  sizeDelta_ = v;
  write();
}

void RectTransform::setSize(Vec2 s) {
  setSizeDelta(s - parentRect().size * (anchorMax_ - anchorMin_));
}

void RectTransform::setLocalPosition(Vec2 p) {
  // The move is measured against written_, so there has to be a value before the Transform
  // changes.
  if (!written_) write();
  const Vec3 now = transform().localPosition();
  transform().setLocalPosition({p.x, p.y, now.z});
  adoptExternalMove();
  write();
}

Mat4 RectTransform::localToScreenMatrix() const {
  const Canvas* c = canvas();
  if (!c) return Mat4(0);
  // World positions under a canvas are pixels from the bottom-left corner.
  Mat4 flip(1);
  // Turns y up into y down: on a screen 1080 high, y = 100 becomes 980.
  flip[1][1] = -1;
  flip[3][1] = float(c->screenSize().y);
  return flip * transform().localToWorld();
}

Vec2 RectTransform::localToScreen(Vec2 local) const {
  const Vec4 p = localToScreenMatrix() * Vec4(local, 0, 1);
  return {p.x, p.y};
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
  const UiRect r = rect();
  const Mat4 m = localToScreenMatrix();
  auto at = [&m](Vec2 v) {
    const Vec4 p = m * Vec4(v, 0, 1);
    return Vec2{p.x, p.y};
  };
  return {at(r.min), at({r.min.x, r.max.y}), at(r.max), at({r.max.x, r.min.y})};
}

std::optional<Vec2> RectTransform::screenToLocal(Vec2 pixel) const {
  if (!canvas()) return std::nullopt;
  const Mat4 m = localToScreenMatrix();
  // The widget's plane is z = 0 of its own space: solve the 2 x 2 part.
  const Vec2 ax{m[0][0], m[0][1]}, ay{m[1][0], m[1][1]}, o{m[3][0], m[3][1]};
  const float det = ax.x * ay.y - ay.x * ax.y;
  // A zero scale flattens the widget to a line or point, and the division below would have no
  // answer.
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  const Vec2 d = pixel - o;
  return Vec2{(d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - d.x * ax.y) / det};
}

bool RectTransform::containsScreenPoint(Vec2 pixel) const {
  const auto p = screenToLocal(pixel);
  return p && rect().contains(*p);
}

float RectTransform::pixelScale() const {
  const Mat4 m = localToScreenMatrix();
  // The length of the x column is unaffected by rotation.
  return glm::length(Vec2{m[0][0], m[0][1]});
}

}  // namespace engine
