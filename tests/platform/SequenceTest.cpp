/*
 * Checks when coroutines started on a component go on, in what order, and when their frames are
 * freed. StartCoroutine runs a sequence at once to its first wait; after that the frame loop
 * resumes it between Update and LateUpdate. The small coroutines write notes stamped with the
 * frame number, so "tick@3" means frame 3, and the tests compare whole lists. Ownership is tested
 * with endless coroutines, which end only by being destroyed.
 */
#include "platform/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SceneTestSupport.h"

namespace garrison {
namespace {

using Notes = std::vector<std::string>;

std::string At(const std::string& text) {
  return text + "@" + std::to_string(Time::frameCount);
}

// The text is taken by value so that the coroutine frame holds its own copy; a reference to the
// caller's temporary would dangle after the wait.
Sequence WaitThenNote(float seconds, Notes* notes, std::string text) {
  co_await WaitForSeconds{seconds};
  notes->push_back(At(text));
}

Sequence EveryFrame(int frames, Notes* notes) {
  for (int i = 0; i < frames; ++i) {
    co_await NextFrame{};
    notes->push_back(At("tick"));
  }
}

// Writes when its coroutine frame is destroyed.
struct Witness {
  bool* gone;
  ~Witness() { *gone = true; }
};

Sequence Forever(bool* gone, int* steps) {
  // This local lives in the coroutine frame and the loop never ends, so the flag turns true only
  // when the suspended frame is destroyed.
  Witness witness{gone};
  for (;;) {
    co_await NextFrame{};
    ++*steps;
  }
}

Sequence AwaitsForever(bool* gone, bool* childGone, int* steps) {
  Witness witness{gone};
  co_await Forever(childGone, steps);
}

class SequenceTest : public SceneTest {
 protected:
  SequenceTest() { owner = AddProbe(Make("owner"), "owner"); }
  Probe* owner;
  Notes notes;
};

TEST_F(SequenceTest, WaitForSecondsCountsScaledTime) {
  // With frames of 0.1 s, scale 0.5 adds 0.05 s a frame, so 1 s takes 20 frames. A wait of 0 s
  // still lasts until frame 1. Scale 0 stands last because its sequence is left waiting and could
  // write into a later case's notes.
  const struct {
    float timeScale;
    float seconds;
    int frame;  // in which it goes on; 0 for never
  } cases[] = {{1.0f, 1.0f, 10}, {0.5f, 1.0f, 20}, {2.0f, 1.0f, 5}, {1.0f, 0.0f, 1}, {0.0f, 0.5f, 0}};
  for (const auto& test : cases) {
    Time::Reset();
    Time::maximumRulesStep = 0.0f;  // every frame one step, whatever the scale
    Time::timeScale = test.timeScale;
    notes.clear();
    owner->StartCoroutine(WaitThenNote(test.seconds, &notes, "done"));
    loop.RunFrames(30, 0.1f);
    const Notes expected = test.frame == 0 ? Notes{} : Notes{"done@" + std::to_string(test.frame)};
    EXPECT_EQ(notes, expected) << "scale " << test.timeScale << ", " << test.seconds << " s";
  }
}

TEST_F(SequenceTest, NextFrameWaitsOneFrameAndRunsBetweenUpdateAndLateUpdate) {
  loop.Step(0.02f);
  Take();
  // Started in frame 2, the sequence suspends at its first NextFrame, so the first tick falls in
  // frame 3. It writes into the journal itself, which places the ticks among the hooks.
  owner->onUpdate = [this](Probe& self) {
    if (Time::frameCount == 2) self.StartCoroutine(EveryFrame(2, &journal));
  };
  loop.RunFrames(3);
  EXPECT_EQ(Take(),
            "owner.Update owner.LateUpdate owner.Update tick@3 owner.LateUpdate owner.Update tick@4 "
            "owner.LateUpdate");
}

Sequence StartsAnotherThenWaits(Component* owner, Notes* notes) {
  owner->StartCoroutine(WaitThenNote(0.3f, notes, "inner"));
  co_await WaitForSeconds{0.3f};
  notes->push_back(At("outer"));
}

TEST_F(SequenceTest, SequencesDueInTheSameFrameRunInTheOrderTheyWereStarted) {
  Time::maximumRulesStep = 0.0f;  // long frames, each one step
  // With frames of 0.25 s all the waits, from 0.3 to 0.45 s, are due in frame 2, and the order of
  // starting decides. The outer sequence precedes the inner one, although the inner reaches its
  // wait first.
  owner->StartCoroutine(WaitThenNote(0.45f, &notes, "first"));
  owner->StartCoroutine(StartsAnotherThenWaits(owner, &notes));
  AddProbe(Make("other"), "other")->StartCoroutine(WaitThenNote(0.4f, &notes, "last"));
  loop.RunFrames(3, 0.25f);
  EXPECT_EQ(notes, (Notes{"first@2", "outer@2", "inner@2", "last@2"}));
}

Sequence Immediate(Notes* notes) {
  notes->push_back(At("immediate"));
  co_return;
}

Sequence Grandchild(Notes* notes) {
  notes->push_back(At("grandchild-begin"));
  co_await WaitForSeconds{0.15f};
  notes->push_back(At("grandchild-end"));
}

Sequence Child(Notes* notes) {
  notes->push_back(At("child-begin"));
  co_await Grandchild(notes);
  notes->push_back(At("child-after-grandchild"));
  co_await NextFrame{};
  co_await Immediate(notes);
  notes->push_back(At("child-end"));
}

Sequence Parent(Notes* notes) {
  notes->push_back(At("parent-begin"));
  co_await Child(notes);
  notes->push_back(At("parent-end"));
}

TEST_F(SequenceTest, AwaitingASequenceRunsItToItsEndFirst) {
  owner->StartCoroutine(Parent(&notes));
  EXPECT_EQ(notes, (Notes{"parent-begin@0", "child-begin@0", "grandchild-begin@0"}))
      << "runs at once up to its first wait";
  // At 0.1 s a frame the wait of 0.15 s is over in frame 2. Returning to the awaiting sequence
  // costs no frame, so child-after-grandchild is also @2; NextFrame moves the rest to 3.
  loop.RunFrames(5, 0.1f);
  EXPECT_EQ(notes, (Notes{"parent-begin@0", "child-begin@0", "grandchild-begin@0", "grandchild-end@2",
                          "child-after-grandchild@2", "immediate@3", "child-end@3", "parent-end@3"}));
  EXPECT_EQ(scene.sequences().Count(), 0u);
}

Sequence WaitForFlag(const bool* flag, Notes* notes) {
  co_await WaitUntil{[flag] { return *flag; }};
  notes->push_back(At("flag"));
}

TEST_F(SequenceTest, WaitUntilChecksItsConditionOnceAFrame) {
  bool flag = false;
  owner->StartCoroutine(WaitForFlag(&flag, &notes));
  loop.RunFrames(3);
  EXPECT_TRUE(notes.empty());
  flag = true;
  loop.RunFrames(2);
  EXPECT_EQ(notes, (Notes{"flag@4"}));

  owner->StartCoroutine(WaitForFlag(&flag, &notes));
  EXPECT_EQ(notes.back(), "flag@5") << "a condition already met does not wait";
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequencesAndTheirFrames) {
  enum class Cut { Object, Component, Parent };
  for (Cut cut : {Cut::Object, Cut::Component, Cut::Parent}) {
    GameObject* holder = Make("holder");
    Probe* doomed = AddProbe(Make("doomed", holder), "doomed");
    bool parentGone = false;
    bool childGone = false;
    int steps = 0;
    doomed->StartCoroutine(AwaitsForever(&parentGone, &childGone, &steps));
    bool survivorGone = false;
    int survivorSteps = 0;
    owner->StartCoroutine(Forever(&survivorGone, &survivorSteps));
    loop.RunFrames(2);
    ASSERT_EQ(steps, 2);

    if (cut == Cut::Object) scene.Destroy(doomed->gameObject());
    if (cut == Cut::Component) scene.Destroy(doomed);
    if (cut == Cut::Parent) scene.Destroy(holder);
    // The destruction is queued, so this frame still adds a third step. The survivor ends at 2 + 1
    // + 3 = 6.
    loop.Step(0.02f);
    EXPECT_TRUE(parentGone) << static_cast<int>(cut);
    EXPECT_TRUE(childGone) << static_cast<int>(cut);
    loop.RunFrames(3);
    EXPECT_EQ(steps, 3) << "went on in the frame of the destruction, then never again";
    EXPECT_FALSE(survivorGone);
    EXPECT_EQ(survivorSteps, 6) << "another owner's sequence is untouched";
    // The survivor points at locals of this round, so its owner is destroyed before they go out of
    // scope.
    scene.Destroy(owner);
    scene.EndOfFrame();
    EXPECT_TRUE(survivorGone);
    owner = AddProbe(Make("owner"), "owner");
  }
}

TEST_F(SequenceTest, DeactivatingOrDisablingTheOwnerDoesNotCancel) {
  // At 0.02 s a frame, 0.09 s is passed in frame 5 (0.10) and not in frame 4 (0.08), well clear of
  // rounding.
  owner->StartCoroutine(WaitThenNote(0.09f, &notes, "after-wait"));
  owner->StartCoroutine(EveryFrame(3, &notes));
  owner->gameObject()->SetActive(false);
  loop.Step(0.02f);
  owner->gameObject()->SetActive(true);
  owner->SetEnabled(false);
  loop.RunFrames(5, 0.02f);
  EXPECT_EQ(notes, (Notes{"tick@1", "tick@2", "tick@3", "after-wait@5"}));
}

TEST_F(SequenceTest, SceneTeardownDestroysEverySequenceFrame) {
  bool gone = false;
  bool childGone = false;
  int steps = 0;
  {
    // The flags are declared outside this block because the coroutine frames write to them while
    // the scene is torn down.
    Scene level("Level");
    auto* holder = level.CreateGameObject("holder")->AddComponent<Probe>(&journal, "holder");
    holder->StartCoroutine(AwaitsForever(&gone, &childGone, &steps));
  }
  EXPECT_TRUE(gone);
  EXPECT_TRUE(childGone);
}

}  // namespace
}  // namespace garrison
