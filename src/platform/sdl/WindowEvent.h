#pragma once
// What the window tells the game loop, in the engine's own terms.

#include <string>

#include "platform/Math.h"
#include "platform/ui/PointerEvent.h"

namespace garrison {

enum class WindowEventType {
  Quit,  // the window was closed
  FocusGained,
  FocusLost,
  Minimized,
  Restored,
  Pointer,  // pointer holds the press, move or release
  Zoom,     // wheel or pinch at `position`; zoom > 0 draws the camera in
  Key,      // a key went down (not its repeats); `key` is its SDL name
};

struct WindowEvent {
  WindowEventType type = WindowEventType::Quit;
  PointerEvent pointer;
  Vector2 position{0.0f};  // screen pixels, for Zoom
  float zoom = 0.0f;  // wheel steps; a pinch counts its change of spread, in steps of a tenth of the screen
  std::string key;    // "Escape", "Return", "A", ...
};

}  // namespace garrison
