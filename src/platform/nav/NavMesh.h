#pragma once
// Path queries on the walkable surface of a scene.

#include "platform/Math.h"
#include "platform/nav/NavMeshPath.h"

namespace garrison {

class NavMesh {
 public:
  // Area masks have one bit per area; the ground is area 0.
  static constexpr int kAllAreas = -1;
  static constexpr int kWalkableArea = 0;

  virtual ~NavMesh() = default;

  // Computes the path from `source` to `target` (world metres) over the
  // areas of `areaMask` into `path`. True only when the path reaches the
  // target; an end that is off the mesh is logged as an error.
  virtual bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                             NavMeshPath& path) const = 0;

 protected:
  // "Navigation: the path's <end> (x, y, z) is off the navigation mesh"
  static void ReportOffMesh(const char* end, const Vector3& position);
};

}  // namespace garrison
