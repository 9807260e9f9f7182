// A base at its top (every area open and full, every gate at its fastest,
// airplanes of 24 seats at the shortest interval) lands far more soldiers
// than its areas can train. It must not fill up with soldiers walking from
// one full queue to the next: once the base's room is taken (after about
// five game minutes) the soldiers out stay within it, the base keeps
// graduating, and its walkers reach where they are going.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "app/GameOptions.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "economy/GameItemsDataManager.h"
#include "platform/FrameLoop.h"
#include "platform/PrefsTestSupport.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/sqlite/SqlitePrefsStore.h"
#include "world/CharactersPool.h"
#include "world/Coordinator.h"
#include "world/StuckSoldierWatch.h"
#include "world/TripStatistics.h"

namespace garrison {
namespace {

// Game seconds. A maxed save started cold lets the whole room out at once
// onto empty queues, a crowd no growing base ever sees; from the tenth
// minute on the base runs as a maxed base does. The sanitizer build plays
// a game minute in about five seconds.
constexpr double kSettled = 10.0 * 60.0;
constexpr double kPlayed = 30.0 * 60.0;
constexpr int kSeats = 24;
constexpr float kStep = 0.1f;  // a coarse headless frame

void SaveMaxedBase(const TempDir& save) {
  const std::unique_ptr<PrefsStore> store = OpenPrefsStore(save.Path());
  store->Set(GameItemsDataManager::kOpenedKey, std::int32_t{16});
  const char* const areas[] = {"Oil Station", "Fuel Pump",       "Suburban Area",  "Villa Palmera",
                               "Town Hall",   "Block 1A",        "Central Mosque", "Villa Agata",
                               "Block 1B",    "Block 3C",        "Block 2C",       "Block 1C",
                               "Block 3D",    "Villa Rockledge", "Block 2D",       "Block 1D"};
  for (const char* area : areas) {
    store->Set(std::string(area) + "capacitylvl", std::int32_t{10});
    store->Set(std::string(area) + "queueSizelvl", std::int32_t{10});
  }
  for (int gate = 0; gate < 8; ++gate)
    store->Set("Base Camp_" + std::to_string(gate) + "newQueueBundlelevellvl", std::int32_t{50});
  store->Set("Airport Towerfrequencylvl", std::int32_t{50});
  store->Set("Airport Towerlevellvl", std::int32_t{kSeats});
  store->Commit();
}

TEST(MaxedBaseTest, ItsSoldiersStayWithinTheBasesRoomAndKeepGettingWhereTheyGo) {
  TempDir save;
  SaveMaxedBase(save);
  GameOptions options;
  options.dataDir = save.Path().string();
  options.seed = 1;
  GameSession session(options);
  ASSERT_TRUE(session.Start("LevelScene", std::cerr));
  Time::maximumDeltaTime = std::max(Time::maximumDeltaTime, kStep);
  SteerCrowdForFrames(*SceneManager::Current(), kStep);

  FrameLoop loop;
  StuckSoldierWatch watch;
  const CharactersPool& pool = *CharactersPool::Instance();
  const Coordinator& coordinator = *Coordinator::Instance();
  int mostOut = 0;
  int room = 0;
  while (Time::time < kPlayed) {
    loop.Step(kStep);
    if (Time::time >= kSettled) watch.Watch(Time::time, pool.characters());
    const int out = pool.OutOnTrips();
    mostOut = std::max(mostOut, out);
    room = std::max(room, coordinator.Room());
  }
  const TripCounts& trips = TripStatistics::Counts();
  // One airplane may land while the last room is being taken.
  EXPECT_LE(mostOut, room + kSeats);
  EXPECT_LE(static_cast<int>(pool.characters().size()), room + kSeats) << "the pool grows no further";
  EXPECT_GT(trips.graduated, trips.arrived / 4) << "the base keeps graduating";
  EXPECT_LT(trips.arrived, static_cast<std::int64_t>(kPlayed / 5.5 * kSeats / 2))
      << "the full base lets most airplanes leave with empty seats";
  EXPECT_EQ(watch.stuckSoldiers(), 0);
  loop.Quit();
}

}  // namespace
}  // namespace garrison
