/*
 * Shows what a soldier earned and its emojis, and keeps them turned to the camera. Each show call
 * changes the display at once and starts a sequence that waits and then clears; Start and Reset
 * clear it directly. Update does nothing until Start has found a camera.
 */
#include "world/CharacterProgress.h"

#include "economy/Formatter.h"
#include "platform/Time.h"

namespace garrison {

void CharacterProgress::Start() {
  cam = Camera::main();
  HideEmodjis();
  SetLabel("");
  // The burst is optional: without the child or its particle system, MadeMoney still shows the
  // amount.
  Transform* burst = transform()->Find(kMoneyAnimationName);
  moneyParticles = burst != nullptr ? burst->gameObject()->GetComponent<ParticleSystem>() : nullptr;
}

void CharacterProgress::Update() {
  if (cam == nullptr) return;
  // One facing for every display in a frame: thousands of soldiers look the same way.
  static int frame = -1;
  static const Camera* facingCamera = nullptr;
  static Quaternion facing;
  // Worked out again when the frame or the camera changes, so a display with another camera does
  // not reuse the wrong facing.
  if (frame != Time::frameCount || facingCamera != cam) {
    frame = Time::frameCount;
    facingCamera = cam;
    facing = math::LookRotation(cam->forward());
  }
  transform()->SetRotation(facing);
}

void CharacterProgress::MadeMoney(const MoneyUnit& money) {
  std::string label(1, '+');
  label += Formatter::StringFormat(money);
  SetLabel(label);
  if (moneyParticles != nullptr) {
    moneyParticles->Stop();
    moneyParticles->Play();
  }
  StartCoroutine(HideMoneylabel(0.8f));
}

void CharacterProgress::ShowNoPlaceEmodji() {
  if (noPlaceEmodji != nullptr) noPlaceEmodji->SetActive(true);
  StartCoroutine(HideEmodji(1.3f));
}

void CharacterProgress::ShowGraduationEmodji() {
  if (graduationEmodji != nullptr) graduationEmodji->SetActive(true);
  StartCoroutine(HideEmodji(3.3f));
}

Sequence CharacterProgress::HideMoneylabel(float delay) {
  co_await WaitForSeconds{delay};
  SetLabel("");
}

Sequence CharacterProgress::HideEmodji(float delay) {
  co_await WaitForSeconds{delay};
  // Hides both emojis, not just the one whose call started the wait.
  HideEmodjis();
}

void CharacterProgress::Reset() {
  HideEmodjis();
  SetLabel("");
}

void CharacterProgress::HideEmodjis() {
  if (noPlaceEmodji != nullptr) noPlaceEmodji->SetActive(false);
  if (graduationEmodji != nullptr) graduationEmodji->SetActive(false);
}

void CharacterProgress::SetLabel(const std::string& text) {
  if (moneyLabel != nullptr) moneyLabel->text = text;
}

}  // namespace garrison
