#include "platform/ui/UiTreeCache.h"

#include <cstdint>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTree.h"

namespace garrison {
namespace {

struct Placement {
  const Transform* transform = nullptr;
  Vector3 localPosition{0.0f};
};

struct Cache {
  bool valid = false;
  const Scene* scene = nullptr;
  std::uint64_t hierarchy = 0;
  int width = 0;
  int height = 0;
  float uiScale = 0.0f;
  std::vector<UiNode> nodes;
  std::vector<bool> takesTaps;
  std::vector<Placement> plainObjects;

  // Pointers are read only once nothing says the tree changed: an object
  // destroyed since has left its parent, which moved the hierarchy on.
  bool Current(const Scene& s) const {
    if (!valid || scene != &s || hierarchy != Transform::hierarchyVersion()) return false;
    if (width != Screen::width || height != Screen::height || uiScale != Screen::uiScale) return false;
    for (const Placement& plain : plainObjects) {
      if (plain.transform->localPosition() != plain.localPosition) return false;
    }
    return true;
  }

  void Rebuild(Scene& s) {
    nodes = UiTree::Build(s, UiTree::Canvases::ScreenOnly);
    takesTaps.clear();
    plainObjects.clear();
    for (const UiNode& node : nodes) {
      takesTaps.push_back(UiTree::TakesTaps(node));
      if (node.object != node.canvas->gameObject() && node.object->GetComponent<RectTransform>() == nullptr) {
        const Transform* t = node.object->transform();
        plainObjects.push_back({t, t->localPosition()});
      }
    }
    // Laying out sets what the setters report: only what comes after counts.
    valid = true;
    scene = &s;
    hierarchy = Transform::hierarchyVersion();
    width = Screen::width;
    height = Screen::height;
    uiScale = Screen::uiScale;
  }
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

const std::vector<UiNode>& UiTreeCache::Nodes(Scene& scene) {
  Cache& cache = TheCache();
  if (!cache.Current(scene)) cache.Rebuild(scene);
  return cache.nodes;
}

const UiNode* UiTreeCache::Hit(Scene& scene, const Vector2& screenPoint) {
  const std::vector<UiNode>& nodes = Nodes(scene);
  const std::vector<bool>& takesTaps = TheCache().takesTaps;
  for (std::size_t i = nodes.size(); i-- > 0;) {
    const UiNode& node = nodes[i];
    if (node.canvas->renderMode() != CanvasRenderMode::ScreenSpaceOverlay) continue;
    if (takesTaps[i] && UiTree::Contains(node, screenPoint)) return &node;
  }
  return nullptr;
}

void UiTreeCache::Invalidate() {
  TheCache().valid = false;
}

void UiTreeCache::Changed(const Component& source) {
  // The topmost canvas above decides: the list holds screen canvases alone.
  const Canvas* root = nullptr;
  for (const Transform* t = source.transform(); t != nullptr; t = t->parent()) {
    if (const auto* canvas = t->gameObject()->GetComponent<Canvas>()) root = canvas;
  }
  if (root != nullptr && root->renderMode() == CanvasRenderMode::ScreenSpaceOverlay) Invalidate();
}

}  // namespace garrison
