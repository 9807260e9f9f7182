#pragma once
// Shared by the engine-core tests: a component that writes every lifecycle
// hook into a journal, with optional actions to run from its hooks, and a
// fixture that builds a fresh scene and a frame loop for it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace garrison {

using Journal = std::vector<std::string>;

// The journal so far, joined by spaces; the journal starts over.
inline std::string TakeJournal(Journal& journal) {
  std::string joined;
  for (const std::string& entry : journal)
    joined += (joined.empty() ? "" : " ") + entry;
  journal.clear();
  return joined;
}

inline ::testing::AssertionResult Near(const Vector3& expected, const Vector3& actual,
                                       float tolerance = 1e-4f) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(expected[i] - actual[i]) > tolerance) {
      return ::testing::AssertionFailure()
             << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << ") but got ("
             << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// Writes "<label>.<Hook>" for each hook it receives.
class Probe : public ComponentT<Probe> {
 public:
  using Action = std::function<void(Probe&)>;

  Probe(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  Action onAwake;
  Action onStart;
  Action onUpdate;
  Action onDestroy;

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnKeyDown(std::string_view key) override { Write("Key(" + std::string(key) + ")"); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

  void Write(const std::string& text) { journal_->push_back(label_ + "." + text); }

 private:
  void Note(const char* hook, const Action& action = {}) {
    Write(hook);
    if (action) action(*this);
  }

  Journal* journal_;
  std::string label_;
};

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() { Time::Reset(); }

  GameObject* Make(std::string name, GameObject* parent = nullptr) {
    return scene.CreateGameObject(std::move(name), parent != nullptr ? parent->transform() : nullptr);
  }
  Probe* AddProbe(GameObject* object, std::string label) {
    return object->AddComponent<Probe>(&journal, std::move(label));
  }
  std::string Take() { return TakeJournal(journal); }

  Journal journal;  // outlives the scene, whose teardown still writes to it
  Scene scene{"Test"};
  FrameLoop loop{&scene};
};

}  // namespace garrison
