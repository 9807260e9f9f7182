#pragma once
// A navigation mesh for tests: paths are straight lines. With no areas the
// whole world is walkable; with areas, a point outside all of them is off
// the mesh, and two points in different areas cannot reach each other.

#include <vector>

#include "platform/nav/NavMesh.h"

namespace garrison {

class StraightLineNavMesh : public NavMesh {
 public:
  struct Area {
    Vector2 min;  // (x, z) metres
    Vector2 max;  // (x, z) metres
  };

  StraightLineNavMesh() = default;
  explicit StraightLineNavMesh(std::vector<Area> areas) : areas_(std::move(areas)) {}

  bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                     NavMeshPath& path) const override;

 private:
  // Index of the area holding the point; -1 when none; 0 with no areas at all.
  int AreaOf(const Vector3& point) const;

  std::vector<Area> areas_;
};

}  // namespace garrison
