#pragma once
// A check of a base's layout that loading cannot make: every training
// area's entry point is reached from the roads without crossing another
// area's lot. It walks a half-metre grid over the ground from every road
// (the shapes of the objects named "Roads"), around every lot (the
// footprint of each Scenario's collider) and every navigation obstacle,
// and names each area whose entry point it cannot reach. The navigation
// itself takes the shortest way, so it also names each area whose lot the
// obstacles (its fence) leave open in more than one place: walkers would
// cut across it.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace garrison {

class EntranceCheck {
 public:
  // `scene`: a scene file's parsed text. The problems found, one per area
  // (empty when the layout is sound or the scene has no areas).
  static std::vector<std::string> Problems(const nlohmann::json& scene);
};

}  // namespace garrison
