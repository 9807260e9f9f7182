/*
 * Checks the rule of SceneSingleton: the first component to register is the instance, later ones
 * are turned away, and the place is free again once that component is destroyed. Each Treasury
 * tries to register in Awake and keeps the answer. The tests use the fixture's scene or a
 * short-lived one of their own.
 */
#include "platform/SceneSingleton.h"

#include <gtest/gtest.h>

#include "platform/SceneTestSupport.h"

namespace garrison {
namespace {

class Treasury : public ComponentT<Treasury>, public SceneSingleton<Treasury> {
 public:
  static constexpr const char* kClassName = "Treasury";
  void Awake() override { registered = RegisterInstance(this); }
  bool registered = false;
};

class SceneSingletonTest : public SceneTest {
 protected:
  SceneSingletonTest() { Log::SetConsoleEnabled(false); }
  ~SceneSingletonTest() override { Log::SetConsoleEnabled(true); }
  Treasury* AddTreasury(Scene& into) { return into.CreateGameObject("treasury")->AddComponent<Treasury>(); }
};

TEST_F(SceneSingletonTest, FirstInstanceRegistersAndLaterOnesLeaveIt) {
  Treasury* first = AddTreasury(scene);
  Treasury* later = AddTreasury(scene);
  // The source has registered set to true; the copy must still end with false, because its own
  // Awake assigns the refusal.
  GameObject* copy = scene.Instantiate(*first->gameObject());
  EXPECT_TRUE(first->registered);
  EXPECT_FALSE(later->registered);
  EXPECT_FALSE(copy->GetComponent<Treasury>()->registered);
  EXPECT_EQ(Treasury::Instance(), first);

  scene.Destroy(later->gameObject());
  // Destroy only queues the object; EndOfFrame carries it out, so the check below sees the
  // duplicate really gone.
  scene.EndOfFrame();
  EXPECT_EQ(Treasury::Instance(), first) << "losing a duplicate leaves the instance";
}

TEST_F(SceneSingletonTest, MissingInstanceIsReportedByClassName) {
  LogCapture capture;
  EXPECT_EQ(Treasury::InstanceOrNull(), nullptr);
  EXPECT_TRUE(capture.Entries().empty()) << "asking whether there is one logs nothing";
  EXPECT_EQ(Treasury::Instance(), nullptr);
  EXPECT_EQ(capture.Count("Treasury is null"), 1);
  EXPECT_EQ(capture.Entries().size(), 1u);
}

TEST_F(SceneSingletonTest, DestroyedInstanceNoLongerAnswersAndANewOneMayRegister) {
  Treasury* first = AddTreasury(scene);
  scene.Destroy(first->gameObject());
  scene.EndOfFrame();
  EXPECT_EQ(Treasury::InstanceOrNull(), nullptr);

  Treasury* second = AddTreasury(scene);
  EXPECT_TRUE(second->registered);
  EXPECT_EQ(Treasury::Instance(), second);
}

TEST_F(SceneSingletonTest, TearingASceneDownClearsItsSingletons) {
  // The second round shows that the first left nothing behind: a stale instance would keep the new
  // Treasury from registering.
  for (int round = 0; round < 2; ++round) {
    {
      Scene level("Level");
      Treasury* made = AddTreasury(level);
      EXPECT_TRUE(made->registered) << round;
      EXPECT_EQ(Treasury::Instance(), made) << round;
    }
    EXPECT_EQ(Treasury::InstanceOrNull(), nullptr) << round;
  }
}

}  // namespace
}  // namespace garrison
