#pragma once
// What one frame draws: instances of the primitive meshes, each a placement
// of the unit primitive and a colour, grouped so that the renderer draws
// every instance of a primitive with one call. The unit primitives fill the
// box from -0.5 to 0.5 on each axis (PrimitiveMesh).

#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Math.h"
#include "platform/Shape.h"

namespace garrison {

struct InstanceData {
  glm::mat4 model{1.0f};  // unit primitive to world
  Color color;
};

class RenderList {
 public:
  static constexpr std::size_t kPrimitiveCount = 5;

  void Clear();
  // Colours with alpha below 1 are drawn after the solid ones, blended.
  void Add(ShapePrimitive primitive, const glm::mat4& model, const Color& color);

  const std::vector<InstanceData>& solid(ShapePrimitive primitive) const {
    return solid_[static_cast<std::size_t>(primitive)];
  }
  const std::vector<InstanceData>& blended(ShapePrimitive primitive) const {
    return blended_[static_cast<std::size_t>(primitive)];
  }
  std::vector<InstanceData>& blended(ShapePrimitive primitive) {
    return blended_[static_cast<std::size_t>(primitive)];
  }
  std::size_t size() const;

 private:
  std::array<std::vector<InstanceData>, kPrimitiveCount> solid_;
  std::array<std::vector<InstanceData>, kPrimitiveCount> blended_;
};

}  // namespace garrison
