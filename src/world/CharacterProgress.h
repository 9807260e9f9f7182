#pragma once
// The small display floating over a soldier, always facing the camera: what
// it earned ("+" and the amount, with a burst of money), an emoji when the
// reception had no room for it, another when it graduates. Each clears
// itself after a while; the clearing sequences are never cancelled, so the
// first to run out clears whatever is shown by then.

#include "economy/MoneyUnit.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/ParticleSystem.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace garrison {

class CharacterProgress : public ComponentT<CharacterProgress> {
 public:
  static constexpr const char* kMoneyAnimationName = "MoneyAnimation";

  Camera* cam = nullptr;
  GameObject* noPlaceEmodji = nullptr;
  GameObject* graduationEmodji = nullptr;
  Text* moneyLabel = nullptr;
  ParticleSystem* moneyParticles = nullptr;  // on the child "MoneyAnimation"

  template <class V>
  void Fields(V& v) {
    v("noPlaceEmodji", noPlaceEmodji);
    v("graduationEmodji", graduationEmodji);
    v("moneyLabel", moneyLabel);
  }

  void Start() override;
  void Update() override;
  // Turning to the camera is only ever seen: without a window the display
  // is not stepped at all.
  FrameSteps Steps() const override { return {!Application::isBatchMode, false}; }

  void MadeMoney(const MoneyUnit& money);
  void ShowNoPlaceEmodji();
  void ShowGraduationEmodji();
  Sequence HideMoneylabel(float delay);  // scaled seconds
  Sequence HideEmodji(float delay);      // scaled seconds
  void Reset();

 private:
  void HideEmodjis();
  void SetLabel(const std::string& text);
};

}  // namespace garrison
