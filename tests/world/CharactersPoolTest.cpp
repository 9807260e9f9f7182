/*
 * Checks how the pool fills itself from templates, hands out soldiers and grows. A soldier is free
 * when its object is inactive, so tests return one by deactivating it, with no call to the pool.
 * The pool is also a single shared instance, which the last tests cover with a second pool and
 * with none.
 */
#include "world/CharactersPool.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/SceneTestSupport.h"
#include "world/WorldTestSupport.h"

namespace garrison {
namespace {

// A pool of ten copying two soldier templates.
class CharactersPoolTest : public WorldTest {
 protected:
  CharactersPoolTest() {
    for (const char* name : {"Rifleman", "Medic"}) {
      Soldier model = MakeSoldier({0, 0, 0});
      model.object->name = name;
      model.object->SetActive(false);
      templates.push_back(model.object);
    }
  }
  // Made here rather than in the constructor, so that a derived fixture can override this and
  // start without a pool.
  void SetUp() override { pool = MakePool("Pool", templates); }
  CharactersPool* MakePool(const std::string& name, const std::vector<GameObject*>& models) {
    // The loading bracket lets the templates be assigned before the pool starts up and copies
    // them.
    scene->BeginLoading();
    auto* made = scene->CreateGameObject(name)->AddComponent<CharactersPool>();
    made->characterObjects = models;
    scene->FinishLoading();
    return made;
  }
  GameObject* TakeOne(const Vector3& at = {1, 0, 2}) { return pool->GetCharacterObject(at); }

  std::vector<GameObject*> templates;
  CharactersPool* pool = nullptr;
};

TEST_F(CharactersPoolTest, ThePoolMakesItsSoldiersInactiveFromBothTemplates) {
  EXPECT_EQ(CharactersPool::Instance(), pool);
  ASSERT_EQ(pool->characters().size(), 10u);
  std::set<std::string> copied;
  for (const GameObject* soldier : pool->characters()) {
    EXPECT_FALSE(soldier->activeSelf());
    copied.insert(soldier->name);
  }
  EXPECT_EQ(copied, (std::set<std::string>{"Medic", "Rifleman"}));
}

TEST_F(CharactersPoolTest, AHandedOutSoldierIsPlacedResetAndActive) {
  // Set on a waiting soldier, to show that handing it out resets it.
  pool->characters()[0]->GetComponent<Character>()->isGraduation = true;
  GameObject* soldier = TakeOne({4, 0, -3});
  EXPECT_EQ(soldier, pool->characters()[0]);
  EXPECT_TRUE(soldier->activeSelf());
  EXPECT_TRUE(Near({4, 0, -3}, soldier->transform()->position()));
  EXPECT_FALSE(soldier->GetComponent<Character>()->isGraduation);
}

TEST_F(CharactersPoolTest, ThePoolGrowsOnlyToTheMostSoldiersOutAtOnceAndReusesTheFreedFirst) {
  std::vector<GameObject*> out;
  for (int i = 0; i < 11; ++i)
    out.push_back(TakeOne());
  ASSERT_EQ(pool->characters().size(), 11u);
  EXPECT_EQ(pool->characters().back(), out.back());  // the eleventh joined the pool

  // Freed in the order 7, 2, 10 but handed out again as 2, 7, 10: the pool takes the first
  // inactive soldier in its own order, not the one freed first.
  for (int i : {7, 2, 10})
    out[static_cast<std::size_t>(i)]->SetActive(false);  // trips ended
  EXPECT_EQ(TakeOne(), out[2]);
  EXPECT_EQ(TakeOne(), out[7]);
  EXPECT_EQ(TakeOne(), out[10]);
  EXPECT_EQ(pool->characters().size(), 11u);
  // All eleven are out again, so this request has to add a twelfth.
  EXPECT_NE(TakeOne(), nullptr);
  EXPECT_EQ(pool->characters().size(), 12u);
}

TEST_F(CharactersPoolTest, ASecondPoolDestroysItselfWithoutMakingSoldiers) {
  const std::size_t objects = scene->ObjectCount();
  CharactersPool* second = MakePool("Second pool", templates);
  // The second pool is still readable here because its destruction waits for the next frame. The
  // pointer must not be used after that.
  EXPECT_EQ(second->characters().size(), 0u);
  Frames(1);
  EXPECT_EQ(scene->ObjectCount(), objects);
  EXPECT_EQ(CharactersPool::Instance(), pool);
}

// Leaves the scene without a pool, so that a test can see the missing instance and then make a
// pool of its own.
class EmptyCharactersPoolTest : public CharactersPoolTest {
 protected:
  void SetUp() override {}
};

TEST_F(EmptyCharactersPoolTest, APoolWithoutTemplatesSaysSoAndHandsOutNothing) {
  LogCapture capture;
  EXPECT_EQ(CharactersPool::Instance(), nullptr);
  // Asking for the missing instance is itself what logs the message, once for the single call
  // above.
  EXPECT_EQ(capture.Count("CharactersPool is null"), 1);
  pool = MakePool("Empty pool", {});
  EXPECT_TRUE(pool->characters().empty());
  EXPECT_EQ(TakeOne(), nullptr);
  EXPECT_GE(capture.Count("CharactersPool \"Empty pool\" has no soldier templates"), 1);
}

}  // namespace
}  // namespace garrison
