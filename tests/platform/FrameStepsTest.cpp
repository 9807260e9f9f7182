#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The frame step keeps, next to each updater, whether it is enabled in an
// active object. Destruction closes the gaps in that list and a carried tree
// leaves it; every switch afterwards must still reach the right component.
TEST(FrameSteps, UpdatersSwitchedAfterOthersWentAreSteppedExactlyWhileActive) {
  Time::Reset();
  Scene scene;
  std::vector<GameObject*> objects;
  std::vector<Ticking*> ticking;
  for (int i = 0; i < 6; ++i) {
    objects.push_back(scene.CreateGameObject("T" + std::to_string(i)));
    ticking.push_back(objects.back()->AddComponent<InheritsItsUpdate>());
  }
  FrameLoop loop(&scene);
  loop.RunFrames(1);
  scene.Destroy(objects[0]);
  scene.Destroy(objects[2]);
  objects[4]->SetActive(false);
  loop.RunFrames(1);  // the destruction is carried out at its end
  Scene other;
  other.Adopt(scene.Release(objects[1]));
  objects[3]->SetActive(false);
  objects[4]->SetActive(true);
  ticking[5]->SetEnabled(false);
  loop.RunFrames(2);
  EXPECT_EQ(ticking[1]->updates, 2) << "carried away after two frames";
  EXPECT_EQ(ticking[3]->updates, 2) << "switched off after two frames";
  EXPECT_EQ(ticking[4]->updates, 3) << "off for the second frame only";
  EXPECT_EQ(ticking[5]->updates, 2) << "disabled after two frames";
  FrameLoop(&other).RunFrames(1);
  EXPECT_EQ(ticking[1]->updates, 3) << "stepped by the scene it was carried to";
}

}  // namespace
}  // namespace garrison
