#pragma once
// What soldiers ask of the coordinator: where a new one goes, where to go
// once a place is done with it or refused it, and whether busy timers are
// frozen (the app has no focus). The coordinator implements it and registers itself when it wakes
// (RegisterInstance); the first one stays, and a scene teardown forgets it.

#include <limits>

#include "platform/SceneSingleton.h"

namespace garrison {

class Character;

class CharacterRouter : public SceneSingleton<CharacterRouter> {
 public:
  static constexpr const char* kClassName = "Coordinator";

  virtual ~CharacterRouter() = default;

  // A soldier just released into the base: it is sent to the reception, walking.
  virtual void SpawnedInitial(Character& newCharacter) = 0;
  // The soldier has finished a place; it is routed on, and transitioned
  // again, before this returns.
  virtual void CharacterFinished(Character& character) = 0;
  // The soldier's target refused it on arrival.
  virtual void FailedToEnter(Character& character) = 0;
  // The coordinator's skipFrame: true while the app has no focus.
  virtual bool ShouldSkipFrame() const = 0;
  // How many more soldiers the base has room for; airplanes board no more.
  virtual int FreePlaces() const { return std::numeric_limits<int>::max(); }
};

}  // namespace garrison
