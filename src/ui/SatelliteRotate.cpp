/*
 * Turns the transform cached in Awake a fixed step each LateUpdate.
 */
#include "ui/SatelliteRotate.h"

#include "platform/Transform.h"

namespace garrison {

void SatelliteRotate::LateUpdate() {
  tr->Rotate({0.0f, kDegreesPerFrame, 0.0f});
}

}  // namespace garrison
