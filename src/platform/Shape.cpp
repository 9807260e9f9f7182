/*
 * Supplies the text names of the primitive shapes from a static table, so the returned span stays
 * valid after the call.
 */
#include "platform/Shape.h"

#include <array>

namespace garrison {

std::span<const EnumName<ShapePrimitive>> EnumNames(ShapePrimitive) {
  static constexpr std::array<EnumName<ShapePrimitive>, 5> kNames{{
      {"box", ShapePrimitive::Box},
      {"cylinder", ShapePrimitive::Cylinder},
      {"cone", ShapePrimitive::Cone},
      {"sphere", ShapePrimitive::Sphere},
      {"capsule", ShapePrimitive::Capsule},
  }};
  return kNames;
}

}  // namespace garrison
