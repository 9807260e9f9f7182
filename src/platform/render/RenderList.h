#pragma once
// What one frame draws: instances of the primitive meshes, each a placement
// of the unit primitive and a colour, grouped so that the renderer draws
// every instance of a primitive with one call. The unit primitives fill the
// box from -0.5 to 0.5 on each axis (PrimitiveMesh).
//
// The kinds of solid: the world's shapes, which cast the sun's shadow;
// floors, flat on the ground (roads, lots, markings), which only receive
// it; figure parts, many and small, which cast a soft blob on the ground
// instead of a mapped shadow, those of a figure near enough to show its
// edges outlined in a dark tone; and the blobs, unit discs in the x-z plane.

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
  using Instances = std::vector<InstanceData>;

  // Keeps the lists' storage, so a steady scene allocates nothing per frame.
  void Clear();
  // Colours with alpha below 1 are drawn after the solid ones, blended;
  // a solid less than kFloorThickness metres thick whose top is below
  // kFloorTop is a floor.
  static constexpr float kFloorThickness = 0.3f;
  static constexpr float kFloorTop = 0.5f;
  void Add(ShapePrimitive primitive, const glm::mat4& model, const Color& color);
  // A part of a figure: solid, no mapped shadow.
  void AddFigurePart(ShapePrimitive primitive, const glm::mat4& model, const Color& color, bool outlined);
  // A soft shadow on the ground: the unit disc (diameter 1 in x and z)
  // placed by `model`, darkest in the middle at `opacity` [0..1].
  void AddBlob(const glm::mat4& model, float opacity);

  const Instances& solid(ShapePrimitive primitive) const { return solid_[Index(primitive)]; }
  const Instances& floors(ShapePrimitive primitive) const { return floors_[Index(primitive)]; }
  const Instances& figures(ShapePrimitive primitive) const { return figures_[Index(primitive)]; }
  const Instances& crowd(ShapePrimitive primitive) const { return crowd_[Index(primitive)]; }  // not outlined
  const Instances& blended(ShapePrimitive primitive) const { return blended_[Index(primitive)]; }
  Instances& blended(ShapePrimitive primitive) { return blended_[Index(primitive)]; }
  Instances& floors(ShapePrimitive primitive) { return floors_[Index(primitive)]; }
  Instances& solid(ShapePrimitive primitive) { return solid_[Index(primitive)]; }
  const Instances& blobs() const { return blobs_; }
  std::size_t size() const;

 private:
  static std::size_t Index(ShapePrimitive primitive) { return static_cast<std::size_t>(primitive); }

  std::array<Instances, kPrimitiveCount> solid_;
  std::array<Instances, kPrimitiveCount> floors_;
  std::array<Instances, kPrimitiveCount> figures_;
  std::array<Instances, kPrimitiveCount> crowd_;
  std::array<Instances, kPrimitiveCount> blended_;
  Instances blobs_;
};

}  // namespace garrison
