#pragma once
// The widgets of a scene in drawing order: world-space canvases first, then
// screen-space canvases by sortingOrder (ties in scene order); inside a
// canvas, parents before their children and earlier siblings before later
// ones, so what is drawn last is on top and is the first to be hit.
// Inactive objects and the parts under a disabled canvas are left out.

#include <vector>

#include "platform/Math.h"
#include "platform/ui/UiNode.h"

namespace garrison {

class Scene;

class UiTree {
 public:
  enum class Canvases { All, ScreenOnly };
  // Lays out every active root canvas (or only those on the screen, all a
  // tap can hit), then lists its widgets.
  static std::vector<UiNode> Build(Scene& scene, Canvases which = Canvases::All);

  // The topmost node of a screen-space canvas that takes taps (an enabled
  // image, button or slider: a panel's background keeps taps off the
  // world too) under this screen point; nullptr when the point belongs to
  // the world.
  static const UiNode* Hit(const std::vector<UiNode>& nodes, const Vector2& screenPoint);

  // The screen point in the node's own space.
  static Vector2 ToLocal(const UiNode& node, const Vector2& screenPoint);
  static bool Contains(const UiNode& node, const Vector2& screenPoint);
  static bool TakesTaps(const UiNode& node);
};

}  // namespace garrison
