#include "platform/ui/UiInput.h"

#include <vector>

#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTree.h"

namespace garrison {
namespace {

// Nearest object from `from` up to its canvas that carries T: a tap on a
// button's label or icon belongs to the button.
template <class T>
T* HandlerFor(GameObject* from, const Canvas* canvas) {
  for (Transform* t = from->transform(); t != nullptr; t = t->parent()) {
    if (T* handler = t->gameObject()->GetComponent<T>();
        handler != nullptr && handler->isActiveAndEnabled()) {
      return handler;
    }
    if (t->gameObject() == canvas->gameObject()) break;
  }
  return nullptr;
}

const UiNode* NodeOf(const std::vector<UiNode>& nodes, const GameObject* object) {
  for (const UiNode& node : nodes) {
    if (node.object == object) return &node;
  }
  return nullptr;
}

float FractionAlong(const UiNode& node, const Vector2& screenPoint) {
  const Vector2 local = UiTree::ToLocal(node, screenPoint);
  return node.rect.size.x > 0.0f ? (local.x - node.rect.min.x) / node.rect.size.x : 0.0f;
}

void Press(const std::vector<UiNode>& nodes, const UiNode& hit, const PointerEvent& event) {
  if (auto* button = HandlerFor<Button>(hit.object, hit.canvas)) {
    button->PointerDown(event.pointerId);
  } else if (auto* slider = HandlerFor<Slider>(hit.object, hit.canvas)) {
    if (const UiNode* node = NodeOf(nodes, slider->gameObject())) {
      slider->PointerDown(event.pointerId, FractionAlong(*node, event.position));
    }
  }
}

// Every button and slider this pointer holds, hidden ones included, so a
// release always clears the press.
void Follow(Scene& scene, const std::vector<UiNode>& nodes, const PointerEvent& event) {
  for (GameObject* root : scene.RootObjects()) {
    for (Button* button : root->GetComponentsInChildren<Button>(true)) {
      if (button->pressedPointer() != event.pointerId) continue;
      const UiNode* node = NodeOf(nodes, button->gameObject());
      const bool inside = node != nullptr && UiTree::Contains(*node, event.position);
      switch (event.phase) {
        case PointerPhase::Move:
          button->PointerMove(inside);
          break;
        case PointerPhase::Up:
          button->PointerUp(inside);
          break;
        default:
          button->PointerCancel();
          break;
      }
    }
    for (Slider* slider : root->GetComponentsInChildren<Slider>(true)) {
      if (slider->draggingPointer() != event.pointerId) continue;
      const UiNode* node = NodeOf(nodes, slider->gameObject());
      if (event.phase == PointerPhase::Move && node != nullptr) {
        slider->PointerMove(FractionAlong(*node, event.position));
      } else if (event.phase != PointerPhase::Move) {
        slider->PointerUp();
      }
    }
  }
}

}  // namespace

bool UiInput::Dispatch(Scene& scene, const PointerEvent& event) {
  const int id = event.pointerId;
  if (event.phase == PointerPhase::Down) {
    worldPointers_.erase(id);
    widgetPointers_.erase(id);
    const std::vector<UiNode> nodes = UiTree::Build(scene);
    const UiNode* hit = UiTree::Hit(nodes, event.position);
    if (hit == nullptr) {
      worldPointers_.insert(id);
      return false;
    }
    widgetPointers_.insert(id);
    Press(nodes, *hit, event);
    return true;
  }
  if (worldPointers_.contains(id)) {
    if (event.phase != PointerPhase::Move) worldPointers_.erase(id);
    return false;
  }
  if (!widgetPointers_.contains(id)) return false;  // hovering
  if (event.phase != PointerPhase::Move) widgetPointers_.erase(id);
  Follow(scene, UiTree::Build(scene), event);
  return true;
}

bool UiInput::IsOverWidget(Scene& scene, const Vector2& screenPoint) {
  return UiTree::Hit(UiTree::Build(scene), screenPoint) != nullptr;
}

}  // namespace garrison
