/*
 * Moves a vehicle along its route and lets the route's waypoints drive its effects and spinning
 * parts. Setup gathers the seat paths and then hangs them under the vehicle, and Start picks up
 * its blades or wheels. After that the caller supplies progress and waypoints: PlaceVehicle sets
 * the pose, SwitchParticles goes by the waypoint a stretch starts at, and ApplyWaypointAction by
 * the one ahead. The index of the last effect switched on is carried from one SwitchParticles call
 * to the next.
 */
#include "world/TransportCoordinator.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "world/Helicopter.h"
#include "world/Vehicle.h"

namespace garrison {
namespace {

bool IsActive(const ParticleSystem* effect) {
  return effect != nullptr && effect->gameObject()->activeSelf();
}

void Deactivate(ParticleSystem* effect) {
  if (effect != nullptr) effect->gameObject()->SetActive(false);
}

}  // namespace

void TransportCoordinator::Setup() {
  PathCoordinator::Setup();
  agentsPaths.clear();
  if (transform()->childCount() <= 1) {
    linkedPathsCount = 0;
    agentsInProgress = {};
    return;
  }
  Transform* seats = transform()->GetChild(1);
  for (Transform* child : seats->children()) {
    auto* seat = child->gameObject()->GetComponent<PathCoordinator>();
    if (seat == nullptr) {
      Log::Error("Vehicle \"" + gameObject()->name + "\": seat \"" + child->gameObject()->name +
                 "\" has no PathCoordinator and is left out");
      continue;
    }
    seat->Setup();
    agentsPaths.push_back(seat);
  }
  // Children left out above take no index: of three children with one lacking a PathCoordinator,
  // two seats remain, 0 and 1.
  linkedPathsCount = static_cast<int>(agentsPaths.size());
  for (ParticleSystem* effect : particleEffects)
    Deactivate(effect);
  // Comes last because it takes the seats out of this object's children, where GetChild(1) found
  // them.
  if (availableObject != nullptr) seats->SetParent(availableObject->transform(), true);
}

void TransportCoordinator::Start() {
  if (availableObject == nullptr) return;
  if (auto* blades = availableObject->GetComponent<Helicopter>()) helicopter = blades;
  if (auto* wheels = availableObject->GetComponent<Vehicle>()) vehicle = wheels;
}

void TransportCoordinator::PlaceVehicle(float progress, const Waypoint& next) {
  if (availableObject == nullptr) return;
  Transform* body = availableObject->transform();
  body->SetPosition(GetCurrentPosition(progress));
  if (!next.faceWaypointForward) {
    body->LookAt(next.position());
  } else if (next.isBezierRotation) {
    body->SetEulerAngles(GetCurrentEulerAngles(progress));
  } else {
    const Vector3 a = body->eulerAngles();
    // Covers a share of the remaining angles each frame: at speed 2 and a frame of 0.1 s, a fifth.
    // The clamp keeps a long frame from turning past the target.
    body->SetEulerAngles(a +
                         (next.eulerAngles() - a) * math::Clamp01(Time::deltaTime * next.faceWaypointSpeed));
  }
}

ParticleSystem* TransportCoordinator::EffectAt(int index) const {
  return index >= 0 && index < static_cast<int>(particleEffects.size())
             ? particleEffects[static_cast<std::size_t>(index)]
             : nullptr;
}

bool TransportCoordinator::SwitchParticles(const Waypoint& current) {
  const int n = current.ParticlesIndex;
  if (n < 0) {
    if (IsActive(EffectAt(oldParticlesIndex))) Deactivate(EffectAt(oldParticlesIndex));
    return false;
  }
  ParticleSystem* effect = EffectAt(n);
  if (effect == nullptr) return false;
  // An effect that is already active is not restarted, so consecutive waypoints with the same
  // index let it play on.
  if (IsActive(effect)) {
    if (n != oldParticlesIndex) Deactivate(EffectAt(oldParticlesIndex));
    return false;
  }
  oldParticlesIndex = n;
  effect->gameObject()->SetActive(true);
  effect->Stop();
  effect->Play();
  return true;
}

void TransportCoordinator::ApplyWaypointAction(const Waypoint& next) {
  if (helicopter != nullptr) {
    helicopter->isRotation = next.activeAction;
    helicopter->speed = next.actionSpeed;
  }
  if (vehicle != nullptr) {
    vehicle->isRotation = next.activeAction;
    vehicle->speed = next.actionSpeed;
  }
}

}  // namespace garrison
