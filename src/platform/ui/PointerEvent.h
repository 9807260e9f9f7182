#pragma once
// A mouse button or a finger, in screen pixels (origin bottom-left, y up).

#include "platform/Math.h"

namespace garrison {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  Vector2 position{0.0f};
  int pointerId = 0;  // the mouse is 0; fingers count from 1
};

}  // namespace garrison
