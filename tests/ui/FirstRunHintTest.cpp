/*
 * Checks that the first-run hint shows until money is first spent, and that a stored key then
 * keeps it hidden, even after a restart. AddHint needs a started game; it steps one frame so that
 * the hint has settled its visibility before a test looks.
 */
#include "ui/FirstRunHint.h"

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "progression/EconomyTestSupport.h"

namespace garrison {
namespace {

class FirstRunHintTest : public EconomyTest {
 protected:
  GameObject* AddHint() {
    GameObject* hint = scene->CreateGameObject("FirstRunHint");
    text = hint->AddComponent<Text>();
    hint->AddComponent<FirstRunHint>();
    FrameLoop(scene.get()).Step(1.0f / 60.0f);
    return hint;
  }

  Text* text = nullptr;
};

TEST_F(FirstRunHintTest, ShowsUntilTheFirstPurchaseAndNeverAgain) {
  StartGame();
  GameObject* hint = AddHint();
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(text->text, "Planes bring soldiers. Areas train them for money. Tap an area to upgrade it.");
  EXPECT_FALSE(PlayerPrefs::HasKey(FirstRunHint::kSeenKey));

  wallet->Earned(MoneyUnit::Init(10.0, 0));
  EXPECT_TRUE(hint->activeSelf()) << "earning is no purchase";

  ASSERT_TRUE(wallet->Spent(MoneyUnit::Init(100.0, 0)));
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(FirstRunHint::kSeenKey, 0), 1);

  // The new hint can know of the purchase only through the store, since the old scene's objects
  // are gone.
  RestartGame();
  EXPECT_FALSE(AddHint()->activeSelf());
}

TEST_F(FirstRunHintTest, AStoreThatHoldsTheKeyNeverShowsIt) {
  PlayerPrefs::SetInt(FirstRunHint::kSeenKey, 1);
  StartGame();
  EXPECT_FALSE(AddHint()->activeSelf());
}

}  // namespace
}  // namespace garrison
