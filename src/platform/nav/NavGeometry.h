#pragma once
// What a navigation mesh is built from: triangles in world metres, each
// either walkable ground or solid obstacle, and the obstacles' footprints,
// inside which nothing is walkable.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace garrison {

struct NavVolume {
  std::vector<Vector2> footprint;  // convex outline, (x, z) metres
  float bottom = 0.0f;             // metres
  float top = 0.0f;                // metres
};

class NavGeometry {
 public:
  std::vector<float> vertices;       // x, y, z per vertex
  std::vector<int> triangles;        // three vertex indices per triangle
  std::vector<std::uint8_t> ground;  // per triangle: 1 walkable ground, 0 obstacle
  std::vector<NavVolume> obstacles;

  // Corners indexed as NavBox::WorldCorners gives them.
  void AddBox(const std::array<Vector3, 8>& corners, bool walkable);
  bool HasGround() const;
  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
  // Changes whenever any number above changes: the key of a cached mesh.
  std::uint64_t Hash() const;
};

}  // namespace garrison
