/*
 * Sends each pointer event either to the widgets or to the world, and keeps a press on the side
 * where it began. On a press, Dispatch asks the cached widget list what was hit, notes the pointer
 * in one of two sets and lets Press find the button or slider. Later events of a widget pointer go
 * to Follow, which finds the holders from the widgets' own press state, not from what lies under
 * the pointer now.
 */
#include "platform/ui/UiInput.h"

#include <algorithm>
#include <vector>

#include "platform/Scene.h"
#include "platform/SceneOrder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/UiTreeCache.h"

namespace garrison {
namespace {

// Nearest object from `from` up to its canvas that carries T: a tap on a
// button's label or icon belongs to the button.
template <class T>
T* HandlerFor(GameObject* from, const Canvas* canvas) {
  for (Transform* t = from->transform(); t != nullptr; t = t->parent()) {
    // A disabled handler is passed over and the search goes on upwards. The canvas object itself
    // is still looked at before the loop stops.
    if (T* handler = t->gameObject()->GetComponent<T>();
        handler != nullptr && handler->isActiveAndEnabled()) {
      return handler;
    }
    if (t->gameObject() == canvas->gameObject()) break;
  }
  return nullptr;
}

// Null for a widget that is not in the list, for instance one hidden since it was pressed.
const UiNode* NodeOf(const std::vector<UiNode>& nodes, const GameObject* object) {
  for (const UiNode& node : nodes) {
    if (node.object == object) return &node;
  }
  return nullptr;
}

// Not clamped: with min.x -50 and width 200, a local x of 0 gives 0.25 and a local x of 250 gives
// 1.5. A rectangle without width gives 0.
float FractionAlong(const UiNode& node, const Vector2& screenPoint) {
  const Vector2 local = UiTree::ToLocal(node, screenPoint);
  return node.rect.size.x > 0.0f ? (local.x - node.rect.min.x) / node.rect.size.x : 0.0f;
}

// A button anywhere up the branch wins over a slider, even a nearer one. When neither is found, as
// on a plain background image, nothing is pressed, yet Dispatch still keeps the pointer from the
// world.
void Press(const std::vector<UiNode>& nodes, const UiNode& hit, const PointerEvent& event) {
  if (auto* button = HandlerFor<Button>(hit.object, hit.canvas)) {
    button->PointerDown(event.pointerId);
  } else if (auto* slider = HandlerFor<Slider>(hit.object, hit.canvas)) {
    if (const UiNode* node = NodeOf(nodes, slider->gameObject())) {
      slider->PointerDown(event.pointerId, FractionAlong(*node, event.position));
    }
  }
}

// Which of two components of one object it lists first.
bool ListedFirst(const Component& a, const Component& b) {
  for (const auto& c : a.gameObject()->components()) {
    if (c.get() == &a) return true;
    if (c.get() == &b) return false;
  }
  return false;
}

const GameObject& RootOf(const Component& c) {
  const Transform* t = c.transform();
  while (t->parent() != nullptr)
    t = t->parent();
  return *t->gameObject();
}

// The order of a walk of the scene root by root, each root's buttons
// before its sliders.
bool WalkedFirst(const Component* a, const Component* b) {
  // Compares roots first, then buttons before sliders, then place in the scene, and last the
  // component order within one object.
  const GameObject& rootA = RootOf(*a);
  const GameObject& rootB = RootOf(*b);
  if (&rootA != &rootB) return PrecedesInScene(rootA, rootB);
  const bool aButton = dynamic_cast<const Button*>(a) != nullptr;
  const bool bButton = dynamic_cast<const Button*>(b) != nullptr;
  if (aButton != bButton) return aButton;
  if (a->gameObject() == b->gameObject()) return ListedFirst(*a, *b);
  return PrecedesInScene(*a->gameObject(), *b->gameObject());
}

// Every button and slider this pointer holds, hidden ones included, so a
// release always clears the press.
void Follow(Scene& scene, const std::vector<UiNode>& nodes, const PointerEvent& event) {
  const int id = event.pointerId;
  // Gathered before any widget is told, because listeners may change the pressed and dragged lists
  // while the events go out.
  std::vector<Component*> held;
  for (Button* button : Button::Pressed()) {
    if (button->pressedPointer() == id && button->gameObject()->scene() == &scene) held.push_back(button);
  }
  for (Slider* slider : Slider::Dragged()) {
    if (slider->draggingPointer() == id && slider->gameObject()->scene() == &scene) held.push_back(slider);
  }
  // Sorted so that listeners run in scene order, whatever order the presses were made in.
  if (held.size() > 1) std::sort(held.begin(), held.end(), WalkedFirst);
  for (Component* component : held) {
    if (auto* button = dynamic_cast<Button*>(component)) {
      // A listener of an earlier one may have ended this press.
      if (button->pressedPointer() != id) continue;
      const UiNode* node = NodeOf(nodes, button->gameObject());
      // A widget without a node counts as outside, so its release reaches PointerUp with false.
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
    } else if (auto* slider = dynamic_cast<Slider*>(component); slider->draggingPointer() == id) {
      const UiNode* node = NodeOf(nodes, slider->gameObject());
      // A move without a node leaves the slider as it is, but any other phase ends the drag even
      // when the slider is hidden.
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
    // A new press drops what an earlier one left behind, so a pointer never sits in both sets.
    worldPointers_.erase(id);
    widgetPointers_.erase(id);
    const UiNode* hit = UiTreeCache::Hit(scene, event.position);
    if (hit == nullptr) {
      worldPointers_.insert(id);
      return false;
    }
    widgetPointers_.insert(id);
    // `hit` points into the cached list. Nothing between the two calls changes the tree, so Nodes
    // returns that same list.
    Press(UiTreeCache::Nodes(scene), *hit, event);
    return true;
  }
  if (worldPointers_.contains(id)) {
    if (event.phase != PointerPhase::Move) worldPointers_.erase(id);
    return false;
  }
  if (!widgetPointers_.contains(id)) return false;  // hovering
  // Forgotten before Follow runs listeners, so the pointer is already released here when they are
  // called.
  if (event.phase != PointerPhase::Move) widgetPointers_.erase(id);
  Follow(scene, UiTreeCache::Nodes(scene), event);
  return true;
}

bool UiInput::IsOverWidget(Scene& scene, const Vector2& screenPoint) {
  return UiTreeCache::Hit(scene, screenPoint) != nullptr;
}

}  // namespace garrison
