/*
 * Turns the active canvases of a scene into one flat list of widgets with their rectangles, and
 * tests screen points against it. Build finds the root canvases, sorts them into drawing order,
 * lays each one out and walks its objects parent first. Hit reads the same list backwards, so the
 * widget drawn last is tried first.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <utility>

#include "platform/Scene.h"
#include "platform/SceneOrder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace garrison {
namespace {

// The canvases a walk of the scene through active objects would stop at,
// the first canvas of each branch, when enabled; in the walk's order.
std::vector<Canvas*> RootCanvases(Scene& scene, UiTree::Canvases which) {
  const SceneOrder order(scene);
  std::vector<std::pair<std::vector<int>, Canvas*>> found;
  for (Canvas* canvas : Canvas::Enabled()) {
    if (canvas->scene() != &scene || !canvas->isActiveAndEnabled()) continue;
    if (which == UiTree::Canvases::ScreenOnly && canvas->renderMode() != CanvasRenderMode::ScreenSpaceOverlay)
      continue;
    // With several canvases on one object, only the one GetComponent returns counts, so the object
    // is not listed twice.
    if (canvas->GetComponent<Canvas>() != canvas || !canvas->isRootCanvas()) continue;
    found.emplace_back(order.PathOf(*canvas->gameObject()), canvas);
  }
  // Paths compare element by element and a prefix comes first: [0, 2], then [0, 2, 1], then [1].
  std::sort(found.begin(), found.end());
  std::vector<Canvas*> canvases;
  for (const auto& [path, canvas] : found)
    canvases.push_back(canvas);
  return canvases;
}

void Collect(GameObject* object, Canvas* root, const Rect& inherited, std::vector<UiNode>& out) {
  // Returning here leaves out the whole branch, not just this object.
  if (!object->activeSelf()) return;
  if (auto* nested = object->GetComponent<Canvas>();
      nested != nullptr && nested != root && !nested->enabled()) {
    return;
  }
  const auto* rt = object->GetComponent<RectTransform>();
  const Rect rect = object == root->gameObject() ? root->rect() : rt != nullptr ? rt->rect() : inherited;
  out.push_back(UiNode{object, root, rect});
  for (Transform* child : object->transform()->children()) {
    // A child without a RectTransform takes over its parent's rectangle, shifted into its own
    // space. With a parent min of (-100, -50) and the child at (20, 0), min becomes (-120, -50).
    // Only the position is taken off, not scale or rotation.
    const Rect childInherited = child->gameObject()->GetComponent<RectTransform>() != nullptr
                                    ? rect
                                    : Rect{rect.min - Vector2(child->localPosition()), rect.size};
    Collect(child->gameObject(), root, childInherited, out);
  }
}

}  // namespace

std::vector<UiNode> UiTree::Build(Scene& scene, Canvases which) {
  std::vector<Canvas*> canvases = RootCanvases(scene, which);
  // Two world canvases compare as equal, as do screen canvases of one sortingOrder, so the stable
  // sort keeps their scene order.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    const bool aScreen = a->renderMode() == CanvasRenderMode::ScreenSpaceOverlay;
    const bool bScreen = b->renderMode() == CanvasRenderMode::ScreenSpaceOverlay;
    if (aScreen != bScreen) return !aScreen;
    return aScreen && a->sortingOrder() < b->sortingOrder();
  });
  std::vector<UiNode> nodes;
  for (Canvas* canvas : canvases) {
    // Must come before Collect, which copies the rectangles as they stand.
    canvas->Layout();
    Collect(canvas->gameObject(), canvas, canvas->rect(), nodes);
  }
  return nodes;
}

// Takes the screen point as a world point at z 0, which suits overlay canvases; Hit skips the
// others.
Vector2 UiTree::ToLocal(const UiNode& node, const Vector2& screenPoint) {
  return Vector2(node.object->transform()->InverseTransformPoint(Vector3(screenPoint, 0.0f)));
}

bool UiTree::Contains(const UiNode& node, const Vector2& screenPoint) {
  return node.rect.Contains(ToLocal(node, screenPoint));
}

bool UiTree::TakesTaps(const UiNode& node) {
  const GameObject* o = node.object;
  const auto takes = [](const Component* c) { return c != nullptr && c->enabled(); };
  return takes(o->GetComponent<Image>()) || takes(o->GetComponent<Button>()) ||
         takes(o->GetComponent<Slider>());
}

// The result points into `nodes` and is good only while that vector is unchanged.
const UiNode* UiTree::Hit(const std::vector<UiNode>& nodes, const Vector2& screenPoint) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (it->canvas->renderMode() != CanvasRenderMode::ScreenSpaceOverlay) continue;
    if (TakesTaps(*it) && Contains(*it, screenPoint)) return &*it;
  }
  return nullptr;
}

}  // namespace garrison
