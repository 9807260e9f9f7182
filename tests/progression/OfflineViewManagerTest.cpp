/*
 * Plays a return to the game after an absence and checks whether the offline income is paid at
 * once or held back as an offer in a pop-up. ComeBackAfter runs a first session, quits it and
 * moves the clock, then StartWithOfflinePopUp builds a second session by hand with the widgets the
 * view looks up. Tests press buttons by raising their click events and measure the result as the
 * difference from the money held before the absence. The network state is a global that is set
 * just for the length of that second start.
 */
#include "progression/OfflineViewManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/EconomyTestSupport.h"
#include "services/Connectivity.h"

namespace garrison {
namespace {

// A fresh base earns 365 an hour. The game quits, and comes back after
// `away` seconds with the offline pop-up in the scene.
class OfflineViewManagerTest : public EconomyTest {
 protected:
  ~OfflineViewManagerTest() override { Connectivity::Use(nullptr); }

  // The starting money is read after the first start, so the gift is already in it and does not
  // count as offline income.
  void ComeBackAfter(double away, bool connected = true) {
    StartGame();
    before = AmountOf(wallet->money);
    FrameLoop(scene.get()).Quit();  // saves the moment, as quitting does
    clock.AdvanceSeconds(away);
    StartWithOfflinePopUp(connected);
  }
  void StartWithOfflinePopUp(bool connected = true) {
    FixedConnectivity network(connected);
    Connectivity::Use(&network);

    // The old scene is destroyed first. Assigning over it would build the new scene while the old
    // one was still alive.
    scene.reset();
    scene = std::make_unique<Scene>("LevelScene");
    scene->BeginLoading();
    GameObject* managers = scene->CreateGameObject("Managers");
    catalogue = managers->AddComponent<GameItemsDataManager>();
    wallet = managers->AddComponent<MoneyManager>();
    bigUpgrades = managers->AddComponent<BigUpgradesManager>();
    managers->AddComponent<PopUpStack>();
    popUp = scene->CreateGameObject("OfflinePopUp");
    label = Widget<Text>("MoneyLabel");
    slider = Widget<Slider>("OfflineSlider");
    // The order of the children matters: the label is child 0 and the ad icon child 1, and the
    // relabelling test reads them by index. The text starts as "Watch" so that a change to "Get"
    // shows.
    for (const char* name : {"CloseButton", "GetTripleButton", "ExtendButton"}) {
      Button* button = Widget<Button>(name);
      GameObject* text = scene->CreateGameObject("Label", button->transform());
      text->AddComponent<RectTransform>();
      text->AddComponent<Text>()->text = "Watch";
      scene->CreateGameObject("AdIcon", button->transform());
    }
    offline = managers->AddComponent<OfflineViewManager>();
    // The pop-up is handed over before loading finishes, so code that runs at start or in the
    // first frame finds it.
    offline->offlinePopUp = popUp;
    scene->FinishLoading();
    FrameLoop(scene.get()).Step(1.0f / 60.0f);
    // The network object is a local of this function, so the global pointer to it must be cleared
    // before returning.
    Connectivity::Use(nullptr);
  }

  template <class T>
  T* Widget(const std::string& name) {
    return scene->CreateGameObject(name, popUp->transform())->AddComponent<T>();
  }
  void Press(const char* name) {
    popUp->transform()->Find(name)->gameObject()->GetComponent<Button>()->onClick.Raise();
  }
  // StartWithOfflinePopUp leaves `before` alone, so the gain adds up over several restarts after
  // one ComeBackAfter.
  double Gained() const { return AmountOf(wallet->money) - before; }

  double before = 0.0;
  GameObject* popUp = nullptr;
  Text* label = nullptr;
  Slider* slider = nullptr;
  OfflineViewManager* offline = nullptr;
};

TEST_F(OfflineViewManagerTest, AbsencesPayAtOnceOrAreOffered) {
  struct Case {
    const char* name;
    double away;
    bool connected;
    double gained;  // at start, before any press
    bool offered;
  };
  // At 365 an hour, one hour pays 365 x 2 = 730. Two hours are worth 3 x 365 = 1'095, credited
  // twice as 2'190; without a network that sum goes straight into the wallet instead of being
  // offered.
  const Case cases[] = {
      {"no absence", 0, true, 0, false},
      {"under 20 seconds", 19, true, 0, false},
      {"half an hour: 182.5 rounds to 182, credited twice", 1800, true, 364, false},
      {"exactly an hour is still paid at once", 3600, true, 730, false},
      {"two hours are offered as three hourly incomes", 7200, true, 0, true},
      {"two hours without a network are credited at once", 7200, false, 2190, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComeBackAfter(c.away, c.connected);
    EXPECT_NEAR(Gained(), c.gained, 1e-6);
    EXPECT_EQ(offline->isShowingUpPopUp, c.offered);
    // Past an hour the seconds are already cleared, even while the offer is still open; from 20
    // seconds up to an hour they stay readable.
    EXPECT_EQ(wallet->offlineSecondsPassed, c.away > 3600 ? 0 : (c.away < 20 ? 0 : c.away));
  }
}

TEST_F(OfflineViewManagerTest, TheOfferShowsTheAmountAndRelabelsTheButtons) {
  ComeBackAfter(7200);
  EXPECT_EQ(label->text, "2190") << "three hourly incomes of 365, credited twice";
  EXPECT_FLOAT_EQ(slider->value, 0.25f) << "two of eight hours";
  for (const char* name : {"GetTripleButton", "ExtendButton"}) {
    SCOPED_TRACE(name);
    Transform* button = popUp->transform()->Find(name);
    EXPECT_EQ(button->GetChild(0)->gameObject()->GetComponent<Text>()->text, "Get");
    EXPECT_FALSE(button->GetChild(1)->gameObject()->activeSelf());
  }
  EXPECT_EQ(popUp->transform()->Find("CloseButton/Label")->gameObject()->GetComponent<Text>()->text, "Watch");
}

TEST_F(OfflineViewManagerTest, OnlyTheFirstPressPays) {
  struct Case {
    const char* first;
    double gained;
  };
  // The triple button pays 3 x 2'190 = 6'570 in place of the plain offer, not on top of it.
  for (const Case& c : {Case{"CloseButton", 2190}, Case{"GetTripleButton", 6570}}) {
    SCOPED_TRACE(c.first);
    ComeBackAfter(7200);
    Press(c.first);
    EXPECT_NEAR(Gained(), c.gained, 1e-6);
    EXPECT_FALSE(offline->isShowingUpPopUp);
    for (const char* again : {"GetTripleButton", "CloseButton", "GetTripleButton"})
      Press(again);
    EXPECT_NEAR(Gained(), c.gained, 1e-6) << "presses while the pop-up slides away pay nothing";
  }
}

TEST_F(OfflineViewManagerTest, EnterTakesThePlainOfferAndTheLabelShowsWhatItPays) {
  ComeBackAfter(7200);
  // Copied before the key press, so the comparison uses what the player was shown at the time of
  // choosing.
  const std::string shown = label->text;
  scene->SendKeyDown("Return");
  EXPECT_FALSE(offline->isShowingUpPopUp);
  EXPECT_EQ(std::to_string(std::llround(Gained())), shown);
}

// Quitting while the offer is shown keeps it for the next start; once taken
// and saved, it is gone, even when the game then ends without quitting.
TEST_F(OfflineViewManagerTest, AnOfferNotTakenSurvivesAQuitAndIsPaidOnce) {
  ComeBackAfter(7200);
  ASSERT_TRUE(offline->isShowingUpPopUp);
  FrameLoop(scene.get()).Quit();
  // Ten seconds is under the 20 that earn anything, so the offer in the next start can come from
  // nowhere but the saved one.
  clock.AdvanceSeconds(10);
  StartWithOfflinePopUp();
  ASSERT_TRUE(offline->isShowingUpPopUp) << "offered again";
  EXPECT_EQ(label->text, "2190");
  EXPECT_EQ(Gained(), 0);
  Press("CloseButton");
  EXPECT_NEAR(Gained(), 2190, 1e-6);
  // This save has to record both the credited money and that the offer is gone, or the next start
  // would pay again or lose the income.
  wallet->Save();  // the periodic save
  scene.reset();   // the process ends: no pause, no quit
  clock.AdvanceSeconds(10);
  StartWithOfflinePopUp();
  EXPECT_FALSE(offline->isShowingUpPopUp);
  EXPECT_NEAR(Gained(), 2190, 1e-6) << "paid once";
}

TEST_F(OfflineViewManagerTest, ExtendingFillsTheSliderAtEightHours) {
  ComeBackAfter(7200);
  // Six presses take the stored hours from 2 to 8, where the slider is full. The seventh press
  // below must change nothing.
  for (int press = 0; press < 6; ++press)
    Press("ExtendButton");
  EXPECT_EQ(wallet->numberOfOfflineHours, 8);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
  Press("ExtendButton");
  EXPECT_EQ(wallet->numberOfOfflineHours, 8);
  EXPECT_EQ(label->text, "2190") << "extending changes only later absences";
  EXPECT_TRUE(offline->isShowingUpPopUp);
  EXPECT_EQ(Gained(), 0);
}

}  // namespace
}  // namespace garrison
