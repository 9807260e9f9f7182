#pragma once
// Agents walking a Detour mesh together in a DetourCrowd, which steers them
// along their paths and around each other.
//
// Only walkers are in the crowd: an agent that stands (no path), is stopped
// or disabled is taken out, so queues and training soldiers cost nothing.
// The last stretch to a path's end, once the end is in plain sight and
// closer than two radii, is walked outside the crowd in a straight line:
// walkers heading for one point cannot then jostle each other forever, and
// each stops exactly at its end.
//
// The crowd steers each walker at most once every crowdStepSeconds; on the
// frames in between, the walker goes on at the velocity it gave it. The
// walkers are steered in two halves, half an interval apart, so at 60 fps
// each frame steers half of them instead of every other frame all of them.
// The half that waits stands in the crowd where it was last steered, and
// the steered half avoids it there.

#include <memory>
#include <vector>

#include "platform/detour/DetourMesh.h"
#include "platform/nav/NavWorld.h"

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace garrison {

enum class AvoidanceQuality { None, Low, Medium, High };

struct DetourCrowdSettings {
  AvoidanceQuality avoidance = AvoidanceQuality::Low;
  // Walkers and walls within this many of a walker's radii are taken into
  // account when it steers.
  float collisionRangeInRadii = 6.0f;
  bool separation = true;
  bool anticipateTurns = true;
  // Scaled seconds between two crowd steps; 0 steps the crowd every frame.
  float crowdStepSeconds = 1.0f / 30.0f;
  // Room made for this many walkers at first; the crowd grows when needed.
  int initialCapacity = 256;
};

class DetourCrowdWorld : public NavWorld {
 public:
  // Agents wider than this (metres) are treated as this wide.
  static constexpr float kMaxAgentRadius = 1.0f;

  explicit DetourCrowdWorld(std::unique_ptr<DetourMesh> mesh, DetourCrowdSettings settings = {});
  ~DetourCrowdWorld() override;
  DetourCrowdWorld(const DetourCrowdWorld&) = delete;
  DetourCrowdWorld& operator=(const DetourCrowdWorld&) = delete;

  const NavMesh& mesh() const override { return *mesh_; }
  void Join(NavAgent& agent) override;
  void Leave(NavAgent& agent) override;
  void Retune(NavAgent& agent) override;
  void Step(float dt) override;
  int MovingCount() const override { return moving_; }

  // Walkers steered by the crowd right now, and the room it has.
  int CrowdCount() const;
  int capacity() const { return capacity_; }
  // Scaled seconds between two crowd steps. A run with long frames may
  // steer less often than its settings say: walkers coast in between.
  float crowdStepSeconds() const { return settings_.crowdStepSeconds; }
  void SetCrowdStepSeconds(float seconds);

 private:
  struct Walker {
    NavAgent* agent = nullptr;
    int crowdIndex = -1;       // -1 while not in the crowd
    bool approaching = false;  // on the last straight stretch
  };

  bool MakeCrowd(int capacity);
  bool Grow();
  int FilterFor(int areaMask);
  void FillParams(const NavAgent& agent, int walker, dtCrowdAgentParams& params);
  // Puts a walker into the crowd at its path's start, on its path.
  bool AddToCrowd(int walker);
  void RemoveFromCrowd(Walker& walker);
  // Moves a crowd walker's record from the crowd's results; true on arrival.
  bool TakeCrowdMove(int walker, float dt);
  // The end is in plain sight and no further than this step's travel.
  bool EndWithinStep(const Walker& walker, float dt) const;
  // Walks the last straight stretch; true on arrival.
  bool Approach(Walker& walker, float dt);
  // Between crowd steps: on at the crowd's velocity.
  void Coast(Walker& walker, float dt);
  // Steers the walkers of one half (or, with -1, all) over `seconds`.
  void SteerHalf(int half, float seconds);

  std::unique_ptr<DetourMesh> mesh_;
  DetourCrowdSettings settings_;
  dtCrowd* crowd_ = nullptr;
  int capacity_ = 0;
  std::vector<Walker> walkers_;
  std::vector<int> freeWalkers_;
  std::vector<int> walkerOfCrowdIndex_;
  std::vector<int> filterMasks_;
  std::vector<unsigned int> route_;  // scratch for a path's polygons
  int moving_ = 0;
  // Scaled seconds each half of the walkers (even and odd walker slots)
  // has not been steered.
  float sinceSteered_[2] = {0.0f, 0.0f};
};

}  // namespace garrison
