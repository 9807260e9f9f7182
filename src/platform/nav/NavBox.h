#pragma once
// A box placed on its object's transform, in the object's local metres:
// the shape of walkable ground and of obstacles for the navigation build.

#include <array>

#include "platform/Component.h"
#include "platform/Math.h"

namespace garrison {

class NavBox : public Component {
 public:
  Vector3 center{0.0f};  // local metres
  Vector3 size{1.0f};    // local metres, full extent along each axis

  // The eight corners in world metres: bit 0 of the index picks +x, bit 1
  // +y, bit 2 +z.
  std::array<Vector3, 8> WorldCorners() const;

  template <class V>
  void Fields(V& v) {
    v("center", center);
    v("size", size);
  }
};

}  // namespace garrison
