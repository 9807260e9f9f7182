#pragma once
// A path computed on a navigation mesh. One object is made per walker and
// reused for every path it computes, so its buffers keep their capacity.

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace garrison {

enum class NavMeshPathStatus {
  PathComplete,  // reaches the destination
  PathPartial,   // ends short of it: the destination cannot be reached
  PathInvalid,   // nothing was computed, or the ends are off the mesh
};

class NavMeshPath {
 public:
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  // World positions (metres) where the path turns: the start and the end
  // included, both snapped onto the mesh.
  std::vector<Vector3> corners;
  // The mesh polygons the path runs through, in the backend's own numbering;
  // the game never reads them.
  std::vector<std::uint64_t> polygons;

  bool found() const { return status == NavMeshPathStatus::PathComplete; }
  void ClearCorners() {
    status = NavMeshPathStatus::PathInvalid;
    corners.clear();
    polygons.clear();
  }
  // Sum of the lengths between successive corners, metres.
  float Length() const;
};

}  // namespace garrison
