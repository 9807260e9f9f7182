#pragma once
// Components for the loader tests: one field of every kind a scene file can
// fill, and a content folder written case by case.

#include <array>
#include <deque>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PrefsTestSupport.h"
#include "platform/Shape.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/PlatformComponents.h"

namespace garrison::scene_test {

enum class Mood { Calm, Angry = 5 };

inline std::span<const EnumName<Mood>> EnumNames(Mood) {
  static constexpr std::array<EnumName<Mood>, 2> kNames{{{"calm", Mood::Calm}, {"angry", Mood::Angry}}};
  return kNames;
}

// Counts wake-ups, so a failed load can show that nothing woke.
class Mark : public ComponentT<Mark> {
 public:
  int order = 0;
  void Awake() override { Woken().push_back(order); }
  static std::vector<int>& Woken() {
    static std::vector<int> woken;
    return woken;
  }
  template <class V>
  void Fields(V& v) {
    v("order", order);
  }
};

struct Step {
  float time = 0.0f;
  std::string label;
  Mark* mark = nullptr;
  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("label", label);
    v("mark", mark);
  }
};

class Gadget : public ComponentT<Gadget> {
 public:
  bool flag = false;
  int count = 0;
  std::uint8_t small = 0;
  float speed = 0.0f;
  double precise = 0.0;
  std::string label;
  Mood mood = Mood::Calm;
  ShapePrimitive primitive = ShapePrimitive::Box;
  Vector3 offset{0.0f};
  Color tint;
  GameObject* target = nullptr;
  Transform* anchor = nullptr;
  Mark* mark = nullptr;
  Component* anything = nullptr;
  std::vector<Mark*> marks;
  std::vector<GameObject*> prefabs;
  std::vector<float> weights;
  std::vector<bool> switches;
  std::array<int, 2> pair{};
  std::vector<Step> steps;
  std::deque<int> history;  // run-time only: a scene cannot fill it

  template <class V>
  void Fields(V& v) {
    v("flag", flag);
    v("count", count);
    v("small", small);
    v("speed", speed);
    v("precise", precise);
    v("label", label);
    v("mood", mood);
    v("primitive", primitive);
    v("offset", offset);
    v("tint", tint);
    v("target", target);
    v("anchor", anchor);
    v("mark", mark);
    v("anything", anything);
    v("marks", marks);
    v("prefabs", prefabs);
    v("weights", weights);
    v("switches", switches);
    v("pair", pair);
    v("steps", steps);
    v("history", history);
  }
};

// Stands in for a game component whose type alone brings required children
// (a training area needs "Queue" and "Paths" or "TransportPaths").
class AreaStandIn : public ComponentT<AreaStandIn> {};

inline ComponentRegistry& TestRegistry() {
  static ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    r.Register<Mark>("Mark");
    r.Register<Gadget>("Gadget");
    r.Register<AreaStandIn>("Scenario");
    return r;
  }();
  return registry;
}

// A content folder of its own; files are written relative to it.
class ContentDir {
 public:
  ContentDir() {
    std::filesystem::create_directories(dir_.Path() / "scenes");
    std::filesystem::create_directories(dir_.Path() / "templates");
  }
  void Write(const std::string& file, const std::string& text) const { WriteBytes(dir_.Path() / file, text); }
  void Scene(const std::string& name, const std::string& text) const {
    Write("scenes/" + name + ".json", text);
  }
  void Template(const std::string& name, const std::string& text) const {
    Write("templates/" + name + ".json", text);
  }
  const std::filesystem::path& Path() const { return dir_.Path(); }

 private:
  TempDir dir_;
};

}  // namespace garrison::scene_test
