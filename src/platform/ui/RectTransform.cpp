#include "platform/ui/RectTransform.h"

#include "platform/Transform.h"

namespace garrison {

void RectTransform::Layout(const Rect& parent) {
  const Vector2 span = (anchorMax - anchorMin) * parent.size;
  const Vector2 size = span + sizeDelta;
  const Vector2 reference = parent.min + parent.size * anchorMin + span * pivot;

  Transform* t = transform();
  Vector3 local = t->localPosition();
  if (written_ && Vector2(local) != *written_) anchoredPosition = Vector2(local) - reference;
  local.x = reference.x + anchoredPosition.x;
  local.y = reference.y + anchoredPosition.y;
  t->SetLocalPosition(local);
  written_ = Vector2(local);
  rect_ = Rect{-pivot * size, size};
}

void RectTransform::SizeAsRoot(const Vector2& size) {
  sizeDelta = size;
  rect_ = Rect{-pivot * size, size};
  written_.reset();
}

}  // namespace garrison
