#include "progression/BoostsController.h"

#include "platform/Time.h"

namespace garrison {

void BoostsController::Awake() {
  SceneSingleton<BoostsController>::RegisterInstance(this);
  TrainingBoost::RegisterInstance(this);
}

void BoostsController::Update() {
  tickTimer -= Time::deltaTime;
  if (tickTimer <= 0.0f) {
    tickTimer = 1.0f;
    Tick();
  }
}

void BoostsController::Tick() {
  for (float& timer : timers) {
    if (timer <= 0.0f) continue;
    timer -= 1.0f;
    if (timer <= 0.0f) timer = 0.0f;
  }
  if (instaParticlesAnimation != nullptr) instaParticlesAnimation->SetActive(IsInstaEntry());
  // A countdown that reaches 0 makes its offer due; the offer panels show it.
  for (float& resetTimer : resetTimers) {
    if (resetTimer > 0.0f) resetTimer -= 1.0f;
  }
}

void BoostsController::ProposeInstaEtnry() {
  float& offer = resetTimers[static_cast<std::size_t>(BoostType::InstaEntry)];
  if (Timer(BoostType::InstaEntry) <= 0.0f && offer > kProposedInstaEntryTime)
    offer = kProposedInstaEntryTime;
}

bool BoostsController::IsInstaEntry() const {
  return Timer(BoostType::InstaEntry) > 0.0f;
}

bool BoostsController::IsInstaEntrySafe() const {
  return Timer(BoostType::InstaEntry) > kInstaEntrySafeTime;
}

bool BoostsController::IsDoubleTraining() const {
  return Timer(BoostType::TrainingDouble) > 0.0f;
}

}  // namespace garrison
