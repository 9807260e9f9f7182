/*
 * Flies a transport in along one path, releases a batch of soldiers from it and flies it off along
 * another. Spawn puts the transport in inBus, Update moves it until the approach is complete, and
 * Unload starts a coroutine for each soldier plus a last one, Move, that hands the transport over
 * to outBus. Both legs are measured by the one timer, which works because Spawn clears whatever is
 * still flying before it starts a new approach. Start has to find both paths first, or Spawn does
 * nothing.
 */
#include "progression/AdditionalStudentsManager.h"

#include <string>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Shape.h"
#include "platform/Time.h"
#include "progression/BoostsController.h"
#include "world/ArrivalRelease.h"
#include "world/CharacterRouter.h"
#include "world/Helicopter.h"
#include "world/TransportCoordinator.h"

namespace garrison {

void AdditionalStudentsManager::Awake() {
  RegisterInstance(this);
}

void AdditionalStudentsManager::Start() {
  InPath = FindPath(kInPathName);
  OutPath = FindPath(kOutPathName);
  spawnStartTransforms.clear();
  if (Transform* markers = transform()->Find(kEntryPointsName)) {
    for (Transform* marker : markers->children()) {
      spawnStartTransforms.push_back(marker);
      for (Shape* look : marker->gameObject()->GetComponents<Shape>())
        look->SetEnabled(false);
    }
  }
  const std::string who = "Extra soldiers \"" + gameObject()->name + "\"";
  if (spawnStartTransforms.empty())
    Log::Error(who + " has no drop-off markers under \"" + kEntryPointsName + "\"; soldiers step out here");
  if (bus == nullptr) Log::Error(who + " has no transport template; no extra soldiers come");
  // The negated test also catches NaN, which compares false with everything. Update divides by
  // this value, so zero must not get through.
  if (!(TimeForOneWay > 0.0f)) {
    Log::Error(who + ": TimeForOneWay " + std::to_string(TimeForOneWay) + " is not a duration; using " +
               std::to_string(kDefaultTimeForOneWay));
    TimeForOneWay = kDefaultTimeForOneWay;
  }
  // Equal bounds pass and give a fixed spacing. Otherwise both are replaced together, since
  // changing one alone could still leave the least above the most.
  if (!(spawningSpeed >= 0.0f && spawningMaxSpeed >= spawningSpeed)) {
    Log::Error(who + ": the spacing " + std::to_string(spawningSpeed) + " to " +
               std::to_string(spawningMaxSpeed) + " s is not a range; using 0.21 to 0.31");
    spawningSpeed = 0.21f;
    spawningMaxSpeed = 0.31f;
  }
}

TransportCoordinator* AdditionalStudentsManager::FindPath(const char* name) {
  Transform* found = transform()->FindDescendant(name);
  auto* path = found != nullptr ? found->gameObject()->GetComponent<TransportCoordinator>() : nullptr;
  if (path == nullptr) {
    Log::Error("Extra soldiers \"" + gameObject()->name + "\" have no TransportCoordinator named \"" + name +
               "\"");
    return nullptr;
  }
  path->Setup();
  return path;
}

// --- a delivery ------------------------------------------------------------------

void AdditionalStudentsManager::Spawn() {
  // This test comes before the clean-up, so a call that cannot start a delivery leaves a transport
  // already flying alone.
  if (InPath == nullptr || OutPath == nullptr || InPath->In == nullptr || bus == nullptr) return;
  // A transport still in the air would be left behind for good.
  for (GameObject** flying : {&outBus, &inBus}) {
    if (*flying != nullptr) scene()->Destroy(*flying);
    *flying = nullptr;
  }
  // The departing transport may just have been destroyed, so its path must not keep pointing at
  // the Helicopter. InPath is given the new one below.
  OutPath->helicopter = nullptr;
  inBus = scene()->Instantiate(*bus, InPath->In->position(), math::Identity(), transform());
  inBus->transform()->SetEulerAngles(InPath->In->eulerAngles());
  InPath->helicopter = inBus->GetComponent<Helicopter>();
  // Makes a Move still waiting from the previous delivery stale. Soldiers of that delivery still
  // step out, as SpawnCharacter does not look at this number.
  ++delivery_;
  timer = 0.0f;
  shouldSpawn = true;
  // A crowd is on its way: the free pass is offered soon.
  if (BoostsController* boosts = BoostsController::Instance()) boosts->ProposeInstaEtnry();
}

void AdditionalStudentsManager::Update() {
  if (const CharacterRouter* router = CharacterRouter::InstanceOrNull();
      router != nullptr && router->ShouldSkipFrame())
    return;
  if (InPath == nullptr || OutPath == nullptr) return;
  timer += Time::deltaTime;
  if (shouldSpawn && inBus != nullptr) {
    // With 20 s for one way, 5 s gives 0.25. On the frame that reaches 1 the transport is placed
    // first and then unloaded; Unload clears shouldSpawn, so it runs once for a delivery.
    const float p = timer / TimeForOneWay;
    Fly(*inBus, *InPath, p);
    if (p >= 1.0f) Unload();
  }
  if (outBus != nullptr) {
    const float q = timer / TimeForOneWay;
    Fly(*outBus, *OutPath, q);
    if (q >= 1.0f) {
      scene()->Destroy(outBus);
      outBus = nullptr;
      OutPath->helicopter = nullptr;
    }
  }
}

void AdditionalStudentsManager::Unload() {
  for (int index = 0; static_cast<float>(index) < numberOfPeopleToSpawn; ++index) {
    // The delay is the index times this soldier's own draw, not a running sum: with the default
    // spacing soldier 0 waits 0 s and soldier 10 between 2.1 and 3.1 s.
    const float r = Random::Range(spawningSpeed, spawningMaxSpeed);
    StartCoroutine(SpawnCharacter(index, static_cast<float>(index) * r));
  }
  // Thirty soldiers at 0.31 s give 9.3 s, later than the latest release of soldier 29 at 8.99 s,
  // so the transport stands until the last is out.
  StartCoroutine(Move(numberOfPeopleToSpawn * spawningMaxSpeed));
  shouldSpawn = false;
}

void AdditionalStudentsManager::Fly(GameObject& transport, TransportCoordinator& path, float progress) {
  transport.transform()->SetPosition(path.GetCurrentPosition(progress));
  transport.transform()->SetEulerAngles(path.GetCurrentEulerAngles(progress));
  // Runs on each frame of the flight, so the action of the same waypoint is applied again until
  // the path names another.
  if (const Waypoint* next = path.GetNextWaypoint(progress)) path.ApplyWaypointAction(*next);
}

Sequence AdditionalStudentsManager::SpawnCharacter(int index, float delay) {
  co_await WaitForSeconds{delay};
  ReleaseArrival(spawnStartTransforms, index, *transform());
}

Sequence AdditionalStudentsManager::Move(float delay) {
  const int delivery = delivery_;
  co_await WaitForSeconds{delay};
  // A newer delivery replaced the transport this one was waiting for.
  if (delivery != delivery_ || inBus == nullptr) co_return;
  shouldSpawn = false;
  outBus = inBus;
  inBus = nullptr;
  OutPath->helicopter = InPath->helicopter;
  InPath->helicopter = nullptr;
  // The timer kept running while the transport stood, so it is set back for the departure to begin
  // at progress 0.
  timer = 0.0f;
}

}  // namespace garrison
