#pragma once
// Builds a navigation mesh with Recast from a scene's geometry: one tile,
// in Detour's own data layout, ready to load or to cache.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/nav/NavGeometry.h"

namespace garrison {

struct NavBuildSettings {
  float cellSize = 0.3f;        // metres, across the ground
  float cellHeight = 0.05f;     // metres, upward: the mesh lies up to this much above the ground
  float agentRadius = 0.3f;     // metres kept free around obstacles and edges
  float agentHeight = 2.0f;     // metres of headroom a walkable cell needs
  float agentMaxClimb = 0.4f;   // metres of step walkers go up
  float agentMaxSlope = 45.0f;  // degrees
  // Changes whenever a setting changes: part of the key of a cached mesh.
  std::uint64_t Hash() const;
};

class RecastMeshBuilder {
 public:
  struct Result {
    std::vector<unsigned char> data;  // Detour tile data; empty on failure
    std::string error;
    int polygonCount = 0;
  };
  static Result Build(const NavGeometry& geometry, const NavBuildSettings& settings);
};

}  // namespace garrison
