#pragma once
// What a pop-up that blocks the world asks of the game's tap router: to
// ignore taps on the world while it is shown. The click manager implements
// it and registers itself when it wakes (RegisterInstance); without one in
// the scene, nothing is blocked.

#include "platform/SceneSingleton.h"

namespace garrison {

class WorldTapGate : public SceneSingleton<WorldTapGate> {
 public:
  static constexpr const char* kClassName = "ClickManager";

  virtual ~WorldTapGate() = default;

  virtual void BlockWorldTaps() = 0;
  virtual void ReleaseWorldTaps() = 0;
};

}  // namespace garrison
