#pragma once
// What a busy soldier asks of the boosts controller: whether the double
// training boost runs. The boosts controller implements it and registers
// itself when it wakes (RegisterInstance); the first one stays, and a scene
// teardown forgets it.

#include "platform/SceneSingleton.h"

namespace garrison {

class TrainingBoost : public SceneSingleton<TrainingBoost> {
 public:
  static constexpr const char* kClassName = "BoostsController";

  virtual ~TrainingBoost() = default;

  virtual bool IsDoubleTraining() const = 0;
};

}  // namespace garrison
