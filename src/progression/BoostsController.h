#pragma once
// The boosts' clock: for each boost, how long it still runs (`timers`) and
// how long until it is offered again (`resetTimers`), both counted down
// once a second in scaled time, also while the app has no focus. The rest
// of the game asks it whether the free pass and double efficiency run.
//
// The offer panels, the pop-up and the grants build on these arrays.

#include <array>

#include "economy/Customization.h"
#include "platform/Component.h"
#include "platform/SceneSingleton.h"
#include "progression/BoostType.h"
#include "world/TrainingBoost.h"

namespace garrison {

class BoostsController : public ComponentT<BoostsController>,
                         public SceneSingleton<BoostsController>,
                         public TrainingBoost {
 public:
  static constexpr const char* kClassName = "BoostsController";
  static constexpr int kBoostCount = static_cast<int>(BoostType::Count);
  // The free pass lets soldiers straight through only while it has more than this left, seconds.
  static constexpr float kInstaEntrySafeTime = 6.0f;
  // A crowded reception brings the free-pass offer this close, seconds.
  static constexpr float kProposedInstaEntryTime = 5.0f;

  using SceneSingleton<BoostsController>::Instance;
  using SceneSingleton<BoostsController>::InstanceOrNull;

  GameObject* instaParticlesAnimation = nullptr;  // shown while the free pass runs
  // Seconds until each boost is offered again; 0 or less: no offer pending.
  // The very array Customization holds, so the countdowns outlive a scene.
  std::array<float, kBoostCount>& resetTimers = Customization::boostResetTimers;
  std::array<float, kBoostCount> timers{};  // seconds each boost still runs; > 0: running
  float tickTimer = 1.0f;                   // seconds to the next one-second tick

  template <class V>
  void Fields(V& v) {
    v("instaParticlesAnimation", instaParticlesAnimation);
  }

  void Awake() override;
  void Update() override;

  // Brings the free-pass offer forward to 5 seconds, unless the free pass
  // runs or its offer is that close already.
  void ProposeInstaEtnry();
  bool IsInstaEntry() const;
  // More than 6 seconds of the free pass left.
  bool IsInstaEntrySafe() const;
  bool IsDoubleTraining() const override;

 private:
  void Tick();
  float& Timer(BoostType type) { return timers[static_cast<std::size_t>(type)]; }
  float Timer(BoostType type) const { return timers[static_cast<std::size_t>(type)]; }
};

}  // namespace garrison
