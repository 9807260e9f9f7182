#include <gtest/gtest.h>

#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace garrison {
namespace {

// The scene steps only the hooks a class overrides, so an override must be
// found wherever it sits between Component and the concrete class.
class Ticking : public Component {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

class InheritsItsUpdate : public ComponentT<InheritsItsUpdate, Ticking> {
 public:
  void LateUpdate() override { ++lateUpdates; }
  int lateUpdates = 0;
};

class Passive : public ComponentT<Passive> {};

TEST(FrameSteps, AnInheritedOverrideIsSteppedAndAPassiveComponentIsNot) {
  EXPECT_TRUE((InheritsItsUpdate{}.Steps().update));
  EXPECT_TRUE((InheritsItsUpdate{}.Steps().lateUpdate));
  EXPECT_FALSE((Passive{}.Steps().update));
  EXPECT_FALSE((Passive{}.Steps().lateUpdate));

  Time::Reset();
  Scene scene;
  auto* ticking = scene.CreateGameObject("A")->AddComponent<InheritsItsUpdate>();
  scene.CreateGameObject("B")->AddComponent<Passive>();
  FrameLoop(&scene).RunFrames(3);
  EXPECT_EQ(ticking->updates, 3);
  EXPECT_EQ(ticking->lateUpdates, 3);
}

}  // namespace
}  // namespace garrison
