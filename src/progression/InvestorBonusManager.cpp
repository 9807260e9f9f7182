/*
 * Drives a visiting vehicle in along one path, holds it at the end while an offer is open, then
 * drives it out along a second path. Spawn starts the arrival, Update moves the vehicle and on
 * arrival raises the offer through BoostsController, and Finished turns the arriving vehicle into
 * the leaving one. Both drives share a single timer that is reset at the start of each, so Spawn
 * removes a vehicle still leaving and Finished ends the arrival. Start has to find both paths
 * first; without them Spawn and Update do nothing.
 */
#include "progression/InvestorBonusManager.h"

#include <string>

#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "progression/BoostsController.h"
#include "world/CharacterRouter.h"
#include "world/ClickManager.h"
#include "world/Helicopter.h"
#include "world/TransportCoordinator.h"

namespace garrison {

void InvestorBonusManager::Awake() {
  RegisterInstance(this);
}

void InvestorBonusManager::Start() {
  InPath = FindPath(kInPathName);
  OutPath = FindPath(kOutPathName);
  Transform* particles = transform()->FindDescendant(kParticlesName);
  readyParticlesObj = particles != nullptr ? particles->gameObject() : nullptr;
  if (readyParticlesObj == nullptr)
    Log::Error("Investor \"" + gameObject()->name + "\" has no \"" + kParticlesName + "\"");
  if (car == nullptr)
    Log::Error("Investor \"" + gameObject()->name + "\" has no vehicle template; no investor comes");
  // The negated comparison catches NaN as well as zero and negative values; Update divides by this
  // number.
  if (!(TimeForOneWay > 0.0f)) {
    Log::Error("Investor \"" + gameObject()->name + "\": TimeForOneWay " + std::to_string(TimeForOneWay) +
               " is not a duration; using " + std::to_string(kDefaultTimeForOneWay));
    TimeForOneWay = kDefaultTimeForOneWay;
  }
  if (ClickManager* clicks = ClickManager::InstanceOrNull()) {
    // The manager is remembered along with the token so that OnDestroy can tell whether it is
    // still the live one.
    subscribedTo_ = clicks;
    subscription_ = clicks->onBonusTapped.Subscribe([this](GameObject& tapped) { OnBonusTapped(tapped); });
  }
}

void InvestorBonusManager::OnDestroy() {
  // The stored pointer is only compared until it matches the live instance; if the click manager
  // went first, it must not be dereferenced.
  if (subscribedTo_ != nullptr && ClickManager::InstanceOrNull() == subscribedTo_)
    subscribedTo_->onBonusTapped.Unsubscribe(subscription_);
  subscribedTo_ = nullptr;
}

TransportCoordinator* InvestorBonusManager::FindPath(const char* name) {
  Transform* found = transform()->FindDescendant(name);
  auto* path = found != nullptr ? found->gameObject()->GetComponent<TransportCoordinator>() : nullptr;
  if (path == nullptr) {
    Log::Error("Investor \"" + gameObject()->name + "\" has no TransportCoordinator named \"" + name + "\"");
    return nullptr;
  }
  path->Setup();
  return path;
}

// --- visits ----------------------------------------------------------------------

GameObject* InvestorBonusManager::MakeCar() {
  if (car == nullptr || InPath == nullptr || InPath->In == nullptr) return nullptr;
  return scene()->Instantiate(*car, InPath->In->position(), math::LookRotation(InPath->In->forward()),
                              transform());
}

void InvestorBonusManager::Spawn() {
  if (InPath == nullptr || OutPath == nullptr) return;
  // The timer reset below also measures the departure, so a vehicle still on its way out would
  // jump back to the start of OutPath. It is removed first.
  if (outCar != nullptr) {
    scene()->Destroy(outCar);
    outCar = nullptr;
    isFinishing = false;
  }
  // The car parked by the last departure drives in; without one, a new one.
  if (inCar == nullptr) inCar = MakeCar();
  if (inCar == nullptr) return;
  inCar->SetActive(true);
  // A vehicle made by MakeCar implies that InPath->In exists, so it is read here without another
  // check.
  inCar->transform()->SetPosition(InPath->In->position());
  inCar->transform()->SetEulerAngles(InPath->In->eulerAngles());
  InPath->helicopter = inCar->GetComponent<Helicopter>();
  timer = 0.0f;
  shouldSpawn = true;
  isWaiting = false;
}

void InvestorBonusManager::OnBonusTapped(GameObject& tapped) {
  // Vehicles are created as children of this object, so the tapped object's parent tells whose
  // vehicle it is. A moving vehicle passes this test too; OnTouch then turns it away because
  // isWaiting is false.
  const Transform* parent = tapped.transform()->parent();
  if (parent != nullptr && parent->gameObject()->GetComponent<InvestorBonusManager>() == this) OnTouch();
}

void InvestorBonusManager::OnTouch() {
  if (!isWaiting) return;
  if (BoostsController* boosts = BoostsController::Instance()) boosts->OnInvestorTouch();
}

void InvestorBonusManager::Finished() {
  isFinishing = true;
  isWaiting = false;
  shouldSpawn = false;
  if (outCar != nullptr) scene()->Destroy(outCar);
  timer = 0.0f;
  // The vehicle and its Helicopter change hands before MakeCar overwrites inCar; the reverse order
  // would send the new vehicle out and lose the one at the stop.
  outCar = inCar;
  if (InPath != nullptr && OutPath != nullptr) OutPath->helicopter = InPath->helicopter;
  // The next visit's car waits out of sight at the start of the road in,
  // off the edge of the map, until the next visit drives it in.
  inCar = MakeCar();
  if (inCar != nullptr) inCar->SetActive(false);
}

// --- per frame -------------------------------------------------------------------

void InvestorBonusManager::Update() {
  // A skipped frame leaves the timer alone, so a drive goes on from where it stood.
  if (const CharacterRouter* router = CharacterRouter::InstanceOrNull();
      router != nullptr && router->ShouldSkipFrame())
    return;
  if (InPath == nullptr || OutPath == nullptr) return;
  timer += Time::deltaTime;
  if (shouldSpawn && inCar != nullptr) {
    // With TimeForOneWay at 20, a timer of 5 gives 0.25 of the path. The last frame can overshoot,
    // as 20.1 gives 1.005, hence the test for at least 1 below.
    const float p = timer / TimeForOneWay;
    Drive(*inCar, *InPath, p);
    if (p >= 1.0f) {
      // Clearing this flag makes the arrival happen once per visit. The timer runs on during the
      // wait, but no drive reads it until Spawn or Finished has zeroed it.
      shouldSpawn = false;
      isWaiting = true;
      SetParticles(true);
      if (BoostsController* boosts = BoostsController::Instance()) boosts->ShowInvestorBoost();
    }
  }
  if (outCar != nullptr) {
    SetParticles(false);
    const float p = timer / TimeForOneWay;
    Drive(*outCar, *OutPath, p);
    if (p >= 1.0f) {
      scene()->Destroy(outCar);
      outCar = nullptr;
      // The Helicopter belonged to the vehicle just destroyed, so the path must not keep pointing
      // at it.
      OutPath->helicopter = nullptr;
      isFinishing = false;
    }
  }
}

void InvestorBonusManager::Drive(GameObject& vehicle, TransportCoordinator& path, float progress) {
  vehicle.transform()->SetPosition(path.GetCurrentPosition(progress));
  vehicle.transform()->SetEulerAngles(path.GetCurrentEulerAngles(progress));
  // The action of the waypoint ahead is applied on every driven frame of the approach, not once on
  // reaching it.
  if (const Waypoint* next = path.GetNextWaypoint(progress)) path.ApplyWaypointAction(*next);
}

// On arrival the effect starts over; a leaving vehicle keeps it off.
void InvestorBonusManager::SetParticles(bool on) {
  if (readyParticlesObj == nullptr) return;
  readyParticlesObj->SetActive(on);
  if (auto* effect = readyParticlesObj->GetComponent<ParticleSystem>()) {
    effect->Stop();
    if (on) effect->Play();
  }
}

}  // namespace garrison
