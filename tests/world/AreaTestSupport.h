#pragma once
// Shared by the training-area, transport, patrol and coordinator tests: the
// world fixture with builders for training areas, ride vehicles and paths,
// laid out on the ground plane.
//
// An area at `at` has its queue running from `at` toward -z (1.5 m apart),
// its entry point just behind the last queue point, and path i running 4 m
// north from at + (2i, 0, 4).

#include <string>
#include <vector>

#include "economy/ScenarioModel.h"
#include "platform/ParticleSystem.h"
#include "world/Helicopter.h"
#include "world/PathCoordinator.h"
#include "world/QueueCoordinator.h"
#include "world/QueuePoint.h"
#include "world/Scenario.h"
#include "world/TransportCoordinator.h"
#include "world/Vehicle.h"
#include "world/WorldTestSupport.h"

namespace garrison {

class AreaTest : public WorldTest {
 protected:
  static constexpr float kQueueSpacing = 1.5f;

  struct Area {
    GameObject* object = nullptr;
    Scenario* scenario = nullptr;
    QueueCoordinator* queue = nullptr;
    GameObject* closed = nullptr;
    GameObject* open = nullptr;
    std::vector<GameObject*> props;  // one per path
    std::vector<ParticleSystem*> confetti;
    ScenarioModel& data() const { return *scenario->data; }
  };

  struct Ride {
    TransportCoordinator* vehicle = nullptr;
    GameObject* body = nullptr;  // the vehicle's object: availableObject
    std::vector<PathCoordinator*> seats;
    std::vector<ParticleSystem*> effects;
  };

  // Under the path's child "WaypointsHolder", as the scene authors them.
  template <class Path = PathCoordinator>
  Path* MakePath(const std::string& name, const std::vector<Vector3>& points, GameObject* parent = nullptr) {
    GameObject* object = scene->CreateGameObject(name, parent != nullptr ? parent->transform() : nullptr);
    GameObject* holder = scene->CreateGameObject("WaypointsHolder", object->transform());
    for (std::size_t i = 0; i < points.size(); ++i)
      MakeWaypoint("W" + std::to_string(i), points[i], holder);
    return object->AddComponent<Path>();
  }

  // With `looksParents` the looks go under those (the coordinator's
  // "Locked___scn" and "OPEN"); without, under the scene root.
  Area MakeArea(const std::string& name, const Vector3& at, int pathCount, int queuePoints = 10,
                GameObject* closedParent = nullptr, GameObject* openParent = nullptr,
                GameObject* parent = nullptr) {
    Area a;
    a.object = scene->CreateGameObject(name, parent != nullptr ? parent->transform() : nullptr);
    a.object->transform()->SetPosition(at);
    if (pathCount > 0) {
      GameObject* paths = scene->CreateGameObject(Scenario::kPathsName, a.object->transform());
      for (int i = 0; i < pathCount; ++i) {
        const Vector3 start = at + Vector3(2.0f * static_cast<float>(i), 0, 4);
        MakePath("Path" + std::to_string(i), {start, start + Vector3(0, 0, 4)}, paths);
      }
    }
    GameObject* line = scene->CreateGameObject(Scenario::kQueueName, a.object->transform());
    GameObject* holder = scene->CreateGameObject(QueueCoordinator::kDefaultHolderName, line->transform());
    for (int i = 0; i < queuePoints; ++i) {
      GameObject* point = scene->CreateGameObject("Point" + std::to_string(i), holder->transform());
      point->transform()->SetPosition(at - Vector3(0, 0, kQueueSpacing * static_cast<float>(i)));
      point->AddComponent<QueuePoint>();
    }
    a.queue = line->AddComponent<QueueCoordinator>();
    Waypoint* entry = MakeWaypoint(
        "EntryPoint", at - Vector3(0, 0, kQueueSpacing * static_cast<float>(queuePoints)), a.object);
    GameObject* confetties = scene->CreateGameObject(Scenario::kConfettiesName, a.object->transform());
    for (int i = 0; i < 2; ++i) {
      auto* effect =
          scene->CreateGameObject("Confetti", confetties->transform())->AddComponent<ParticleSystem>();
      effect->playOnAwake = false;
      effect->loop = false;
      effect->Stop();
      a.confetti.push_back(effect);
    }

    a.closed = scene->CreateGameObject(name + " Locked",
                                       closedParent != nullptr ? closedParent->transform() : nullptr);
    a.open =
        scene->CreateGameObject(name + " Open", openParent != nullptr ? openParent->transform() : nullptr);
    GameObject* props = scene->CreateGameObject("Props", a.open->transform());
    for (int i = 0; i < pathCount; ++i) {
      GameObject* group = scene->CreateGameObject("Group" + std::to_string(i), props->transform());
      a.props.push_back(scene->CreateGameObject("Prop" + std::to_string(i), group->transform()));
    }

    a.scenario = a.object->AddComponent<Scenario>();
    a.scenario->entryPoint = entry;
    return a;
  }

  // What the coordinator does for each area at start.
  void SetUp(Area& a, int index = 0) {
    a.scenario->dataIndex = index;
    a.scenario->closedObject = a.closed;
    a.scenario->unlockedObject = a.open;
    a.scenario->Setup();
  }

  // A vehicle under the area's "TransportPaths" (made on first use) that
  // drives `route`, with `seatCount` seats: seat s is a 1 m path that ends
  // 1 + s metres east of the route's start, from 1 m south of there. The
  // vehicle is a Vehicle or, with `helicopter`, a Helicopter, with its two
  // spinning parts; `effects` particle effects go with it.
  Ride MakeRide(Area& a, const std::vector<Vector3>& route, int seatCount, bool helicopter = false,
                int effects = 0) {
    a.scenario->transportScenario = true;
    Transform* holder = a.object->transform()->Find(Scenario::kTransportPathsName);
    if (holder == nullptr)
      holder = scene->CreateGameObject(Scenario::kTransportPathsName, a.object->transform())->transform();
    Ride r;
    r.vehicle = MakePath<TransportCoordinator>("Jeep" + std::to_string(holder->childCount()), route,
                                               holder->gameObject());
    GameObject* seats = scene->CreateGameObject("Seats", r.vehicle->transform());
    for (int s = 0; s < seatCount; ++s) {
      const Vector3 seat = route.front() + Vector3(1.0f + static_cast<float>(s), 0, 0);
      r.seats.push_back(MakePath("Seat" + std::to_string(s), {seat - Vector3(0, 0, 1), seat}, seats));
    }
    r.body = scene->CreateGameObject("Body", r.vehicle->transform());
    r.body->transform()->SetPosition(route.front());
    GameObject* front = scene->CreateGameObject("Front", r.body->transform());
    GameObject* back = scene->CreateGameObject("Back", r.body->transform());
    if (helicopter) {
      auto* blades = r.body->AddComponent<Helicopter>();
      blades->backBlades = back;
      blades->topBlades = front;
    } else {
      auto* wheels = r.body->AddComponent<Vehicle>();
      wheels->wheelsForward = front;
      wheels->wheelsBackward = back;
    }
    for (int e = 0; e < effects; ++e) {
      auto* effect = scene->CreateGameObject("Effect" + std::to_string(e), r.body->transform())
                         ->AddComponent<ParticleSystem>();
      r.effects.push_back(effect);
      r.vehicle->particleEffects.push_back(effect);
    }
    r.vehicle->availableObject = r.body;
    return r;
  }

  // A soldier at the area's entry point, sent walking there: on the next
  // frame it offers itself to the area.
  Soldier SendSoldier(Area& a) {
    Soldier s = MakeSoldier(a.scenario->entryPoint->position());
    s.character->SetNextScenario(a.scenario);
    s.character->TransitionToState(s.character->WalkingState);
    return s;
  }
};

}  // namespace garrison
