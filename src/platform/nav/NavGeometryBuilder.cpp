/*
 * Walks the scene root by root, adding the walkable boxes under each root before its obstacles, so
 * the order of the roots decides the vertex order and with it the geometry's hash.
 */
#include "platform/nav/NavGeometryBuilder.h"

#include "platform/Scene.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavWalkableArea.h"

namespace garrison {

NavGeometry NavGeometryBuilder::Collect(const Scene& scene) {
  NavGeometry geometry;
  for (const GameObject* root : scene.RootObjects()) {
    for (const NavWalkableArea* area : root->GetComponentsInChildren<NavWalkableArea>()) {
      // A disabled component adds nothing, though its object is visited.
      if (area->enabled()) geometry.AddBox(area->WorldCorners(), true);
    }
    for (const NavObstacle* obstacle : root->GetComponentsInChildren<NavObstacle>()) {
      if (obstacle->enabled()) geometry.AddBox(obstacle->WorldCorners(), false);
    }
  }
  return geometry;
}

}  // namespace garrison
