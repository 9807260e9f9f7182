#pragma once
// A world for tests: agents walk their paths corner to corner at their
// speed, with no acceleration and no avoidance, and stop exactly at the end.

#include <vector>

#include "platform/nav/NavWorld.h"
#include "platform/nav/StraightLineNavMesh.h"

namespace garrison {

class StraightLineNavWorld : public NavWorld {
 public:
  StraightLineNavWorld() = default;
  explicit StraightLineNavWorld(StraightLineNavMesh mesh) : mesh_(std::move(mesh)) {}

  const NavMesh& mesh() const override { return mesh_; }
  void Join(NavAgent& agent) override;
  void Leave(NavAgent& agent) override;
  void Retune(NavAgent& /*agent*/) override {}
  void Step(float dt) override;
  int MovingCount() const override { return moving_; }

 private:
  struct Walker {
    NavAgent* agent = nullptr;
    std::size_t corner = 1;  // the corner walked toward
  };
  // Advances one walker; true when it has arrived.
  bool Advance(Walker& walker, float dt);

  StraightLineNavMesh mesh_;
  std::vector<Walker> walkers_;
  std::vector<int> free_;
  int moving_ = 0;
};

}  // namespace garrison
