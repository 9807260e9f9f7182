#pragma once
// The game's music and short sound effects, for every layer that plays one
// or has to hush the music. The settings manager implements them and
// registers itself when it wakes (RegisterInstance): it plays under the
// sound setting, and without it in the scene nothing plays.

#include "platform/SceneSingleton.h"

namespace garrison {

enum class SoundEffect { Purchase, RefusedPurchase, AreaOpened, PopUpShown, BoostGranted };

class GameSounds : public SceneSingleton<GameSounds> {
 public:
  static constexpr const char* kClassName = "SettingsManager";

  virtual ~GameSounds() = default;

  static void Play(SoundEffect effect) {
    if (GameSounds* player = InstanceOrNull()) player->PlayEffectNow(effect);
  }
  virtual void PauseMusic() = 0;
  virtual void ContinueMusic() = 0;

 protected:
  virtual void PlayEffectNow(SoundEffect effect) = 0;
};

}  // namespace garrison
