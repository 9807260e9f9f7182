#pragma once
// What a graduation tells the goal manager: one more veteran. The goal
// manager implements it and registers itself when it wakes
// (RegisterInstance); without one in the scene, nobody counts.

#include "platform/SceneSingleton.h"

namespace garrison {

class VeteranGoal : public SceneSingleton<VeteranGoal> {
 public:
  static constexpr const char* kClassName = "GoalManager";

  virtual ~VeteranGoal() = default;

  virtual void ProducedVeteran() = 0;
};

}  // namespace garrison
