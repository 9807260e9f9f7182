/*
 * Turns the assigned blades once per Update while isRotation holds, without scaling by delta time.
 */
#include "world/Helicopter.h"

namespace garrison {

void Helicopter::Update() {
  if (!isRotation) return;
  if (backBlades != nullptr) backBlades->transform()->Rotate({speed, 0.0f, 0.0f});
  if (topBlades != nullptr) topBlades->transform()->Rotate({0.0f, -2.0f * speed, 0.0f});
}

}  // namespace garrison
