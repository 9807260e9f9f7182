/*
 * Checks where soldiers are sent after a training, a refusal, the reception or the graduation
 * stage, and how the coordinator opens areas, saves and resets the game. The fixture builds the
 * scene by hand and passes the router's finished and failed callbacks to the coordinator under
 * test. Most routing tests skip the walking: they put one soldier into a given state, call the
 * coordinator directly and read off the soldier's new target. The number of open areas lives in
 * the catalogue and must be set before the first frame, when the coordinator starts.
 */
#include "world/Coordinator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/CameraController.h"
#include "platform/Random.h"
#include "platform/SceneTestSupport.h"
#include "world/AreaTestSupport.h"
#include "world/QueuesBundle.h"
#include "world/TripStatistics.h"
#include "world/VisitorsPool.h"

namespace garrison {
namespace {

// The coordinator with its exit points, ten areas in a row with their
// closed and open looks, a reception with one entry point and no gates,
// and a one-space graduation stage. The soldiers' coordinator double hands
// every question on to the real coordinator.
class CoordinatorTest : public AreaTest {
 protected:
  static constexpr int kAreas = 10;

  CoordinatorTest() {
    // The targets are drawn at random; a fixed seed makes the draws, and so the counts compared
    // below, repeat from run to run.
    Random::InitState(11);
    GameObject* object = scene->CreateGameObject("Coordinator");
    exitPoint = MakeWaypoint(Coordinator::kExitPointName, {-60, 0, 0}, object);
    turnAway = MakeWaypoint(Coordinator::kEntryExitPointName, {0, 0, -60}, object);
    GameObject* closedLooks = scene->CreateGameObject(Coordinator::kClosedLooksName);
    GameObject* openLooks = scene->CreateGameObject(Coordinator::kOpenLooksName);
    root = scene->CreateGameObject("Scenarios");
    for (int i = 0; i < kAreas; ++i) {
      areas.push_back(MakeArea("Area " + std::to_string(i), {30.0f * static_cast<float>(i), 0, 20}, 2, 10,
                               closedLooks, openLooks, root));
    }

    GameObject* camp = scene->CreateGameObject("Base Camp");
    GameObject* entries = scene->CreateGameObject(QueuesBundle::kEntryPointsName, camp->transform());
    receptionEntry = MakeWaypoint("Entry 0", {0, 0, -20}, entries);
    reception = camp->AddComponent<QueuesBundle>();

    GameObject* stage = scene->CreateGameObject("Graduation");
    GameObject* spaces = scene->CreateGameObject("Spaces", stage->transform());
    MakeWaypoint("Space 0", {-20, 0, 0}, spaces);
    graduation = stage->AddComponent<VisitorsPool>();
    graduation->spacesHolder = spaces;
    graduation->entryPoint = MakeWaypoint("EntryPoint", {-18, 0, 0}, stage);

    // The coordinator is added after the points, look holders, reception and stage have been
    // built, and it gets its references before the first frame runs.
    coordinator = object->AddComponent<Coordinator>();
    coordinator->ScenariosRoot = root;
    coordinator->reception = reception;
    coordinator->graduation = graduation;
    router->onFinished = [this](Character& c) { coordinator->CharacterFinished(c); };
    router->onFailed = [this](Character& c) { coordinator->FailedToEnter(c); };
  }

  void Start(int opened) {
    // The count has to be in place before the frame, because the areas that start open are chosen
    // from it during that frame.
    catalogue->numberOfOpenedScenarios = opened;
    Frames(1);
  }
  // The soldier has just finished area `finished` (or another place).
  void Finished(Character& c, Playable* place, std::vector<int> visited) {
    // Only prepares the soldier. The place set here is what the coordinator takes as the one just
    // left, so the caller must follow with CharacterFinished or FailedToEnter.
    c.visitedScenarios = std::move(visited);
    c.isGraduation = false;
    c.SetNextScenario(place);
  }
  // Index of the area the soldier is sent to; -1 for graduation.
  int Target(const Character& c) const {
    if (c.GetCurentScenario() == graduation) return -1;
    for (int i = 0; i < kAreas; ++i)
      if (c.GetCurentScenario() == areas[static_cast<std::size_t>(i)].scenario) return i;
    // A soldier with no target, or one sent back to the reception, gives -2, which fails the range
    // checks instead of passing for a graduate.
    return -2;
  }

  Coordinator* coordinator = nullptr;
  GameObject* root = nullptr;
  std::vector<Area> areas;
  Waypoint* exitPoint = nullptr;
  Waypoint* turnAway = nullptr;
  Waypoint* receptionEntry = nullptr;
  QueuesBundle* reception = nullptr;
  VisitorsPool* graduation = nullptr;
};

TEST_F(CoordinatorTest, StartSetsUpEveryAreaInSceneOrderAndOpensTheUnlockedOnes) {
  // Starts from a different rate, so that the 60 expected below can only come from the
  // coordinator's start.
  Application::targetFrameRate = 30;
  Start(3);
  ASSERT_EQ(coordinator->scenarios.size(), static_cast<std::size_t>(kAreas));
  EXPECT_EQ(Coordinator::Instance(), coordinator);
  EXPECT_EQ(coordinator->exitPoint, exitPoint);
  EXPECT_EQ(coordinator->fuckOffPoint, turnAway);
  EXPECT_EQ(Application::targetFrameRate, 60);
  EXPECT_EQ(PlayerPrefs::GetInt(Coordinator::kDidWatchGuideKey), 1);
  for (int i = 0; i < kAreas; ++i) {
    SCOPED_TRACE(i);
    const Area& a = areas[static_cast<std::size_t>(i)];
    EXPECT_EQ(coordinator->scenarios[static_cast<std::size_t>(i)], a.scenario);
    EXPECT_EQ(a.scenario->dataIndex, i);
    EXPECT_EQ(a.scenario->data, &catalogue->scenarios[static_cast<std::size_t>(i)]);
    EXPECT_EQ(a.object->name, "Scenario" + catalogue->scenarios[static_cast<std::size_t>(i)]._uniqueId);
    EXPECT_EQ(a.scenario->closedObject, a.closed);
    EXPECT_EQ(a.open->activeSelf(), i < 3);
    EXPECT_EQ(a.closed->activeSelf(), i >= 3);
  }
  // Confetti of an area opened during play is running 0.7 s after the opening, so a full second is
  // long enough to reveal any that was started here.
  loop.RunFor(1.0);
  EXPECT_FALSE(areas[0].confetti[0]->isPlaying());  // opened at start: no confetti
}

TEST_F(CoordinatorTest, TheReceptionSendsToAnyOpenAreaVisitedOnThisTripOrNot) {
  Start(3);
  Soldier soldier = MakeSoldier({0, 0, -20});
  Character& c = *soldier.character;
  std::vector<int> sentTo(3, 0);
  for (int trial = 0; trial < 90; ++trial) {
    // The soldier is reset for each draw, so the visited list stays at one entry plus the new
    // target. A draw of area 0 gives {0, 0}: the reception may repeat an area, and the repeat is
    // recorded.
    Finished(c, reception, {0});
    coordinator->CharacterFinished(c);
    const int target = Target(c);
    ASSERT_GE(target, 0);
    ASSERT_LT(target, 3);
    ++sentTo[static_cast<std::size_t>(target)];
    EXPECT_EQ(c.visitedScenarios, (std::vector<int>{0, target}));
    EXPECT_EQ(c.CurrentState(), &c.WalkingState);
  }
  // Ninety even draws over three areas average 30 each; half of that leaves room for chance but
  // still catches an area that is rarely or never chosen.
  for (int n : sentTo)
    EXPECT_GT(n, 15);
  // Leaving the reception is not a training, so the count stays at zero.
  EXPECT_EQ(TripStatistics::Counts().trained, 0);
}

TEST_F(CoordinatorTest, ASoldierGraduatesOnceItHasSeenSeventyPercentOfTheOpenAreas) {
  // The limit is 0.7 times the open areas: 2.1 for three, 7 for ten. With three open and two seen,
  // one draw misses area 2 with a chance of 2/3, three in a row with 8/27, so about 30 of 100
  // soldiers graduate early. With ten open and six seen, three draws would miss in 0.6^3, about 22
  // of 100, so the bound of 5 needs more draws there; ten would miss in fewer than 1 of 100.
  const struct {
    const char* name;
    int opened;
    std::vector<int> visited;
    int fewestGraduating, mostGraduating;  // of 100 soldiers
  } cases[] = {
      {"1 open: after that area", 1, {0}, 100, 100},
      {"3 open, 2 seen: 2 < 2.1, on to area 2 unless three draws miss it", 3, {0, 1}, 15, 45},
      {"3 open, all seen", 3, {2, 0, 1}, 100, 100},
      {"10 open, 6 seen: on to another", 10, {0, 1, 2, 3, 4, 5}, 0, 5},
      {"10 open, 7 seen", 10, {9, 0, 1, 2, 3, 4, 5}, 100, 100},
  };
  Start(kAreas);
  Soldier soldier = MakeSoldier({0, 0, 0});
  Character& c = *soldier.character;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Only the catalogue changes between cases, with no new start, so the coordinator has to read
    // the number of open areas at the time of each decision.
    catalogue->numberOfOpenedScenarios = k.opened;
    // The counts are shared and would otherwise add up over the cases.
    TripStatistics::Reset();
    int graduating = 0;
    for (int trial = 0; trial < 100; ++trial) {
      Finished(c, areas[static_cast<std::size_t>(k.visited.back())].scenario, k.visited);
      coordinator->CharacterFinished(c);
      const int target = Target(c);
      if (target == -1) {
        ++graduating;
        EXPECT_TRUE(c.isGraduation);
        // The stage is not an area, so a graduating soldier's list gains no entry.
        EXPECT_EQ(c.visitedScenarios, k.visited);
      } else {
        ASSERT_GE(target, 0);
        ASSERT_LT(target, k.opened);
        // Unlike the reception, a finished area must not lead back to one already visited on this
        // trip.
        EXPECT_EQ(std::count(k.visited.begin(), k.visited.end(), target), 0)
            << "sent back to area " << target;
        EXPECT_EQ(c.visitedScenarios.back(), target);
        EXPECT_FALSE(c.isGraduation);
      }
    }
    EXPECT_GE(graduating, k.fewestGraduating);
    EXPECT_LE(graduating, k.mostGraduating);
    // The training just finished counts whether the soldier then graduates or moves on.
    EXPECT_EQ(TripStatistics::Counts().trained, 100);
  }
}

TEST_F(CoordinatorTest, ASoldierRefusedByAFullAreaTriesUnvisitedAreasWithoutTheShareTest) {
  Start(kAreas);
  Soldier soldier = MakeSoldier({0, 0, 0});
  Character& c = *soldier.character;

  // Three open, all visited, refused at area 2: three draws, all visited.
  catalogue->numberOfOpenedScenarios = 3;
  Finished(c, areas[2].scenario, {0, 1, 2});
  coordinator->FailedToEnter(c);
  EXPECT_EQ(Target(c), -1);
  EXPECT_TRUE(c.isGraduation);

  // Ten open, seven seen: enough to graduate after a training, not after a refusal.
  catalogue->numberOfOpenedScenarios = 10;
  int elsewhere = 0;
  // Seven of ten meets the share of 0.7, so after a training all 50 would graduate, while a
  // refusal has to look for areas 7 to 9 first. The bound of 45 leaves room for the few soldiers
  // whose draws all hit visited areas.
  for (int trial = 0; trial < 50; ++trial) {
    Finished(c, areas[6].scenario, {0, 1, 2, 3, 4, 5, 6});
    coordinator->FailedToEnter(c);
    if (Target(c) >= 7) ++elsewhere;
  }
  EXPECT_GE(elsewhere, 45);
  // A refusal by an area is neither a training nor a turning away; the second count belongs to the
  // reception alone.
  EXPECT_EQ(TripStatistics::Counts().trained, 0);
  EXPECT_EQ(TripStatistics::Counts().turnedAway, 0);
}

TEST_F(CoordinatorTest, ASoldierTurnedAwayAtTheReceptionLeavesWithTheNoPlaceEmoji) {
  Start(1);
  Soldier soldier = MakeSoldier({0, 0, -20});
  Character& c = *soldier.character;
  // With the reception as the current place, the same FailedToEnter call sends the soldier off the
  // grounds instead of looking for another area.
  c.SetNextScenario(reception);
  coordinator->FailedToEnter(c);
  EXPECT_EQ(c.GetCurentScenario(), nullptr);
  EXPECT_EQ(c.GetWaypoint(), turnAway);
  EXPECT_TRUE(soldier.noPlace->activeSelf());
  EXPECT_EQ(TripStatistics::Counts().turnedAway, 1);
  // The soldier's object is switched off on arrival, so waiting for that lets the next line check
  // where the walk ended.
  ASSERT_TRUE(FramesUntil([&] { return !soldier.object->activeSelf(); }));
  EXPECT_TRUE(Near(turnAway->position(), soldier.object->transform()->position()));
}

TEST_F(CoordinatorTest, NewSoldiersGoToTheReceptionAndGraduatesToTheExit) {
  Start(1);
  Soldier soldier = MakeSoldier({0, 0, 0});
  Character& c = *soldier.character;
  coordinator->SpawnedInitial(c);
  EXPECT_EQ(c.GetCurentScenario(), reception);
  EXPECT_EQ(c.GetWaypoint(), receptionEntry);
  EXPECT_EQ(c.CurrentState(), &c.WalkingState);

  // The same soldier is reused as if it had just left the stage; that ends the trip and, like the
  // reception, adds nothing to the trained count.
  Finished(c, graduation, {0});
  coordinator->CharacterFinished(c);
  EXPECT_EQ(c.GetCurentScenario(), nullptr);
  EXPECT_EQ(c.GetWaypoint(), exitPoint);
  EXPECT_TRUE(soldier.graduation->activeSelf());
  EXPECT_EQ(TripStatistics::Counts().trained, 0);
}

TEST_F(CoordinatorTest, ATripRunsThroughBothOpenAreasToTheGraduationStage) {
  Start(2);
  // Two-second trainings let the whole trip, walks included, fit into the 120 s allowed below.
  for (int i = 0; i < 2; ++i)
    catalogue->scenarios[static_cast<std::size_t>(i)].speed.value = 2.0;
  const MoneyUnit before = wallet->money;
  Soldier soldier = MakeSoldier({0, 0, -20});
  Character& c = *soldier.character;
  Finished(c, reception, {});
  coordinator->CharacterFinished(c);
  // Both conditions are needed: the flag is set as soon as the soldier is sent to the stage, while
  // the idle state shows that the walk there is over.
  ASSERT_TRUE(FramesUntil([&] { return c.CurrentState() == &c.IdleState && c.isGraduation; }, 60 * 120));
  // The order of the two areas is drawn at random, so the list is sorted before it is compared.
  std::vector<int> visited = c.visitedScenarios;
  std::sort(visited.begin(), visited.end());
  EXPECT_EQ(visited, (std::vector<int>{0, 1}));
  EXPECT_EQ(c.GetCurentScenario(), graduation);
  EXPECT_TRUE(graduation->Contains(c));
  // A training credits its value twice, hence the factor of 2 on the sum of both areas.
  const double paid =
      2.0 * (catalogue->scenarios[0].value.GetValue() + catalogue->scenarios[1].value.GetValue());
  EXPECT_EQ(wallet->money, before + MoneyUnit::Init("expected", paid));
  EXPECT_EQ(TripStatistics::Counts().trained, 2);
}

TEST_F(CoordinatorTest, OpeningAnAreaCentresTheCameraShowsItAndTheSecondAsksForARating) {
  // The tagged camera must exist before Start, since the coordinator has its focus camera by the
  // end of the first frame.
  GameObject* camera = scene->CreateGameObject("Main Camera");
  camera->tag = Camera::kMainCameraTag;
  camera->AddComponent<Camera>();
  auto* controller = camera->AddComponent<CameraController>();
  Start(1);
  ASSERT_EQ(coordinator->focusCamera, controller);
  int ratings = 0;
  coordinator->rateAppRequested.Subscribe([&] { ++ratings; });

  // The indices are out of order on purpose: area 1 asks for a rating although area 2 was opened
  // before it, so the index decides and not the number of openings.
  const struct {
    int index;
    int ratings;
  } cases[] = {{2, 0}, {1, 1}, {3, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.index);
    ratings = 0;
    const Area& a = areas[static_cast<std::size_t>(k.index)];
    coordinator->OpenedNewScenario(k.index);
    EXPECT_EQ(coordinator->tempIndex, k.index);
    EXPECT_TRUE(controller->isFocusing());
    EXPECT_TRUE(a.open->activeSelf());
    EXPECT_FALSE(a.closed->activeSelf());
    // The waits add up to 0.7, 1.1 and 1.3 s after the opening. Confetti must be running by the
    // first, and the rating request must fall between the last two.
    loop.RunFor(0.7);
    EXPECT_TRUE(a.confetti[0]->isPlaying());
    loop.RunFor(0.4);
    EXPECT_EQ(ratings, 0);
    loop.RunFor(0.2);
    EXPECT_EQ(ratings, k.ratings);
  }

  LogCapture capture;
  // The valid indices run from 0 to 9, so kAreas is the first one past the end; it must be logged
  // and not used.
  coordinator->OpenedNewScenario(kAreas);
  EXPECT_EQ(capture.Count("Coordinator: there is no area 10 to open"), 1);
}

TEST_F(CoordinatorTest, TheGameSavesEveryHundredScaledSeconds) {
  const struct {
    // The timer runs in scaled time: at 1.5 the 100 s are over after 66.7 real seconds, between
    // the two limits of that case.
    float timeScale;
    double lastQuietSecond, firstSavedSecond;  // real seconds
  } cases[] = {{1.0f, 99.5, 100.5}, {1.5f, 66.0, 67.0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.timeScale);
    Time::timeScale = k.timeScale;
    // A full timer and an empty store make sure that a key found later was written by this
    // interval's save and not by an earlier one.
    coordinator->timer = Coordinator::kSaveInterval;
    memory.DeleteAll();
    const int bigUpgradeSaves = bigUpgrades->saves;
    const int achievementSaves = achievements->saves;
    loop.RunFor(k.lastQuietSecond);
    EXPECT_FALSE(memory.HasKey(GameItemsDataManager::kOpenedKey));
    loop.RunFor(k.firstSavedSecond - k.lastQuietSecond);
    EXPECT_TRUE(memory.HasKey(GameItemsDataManager::kOpenedKey));
    EXPECT_TRUE(memory.HasKey(MoneyManager::kSaveTimeKey));
    EXPECT_EQ(bigUpgrades->saves, bigUpgradeSaves + 1);
    EXPECT_EQ(achievements->saves, achievementSaves + 1);
    // The timer counts down and is refilled by the save. Half a scaled second has passed since
    // then in both cases, so it is less than one below the full interval.
    EXPECT_GT(coordinator->timer, Coordinator::kSaveInterval - 1.0f);
  }
}

TEST_F(CoordinatorTest, AfterOnResetNothingIsSavedAgain) {
  Start(1);
  coordinator->OnReset();
  EXPECT_TRUE(catalogue->dontSave);
  EXPECT_TRUE(memory.All().empty());
  // Longer than the save interval, so a save by the timer would have happened; the pause after it
  // tries a second occasion to write.
  loop.RunFor(150.0);
  loop.Pause(true);
  EXPECT_TRUE(memory.All().empty());
}

TEST_F(CoordinatorTest, DeveloperControlsAndFocus) {
  Start(1);
  coordinator->OnFiveTimesSpeed();
  EXPECT_TRUE(catalogue->fiveTimesTraining);
  coordinator->OnIncreaseTimeScale();
  coordinator->OnIncreaseTimeScale();
  EXPECT_FLOAT_EQ(Time::timeScale, 2.0f);
  coordinator->OnResetTimescale();
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);

  // The focus change goes through the frame loop, so this also checks that the coordinator hears
  // of it.
  loop.Focus(false);
  EXPECT_TRUE(coordinator->ShouldSkipFrame());
  loop.Focus(true);
  EXPECT_FALSE(coordinator->ShouldSkipFrame());
}

}  // namespace
}  // namespace garrison
