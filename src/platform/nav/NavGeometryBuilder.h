#pragma once
// Gathers the walkable ground and the obstacles of a scene into the
// geometry its navigation mesh is built from.

#include "platform/nav/NavGeometry.h"

namespace garrison {

class Scene;

class NavGeometryBuilder {
 public:
  // Every NavWalkableArea and NavObstacle on an active object.
  static NavGeometry Collect(const Scene& scene);
};

}  // namespace garrison
