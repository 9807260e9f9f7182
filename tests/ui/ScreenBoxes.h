#pragma once
// Where the widgets of a laid-out scene land on the screen, in pixels, for
// the layout tests.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/UiTree.h"

namespace garrison {

struct ScreenBox {
  const GameObject* object = nullptr;
  Vector2 min{0.0f};
  Vector2 max{0.0f};

  bool Overlaps(const ScreenBox& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

// Every drawn widget at `root` or below it.
inline std::vector<ScreenBox> ScreenBoxesUnder(Scene& scene, const Transform* root) {
  std::vector<ScreenBox> boxes;
  for (const UiNode& node : UiTree::Build(scene)) {
    const Transform* t = node.object->transform();
    if (t != root && !t->IsChildOf(root)) continue;
    const Vector2 scale(t->lossyScale());
    const Vector2 min = Vector2(t->position()) + node.rect.min * scale;
    boxes.push_back({node.object, min, min + node.rect.size * scale});
  }
  return boxes;
}

// The strip at the top of the screen that the heads-up display's counters
// and buttons fill: its lowest edge, in pixels from the bottom.
inline float HudBandBottom(Scene& scene) {
  const Transform* hud = scene.FindIncludingInactive("HUD")->transform();
  float bottom = 1e9f;
  for (const ScreenBox& box : ScreenBoxesUnder(scene, hud)) {
    if (box.object->transform()->parent() == hud) bottom = std::min(bottom, box.min.y);
  }
  return bottom;
}

}  // namespace garrison
