#pragma once
// What the base's periodic save asks of the achievements manager: to keep
// the collected rungs. The achievements manager implements it and registers
// itself when it wakes (RegisterInstance); the first one stays, and a scene
// teardown forgets it.

#include "platform/SceneSingleton.h"

namespace garrison {

class SavedAchievements : public SceneSingleton<SavedAchievements> {
 public:
  static constexpr const char* kClassName = "AchievementsManager";

  virtual ~SavedAchievements() = default;

  virtual void Save() = 0;
};

}  // namespace garrison
