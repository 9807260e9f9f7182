/*
 * Plays the boosts controller through its whole cycle: an offer falls due, its panel joins the
 * column, a tap opens the pop-up, and the player takes or declines it. Time is counted in
 * controller ticks, one per second, and two arrays carry the state: seconds to the next offer and
 * seconds a boost still runs. Tests shorten a wait by writing into these arrays through Offer and
 * Running, then let Ticks play the frames. The investor is the exception, as its pop-up opens from
 * a touch on the car and not from a panel.
 */
#include "progression/BoostsController.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "economy/Formatter.h"
#include "platform/Random.h"
#include "platform/ui/SlideUpPopUp.h"
#include "progression/BoostsTestSupport.h"

namespace garrison {
namespace {

class BoostsControllerTest : public BoostsTest {
 protected:
  // Plays until the controller has ticked `count` times.
  void Ticks(int count) {
    // The tick timer falls from frame to frame and jumps up when a tick reloads it, so a rise
    // across one step marks one tick. The loop ends on the very frame of the last tick, and a
    // count of 0 plays no frame.
    while (count > 0) {
      const float before = controller->tickTimer;
      loop.Step(kFrame);
      if (controller->tickTimer > before) --count;
    }
  }
  // Brings the offer to one second before it is due, so the next tick shows its panel, and then
  // taps it. The tick has to come first, as the pop-up is opened from the panel's button.
  void Open(BoostType type) {
    Offer(type) = 1;
    Ticks(1);
    TapPanel(type);
  }
};

TEST_F(BoostsControllerTest, ItAnswersForTheSceneAndBuildsAHiddenPanelPerBoost) {
  loop.Step(kFrame);
  EXPECT_EQ(BoostsController::Instance(), controller);
  // The addresses are compared, not the values: the controller counts down in the shared array
  // itself, which is why the fixture resets that array before and after each test.
  EXPECT_EQ(&controller->resetTimers, &Customization::boostResetTimers);
  for (int b = 0; b < 6; ++b) {
    const auto type = static_cast<BoostType>(b);
    for (GameObject* panel : {controller->panels[b], controller->timerPanels[b]}) {
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->name, std::to_string(b));
      EXPECT_FALSE(panel->activeSelf());
      EXPECT_EQ(panel->GetComponent<RectTransform>()->anchoredPosition().y, SlotY(b));
      EXPECT_EQ(panel->GetComponent<Image>()->color, Customization::GetColorFor(type));
      EXPECT_EQ(panel->transform()->Find("Image")->gameObject()->GetComponent<Image>()->sprite,
                Customization::GetThumbnailFor(type));
    }
    EXPECT_EQ(controller->panels[b]->transform()->parent(), controller->boostsPanel->transform());
  }
  EXPECT_FALSE(controller->templatePanel->activeSelf());
  EXPECT_FALSE(overlay->activeSelf());
  // The fixture labels both buttons "Watch" and gives them a visible mark as second child. The
  // controller must have changed the text to "Get" and hidden the mark.
  for (Button* button : {watch, offlineWatch}) {
    EXPECT_EQ(button->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text, "Get");
    EXPECT_FALSE(button->transform()->GetChild(1)->gameObject()->activeSelf());
  }
}

TEST_F(BoostsControllerTest, TheFirstOffersComeInTheirOrderAndTheInvestorIsSentAt25Seconds) {
  investor->TimeForOneWay = 1000.0f;  // keeps the car's own offer out of the column
  struct Due {
    int tick;
    std::vector<std::string> column;
  };
  // Each row holds the ticks since the start and the column expected then, in order of arrival and
  // not of index: boost 2 comes at 30 s, then 3, 1 and 4.
  const Due table[] = {
      {24, {}}, {30, {"2"}}, {40, {"2", "3"}}, {45, {"2", "3", "1"}}, {50, {"2", "3", "1", "4"}}};
  int ticked = 0;
  for (const Due& due : table) {
    // The ticks in the table are totals, so just the difference is played: 24, then 6, 10, 5 and
    // 5.
    Ticks(due.tick - ticked);
    ticked = due.tick;
    EXPECT_EQ(Names(controller->currentPanels), due.column) << "after " << due.tick << " s";
    EXPECT_EQ(investor->shouldSpawn, due.tick >= 25);
  }
  for (GameObject* panel : controller->currentPanels)
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(BoostsControllerTest, TwoOffersDueOnOneTickJoinTheColumnInIndexOrderAndEaseIntoTheirSlots) {
  // The offers are made due in the order 4, 1, 3, so a column in the order of these lines would
  // fail.
  Offer(BoostType::TrainingDouble) = 1;
  Offer(BoostType::BoxMoney) = 1;
  Offer(BoostType::AdditionalCharacters) = 1;
  Ticks(1);
  ASSERT_EQ(Names(controller->currentPanels), (std::vector<std::string>{"1", "3", "4"}));
  // Joining puts a panel in the column at once, but its position eases there over several frames,
  // so the slots are compared after a pause and within one unit.
  Seconds(5);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(controller->currentPanels[k]->GetComponent<RectTransform>()->anchoredPosition().y, SlotY(k),
                1.0f);
  // The first one taken, the others stay put a moment, so a quick second
  // tap does not land on a panel that moved under it, then close ranks.
  TapPanel(BoostType::BoxMoney);
  watch->onClick.Raise();
  Seconds(1);
  // One second after the first panel went, boost 4 still stands in slot 2 at y = -200. Five
  // seconds later it has moved up to slot 1 at -100.
  EXPECT_NEAR(Panel(BoostType::TrainingDouble)->GetComponent<RectTransform>()->anchoredPosition().y, SlotY(2),
              1.0f);
  Seconds(5);
  ASSERT_EQ(Names(controller->currentPanels), (std::vector<std::string>{"3", "4"}));
  EXPECT_NEAR(Panel(BoostType::TrainingDouble)->GetComponent<RectTransform>()->anchoredPosition().y, SlotY(1),
              1.0f);
  EXPECT_FALSE(Panel(BoostType::BoxMoney)->activeSelf());
}

TEST_F(BoostsControllerTest, DoubleEfficiencyRuns120TicksAndIsOfferedAgain300SecondsAfterTheGrant) {
  // Without this, other offers would fall due during the 300 ticks and join the column that is
  // compared at the end.
  QuietOffers();
  Open(BoostType::TrainingDouble);
  EXPECT_TRUE(controller->isShowingUpPopUp);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(controller->titleLbl->text, "Double Efficiency");
  EXPECT_FALSE(controller->moneyPanel->activeSelf());
  watch->onClick.Raise();
  EXPECT_FALSE(controller->isShowingUpPopUp);
  EXPECT_EQ(controller->selectedBoostIndex, -1);
  EXPECT_EQ(Offer(BoostType::TrainingDouble), 300.0f);
  GameObject* timer = controller->timerPanels[static_cast<int>(BoostType::TrainingDouble)];
  EXPECT_EQ(controller->currentTimerPanels, (std::vector<GameObject*>{timer}));
  EXPECT_TRUE(timer->activeSelf());
  Ticks(1);
  EXPECT_EQ(timer->transform()->GetChild(1)->gameObject()->GetComponent<Text>()->text,
            Formatter::TimeFrom(119));
  // With the tick above, 119 of the 120 seconds are gone and the boost still runs on its last one.
  // The next tick ends it and takes its timer panel away.
  Ticks(118);
  EXPECT_TRUE(controller->IsDoubleTraining());
  Ticks(1);
  EXPECT_FALSE(controller->IsDoubleTraining());
  EXPECT_TRUE(controller->currentTimerPanels.empty());
  EXPECT_FALSE(timer->activeSelf());
  // The wait for the next offer counts from the grant, not from the end of the boost: 120 + 179 =
  // 299 ticks show nothing, and the 300th brings the panel back.
  Ticks(179);
  EXPECT_TRUE(controller->currentPanels.empty());
  Ticks(1);
  EXPECT_EQ(Names(controller->currentPanels), (std::vector<std::string>{"4"}));
}

TEST_F(BoostsControllerTest, TheFreePassTurnsUnsafeAtSixSecondsLeftAndOffAtZeroWithItsEffectMeanwhile) {
  Open(BoostType::InstaEntry);
  watch->onClick.Raise();
  EXPECT_EQ(Running(BoostType::InstaEntry), 30.0f);
  EXPECT_EQ(Offer(BoostType::InstaEntry), 7150.0f);
  Ticks(1);
  EXPECT_TRUE(effect->activeSelf());
  // 1 + 23 ticks leave 30 - 24 = 6 seconds, where the pass no longer counts as safe but still
  // works. Five more leave 1, and the last tick switches off both the pass and its effect.
  Ticks(23);
  EXPECT_EQ(Running(BoostType::InstaEntry), 6.0f);
  EXPECT_FALSE(controller->IsInstaEntrySafe());
  EXPECT_TRUE(controller->IsInstaEntry());
  Ticks(5);
  EXPECT_TRUE(controller->IsInstaEntry());
  EXPECT_TRUE(effect->activeSelf());
  Ticks(1);
  EXPECT_FALSE(controller->IsInstaEntry());
  EXPECT_FALSE(effect->activeSelf());
}

struct Decline {
  BoostType type;
  float nextOffer;  // seconds
};

// GoogleTest finds this overload by the argument's type and prints the parameter with it when a
// case fails.
void PrintTo(const Decline& d, std::ostream* os) {
  *os << "boost " << static_cast<int>(d.type) << ", next offer in " << d.nextOffer << " s";
}

class DeclineTest : public BoostsControllerTest, public ::testing::WithParamInterface<Decline> {};

TEST_P(DeclineTest, ADeclinedBoostRestsBeforeItsNextOffer) {
  const BoostType type = GetParam().type;
  QuietOffers();
  loop.Step(kFrame);
  // The investor's pop-up is reached through the car: it has to drive in and wait before a touch
  // counts as an offer taken up. Spawn starts that drive, which is given up to 30 seconds.
  if (type == BoostType::Investor) {
    investor->Spawn();
    ASSERT_TRUE(SecondsUntil([&] { return investor->isWaiting; }, 30));
    investor->OnTouch();
  } else {
    Open(type);
  }
  ASSERT_EQ(controller->selectedBoostIndex, static_cast<int>(type));
  const MoneyUnit before = wallet->money;
  close->onClick.Raise();
  // No frame is played after the close, so the new wait is read before a tick can shorten it.
  EXPECT_EQ(Offer(type), GetParam().nextOffer);
  EXPECT_TRUE(controller->currentPanels.empty());
  EXPECT_FALSE(Panel(type)->activeSelf());
  EXPECT_FALSE(controller->isShowingUpPopUp);
  EXPECT_EQ(wallet->money, before);
  EXPECT_EQ(Running(type), 0.0f);
  // Declining the investor also sends the car on its way. For the other boosts the flag must stay
  // false.
  EXPECT_EQ(investor->isFinishing, type == BoostType::Investor);
}

INSTANTIATE_TEST_SUITE_P(Boosts, DeclineTest,
                         ::testing::Values(Decline{BoostType::BoxMoney, 120},
                                           Decline{BoostType::InstaEntry, 120},
                                           Decline{BoostType::AdditionalCharacters, 120},
                                           Decline{BoostType::TrainingDouble, 120},
                                           Decline{BoostType::Investor, 60}));

TEST_F(BoostsControllerTest, ClosingWithNothingSelectedChangesNoTimer) {
  // A copy is needed, because the controller's array is changed in place and would be compared
  // with itself.
  const std::array<float, 6> before = controller->resetTimers;
  controller->OnClose();
  controller->WatchAdSuccess(false);
  controller->OnBoost(0);
  // Index 6 is one past the last of the six boosts. Like the calls before it, it must open nothing
  // and touch no timer.
  controller->OnBoost(6);
  EXPECT_EQ(controller->resetTimers, before);
  EXPECT_FALSE(controller->isShowingUpPopUp);
}

TEST_F(BoostsControllerTest, AMoneyBoostPaysWhatItsPopUpShowsEvenWhenTheIncomeChangesMeanwhile) {
  catalogue->numberOfOpenedScenarios = 1;
  Open(BoostType::BoxMoney);
  ASSERT_TRUE(controller->moneyPanel->activeSelf());
  const MoneyUnit shown = controller->ShownMoneyBonus();
  EXPECT_GT(shown, MoneyUnit());
  EXPECT_EQ(controller->moneyLbl->text, Formatter::StringFormat(shown));
  // Raises the income tenfold between showing and paying. The payment must come from the bonus
  // stored when the pop-up opened; one worked out again on the tap would no longer match the
  // label.
  catalogue->scenarios.front().value.value *= 10.0;  // the hour's earnings grow while it is open
  const MoneyUnit before = wallet->money;
  watch->onClick.Raise();
  // The shown amount is the drawn bonus credited twice, as every income is;
  // summed in the wallet's order so the last bit does not depend on the draw.
  EXPECT_EQ(wallet->money, before + controller->tempMoneyBonus + controller->tempMoneyBonus);
  // Compared as formatted text, since subtracting the old balance can leave a rounding difference
  // in the last digits.
  EXPECT_EQ(Formatter::StringFormat(wallet->money - before), Formatter::StringFormat(shown));
  EXPECT_EQ(Offer(BoostType::BoxMoney), 150.0f);
}

TEST_F(BoostsControllerTest, TheBigUpgradesRaiseTheMoneyBoostsBy5PercentALevel) {
  catalogue->numberOfOpenedScenarios = 1;
  const struct {
    BoostType boost;
    BigUpgradeType upgrade;
  } cases[] = {{BoostType::BoxMoney, BigUpgradeType::BonusBox},
               {BoostType::Investor, BigUpgradeType::InvestorBonus}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.boost));
    double shown[2] = {};
    // Both passes draw from the same seed, so the level alone can make the amounts differ: 4
    // levels at 5 % give a factor of 1.2.
    for (int level : {0, 4}) {
      bigUpgrades->levels[static_cast<std::size_t>(c.upgrade)] = level;
      Random::InitState(11);
      if (c.boost == BoostType::Investor) {
        controller->OnInvestorTouch();  // a tap on the waiting car
      } else {
        Offer(c.boost) = 1;
        Ticks(1);
        // Seeds once more right before the tap, so that numbers drawn during the tick do not shift
        // the draw of the bonus.
        Random::InitState(11);
        TapPanel(c.boost);
      }
      const MoneyUnit amount = controller->ShownMoneyBonus();
      // Turns the amount into a plain number, as the two may be held with different powers of a
      // thousand: 1.5 with two groups of zeros is 1,500,000.
      shown[level == 0 ? 0 : 1] = amount.value * std::pow(1000.0, amount.numberOfThreeZeros);
      // The offer is declined and some frames are played, so that the next pass opens its pop-up
      // afresh.
      close->onClick.Raise();
      Frames(60);
    }
    EXPECT_NEAR(shown[1], shown[0] * 1.2, 2.0) << "the same draw, 20 % more";
  }
}

TEST_F(BoostsControllerTest, TheThirtySoldiersGrantSendsTheTransportAndBringsTheFreePassForward) {
  Open(BoostType::AdditionalCharacters);
  watch->onClick.Raise();
  EXPECT_TRUE(transport->shouldSpawn);
  EXPECT_EQ(Offer(BoostType::AdditionalCharacters), 150.0f);
  // The free pass was further off than this. The crowd now on its way brings its offer to 5
  // seconds, the same rule that ProposeInstaEntryTest checks row by row.
  EXPECT_EQ(Offer(BoostType::InstaEntry), 5.0f);
}

struct Proposal {
  float running;  // seconds of free pass left
  float offer;    // seconds to the free-pass offer
  float expected;
};

void PrintTo(const Proposal& p, std::ostream* os) {
  *os << "running " << p.running << " s, offer in " << p.offer << " s, expected " << p.expected << " s";
}

class ProposeInstaEntryTest : public BoostsControllerTest, public ::testing::WithParamInterface<Proposal> {};

// The method is called with no frame in between, so a timer that differs afterwards was changed by
// the call and not by a tick.
TEST_P(ProposeInstaEntryTest, ACrowdOnlyBringsAnOfferThatIsFarAndForAFreePassThatIsNotRunning) {
  Running(BoostType::InstaEntry) = GetParam().running;
  Offer(BoostType::InstaEntry) = GetParam().offer;
  controller->ProposeInstaEtnry();
  EXPECT_EQ(Offer(BoostType::InstaEntry), GetParam().expected);
  EXPECT_EQ(Running(BoostType::InstaEntry), GetParam().running);
}

// A far offer moves to 5 s, while one at 4, 5 or 0 s stays, as the call never puts an offer off.
// With 10 s of free pass left, even the far offer keeps its 7150 s.
INSTANTIATE_TEST_SUITE_P(Offers, ProposeInstaEntryTest,
                         ::testing::Values(Proposal{0, 7150, 5}, Proposal{0, 4, 4}, Proposal{0, 5, 5},
                                           Proposal{10, 7150, 7150}, Proposal{0, 0, 0}));

TEST_F(BoostsControllerTest, TheOfflineHoursPopUpAddsAnHourPerGet) {
  loop.Step(kFrame);
  wallet->numberOfOfflineHours = 2;
  controller->OnOfflineEarning();
  EXPECT_TRUE(controller->isOfflineEarningPopUp);
  // The slider shows the hours as a share of eight: 2 / 8 = 0.25, and 3 / 8 = 0.375 after one more
  // hour.
  EXPECT_FLOAT_EQ(controller->offlineSlider->value, 0.25f);
  offlineWatch->onClick.Raise();
  EXPECT_EQ(wallet->numberOfOfflineHours, 3);
  EXPECT_FLOAT_EQ(controller->offlineSlider->value, 0.375f);
  controller->OnCloseAllPopups();
  EXPECT_FALSE(controller->isOfflineEarningPopUp);
}

TEST_F(BoostsControllerTest, ThePopUpSlidesInAndBlocksWorldTapsUntilItLeaves) {
  Open(BoostType::TrainingDouble);
  EXPECT_EQ(popUp->GetComponent<RectTransform>()->sizeDelta().y, BoostsController::kPopUpHeight);
  Seconds(1);
  // The target is asked from SlideUpPopUp, so the test does not depend on the screen's size. One
  // second is enough for the slide in either direction.
  EXPECT_TRUE(Near(SlideUpPopUp::ShownPosition(popUp), popUp->transform()->position(), 1.0f));
  EXPECT_FALSE(clicks->isShowFinished);
  close->onClick.Raise();
  Seconds(1);
  EXPECT_FALSE(popUp->activeSelf());
  // World taps come back once the pop-up has left; while it was open the same flag was false.
  EXPECT_TRUE(clicks->isShowFinished);
  EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace
}  // namespace garrison
