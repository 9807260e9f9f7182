/*
 * Plays the goal pop-up through its cycle: a goal is offered, the button starts the challenge,
 * produced veterans are counted against a countdown, and either outcome leads back to an offer.
 * Reaching the target pays and moves to the next level, while running out of time keeps the level.
 * The tests move game time with Step and time away with the clock in ComeBackAfter, and they read
 * the outcome from the labels, the wallet and the store. StartGoal must be used instead of
 * StartGame, since it also builds the pop-up, and each call replaces the fixture's pointers.
 */
#include "progression/GoalManager.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/Formatter.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/EconomyTestSupport.h"

namespace garrison {
namespace {

// The goal pop-up as the scene builds it: the content cell with its locked
// and in-progress panels, the reward children, the labels and the buttons.
class GoalManagerTest : public EconomyTest {
 protected:
  // Builds managers and pop-up before FinishLoading, so that the goal finds its fields filled when
  // it wakes. The locked and in-progress panels are not assigned to the goal, which locates them
  // itself, so their names and their place under the content cell must stay as they are.
  void StartGoal() {
    scene.reset();
    scene = std::make_unique<Scene>("LevelScene");
    scene->BeginLoading();
    GameObject* managers = scene->CreateGameObject("Managers");
    catalogue = managers->AddComponent<GameItemsDataManager>();
    wallet = managers->AddComponent<MoneyManager>();
    bigUpgrades = managers->AddComponent<BigUpgradesManager>();
    goal = managers->AddComponent<GoalManager>();
    GameObject* popUp = Make("GoalPopUp");
    goal->popUp = popUp;
    goal->overlayPanel = Make("Overlay", popUp);
    goal->contentCell = Make("ContentCell", popUp);
    GameObject* locked = Make("LockedPanel", goal->contentCell);
    description = Label("DescriptionLabel", locked);
    gems = Label("NumberOfGems", locked);
    gemImage = Make("GemImage", locked);
    money = Label("MoneyValueLabel", locked);
    moneyImage = Make("MoneyImage", locked);
    GameObject* running = Make("InProgressPanel", goal->contentCell);
    goal->timeProgressLabel1 = Label("Time1", running);
    goal->timeProgressLabel2 = Label("Time2", running);
    goal->progressLabel1 = Label("Progress1", running);
    goal->progressLabel2 = Label("Progress2", running);
    goal->veteransButton = Make("VeteransButton", locked);
    goal->veteransButton->AddComponent<Button>();
    Make("CloseButton", popUp)->AddComponent<Button>();
    scene->FinishLoading();
    // Runs the first frame as well, so the labels and panels are up to date on return. A challenge
    // restored from the store has therefore already lost 1/60 s when a test first looks at it.
    Step(1.0f / 60.0f);
  }
  // Quits (the goal saves), lets `away` seconds pass and starts again.
  void ComeBackAfter(double away) {
    // The quit must come before the clock moves: the goal saves its time stamp at the old time,
    // and the new scene then finds the gap. The other way round, no time would seem to have
    // passed.
    FrameLoop(scene.get()).Quit();
    clock.AdvanceSeconds(away);
    StartGoal();
  }
  void Step(float seconds) { FrameLoop(scene.get()).Step(seconds); }

  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return scene->CreateGameObject(name, parent != nullptr ? parent->transform() : nullptr);
  }
  Text* Label(const std::string& name, GameObject* parent) {
    return Make(name, parent)->AddComponent<Text>();
  }
  // An offer needs the locked panel and its button showing, with both the in-progress panel and
  // the overlay hidden. A challenge under way fails this check.
  bool Offered() const {
    return goal->lockedPanel->activeSelf() && goal->veteransButton->activeSelf() &&
           !goal->inProgressPanel->activeSelf() && !goal->overlayPanel->activeSelf();
  }
  // Raises the click event itself without asking whether the button is visible, which lets a test
  // take a challenge that is already running.
  void TakeChallenge() { goal->veteransButton->GetComponent<Button>()->onClick.Raise(); }

  GoalManager* goal = nullptr;
  Text* description = nullptr;
  Text* gems = nullptr;
  GameObject* gemImage = nullptr;
  Text* money = nullptr;
  GameObject* moneyImage = nullptr;
};

TEST_F(GoalManagerTest, AFirstGameOffersTheFirstGoal) {
  StartGoal();
  EXPECT_EQ(description->text, "Produce 100 veterans\nin 20 minutes");
  EXPECT_EQ(goal->progressLabel1->text, "0/100");
  EXPECT_EQ(goal->progressLabel2->text, "0/100");
  EXPECT_EQ(goal->CurrentState(), GoalManager::GoalState::Default);
  EXPECT_TRUE(Offered()) << "the first challenge can be taken at once";
  EXPECT_FLOAT_EQ(goal->secondsToFinish, 1200.0f);
  EXPECT_TRUE(moneyImage->activeSelf());
  EXPECT_FALSE(gemImage->activeSelf());
  // 365 / 3 = 121.67 rounds to 122, and doubling it gives 244.
  EXPECT_EQ(money->text, "244") << "a third of an hour's 365, credited twice";

  ComeBackAfter(60);
  EXPECT_EQ(goal->CurrentState(), GoalManager::GoalState::Default);
  EXPECT_EQ(description->text, "Produce 100 veterans\nin 20 minutes");
}

TEST_F(GoalManagerTest, ARunningChallengeCountsTheTimeAway) {
  struct Case {
    double away;
    float left;
    bool running;
  };
  // The first goal allows 1200 s, so 300 s away leave 900, while 1300 s use it up and the time
  // stops at exactly 0 instead of going negative.
  for (const Case& c : {Case{300, 900, true}, Case{1300, 0, false}}) {
    SCOPED_TRACE(c.away);
    StartGoal();
    TakeChallenge();
    goal->ProducedVeteran();
    ComeBackAfter(c.away);
    // A running challenge has lost one more frame inside StartGoal, hence its tolerance. An ended
    // one no longer counts down, so it is held to exactly 0.
    EXPECT_NEAR(goal->secondsToFinish, c.left, c.running ? 1.0f / 60.0f : 0.0f) << "less the first frame";
    EXPECT_EQ(goal->isInChallenge, c.running);
    EXPECT_EQ(goal->CurrentState(),
              c.running ? GoalManager::GoalState::InProgress : GoalManager::GoalState::Default);
    EXPECT_EQ(goal->currentLevel, 0);
    if (!c.running) {
      EXPECT_TRUE(Offered()) << "ran out while away: the same goal again";
      TakeChallenge();
      EXPECT_FLOAT_EQ(goal->secondsToFinish, 1200.0f) << "the retry gets the whole time";
    }
    // Clears the first case's progress for the next one. The old scene is then dropped without a
    // quit, so it does not write its state back.
    PlayerPrefs::DeleteAll();
  }
}

TEST_F(GoalManagerTest, TakingTheChallengeTwiceKeepsTheCount) {
  StartGoal();
  goal->ProducedVeteran();
  EXPECT_EQ(goal->currentVeterans, 0) << "no challenge, no veteran";
  TakeChallenge();
  EXPECT_FALSE(Offered());
  goal->ProducedVeteran();
  goal->ProducedVeteran();
  // The second click has to leave the running challenge alone; starting it afresh would put the
  // count of 2 back to 0.
  TakeChallenge();
  EXPECT_EQ(goal->progressLabel1->text, "2/100");
  EXPECT_EQ(goal->progressLabel2->text, "2/100");
}

TEST_F(GoalManagerTest, TheCountdownRunsInGameTimeAndRunningOutFails) {
  StartGoal();
  TakeChallenge();
  // Four frames of 0.25 s at four times speed make 4 game seconds: 1200 - 4 = 1196, shown as
  // 19:56. The scale is a static shared between tests, so it is set back to 1 straight after the
  // loop.
  Time::timeScale = 4.0f;
  for (int frame = 0; frame < 4; ++frame)
    Step(0.25f);
  Time::timeScale = 1.0f;
  // Long frames run as several rules steps, each taking its share off in float.
  EXPECT_NEAR(goal->secondsToFinish, 1196.0f, 0.01f) << "a second at four times speed is four game seconds";
  EXPECT_EQ(goal->timeProgressLabel1->text, "19:56");

  // One veteran is counted first, so that the 0/100 at the end shows a real reset.
  goal->ProducedVeteran();
  const MoneyUnit before = wallet->money;
  // Starts the last frame below zero to pin down how such a time is shown: minutes round down, -5
  // / 60 to -1, while seconds keep the remainder of -5.
  goal->secondsToFinish = -4.75f;
  Step(0.25f);
  EXPECT_EQ(goal->timeProgressLabel1->text, "-01:-05");
  EXPECT_EQ(goal->timeProgressLabel2->text, "-01:-05");
  EXPECT_FALSE(goal->isInChallenge);
  EXPECT_TRUE(Offered());
  EXPECT_EQ(goal->currentLevel, 0);
  EXPECT_EQ(wallet->money, before) << "a failed goal pays nothing";
  EXPECT_EQ(goal->progressLabel1->text, "0/100");
}

TEST_F(GoalManagerTest, ReachingTheTargetPaysAndOffersTheNextGoal) {
  StartGoal();
  TakeChallenge();
  for (int i = 0; i < 99; ++i)
    goal->ProducedVeteran();
  // Money and label are read one veteran short of the target, because the hundredth pays at once
  // and replaces the label with the next goal's reward.
  const double money0 = AmountOf(wallet->money);
  const std::string offered = money->text;
  goal->ProducedVeteran();
  EXPECT_EQ(AmountOf(wallet->money) - money0, 244)
      << "122 an hour for the goal's 20 minutes x 3, credited twice";
  EXPECT_EQ(offered, "244") << "the label shows what is credited";
  EXPECT_EQ(goal->currentLevel, 1);
  EXPECT_FALSE(goal->isInChallenge);
  EXPECT_TRUE(Offered());
  // From one level to the next the target grows by 100 veterans and the time by 10 minutes: 100 in
  // 20, 200 in 30, 300 in 40.
  EXPECT_EQ(description->text, "Produce 200 veterans\nin 30 minutes");
  EXPECT_EQ(goal->progressLabel1->text, "0/200");
  EXPECT_TRUE(goal->isGems);
  EXPECT_TRUE(gemImage->activeSelf());
  EXPECT_FALSE(moneyImage->activeSelf());
  EXPECT_EQ(gems->text, "20");

  TakeChallenge();
  EXPECT_FLOAT_EQ(goal->secondsToFinish, 1800.0f);
  for (int i = 0; i < 200; ++i)
    goal->ProducedVeteran();
  EXPECT_EQ(wallet->gems, 20);
  EXPECT_EQ(goal->currentLevel, 2);
  EXPECT_FALSE(goal->isGems) << "money and gems alternate";

  ComeBackAfter(10);
  EXPECT_EQ(goal->currentLevel, 2);
  EXPECT_FALSE(goal->isGems);
  EXPECT_EQ(description->text, "Produce 300 veterans\nin 40 minutes");
}

// The base saves the wallet every 100 s; a goal completed since the last
// save must not come back unpaid-for after a crash, nor paid twice.
TEST_F(GoalManagerTest, AGoalPaidIsSavedWithTheMoneyItPaid) {
  StartGoal();
  TakeChallenge();
  const double money0 = AmountOf(wallet->money);
  for (int i = 0; i < 100; ++i)
    goal->ProducedVeteran();
  // This call saves the wallet alone. Finding level 1 after the restart shows that the goal stored
  // its own progress on completion, without waiting for a pause or a quit.
  wallet->Save();  // the periodic save
  scene.reset();   // the process ends: no pause, no quit
  StartGoal();
  EXPECT_EQ(goal->currentLevel, 1);
  EXPECT_TRUE(goal->isGems) << "the next goal's reward is on offer";
  EXPECT_EQ(AmountOf(wallet->money) - money0, 244) << "the reward, once";
}

TEST_F(GoalManagerTest, SavedStateIsRestoredAndDamageIsReported) {
  PlayerPrefs::SetFloat(GoalManager::kSecondsKey, 845.5f);
  PlayerPrefs::SetInt(GoalManager::kInChallengeKey, 1);
  PlayerPrefs::SetInt(GoalManager::kVeteransKey, 42);
  PlayerPrefs::SetInt(GoalManager::kIsGemsKey, 1);
  PlayerPrefs::SetInt(GoalManager::kLevelKey, 1);
  // Stamped with the current time, so no time away is taken off and 845.5 s lose just the first
  // frame. Level 1 also selects the second goal, hence 42 out of 200.
  Formatter::PrefSetTimeStamp(GoalManager::kTimeKey, clock.UtcNow());
  StartGoal();
  EXPECT_FLOAT_EQ(goal->secondsToFinish, 845.5f - 1.0f / 60.0f);
  EXPECT_EQ(goal->currentVeterans, 42);
  EXPECT_EQ(goal->progressLabel1->text, "42/200");
  EXPECT_TRUE(goal->isGems);

  // Written while the earlier scene still runs. StartGoal drops that scene without a quit, so its
  // good values do not overwrite these.
  PlayerPrefs::SetInt(GoalManager::kLevelKey, -3);
  PlayerPrefs::SetInt(GoalManager::kVeteransKey, -1);
  // The capture has to be in place before StartGoal, since the bad level is reported while the
  // goal loads. Both negative values fall back to 0.
  LogCapture capture;
  StartGoal();
  EXPECT_EQ(goal->currentLevel, 0);
  EXPECT_EQ(goal->currentVeterans, 0);
  EXPECT_EQ(capture.Count("kGoalCurrentLevel: saved -3 is outside 0..9999; using 0"), 1);
}

TEST_F(GoalManagerTest, NothingIsSavedAfterAReset) {
  StartGoal();
  // The goal has no such flag of its own here: setting it on the catalogue is enough to keep the
  // goal's Save from writing.
  GameItemsDataManager::Instance()->dontSave = true;
  goal->Save();
  EXPECT_FALSE(PlayerPrefs::HasKey(GoalManager::kTimeKey));
}

}  // namespace
}  // namespace garrison
