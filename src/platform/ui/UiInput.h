#pragma once
// Routes pointer events: a press goes to the topmost widget under it, and
// only when there is none to the world. The rest of that press (moves, the
// release) follows it to the same side, so a drag that starts on the map
// keeps panning over a button, and a press on a button never pans the map.
//
// Press state lives in the widgets themselves, so a widget destroyed or
// hidden in the middle of a press simply stops taking part.

#include <set>

#include "platform/ui/PointerEvent.h"

namespace garrison {

class Scene;

class UiInput {
 public:
  // True when the widgets took the event; false when it belongs to the world.
  bool Dispatch(Scene& scene, const PointerEvent& event);

  // A widget that takes taps is under this point (the wheel and hovering
  // ask this before they reach the world).
  static bool IsOverWidget(Scene& scene, const Vector2& screenPoint);

 private:
  std::set<int> worldPointers_;
  std::set<int> widgetPointers_;
};

}  // namespace garrison
