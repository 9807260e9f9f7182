#pragma once
// What a tapped building asks of the pop-up manager: its own pop-up, for
// the building's place in the catalogue. The pop-up manager implements it
// and registers itself when it wakes (RegisterInstance); the first one
// stays, and a scene teardown forgets it.

#include "platform/SceneSingleton.h"

namespace garrison {

class BuildingPopUps : public SceneSingleton<BuildingPopUps> {
 public:
  static constexpr const char* kClassName = "PopUpManager";

  virtual ~BuildingPopUps() = default;

  virtual void ShowUpScenario(int index) = 0;
  virtual void ShowUpSpawner(int index) = 0;
  virtual void ShowUpQueneBundle(int index) = 0;
};

}  // namespace garrison
