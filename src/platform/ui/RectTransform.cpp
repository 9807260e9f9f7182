/*
 * Turns anchors, pivot and offsets into a local position and a rectangle. Layout works in both
 * directions: it writes the Transform, and through written_ notices when something else has moved
 * it since.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Transform.h"
#include "platform/ui/UiTreeCache.h"

namespace garrison {

void RectTransform::Layout(const Rect& parent) {
  // Anchors 0 to 1 across a 1280 wide parent span 1280; a sizeDelta of -40 makes the widget 1240
  // wide.
  const Vector2 span = (anchorMax_ - anchorMin_) * parent.size;
  const Vector2 size = span + sizeDelta_;
  const Vector2 reference = parent.min + parent.size * anchorMin_ + span * pivot_;

  Transform* t = transform();
  Vector3 local = t->localPosition();
  // A moved Transform wins over anchoredPosition_; before the first layout written_ is empty, so
  // the stored offset counts.
  if (written_ && Vector2(local) != *written_) anchoredPosition_ = Vector2(local) - reference;
  local.x = reference.x + anchoredPosition_.x;
  local.y = reference.y + anchoredPosition_.y;
  t->SetLocalPosition(local);
  written_ = Vector2(local);
  rect_ = Rect{-pivot_ * size, size};
}

void RectTransform::SizeAsRoot(const Vector2& size) {
  sizeDelta_ = size;
  rect_ = Rect{-pivot_ * size, size};
  written_.reset();
}

void RectTransform::OnEnable() {
  UiTreeCache::Changed(*this);
}

void RectTransform::OnDisable() {
  UiTreeCache::Changed(*this);
}

void RectTransform::OnDestroy() {
  UiTreeCache::Changed(*this);
}

void RectTransform::Set(Vector2& field, const Vector2& value) {
  if (field == value) return;
  field = value;
  UiTreeCache::Changed(*this);
}

}  // namespace garrison
