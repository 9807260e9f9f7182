#pragma once
// What a tap on the command-centre building asks of the director manager:
// its pop-up. The director manager implements it and registers itself when
// it wakes (RegisterInstance); the first one stays, and a scene teardown
// forgets it.

#include "platform/SceneSingleton.h"

namespace garrison {

class CommandCentre : public SceneSingleton<CommandCentre> {
 public:
  static constexpr const char* kClassName = "DirectorManager";

  virtual ~CommandCentre() = default;

  virtual void OnClick() = 0;
};

}  // namespace garrison
