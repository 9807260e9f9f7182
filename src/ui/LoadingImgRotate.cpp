/*
 * Turns its object a fixed step each LateUpdate, 1200 frames to a full circle.
 */
#include "ui/LoadingImgRotate.h"

#include "platform/Transform.h"

namespace garrison {

void LoadingImgRotate::LateUpdate() {
  transform()->Rotate({0.0f, 0.0f, kDegreesPerFrame});
}

}  // namespace garrison
