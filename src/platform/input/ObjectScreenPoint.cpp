/*
 * Finds the pixel where a pointer must go down to reach an object. The object is looked up among
 * the laid-out UI nodes first: a node on an overlay canvas gives the answer directly, one on
 * another canvas gives a world point. That point, or the collider centre or position of an object
 * with no node, is then projected through the camera's view. Each failure writes its reason to
 * *error, and a returned point has passed the screen bounds check.
 */
#include "platform/input/ObjectScreenPoint.h"

#include <algorithm>
#include <vector>

#include "platform/CameraController.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/render/MainCameraView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/UiTreeCache.h"

namespace garrison {
namespace {

std::optional<CameraView> PickingView() {
  if (const CameraController* camera = CameraController::InstanceOrNull()) return camera->View();
  return MainCameraView();
}

// Starts at the object's own transform, so the object that carries the Canvas counts too.
bool UnderCanvas(GameObject& object) {
  for (const Transform* t = object.transform(); t != nullptr; t = t->parent()) {
    if (t->gameObject()->GetComponent<Canvas>() != nullptr) return true;
  }
  return false;
}

bool Listed(const std::vector<UiNode>& nodes, const GameObject& object) {
  return std::any_of(nodes.begin(), nodes.end(), [&object](const UiNode& n) { return n.object == &object; });
}

bool OnScreen(const Vector2& point) {
  return point.x >= 0.0f && point.y >= 0.0f && point.x <= static_cast<float>(Screen::width) &&
         point.y <= static_cast<float>(Screen::height);
}

}  // namespace

std::optional<Vector2> ObjectScreenPoint(Scene& scene, GameObject& object, std::string* error) {
  std::optional<Vector3> world;
  // The kept list knows every widget; a plain object of a canvas that came
  // or went since it was made is found by laying the canvases out afresh.
  const std::vector<UiNode>* nodes = &UiTreeCache::Nodes(scene);
  // Declared out here because nodes may point at it for the whole loop below.
  std::vector<UiNode> fresh;
  // The fresh layout is paid for only when the object is missing from the kept list and has a
  // canvas above it.
  if (!Listed(*nodes, object) && UnderCanvas(object)) {
    fresh = UiTree::Build(scene);
    nodes = &fresh;
  }
  for (const UiNode& node : *nodes) {
    if (node.object != &object) continue;
    const Vector3 centre = object.transform()->TransformPoint(Vector3(node.rect.center(), 0.0f));
    if (node.canvas->renderMode() == CanvasRenderMode::ScreenSpaceOverlay) {
      if (OnScreen(Vector2(centre))) return Vector2(centre);
      *error = "it lies off the screen";
      return std::nullopt;
    }
    world = centre;
  }
  // Without this check a widget with no node would go on to be projected as if it were a plain
  // world object.
  if (!world && object.GetComponent<RectTransform>() != nullptr) {
    *error = "it is a widget that is not drawn (its canvas is switched off)";
    return std::nullopt;
  }
  if (!world) {
    const Collider* collider = object.GetComponent<Collider>();
    // The collider's centre is in the object's local space, so it goes through the transform.
    world = collider != nullptr ? object.transform()->TransformPoint(collider->center)
                                : object.transform()->position();
  }
  const std::optional<CameraView> view = PickingView();
  if (!view) {
    *error = "the scene has no camera to see it through";
    return std::nullopt;
  }
  const std::optional<Vector3> projected = view->WorldToScreenPoint(*world);
  if (!projected || !OnScreen(Vector2(*projected))) {
    *error = "it is not in the camera's view";
    return std::nullopt;
  }
  return Vector2(*projected);
}

}  // namespace garrison
