#pragma once
// Shared by the world tests: doubles of the coordinator, the boosts, the
// big upgrades, the achievements and a place; a soldier built as its
// template builds one; and a scene holding the real catalogue and wallet
// and those doubles, with straight-line
// navigation (or, when asked, none: the scene then builds its own from its
// ground when the first walker wakes), stepped at 60 frames a second.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/BigUpgradeFactors.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/Animator.h"
#include "platform/Clock.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/ParticleSystem.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/StraightLineNavWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/Character.h"
#include "world/CharacterProgress.h"
#include "world/CharacterRouter.h"
#include "world/Playable.h"
#include "world/SavedAchievements.h"
#include "world/TrainingBoost.h"
#include "world/Waypoint.h"

namespace garrison {

// Records what soldiers ask of the coordinator; what it then does is the test's.
class RouterDouble : public ComponentT<RouterDouble>, public CharacterRouter {
 public:
  std::function<void(Character&)> onFinished;
  std::function<void(Character&)> onFailed;
  int spawned = 0;
  int finished = 0;
  int failed = 0;
  bool skipFrame = false;

  void Awake() override { RegisterInstance(this); }
  void SpawnedInitial(Character& /*character*/) override { ++spawned; }
  void CharacterFinished(Character& character) override {
    ++finished;
    if (onFinished) onFinished(character);
  }
  void FailedToEnter(Character& character) override {
    ++failed;
    if (onFailed) onFailed(character);
  }
  bool ShouldSkipFrame() const override { return skipFrame; }
};

class BoostDouble : public ComponentT<BoostDouble>, public TrainingBoost {
 public:
  bool doubleTraining = false;
  void Awake() override { RegisterInstance(this); }
  bool IsDoubleTraining() const override { return doubleTraining; }
};

// Levels the test sets, read as the big-upgrades manager reads its own:
// 5 % a level, the seats one a level.
class BigUpgradesDouble : public ComponentT<BigUpgradesDouble>, public BigUpgradeFactors {
 public:
  std::array<int, static_cast<std::size_t>(BigUpgradeType::Count)> levels{};
  int saves = 0;
  void Awake() override { RegisterInstance(this); }
  int GetMultiplierFor(BigUpgradeType type) const override {
    const int level = levels[static_cast<std::size_t>(type)];
    return type == BigUpgradeType::BusSeats ? level : 5 * level;
  }
  void Save() override { ++saves; }
};

class AchievementsDouble : public ComponentT<AchievementsDouble>, public SavedAchievements {
 public:
  int saves = 0;
  void Awake() override { RegisterInstance(this); }
  void Save() override { ++saves; }
};

// A place with one entry point that takes a soldier to `inside` while it has room.
class PlaceDouble : public Playable {
 public:
  Waypoint* entry = nullptr;
  Waypoint* inside = nullptr;
  bool hasRoom = true;
  std::vector<Character*> taken;

  Waypoint* GetEntryWaypoint() override { return entry; }
  bool Contains(Character& c) override { return std::find(taken.begin(), taken.end(), &c) != taken.end(); }
  bool TryToAddCharacter(Character& c) override {
    if (!hasRoom) return false;
    taken.push_back(&c);
    c.SetWaypoint(inside);
    return true;
  }
  std::string ToString() const override { return "Gate (PlaceDouble)"; }
};

// The parts of a soldier a test looks at.
struct Soldier {
  GameObject* object = nullptr;
  Character* character = nullptr;
  NavAgent* agent = nullptr;
  Animator* animator = nullptr;
  CharacterProgress* progress = nullptr;
  GameObject* background = nullptr;
  Image* bar = nullptr;
  Text* label = nullptr;
  GameObject* noPlace = nullptr;
  GameObject* graduation = nullptr;
  ParticleSystem* money = nullptr;
  std::vector<GameObject*> parts;  // children 0 to 3
};

class WorldTest : public ::testing::Test {
 protected:
  explicit WorldTest(bool straightLineNavigation = true) {
    Log::SetConsoleEnabled(false);
    Time::Reset();
    Clock::SetSource(&clock);
    PlayerPrefs::Use(&memory);
    scene->BeginLoading();
    GameObject* managers = scene->CreateGameObject("Managers");
    catalogue = managers->AddComponent<GameItemsDataManager>();
    wallet = managers->AddComponent<MoneyManager>();
    bigUpgrades = managers->AddComponent<BigUpgradesDouble>();
    achievements = managers->AddComponent<AchievementsDouble>();
    router = managers->AddComponent<RouterDouble>();
    boosts = managers->AddComponent<BoostDouble>();
    if (straightLineNavigation) {
      scene->CreateGameObject("Navigation")
          ->AddComponent<NavSystem>(std::make_unique<StraightLineNavWorld>());
    }
    scene->FinishLoading();
  }
  ~WorldTest() override {
    scene.reset();
    PlayerPrefs::Use(nullptr);
    Clock::SetSource(nullptr);
    Log::SetConsoleEnabled(true);
  }

  Waypoint* MakeWaypoint(const std::string& name, const Vector3& at, GameObject* parent = nullptr) {
    GameObject* object = scene->CreateGameObject(name, parent != nullptr ? parent->transform() : nullptr);
    object->transform()->SetPosition(at);
    return object->AddComponent<Waypoint>();
  }

  // With `modelAnimator` the animator sits on the model (child 0) and the
  // soldier names it, as the shipped template does.
  Soldier MakeSoldier(const Vector3& at, bool modelAnimator = false) {
    Soldier s;
    s.object = scene->CreateGameObject("Soldier");
    s.object->transform()->SetPosition(at);
    Transform* root = s.object->transform();
    for (const char* part : {"Body", "Head", "Legs", "Arms"}) {
      s.parts.push_back(scene->CreateGameObject(part, root));
    }
    GameObject* display = scene->CreateGameObject("Progress", root);
    s.noPlace = scene->CreateGameObject("NoPlace", display->transform());
    s.graduation = scene->CreateGameObject("Graduation", display->transform());
    s.label = scene->CreateGameObject("Label", display->transform())->AddComponent<Text>();
    s.money = scene->CreateGameObject(CharacterProgress::kMoneyAnimationName, display->transform())
                  ->AddComponent<ParticleSystem>();
    s.progress = display->AddComponent<CharacterProgress>();
    s.progress->noPlaceEmodji = s.noPlace;
    s.progress->graduationEmodji = s.graduation;
    s.progress->moneyLabel = s.label;
    s.background = scene->CreateGameObject("ProgressBackground", root);
    s.background->SetActive(false);
    s.bar = scene->CreateGameObject("ProgressBar", s.background->transform())->AddComponent<Image>();
    s.animator = (modelAnimator ? s.parts[0] : s.object)->AddComponent<Animator>();
    s.agent = s.object->AddComponent<NavAgent>();
    s.agent->SetSpeed(3.5f);
    s.character = s.object->AddComponent<Character>();
    if (modelAnimator) s.character->animator = s.animator;
    s.character->progress = s.progress;
    s.character->backGroundprogressImage = s.background;
    s.character->progressImage = s.bar;
    return s;
  }

  void Frames(int count) { loop.RunFrames(count); }
  // Steps frames until `done` holds, at most `limit` of them; true when it held.
  bool FramesUntil(const std::function<bool()>& done, int limit = 6000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      loop.Step(1.0f / 60.0f);
    }
    return done();
  }

  MemoryPrefsStore memory;
  ManualClock clock;
  std::unique_ptr<Scene> scene = std::make_unique<Scene>("LevelScene");
  FrameLoop loop{scene.get()};
  GameItemsDataManager* catalogue = nullptr;
  MoneyManager* wallet = nullptr;
  BigUpgradesDouble* bigUpgrades = nullptr;
  AchievementsDouble* achievements = nullptr;
  RouterDouble* router = nullptr;
  BoostDouble* boosts = nullptr;
};

}  // namespace garrison
