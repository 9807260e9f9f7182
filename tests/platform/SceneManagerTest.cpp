/*
 * Checks how SceneManager swaps scenes: LoadScene only makes a request, and the swap happens in
 * ApplyPendingLoad or at the end of a FrameLoop step. The old scene is torn down before the
 * factory builds the next. The fixture's factory and probes write to one journal, so a test reads
 * the order of events as one line of text. Further tests follow objects that outlive their scene,
 * loads that fail, and which scene counts as active.
 */
#include "platform/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/SceneSingleton.h"
#include "platform/SceneTestSupport.h"

namespace garrison {
namespace {

// Keeps what RegisterInstance answered in Awake, so a test can tell whether this object became the
// instance or found the place taken.
class Headquarters : public ComponentT<Headquarters>, public SceneSingleton<Headquarters> {
 public:
  static constexpr const char* kClassName = "Headquarters";
  void Awake() override { registered = RegisterInstance(this); }
  bool registered = false;
};

// Every scene the factory builds holds a journal probe named after the
// scene and a singleton.
class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() {
    Time::Reset();
    Log::SetConsoleEnabled(false);
    // The factory captures this fixture, so the destructor has to take it back. Null for "Broken"
    // makes that load fail.
    SceneManager::SetFactory([this](const std::string& name) -> std::unique_ptr<Scene> {
      journal.push_back("build " + name);
      if (name == "Broken") return nullptr;
      auto made = std::make_unique<Scene>(name);
      made->BeginLoading();
      GameObject* boot = made->CreateGameObject("boot");
      boot->AddComponent<Probe>(&journal, name);
      boot->AddComponent<Headquarters>();
      made->FinishLoading();
      return made;
    });
  }
  ~SceneManagerTest() override {
    // Unload comes while the journal still exists, since the dying scene's probes write OnDisable
    // and OnDestroy into it.
    SceneManager::Unload();
    SceneManager::SetFactory(nullptr);
    Log::SetConsoleEnabled(true);
  }
  static Probe* CurrentProbe() { return SceneManager::Current()->Find("boot")->GetComponent<Probe>(); }
  std::string Take() { return TakeJournal(journal); }

  Journal journal;
  FrameLoop loop;  // steps whichever scene SceneManager holds
};

TEST_F(SceneManagerTest, LoadDuringAFrameSwitchesAtItsEndOldSceneFirst) {
  SceneManager::LoadScene("Menu");
  ASSERT_TRUE(SceneManager::ApplyPendingLoad());
  Take();
  // The request is made in Update, yet Menu still gets its LateUpdate and its teardown before
  // "build LevelScene".
  CurrentProbe()->onUpdate = [](Probe&) { SceneManager::LoadScene("LevelScene"); };

  loop.Step(0.02f);
  EXPECT_EQ(Take(),
            "Menu.Start Menu.Update Menu.LateUpdate Menu.OnDisable Menu.OnDestroy "
            "build LevelScene LevelScene.Awake LevelScene.OnEnable");
  ASSERT_NE(SceneManager::Current(), nullptr);
  EXPECT_EQ(SceneManager::Current()->name(), "LevelScene");
  EXPECT_EQ(Scene::Active(), SceneManager::Current());
  EXPECT_FALSE(SceneManager::HasPendingLoad());
  Headquarters* headquarters = Headquarters::Instance();
  ASSERT_NE(headquarters, nullptr);
  EXPECT_TRUE(headquarters->registered) << "the old scene's singleton was gone before the new one woke";
  EXPECT_EQ(headquarters->scene(), SceneManager::Current());

  loop.Step(0.02f);
  EXPECT_EQ(Take(), "LevelScene.Start LevelScene.Update LevelScene.LateUpdate");
}

TEST_F(SceneManagerTest, AMarkedRootAndItsChildrenLiveOnInTheNextSceneWithoutWakingAgain) {
  SceneManager::LoadScene("Menu");
  ASSERT_TRUE(SceneManager::ApplyPendingLoad());
  GameObject* keeper = SceneManager::Current()->CreateGameObject("keeper");
  GameObject* child = SceneManager::Current()->CreateGameObject("child", keeper->transform());
  child->AddComponent<Probe>(&journal, "kept");
  keeper->DontDestroyOnLoad();
  SceneManager::Current()->CreateGameObject("left behind");
  // This frame gives the kept probe its Start, so a second Start after the move would show in the
  // journal.
  loop.Step(0.02f);
  Take();

  SceneManager::LoadScene("LevelScene");
  ASSERT_TRUE(SceneManager::ApplyPendingLoad());
  EXPECT_EQ(Take(), "Menu.OnDisable Menu.OnDestroy build LevelScene LevelScene.Awake LevelScene.OnEnable");
  Scene* level = SceneManager::Current();
  EXPECT_EQ(level->Find("child"), child);
  EXPECT_EQ(child->scene(), level);
  EXPECT_EQ(child->transform()->parent(), keeper->transform());
  EXPECT_EQ(level->Find("left behind"), nullptr);
  loop.Step(0.02f);
  EXPECT_EQ(Take(), "LevelScene.Start LevelScene.Update kept.Update LevelScene.LateUpdate kept.LateUpdate")
      << "stepped after the new scene's own, and not started again";

  // Destroy waits for the end of the frame: the kept probe still has its Update and LateUpdate
  // before OnDisable.
  level->Destroy(keeper);
  loop.Step(0.02f);
  EXPECT_EQ(
      Take(),
      "LevelScene.Update kept.Update LevelScene.LateUpdate kept.LateUpdate kept.OnDisable kept.OnDestroy");
  SceneManager::LoadScene("Menu");
  ASSERT_TRUE(SceneManager::ApplyPendingLoad());
  EXPECT_EQ(SceneManager::Current()->Find("child"), nullptr);
}

TEST_F(SceneManagerTest, FailedLoadLeavesNoSceneAndTheLoopGoesOn) {
  SceneManager::LoadScene("Menu");
  loop.Step(0.02f);
  SceneManager::LoadScene("Broken");
  EXPECT_FALSE(SceneManager::ApplyPendingLoad());
  // Menu is already unloaded when the factory returns null, so the next Step has to manage without
  // a scene.
  EXPECT_EQ(SceneManager::Current(), nullptr);
  loop.Step(0.02f);

  LogCapture capture;
  SceneManager::SetFactory(nullptr);
  SceneManager::LoadScene("LevelScene");
  EXPECT_FALSE(SceneManager::ApplyPendingLoad());
  EXPECT_EQ(capture.Count(LogLevel::Error, "No scene factory to load \"LevelScene\""), 1);
}

TEST(ActiveScene, IsTheNewestSceneStillAlive) {
  // The last check compares with this and not with null, so a scene left alive elsewhere does no
  // harm. Removing the middle scene changes nothing at first; once the third goes, the answer must
  // skip to the first.
  Scene* const before = Scene::Active();
  auto first = std::make_unique<Scene>("first");
  auto second = std::make_unique<Scene>("second");
  auto third = std::make_unique<Scene>("third");
  EXPECT_EQ(Scene::Active(), third.get());
  second.reset();
  EXPECT_EQ(Scene::Active(), third.get());
  third.reset();
  EXPECT_EQ(Scene::Active(), first.get());
  first.reset();
  EXPECT_EQ(Scene::Active(), before);
}

}  // namespace
}  // namespace garrison
