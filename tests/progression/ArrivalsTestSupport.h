#pragma once
// Shared by the queue, reception, graduation, arrival and pool tests: the
// world fixture with the real boosts controller, and builders for lines of
// queue points, paths and check-in gates laid out along the z axis.

#include <array>
#include <string>
#include <vector>

#include "economy/Customization.h"
#include "progression/BoostsController.h"
#include "world/PathCoordinator.h"
#include "world/QueueCoordinator.h"
#include "world/QueuePoint.h"
#include "world/QueuesBundle.h"
#include "world/ScenarioQueue.h"
#include "world/TripStatistics.h"
#include "world/WorldTestSupport.h"

namespace garrison {

class ArrivalsTest : public WorldTest {
 protected:
  ArrivalsTest() {
    TripStatistics::Reset();
    controller = scene->CreateGameObject("Boosts")->AddComponent<BoostsController>();
  }
  // The offers count down in the catalogue's own array, which outlives the scene.
  ~ArrivalsTest() override { Customization::boostResetTimers = savedOffers; }

  float& FreePass() { return controller->timers[static_cast<std::size_t>(BoostType::InstaEntry)]; }
  float& FreePassOffer() { return controller->resetTimers[static_cast<std::size_t>(BoostType::InstaEntry)]; }

  // `count` queue points from `head`, one metre apart toward -z, under the
  // line's child "WaypointsHolder".
  QueueCoordinator* MakeLine(GameObject* parent, const Vector3& head, int count) {
    GameObject* line = scene->CreateGameObject(ScenarioQueue::kQueueChildName, parent->transform());
    GameObject* holder = scene->CreateGameObject(QueueCoordinator::kDefaultHolderName, line->transform());
    for (int i = 0; i < count; ++i) {
      GameObject* point = scene->CreateGameObject("Point" + std::to_string(i), holder->transform());
      point->transform()->SetPosition(head - Vector3(0, 0, static_cast<float>(i)));
      point->AddComponent<QueuePoint>();
    }
    return line->AddComponent<QueueCoordinator>();
  }

  PathCoordinator* MakePath(GameObject* parent, const std::string& name, const std::vector<Vector3>& points) {
    GameObject* object = scene->CreateGameObject(name, parent != nullptr ? parent->transform() : nullptr);
    GameObject* holder = scene->CreateGameObject("Waypoints", object->transform());
    for (std::size_t i = 0; i < points.size(); ++i)
      MakeWaypoint("W" + std::to_string(i), points[i], holder);
    auto* path = object->AddComponent<PathCoordinator>();
    path->wayPointsHolder = holder;
    return path;
  }

  // A gate whose desk runs 4 m north from `desk`, its line from 1 m south of
  // it, and whose desk props are `props`.
  struct Gate {
    ScenarioQueue* gate = nullptr;
    GameObject* props = nullptr;
  };
  Gate MakeGate(GameObject* holder, const Vector3& desk, int points) {
    Gate made;
    GameObject* object = scene->CreateGameObject("Gate", holder->transform());
    PathCoordinator* path = MakePath(object, "Desk", {desk, desk + Vector3(0, 0, 4)});
    made.props = scene->CreateGameObject("Props", path->transform());
    path->availableObject = made.props;
    MakeLine(object, desk - Vector3(0, 0, 1), points);
    made.gate = object->AddComponent<ScenarioQueue>();
    return made;
  }

  // A reception with `points` queue points per gate, gate i 5 m east of gate
  // i - 1, and `opened` gates levelled. Set up on the next frame.
  QueuesBundle* MakeReception(const std::vector<int>& points, int opened) {
    GameObject* object = scene->CreateGameObject("Base Camp");
    GameObject* holder = scene->CreateGameObject("Gates", object->transform());
    for (std::size_t i = 0; i < points.size(); ++i)
      gates.push_back(MakeGate(holder, {5.0f * static_cast<float>(i), 0, 0}, points[i]));
    GameObject* entries = scene->CreateGameObject(QueuesBundle::kEntryPointsName, object->transform());
    MakeWaypoint("Entry0", {0, 0, -20}, entries);
    MakeWaypoint("Entry1", {5, 0, -20}, entries);
    OpenGates(opened);
    auto* reception = object->AddComponent<QueuesBundle>();
    reception->scenariosHolder = holder;
    return reception;
  }

  void OpenGates(int opened) {
    for (std::size_t i = 0; i < camp().items.size(); ++i) {
      camp().items[i].level = static_cast<int>(i) < opened ? 1 : 0;
      camp().items[i].RecalculatePrice();
    }
  }
  QueueBundleModel& camp() { return catalogue->queueBundels.front(); }

  // A soldier already standing at the end of the gate's line, as one that
  // walked up and was taken in.
  Character* Queue(ScenarioQueue& gate) {
    Soldier s = MakeSoldier(gate.GetEntryWaypoint()->position());
    EXPECT_TRUE(gate.TryToAddCharacter(*s.character));
    s.character->TransitionToState(s.character->WalkingInQueueState);
    return s.character;
  }

  BoostsController* controller = nullptr;
  std::vector<Gate> gates;
  const std::array<float, 6> savedOffers = Customization::boostResetTimers;
};

}  // namespace garrison
