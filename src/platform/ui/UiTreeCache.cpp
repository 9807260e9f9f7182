/*
 * Keeps the screen-space widget list between events, so a tap need not lay out the canvases again.
 * Nodes compares the stored scene, hierarchy version, screen values and some positions with the
 * present ones, and rebuilds on a difference. Hit goes through that list from the top. A change
 * those comparisons do not cover has to be announced through Changed or Invalidate. There is one
 * cache for all scenes, so switching scenes rebuilds it.
 */
#include "platform/ui/UiTreeCache.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTree.h"

namespace garrison {
namespace {

// Where an object without a RectTransform stood at the rebuild.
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
  // Read once at the rebuild, so Current does not notice a component switched on or off by itself.
  std::vector<bool> takesTaps;
  std::vector<int> parentNode;  // the node of the object's parent; -1 for a canvas root
  // The tap's point in each node's space, worked out from the parent's
  // once per tap: the same steps as InverseTransformPoint, shared.
  std::vector<Vector3> local;
  // The tap for which `local` was last worked out, node by node; any other number means the point
  // is stale.
  std::vector<std::uint32_t> localTap;
  std::uint32_t tap = 0;
  std::vector<Placement> plainObjects;

  // Pointers are read only once nothing says the tree changed: an object
  // destroyed since has left its parent, which moved the hierarchy on.
  Vector3 LocalPoint(std::size_t i, const Vector3& world) {
    // Siblings share their parent's point: with ten buttons in one panel, the panel's own step is
    // done once per tap. The recursion ends because a parent's index is always lower than its
    // child's.
    if (localTap[i] == tap) return local[i];
    const Transform* t = nodes[i].object->transform();
    const int parent = parentNode[i];
    const Vector3 inParent = parent >= 0              ? LocalPoint(static_cast<std::size_t>(parent), world)
                             : t->parent() != nullptr ? t->parent()->InverseTransformPoint(world)
                                                      : world;
    local[i] = t->InverseTransformFromParent(inParent);
    localTap[i] = tap;
    return local[i];
  }

  bool Current(const Scene& s) const {
    if (!valid || scene != &s || hierarchy != Transform::hierarchyVersion()) return false;
    if (width != Screen::width || height != Screen::height || uiScale != Screen::uiScale) return false;
    // Build works these positions into the stored rectangles, so a moved object makes its
    // rectangle stale.
    for (const Placement& plain : plainObjects) {
      if (plain.transform->localPosition() != plain.localPosition) return false;
    }
    return true;
  }

  void Rebuild(Scene& s) {
    nodes = UiTree::Build(s, UiTree::Canvases::ScreenOnly);
    takesTaps.clear();
    plainObjects.clear();
    parentNode.clear();
    std::unordered_map<const Transform*, int> index;
    for (const UiNode& node : nodes) {
      const Transform* parent = node.object->transform()->parent();
      // A canvas root gets -1 even under a parent, so LocalPoint starts there from the parent's
      // full inverse transform. For the rest, the parent comes earlier in the list and is already
      // in the index.
      const auto found = node.object == node.canvas->gameObject() ? index.end() : index.find(parent);
      parentNode.push_back(found != index.end() ? found->second : -1);
      index.emplace(node.object->transform(), static_cast<int>(parentNode.size()) - 1);
      takesTaps.push_back(UiTree::TakesTaps(node));
      if (node.object != node.canvas->gameObject() && node.object->GetComponent<RectTransform>() == nullptr) {
        const Transform* t = node.object->transform();
        plainObjects.push_back({t, t->localPosition()});
      }
    }
    local.assign(nodes.size(), Vector3(0.0f));
    // Hit raises `tap` to at least 1 before using it, so 0 marks every point as not worked out.
    localTap.assign(nodes.size(), 0);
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
  // Comes first because a rebuild replaces the arrays that the loop below indexes together with
  // the nodes.
  const std::vector<UiNode>& nodes = Nodes(scene);
  Cache& cache = TheCache();
  // After 4294967295 the counter wraps to 0. The old marks are wiped then, or one from a much
  // earlier tap could match again.
  if (++cache.tap == 0) {
    std::fill(cache.localTap.begin(), cache.localTap.end(), 0);
    cache.tap = 1;
  }
  const Vector3 world(screenPoint, 0.0f);
  for (std::size_t i = nodes.size(); i-- > 0;) {
    // The flag is tested first, so no point is worked out for a node that takes no taps, unless a
    // child needs it.
    if (cache.takesTaps[i] && nodes[i].rect.Contains(Vector2(cache.LocalPoint(i, world)))) return &nodes[i];
  }
  return nullptr;
}

// Only marks the list; references already handed out stay usable until the next call to Nodes or
// Hit rebuilds it.
void UiTreeCache::Invalidate() {
  TheCache().valid = false;
}

void UiTreeCache::Changed(const Component& source) {
  // The topmost canvas above decides: the list holds screen canvases alone.
  const Canvas* root = nullptr;
  // Goes on to the top rather than stopping at the first canvas, so a nested canvas is judged by
  // its outermost one.
  for (const Transform* t = source.transform(); t != nullptr; t = t->parent()) {
    if (const auto* canvas = t->gameObject()->GetComponent<Canvas>()) root = canvas;
  }
  if (root != nullptr && root->renderMode() == CanvasRenderMode::ScreenSpaceOverlay) Invalidate();
}

}  // namespace garrison
