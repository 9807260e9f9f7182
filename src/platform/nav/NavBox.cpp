/*
 * Scales half the size by signs taken from the index bits, then transforms the result to world:
 * index 5 gives +x, -y, +z.
 */
#include "platform/nav/NavBox.h"

#include "platform/Transform.h"

namespace garrison {

std::array<Vector3, 8> NavBox::WorldCorners() const {
  std::array<Vector3, 8> corners;
  const Vector3 half = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    const Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    corners[static_cast<std::size_t>(i)] = transform()->TransformPoint(center + half * sign);
  }
  return corners;
}

}  // namespace garrison
