/*
 * Moves agents along their paths by means of a Detour crowd, by coasting between its steps, and in
 * a straight line near the end. Join gives an agent a slot in walkers_ and a place in the crowd.
 * Step walks those on their last stretch, steers whichever halves are due and passes the results
 * to Place. Slots and crowd indices are separate numbers, linked through Walker::crowdIndex and
 * walkerOfCrowdIndex_. Arrivals are gathered during the loops and handled after them, because
 * Leave empties the slot a loop may still be using.
 */
#include "platform/detour/DetourCrowdWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "platform/Log.h"
#include "platform/nav/NavAgent.h"

namespace garrison {
namespace {

static_assert(std::is_same_v<dtPolyRef, unsigned int>,
              "the route scratch buffer holds Detour polygon references");

constexpr int kMaxCapacity = 1 << 16;
// Neighbours that make a throng, and how near its end a walker in one
// leaves the crowd (metres).
constexpr int kThrong = 4;
constexpr float kThrongWindow = 4.0f;

float Distance2D(const float* a, const Vector3& b) {
  const float dx = b.x - a[0];
  const float dz = b.z - a[2];
  return std::sqrt(dx * dx + dz * dz);
}

// The sample sets of Recast's own demo, from cheapest to best.
void SetAvoidanceParams(dtCrowd& crowd) {
  const unsigned char divs[] = {5, 5, 5, 7};
  const unsigned char rings[] = {2, 2, 2, 3};
  const unsigned char depth[] = {1, 1, 2, 3};
  // Set 0 is itself rewritten in the first round and copied in the later ones; this does no harm,
  // as every round sets the same four fields again.
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
    params.velBias = 0.5f;
    params.adaptiveDivs = divs[i];
    params.adaptiveRings = rings[i];
    params.adaptiveDepth = depth[i];
    crowd.setObstacleAvoidanceParams(i, &params);
  }
}

}  // namespace

DetourCrowdWorld::DetourCrowdWorld(std::unique_ptr<DetourMesh> mesh, DetourCrowdSettings settings)
    : mesh_(std::move(mesh)), settings_(settings) {
  MakeCrowd(std::clamp(settings_.initialCapacity, 1, kMaxCapacity));
  SetCrowdStepSeconds(settings_.crowdStepSeconds);
}

// Half 1 starts half an interval ahead. With 1/30 s at 60 fps it is due on the first frame, half 0
// on the second, and so on in turn. Zero or less makes both halves due in every Step.
void DetourCrowdWorld::SetCrowdStepSeconds(float seconds) {
  settings_.crowdStepSeconds = seconds > 0.0f ? seconds : 0.0f;
  sinceSteered_[0] = 0.0f;
  sinceSteered_[1] = 0.5f * settings_.crowdStepSeconds;
}

DetourCrowdWorld::~DetourCrowdWorld() {
  dtFreeCrowd(crowd_);
}

// The old crowd is freed only once the new one is ready, so a failure leaves it in use. Each
// filter goes back to its old index, since agent parameters refer to it by number. The new crowd
// is empty: Grow has to add the walkers again.
bool DetourCrowdWorld::MakeCrowd(int capacity) {
  dtCrowd* made = dtAllocCrowd();
  if (made == nullptr || !made->init(capacity, kMaxAgentRadius, mesh_->detourMesh())) {
    dtFreeCrowd(made);
    return false;
  }
  SetAvoidanceParams(*made);
  for (std::size_t i = 0; i < filterMasks_.size(); ++i) {
    DetourMesh::SetAreaMask(*made->getEditableFilter(static_cast<int>(i)), filterMasks_[i]);
  }
  dtFreeCrowd(crowd_);
  crowd_ = made;
  capacity_ = capacity;
  walkerOfCrowdIndex_.assign(static_cast<std::size_t>(capacity), -1);
  return true;
}

// A new, larger crowd takes over every walker where it stands, on the rest
// of its corridor.
bool DetourCrowdWorld::Grow() {
  if (capacity_ >= kMaxCapacity) return false;
  struct Carried {
    int walker;
    dtCrowdAgentParams params;
    float position[3], velocity[3], target[3];
    std::vector<dtPolyRef> corridor;
  };
  // Everything needed is copied out first, as MakeCrowd frees the crowd that the agent pointers
  // lead into.
  std::vector<Carried> carried;
  for (std::size_t w = 0; w < walkers_.size(); ++w) {
    const Walker& walker = walkers_[w];
    if (walker.agent == nullptr || walker.crowdIndex < 0) continue;
    const dtCrowdAgent* old = crowd_->getAgent(walker.crowdIndex);
    Carried c{static_cast<int>(w), old->params, {}, {}, {}, {}};
    dtVcopy(c.position, old->npos);
    dtVcopy(c.velocity, old->vel);
    dtVcopy(c.target, old->corridor.getTarget());
    c.corridor.assign(old->corridor.getPath(), old->corridor.getPath() + old->corridor.getPathCount());
    carried.push_back(std::move(c));
  }
  if (!MakeCrowd(std::min(capacity_ * 2, kMaxCapacity))) return false;
  for (Carried& c : carried) {
    const int index = crowd_->addAgent(c.position, &c.params);
    Walker& walker = walkers_[static_cast<std::size_t>(c.walker)];
    // Stored even when negative, so that no index into the freed crowd is left behind.
    walker.crowdIndex = index;
    if (index < 0) continue;
    walkerOfCrowdIndex_[static_cast<std::size_t>(index)] = c.walker;
    dtCrowdAgent* agent = crowd_->getEditableAgent(index);
    // addAgent picks a starting polygon by itself and sets no target; both are replaced by the
    // carried route, which spares a new path search.
    agent->corridor.reset(c.corridor.front(), c.position);
    agent->corridor.setCorridor(c.target, c.corridor.data(), static_cast<int>(c.corridor.size()));
    agent->state = DT_CROWDAGENT_STATE_WALKING;
    dtVcopy(agent->npos, c.position);
    dtVcopy(agent->vel, c.velocity);
    agent->targetState = DT_CROWDAGENT_TARGET_VALID;
    agent->targetRef = c.corridor.back();
    dtVcopy(agent->targetPos, c.target);
  }
  return true;
}

int DetourCrowdWorld::CrowdCount() const {
  int count = 0;
  for (const Walker& walker : walkers_) {
    count += (walker.agent != nullptr && walker.crowdIndex >= 0) ? 1 : 0;
  }
  return count;
}

// A mask keeps its index for as long as this world lives, because crowd agents and MakeCrowd rely
// on the number.
int DetourCrowdWorld::FilterFor(int areaMask) {
  for (std::size_t i = 0; i < filterMasks_.size(); ++i) {
    if (filterMasks_[i] == areaMask) return static_cast<int>(i);
  }
  if (filterMasks_.size() >= static_cast<std::size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
    Log::Error("Navigation: more than 16 different area masks walk at once; the extra ones use the first");
    return 0;
  }
  filterMasks_.push_back(areaMask);
  const int index = static_cast<int>(filterMasks_.size()) - 1;
  DetourMesh::SetAreaMask(*crowd_->getEditableFilter(index), areaMask);
  return index;
}

void DetourCrowdWorld::FillParams(const NavAgent& agent, int walker, dtCrowdAgentParams& params) {
  params = dtCrowdAgentParams{};
  params.radius = std::clamp(agent.radius(), 0.01f, kMaxAgentRadius);
  params.height = std::max(agent.height(), 0.1f);
  params.maxAcceleration = std::max(agent.acceleration(), 0.0f);
  params.maxSpeed = std::max(agent.speed(), 0.0f);
  params.collisionQueryRange = params.radius * settings_.collisionRangeInRadii;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.separationWeight = 2.0f;
  unsigned char flags = DT_CROWD_OPTIMIZE_TOPO;
  if (settings_.anticipateTurns) flags |= DT_CROWD_ANTICIPATE_TURNS;
  if (settings_.separation) flags |= DT_CROWD_SEPARATION;
  if (settings_.avoidance != AvoidanceQuality::None) {
    flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // Low is 1 in the enum and uses sample set 0; High is 3 and uses set 2. None leaves the flag
    // off, so the type is not used.
    params.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(settings_.avoidance) - 1);
  }
  params.updateFlags = flags;
  params.queryFilterType = static_cast<unsigned char>(FilterFor(agent.areaMask()));
  // This is the slot number in a pointer's clothing, never an address to follow.
  params.userData = reinterpret_cast<void*>(static_cast<std::intptr_t>(walker));
}

// The path must have at least one corner and one polygon, as its first and last are read directly.
// A walker already in the crowd keeps its index and velocity and only changes route.
bool DetourCrowdWorld::AddToCrowd(int w) {
  Walker& walker = walkers_[static_cast<std::size_t>(w)];
  const NavMeshPath& path = walker.agent->path();
  const Vector3 start = path.corners.front();
  const Vector3 end = path.corners.back();
  route_.assign(path.polygons.begin(), path.polygons.end());
  dtCrowdAgentParams params;
  FillParams(*walker.agent, w, params);
  if (walker.crowdIndex < 0) {
    int index = crowd_->addAgent(&start.x, &params);
    // The parameters still hold after Grow, because the filter index in them means the same mask
    // in the new crowd.
    if (index < 0 && Grow()) index = crowd_->addAgent(&start.x, &params);
    if (index < 0) {
      Log::Error("Navigation: the crowd is full; a walker stays where it is");
      return false;
    }
    walker.crowdIndex = index;
    walkerOfCrowdIndex_[static_cast<std::size_t>(index)] = w;
  } else {
    crowd_->updateAgentParameters(walker.crowdIndex, &params);
  }
  dtCrowdAgent* agent = crowd_->getEditableAgent(walker.crowdIndex);
  // The finished path is written straight into the agent instead of being requested as a move
  // target, so the crowd follows these polygons without a search of its own.
  agent->corridor.reset(route_.front(), &start.x);
  agent->corridor.setCorridor(&end.x, route_.data(), static_cast<int>(route_.size()));
  agent->state = DT_CROWDAGENT_STATE_WALKING;
  dtVcopy(agent->npos, &start.x);
  agent->targetState = DT_CROWDAGENT_TARGET_VALID;
  agent->targetRef = route_.back();
  dtVcopy(agent->targetPos, &end.x);
  // Clears what the previous route left behind. Zero corners matters most: EndWithinStep takes it
  // to mean that the walker has not been steered on this path yet, and old corners would give it a
  // false end in sight.
  agent->targetReplan = false;
  agent->targetReplanTime = 0.0f;
  agent->partial = false;
  agent->topologyOptTime = 0.0f;
  agent->ncorners = 0;
  agent->boundary.reset();
  return true;
}

void DetourCrowdWorld::RemoveFromCrowd(Walker& walker) {
  if (walker.crowdIndex < 0) return;
  crowd_->removeAgent(walker.crowdIndex);
  walkerOfCrowdIndex_[static_cast<std::size_t>(walker.crowdIndex)] = -1;
  walker.crowdIndex = -1;
}

void DetourCrowdWorld::Join(NavAgent& agent) {
  const NavMeshPath& path = agent.path();
  if (path.polygons.empty() ||
      path.polygons.size() > static_cast<std::size_t>(DetourMesh::kMaxPathPolygons)) {
    // Not a path of this mesh: plan one that is.
    Replan(agent);
    return;
  }
  int& slot = Slot(agent);
  if (slot < 0) {
    // Freed slots are used again before walkers_ grows. The slot number also decides the half a
    // walker is steered with: even ones in half 0, odd ones in half 1.
    if (freeWalkers_.empty()) {
      slot = static_cast<int>(walkers_.size());
      walkers_.emplace_back();
    } else {
      slot = freeWalkers_.back();
      freeWalkers_.pop_back();
    }
    walkers_[static_cast<std::size_t>(slot)] = Walker{&agent, -1, false};
    ++moving_;
  }
  walkers_[static_cast<std::size_t>(slot)].approaching = false;
  // If the crowd has no room, the walker keeps its slot with crowdIndex -1, and Step passes over
  // it until it is joined again.
  AddToCrowd(slot);
}

void DetourCrowdWorld::Leave(NavAgent& agent) {
  int& slot = Slot(agent);
  if (slot < 0) return;
  Walker& walker = walkers_[static_cast<std::size_t>(slot)];
  RemoveFromCrowd(walker);
  walker = Walker{};
  freeWalkers_.push_back(slot);
  slot = -1;
  --moving_;
}

// Only crowd walkers hold a copy of the agent's settings. One on its last stretch needs no update,
// as Approach reads speed and stopping distance afresh.
void DetourCrowdWorld::Retune(NavAgent& agent) {
  const int slot = Slot(agent);
  if (slot < 0) return;
  Walker& walker = walkers_[static_cast<std::size_t>(slot)];
  if (walker.crowdIndex < 0) return;
  dtCrowdAgentParams params;
  FillParams(agent, slot, params);
  crowd_->updateAgentParameters(walker.crowdIndex, &params);
}

bool DetourCrowdWorld::TakeCrowdMove(int w, float dt) {
  Walker& walker = walkers_[static_cast<std::size_t>(w)];
  NavAgent& agent = *walker.agent;
  const dtCrowdAgent* crowdAgent = crowd_->getAgent(walker.crowdIndex);
  const Vector3 end = agent.path().corners.back();
  const Vector3 position(crowdAgent->npos[0], crowdAgent->npos[1], crowdAgent->npos[2]);
  const Vector3 velocity(crowdAgent->vel[0], crowdAgent->vel[1], crowdAgent->vel[2]);

  // Sums the legs through the corners the crowd knows, then adds a straight line from the last of
  // them to the end. Corners 3 m and a further 4 m away, with the end 5 m beyond, give 12 m; bends
  // not yet known make the true way longer.
  float remaining = 0.0f;
  const float* from = crowdAgent->npos;
  for (int i = 0; i < crowdAgent->ncorners; ++i) {
    remaining += dtVdist(from, &crowdAgent->cornerVerts[3 * i]);
    from = &crowdAgent->cornerVerts[3 * i];
  }
  const bool endInSight =
      crowdAgent->ncorners == 1 && (crowdAgent->cornerFlags[0] & DT_STRAIGHTPATH_END) != 0;
  if (!endInSight) remaining += dtVdist(from, &end.x);
  const float toEnd = Distance2D(crowdAgent->npos, end);
  if (toEnd <= agent.stoppingDistance()) {
    Place(agent, position, Vector3(0.0f), remaining, dt);
    return true;
  }
  // The window must hold at least the travel until the crowd steers again:
  // a walker steered from further out than that overshoots its end, and a
  // coarse step then keeps it circling there instead of arriving.
  const float reach = agent.speed() * std::max(settings_.crowdStepSeconds, dt);
  // In a throng heading for one point (graduates at the pool's entry) the
  // walkers push each other back from it: there, the last few metres are
  // walked straight in, one through the other.
  const float window = crowdAgent->nneis >= kThrong ? kThrongWindow : 2.0f * crowdAgent->params.radius;
  // At radius 0.5 and speed 6 the window is 1 m. A crowd step of 1/30 s gives a reach of 0.2 m, so
  // the window decides; a step of 0.25 s gives 1.5 m, and the reach does.
  if (endInSight && toEnd <= std::max(window, reach)) {
    RemoveFromCrowd(walker);
    walker.approaching = true;
  }
  // This step still uses the crowd's result, copied above before the walker was removed; the
  // straight walk starts with the next Step.
  Place(agent, position, velocity, remaining, dt);
  return false;
}

bool DetourCrowdWorld::EndWithinStep(const Walker& walker, float dt) const {
  const NavAgent& agent = *walker.agent;
  const std::vector<Vector3>& corners = agent.path().corners;
  const dtCrowdAgent* crowdAgent = crowd_->getAgent(walker.crowdIndex);
  // Before its first steer a walker knows no corners yet: then only a
  // straight path has its end in sight.
  const bool endInSight =
      crowdAgent->ncorners > 0
          ? crowdAgent->ncorners == 1 && (crowdAgent->cornerFlags[0] & DT_STRAIGHTPATH_END) != 0
          : corners.size() <= 2;
  // Measured from the transform, not the crowd's position, because coasting has moved the object
  // on since the crowd last did. At speed 6 and 60 fps, the end must be within 0.1 m.
  return endInSight && glm::length(corners.back() - agent.transform()->position()) <= agent.speed() * dt;
}

bool DetourCrowdWorld::Approach(Walker& walker, float dt) {
  NavAgent& agent = *walker.agent;
  const Vector3 end = agent.path().corners.back();
  const Vector3 position = agent.transform()->position();
  const Vector3 toEnd = end - position;
  const float gap = glm::length(toEnd);
  const float step = agent.speed() * dt;
  // Within one step's travel the walker is put exactly on the end; within the stopping distance
  // alone it halts where it stands. With a step of 0.1, a gap of 0.05 lands on the end. A gap of
  // zero also finishes here, before the division by it below.
  if (gap <= step || gap <= agent.stoppingDistance()) {
    Place(agent, gap <= step ? end : position, Vector3(0.0f), 0.0f, dt);
    return true;
  }
  const Vector3 heading = toEnd / gap;
  Place(agent, position + heading * step, heading * agent.speed(), gap - step, dt);
  return false;
}

// Moves only the agent, not its crowd record. The next crowd update starts from that older record
// and covers the whole time since the last one, so its result replaces the coasted stretch instead
// of adding to it.
void DetourCrowdWorld::Coast(Walker& walker, float dt) {
  NavAgent& agent = *walker.agent;
  const Vector3 velocity = agent.velocity();
  const float step = glm::length(velocity) * dt;
  Place(agent, agent.transform()->position() + velocity * dt, velocity,
        std::max(agent.remainingDistance() - step, 0.0f), dt);
}

// A walker of the other half keeps its place in the crowd, where the
// steered ones see and avoid it, but a crowd agent that is not walking is
// neither steered nor moved.
void DetourCrowdWorld::SteerHalf(int half, float seconds) {
  // With half 0 being steered, slot 5 waits; with -1 nobody does. Both loops must pick the same
  // walkers, or one would stay in the invalid state and no longer move.
  const auto waits = [half](std::size_t w) { return half >= 0 && static_cast<int>(w % 2) != half; };
  for (std::size_t w = 0; w < walkers_.size(); ++w) {
    if (walkers_[w].agent != nullptr && walkers_[w].crowdIndex >= 0 && waits(w)) {
      crowd_->getEditableAgent(walkers_[w].crowdIndex)->state = DT_CROWDAGENT_STATE_INVALID;
    }
  }
  crowd_->update(seconds, nullptr);
  for (std::size_t w = 0; w < walkers_.size(); ++w) {
    if (walkers_[w].agent != nullptr && walkers_[w].crowdIndex >= 0 && waits(w)) {
      crowd_->getEditableAgent(walkers_[w].crowdIndex)->state = DT_CROWDAGENT_STATE_WALKING;
    }
  }
}

void DetourCrowdWorld::Step(float dt) {
  ReplanMovedWalkers(walkers_);

  bool steer[2];
  for (int half = 0; half < 2; ++half) {
    sinceSteered_[half] += dt;
    // The small allowance is for rounding: two frames of 1/60 s may add up to just under 1/30 s,
    // and the half would otherwise wait a whole frame more.
    steer[half] = sinceSteered_[half] >= settings_.crowdStepSeconds * 0.999f;
  }
  // Most frames steer nobody: then every walker is done with in one pass,
  // as nothing one does there is seen by another.
  const bool steers = steer[0] || steer[1];
  // Before the crowd moves, so that a walker leaving it this step is not
  // moved twice.
  std::vector<NavAgent*> arrived;
  for (Walker& walker : walkers_) {
    if (walker.agent == nullptr) continue;
    // One that can reach its end within this step walks there now, not
    // after another crowd step.
    if (!walker.approaching && walker.crowdIndex >= 0 && EndWithinStep(walker, dt)) {
      RemoveFromCrowd(walker);
      walker.approaching = true;
    }
    if (walker.approaching) {
      if (Approach(walker, dt)) arrived.push_back(walker.agent);
    } else if (!steers && walker.crowdIndex >= 0) {
      Coast(walker, dt);
    }
  }
  if (!steers) {
    for (NavAgent* agent : arrived) {
      Leave(*agent);
      Arrive(*agent);
    }
    return;
  }
  if (CrowdCount() > 0) {
    // One update can serve everybody only if both halves have waited equally long, as they do when
    // the interval is 0. Otherwise each half gets its own update over its own time, while the
    // other stands still.
    if (steer[0] && steer[1] && sinceSteered_[0] == sinceSteered_[1]) {
      SteerHalf(-1, sinceSteered_[0]);
    } else {
      for (int half = 0; half < 2; ++half) {
        if (steer[half]) SteerHalf(half, sinceSteered_[half]);
      }
    }
  }
  for (std::size_t w = 0; w < walkers_.size(); ++w) {
    Walker& walker = walkers_[w];
    // Walkers on their last stretch have no crowd index and were already moved by Approach, so
    // they are passed over here.
    if (walker.agent == nullptr || walker.crowdIndex < 0) continue;
    if (!steer[w % 2]) {
      Coast(walker, dt);
    } else if (TakeCrowdMove(static_cast<int>(w), dt)) {
      arrived.push_back(walker.agent);
    }
  }
  for (int half = 0; half < 2; ++half) {
    // Set to zero rather than reduced by the interval, because the update was given the whole
    // waiting time.
    if (steer[half]) sinceSteered_[half] = 0.0f;
  }
  for (NavAgent* agent : arrived) {
    Leave(*agent);
    Arrive(*agent);
  }
}

}  // namespace garrison
