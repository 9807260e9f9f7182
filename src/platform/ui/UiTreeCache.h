#pragma once
// The widgets of the screen canvases, as UiTree::Build lists them, kept
// from one tap to the next: a script of thousands of taps would otherwise
// lay out every canvas for each one. World canvases (the bars over the
// soldiers) are left out: no tap hits them, and they change all the time.
//
// The list is built again when anything it was made from has changed:
// a widget's or a canvas's settings or its coming and going
// (RectTransform, Canvas, Image, Button and Slider report those), the
// shape of the object tree (Transform::hierarchyVersion), the screen's size
// and UI scale, and where the plain objects inside canvases sit (their
// rectangle is their parent's, seen from their origin). Widgets moved by
// their Transform need no new list: the hit tests read each placement live.

#include <vector>

#include "platform/Math.h"
#include "platform/ui/UiNode.h"

namespace garrison {

class Component;
class Scene;

class UiTreeCache {
 public:
  // What UiTree::Build would return now for the screen canvases.
  static const std::vector<UiNode>& Nodes(Scene& scene);
  // What UiTree::Hit would find in it.
  static const UiNode* Hit(Scene& scene, const Vector2& screenPoint);
  // Something the list depends on changed.
  static void Invalidate();
  // A widget component came, went or changed: it matters unless it lies in
  // a world canvas or in no canvas at all.
  static void Changed(const Component& source);
};

}  // namespace garrison
