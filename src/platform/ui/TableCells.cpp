#include "platform/ui/TableCells.h"

#include <algorithm>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"

namespace garrison {

GameObject* TableCells::Copy(GameObject* cellTemplate, int index, int columns, std::string name) {
  if (cellTemplate == nullptr) return nullptr;
  Transform* parent = cellTemplate->transform()->parent();
  GameObject* copy = cellTemplate->scene()->Instantiate(*cellTemplate, parent, false);
  copy->name = std::move(name);
  copy->SetActive(true);
  Transform* placement = copy->transform();
  placement->SetLocalScale(Vector3(1.0f));
  const RectTransform* rect = cellTemplate->GetComponent<RectTransform>();
  const Vector2 size = rect != nullptr ? rect->sizeDelta() : Vector2(0.0f);
  columns = std::max(columns, 1);
  const Vector2 step = size + Vector2(kGap);
  // Moving the copy's own position is taken over by the canvas layout.
  const Vector3 offset{static_cast<float>(index % columns) * step.x,
                       -static_cast<float>(index / columns) * step.y, 0.0f};
  placement->SetLocalPosition(cellTemplate->transform()->localPosition() + offset);
  // Taken over now, against the rectangle the template was placed in, so
  // that a parent resized before the next layout moves the copy with it.
  auto* own = copy->GetComponent<RectTransform>();
  const auto* area = parent != nullptr ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (own != nullptr && area != nullptr) own->Layout(area->rect());
  return copy;
}

}  // namespace garrison
