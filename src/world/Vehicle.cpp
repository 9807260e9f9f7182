#include "world/Vehicle.h"

namespace garrison {

// A turn per frame, as authored: the wheels look right at any frame rate
// the game is played at, and turn faster when the game speeds up.
void Vehicle::Update() {
  if (!isRotation) return;
  for (GameObject* wheels : {wheelsForward, wheelsBackward}) {
    if (wheels != nullptr) wheels->transform()->Rotate({speed, 0.0f, 0.0f});
  }
}

}  // namespace garrison
