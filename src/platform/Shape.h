#pragma once
// A solid primitive that draws part of an object's look: buildings, props
// and vehicles are put together from these. The shape sits at `center` in
// the object's space and fills `size`, its bounding box before the object's
// scale: a cylinder, cone or capsule stands along local y with a diameter of
// size.x (and size.z), a sphere is an ellipsoid of that box.

#include <span>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/scene/EnumNames.h"

namespace garrison {

enum class ShapePrimitive { Box, Cylinder, Cone, Sphere, Capsule };

std::span<const EnumName<ShapePrimitive>> EnumNames(ShapePrimitive);

class Shape : public ComponentT<Shape> {
 public:
  ShapePrimitive primitive = ShapePrimitive::Box;
  Vector3 center{0.0f};  // metres, object space
  Vector3 size{1.0f};    // metres, object space
  Color color;

  template <class V>
  void Fields(V& v) {
    v("primitive", primitive);
    v("center", center);
    v("size", size);
    v("color", color);
  }
};

}  // namespace garrison
