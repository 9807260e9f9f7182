#pragma once
// The unit meshes of the shape primitives, as triangle lists. Each fills
// the box from -0.5 to 0.5 on every axis; cylinders, cones and capsules
// stand along y. The capsule's caps are round at twice as tall as wide,
// the usual soldier or pillar proportion. Every triangle (a, b, c) has
// (b - a) x (c - a) pointing out of the shape.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Shape.h"

namespace garrison {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

// The same triangles over shared corners: a software renderer shades each
// distinct corner once instead of once per triangle.
struct IndexedMesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // three per triangle
};

class PrimitiveMesh {
 public:
  static std::vector<MeshVertex> Build(ShapePrimitive primitive);
  static IndexedMesh BuildIndexed(ShapePrimitive primitive);
  // The box over its eight corners: a third of the vertices. Each face's
  // two triangles end at a corner of its own, which carries that face's
  // normal, so that a renderer shading flat by the last corner lights every
  // face by its own normal; the other two corners point out of the box.
  static IndexedMesh BoxCorners();
};

}  // namespace garrison
