/*
 * Flies airplanes in and out on one shared timer and releases soldiers at each landing. Start
 * looks up the catalogue model, both paths and the drop-off markers, and makes the first airplane.
 * Update turns the timer into a share of the interval that drives the bar, the approaching
 * airplane and the departing one alike. When the interval is full, Land turns the arrival into the
 * departure, makes a new arrival and starts one delayed coroutine per soldier.
 */
#include "world/Spawner.h"

#include <algorithm>

#include "economy/GameItemsDataManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Shape.h"
#include "platform/Time.h"
#include "world/ArrivalRelease.h"
#include "world/BuildingPopUps.h"
#include "world/CharacterRouter.h"
#include "world/InstaEntryBoost.h"
#include "world/PathCoordinator.h"

namespace garrison {

// --- set-up --------------------------------------------------------------------

void Spawner::Start() {
  cam = Camera::main();
  if (GameItemsDataManager* catalogue = GameItemsDataManager::Instance()) {
    if (dataIndex >= 0 && dataIndex < static_cast<int>(catalogue->spawners.size())) {
      // Points at the catalogue's own element, so Update and Land read its current stats rather
      // than a copy.
      spawner = &catalogue->spawners[static_cast<std::size_t>(dataIndex)];
    } else {
      Log::Error("Arrival point \"" + gameObject()->name + "\": dataIndex " + std::to_string(dataIndex) +
                 " names no spawner of the catalogue; no airplane comes");
    }
  }
  InPath = FindPath(kInPathName);
  OutPath = FindPath(kOutPathName);
  if (bus == nullptr) Log::Error("Arrival point \"" + gameObject()->name + "\" has no airplane template");
  if (InPath != nullptr) inBus = MakeBus();

  spawnStartTransforms.clear();
  if (Transform* markers = transform()->Find(kEntryPointsName)) {
    for (Transform* marker : markers->children()) {
      spawnStartTransforms.push_back(marker);
      // The markers' shapes are switched off; their transforms are still used as drop-off places.
      for (Shape* look : marker->gameObject()->GetComponents<Shape>())
        look->SetEnabled(false);
    }
  }
  if (spawnStartTransforms.empty()) {
    Log::Error("Arrival point \"" + gameObject()->name + "\" has no drop-off markers under \"" +
               kEntryPointsName + "\"; soldiers step out at the tower");
  }

  // With an interval of 20 seconds the timer starts at 14.8, so the first step already places the
  // airplane near 0.74 of the path although MakeBus put it at the start.
  if (spawner != nullptr) timer = static_cast<float>(spawner->frequency.GetValue()) * kFirstApproachShare;
}

PathCoordinator* Spawner::FindPath(const char* name) {
  Transform* found = transform()->FindDescendant(name);
  auto* path = found != nullptr ? found->gameObject()->GetComponent<PathCoordinator>() : nullptr;
  if (path == nullptr) {
    Log::Error("Arrival point \"" + gameObject()->name + "\" has no PathCoordinator named \"" + name + "\"");
    return nullptr;
  }
  path->Setup();
  return path;
}

// At the approach's first waypoint, facing the way it faces.
GameObject* Spawner::MakeBus() {
  // InPath is used unchecked: Start tests it before calling, and Update returns before Land when
  // it is null.
  if (bus == nullptr || InPath->In == nullptr) return nullptr;
  GameObject* airplane = scene()->Instantiate(*bus, InPath->In->position(), math::Identity());
  airplane->transform()->SetRotation(math::LookRotation(InPath->In->forward()));
  return airplane;
}

// --- flight and release ------------------------------------------------------------

void Spawner::Update() {
  // Done before the early returns, so the bar keeps facing the camera even on skipped frames,
  // while the timer stands still on them.
  if (progressObj != nullptr && cam != nullptr)
    progressObj->transform()->SetRotation(math::LookRotation(cam->forward()));
  if (const CharacterRouter* router = CharacterRouter::Instance();
      router != nullptr && router->ShouldSkipFrame())
    return;
  if (spawner == nullptr || InPath == nullptr || OutPath == nullptr) return;

  const float dt = Time::deltaTime;
  timer += dt;
  // Read afresh each frame, so a changed interval affects the approach under way: 12 seconds of 20
  // is 0.6, but of 15 it is 0.8.
  const float F = static_cast<float>(spawner->frequency.GetValue());
  const float p = timer / F;
  if (progressImage != nullptr) progressImage->SetFillAmount(p);
  if (inBus != nullptr) Fly(*inBus, *InPath, p, dt);
  if (outBus != nullptr) Fly(*outBus, *OutPath, p, dt);
  // Checked after both flights, so the arriving airplane gets its last place on InPath before it
  // becomes the departing one.
  if (F <= timer) Land();
}

void Spawner::Land() {
  timer = 0.0f;
  // The old departing airplane must go before outBus is overwritten, or nothing here would point
  // to it any more.
  if (outBus != nullptr) scene()->Destroy(outBus);
  outBus = inBus;
  inBus = MakeBus();
  const int n = spawner->level.GetLevel();
  // A full base boards no one: the soldiers would only walk from one full
  // queue to the next.
  const CharacterRouter* router = CharacterRouter::Instance();
  // With 8 seats and 3 free places, 3 soldiers step out; without a router all 8 do.
  const int boarding = router != nullptr ? std::min(n, router->FreePlaces()) : n;
  for (int index = 0; index < boarding; ++index) {
    // The draw is multiplied by the index: soldier 0 has no delay, and soldier 4 waits between
    // 0.84 and 1.08 seconds.
    const float r = Random::Range(kMinStepOutDelay, kMaxStepOutDelay);
    StartCoroutine(SpawnCharacter(index, r * static_cast<float>(index)));
  }
  // Compares the seats, not the soldiers let out, so an airplane with 6 seats asks for the offer
  // even when the base is full.
  if (n > kCrowdedAirplane) {
    if (InstaEntryBoost* boosts = InstaEntryBoost::Instance()) boosts->ProposeInstaEtnry();
  }
}

void Spawner::Fly(GameObject& airplane, const PathCoordinator& path, float percentage, float dt) {
  Transform* body = airplane.transform();
  body->SetPosition(path.GetCurrentPosition(percentage));
  const Waypoint* w = path.GetNextWaypoint(percentage);
  // Without a next waypoint the airplane is still moved but keeps its rotation.
  if (w == nullptr) return;
  if (w->faceWaypointForward) {
    const Vector3 f = body->forward();
    const Vector3 facing = f + (w->forward() - f) * math::Clamp01(dt * w->faceWaypointSpeed);
    if (glm::length(facing) > 1e-6f) body->SetRotation(math::LookRotation(facing));
  } else {
    body->LookAt(w->position());
  }
}

// Each soldier has its own coroutine, so the waits run side by side and Land returns at once.
Sequence Spawner::SpawnCharacter(int index, float delay) {
  co_await WaitForSeconds{delay};
  ReleaseArrival(spawnStartTransforms, index, *transform());
}

void Spawner::OnClick() {
  if (BuildingPopUps* popUps = BuildingPopUps::Instance()) popUps->ShowUpSpawner(dataIndex);
}

}  // namespace garrison
