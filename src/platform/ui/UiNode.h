#pragma once
// One widget object of a canvas as the drawing and the tap routing see it.

#include "platform/ui/Rect.h"

namespace garrison {

class Canvas;
class GameObject;

struct UiNode {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;  // the root canvas it belongs to
  Rect rect;                 // in the object's own space
};

}  // namespace garrison
