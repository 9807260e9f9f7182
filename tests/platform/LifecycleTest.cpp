/*
 * Checks the order in which components wake, get enabled, start, update and are torn down, by
 * comparing a text journal with the expected sequence. Probes write entries such as "A.Awake", and
 * Take() hands over what has gathered since the previous call, so an expectation covers just the
 * steps after the last one. A Take() whose result is dropped clears away the entries of the setup.
 * Changes to the scene wake and enable components, while stepping the loop brings Start, Update
 * and LateUpdate.
 */
#include "platform/Component.h"

#include <gtest/gtest.h>

#include "platform/SceneTestSupport.h"

namespace garrison {
namespace {

using LifecycleTest = SceneTest;

TEST_F(LifecycleTest, LoadedSceneWakesEverythingBeforeAnyFirstFrameStep) {
  scene.BeginLoading();
  AddProbe(Make("a"), "A");
  Probe* maker = AddProbe(Make("b"), "B");
  // M is made inside B's Awake, so M's Awake and OnEnable both run before B's own OnEnable. Start
  // still goes to B first.
  maker->onAwake = [this](Probe&) { AddProbe(Make("made"), "M"); };
  GameObject* sleeper = Make("c");
  AddProbe(sleeper, "C");
  sleeper->SetActive(false);
  // D's object is active, so D wakes, but being disabled it gets no OnEnable or Start. C's object
  // is inactive, so C stays silent altogether.
  AddProbe(Make("d"), "D")->SetEnabled(false);
  EXPECT_EQ(Take(), "") << "nothing wakes while the scene is loading";

  scene.FinishLoading();
  EXPECT_EQ(Take(), "A.Awake A.OnEnable B.Awake M.Awake M.OnEnable B.OnEnable D.Awake");
  loop.Step(0.02f);
  EXPECT_EQ(Take(),
            "A.Start B.Start M.Start A.Update B.Update M.Update A.LateUpdate B.LateUpdate M.LateUpdate");
}

TEST_F(LifecycleTest, InactiveObjectsSleepUntilFirstActivated) {
  GameObject* parent = Make("parent");
  parent->SetActive(false);
  AddProbe(Make("child", parent), "C");
  loop.RunFrames(2);
  EXPECT_EQ(Take(), "");

  parent->SetActive(true);
  EXPECT_EQ(Take(), "C.Awake C.OnEnable");
  loop.Step(0.02f);
  EXPECT_EQ(Take(), "C.Start C.Update C.LateUpdate");

  parent->SetActive(false);
  loop.Step(0.02f);
  EXPECT_EQ(Take(), "C.OnDisable");
  parent->SetActive(true);
  loop.Step(0.02f);
  EXPECT_EQ(Take(), "C.OnEnable C.Update C.LateUpdate") << "no second Awake or Start";
}

TEST_F(LifecycleTest, ComponentMadeAtRunTimeWakesAtOnceAndStartsNextFrame) {
  Probe* spawner = AddProbe(Make("spawner"), "S");
  loop.Step(0.02f);
  Take();
  int spawned = 0;
  spawner->onUpdate = [&](Probe&) {
    // The counter limits this to one N. Made during Update, N wakes at once but has to wait a
    // frame for its Start, so it gets no LateUpdate in this one.
    if (spawned++ == 0) AddProbe(Make("new"), "N");
  };
  loop.Step(0.02f);
  EXPECT_EQ(Take(), "S.Update N.Awake N.OnEnable S.LateUpdate");
  loop.Step(0.02f);
  EXPECT_EQ(Take(), "N.Start S.Update N.Update S.LateUpdate N.LateUpdate");
}

TEST_F(LifecycleTest, DisabledComponentWakesButTakesNoPartUntilEnabled) {
  GameObject* object = Make("object");
  // Loading holds back the waking, so the probe can be disabled before its OnEnable would run.
  scene.BeginLoading();
  Probe* probe = AddProbe(object, "P");
  probe->SetEnabled(false);
  scene.FinishLoading();
  loop.Step(0.02f);
  EXPECT_EQ(Take(), "P.Awake");

  probe->SetEnabled(true);
  EXPECT_EQ(Take(), "P.OnEnable");
  loop.Step(0.02f);
  EXPECT_EQ(Take(), "P.Start P.Update P.LateUpdate");
  probe->SetEnabled(false);
  loop.Step(0.02f);
  EXPECT_EQ(Take(), "P.OnDisable");
  EXPECT_FALSE(probe->isActiveAndEnabled());
}

TEST_F(LifecycleTest, ComponentEnabledByAnUpdateStartsBeforeItsFirstUpdate) {
  scene.BeginLoading();
  Probe* enabler = AddProbe(Make("enabler"), "E");
  Probe* late = AddProbe(Make("late"), "L");
  late->SetEnabled(false);
  scene.FinishLoading();
  loop.Step(0.02f);
  Take();

  // L comes after E in the update order, so this frame's Update pass could still reach it; it must
  // be held back until its Start has run.
  enabler->onUpdate = [late](Probe&) { late->SetEnabled(true); };
  loop.Step(0.02f);
  EXPECT_EQ(Take(), "E.Update L.OnEnable E.LateUpdate") << "no Update or LateUpdate before Start";
  enabler->onUpdate = {};
  loop.Step(0.02f);
  EXPECT_EQ(Take(), "L.Start E.Update L.Update E.LateUpdate L.LateUpdate");
}

TEST_F(LifecycleTest, AppNotificationsReachEveryAwakeComponent) {
  AddProbe(Make("a"), "A");
  GameObject* resting = Make("b");
  AddProbe(resting, "B");
  resting->SetActive(false);
  GameObject* never = Make("c");
  // Deactivated before its probe is added, C never wakes. B woke first, so it still gets the
  // notifications while inactive.
  never->SetActive(false);
  AddProbe(never, "C");
  Take();

  loop.Pause(true);
  loop.Pause(false);
  loop.Focus(false);
  loop.Focus(true);
  loop.Quit();
  EXPECT_EQ(Take(),
            "A.Pause(true) B.Pause(true) A.Pause(false) B.Pause(false) A.Focus(false) B.Focus(false) "
            "A.Focus(true) B.Focus(true) A.Quit B.Quit");
}

TEST_F(LifecycleTest, KeysReachOnlyActiveAndEnabledComponents) {
  AddProbe(Make("a"), "A");
  GameObject* resting = Make("b");
  AddProbe(resting, "B");
  resting->SetActive(false);
  AddProbe(Make("c"), "C")->SetEnabled(false);
  Take();

  scene.SendKeyDown("Escape");
  EXPECT_EQ(Take(), "A.Key(Escape)");
}

TEST_F(LifecycleTest, SceneTeardownDisablesAndDestroysEveryAwakeComponent) {
  {
    // A scene of its own lets the closing brace run the teardown while the fixture's journal is
    // still there to read. Both OnDisable calls come before the first OnDestroy.
    Scene level("Level");
    level.CreateGameObject("a")->AddComponent<Probe>(&journal, "A");
    level.CreateGameObject("b")->AddComponent<Probe>(&journal, "B");
    GameObject* never = level.CreateGameObject("c");
    never->SetActive(false);
    never->AddComponent<Probe>(&journal, "C");
    Take();
  }
  EXPECT_EQ(Take(), "A.OnDisable B.OnDisable A.OnDestroy B.OnDestroy");
}

}  // namespace
}  // namespace garrison
