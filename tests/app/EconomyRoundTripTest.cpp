// The economy saved to the real store on disk and read back by a new game,
// as a quit and a later start would.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/PrefsTestSupport.h"
#include "platform/sqlite/SqlitePrefsStore.h"
#include "progression/EconomyTestSupport.h"

namespace garrison {
namespace {

class EconomyRoundTripTest : public EconomyTest {
 protected:
  // `disk` owns the store and PlayerPrefs gets a bare pointer to it, so the store must stay open
  // while the game runs.
  void OpenStore() {
    disk = OpenPrefsStore(folder.Path());
    PlayerPrefs::Use(disk.get());
  }
  // The order matters: the scene goes while its store is still open, then PlayerPrefs turns to
  // `memory`, and only then is the store destroyed, so no pointer to it is left in use.
  void CloseStore() {
    scene.reset();
    PlayerPrefs::Use(&memory);
    disk.reset();
  }

  TempDir folder;
  std::unique_ptr<PrefsStore> disk;
};

// What a player would notice if the save lost something.
struct Snapshot {
  std::string money;
  int openedAreas;
  int levels[6];
  std::string prices[6];

  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

TEST_F(EconomyRoundTripTest, LevelsPricesAndMoneyComeBackFromDisk) {
  // The addresses are looked up at each call because CloseStore destroys the scene: pointers kept
  // from the first game would not be valid in the second.
  const auto snapshot = [this] {
    UpgradablePrimitive* stats[6] = {&Area(0).value,     &Area(0).speed,   &Area(1).capacity,
                                     &Area(0).queueSize, &Airport().level, &Gate(1)};
    Snapshot s{wallet->money.ToString(), catalogue->numberOfOpenedScenarios, {}, {}};
    for (int i = 0; i < 6; ++i) {
      s.levels[i] = stats[i]->level;
      s.prices[i] = stats[i]->GetPrice().ToString();
    }
    return s;
  };

  OpenStore();
  StartGame();
  wallet->Earned(MoneyUnit::Init(50'000, 0));
  // The first stat starts at level 1, so five purchases bring it to the 6 expected below.
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(Buy(Area(0).value));
  ASSERT_TRUE(Buy(Area(0).speed));
  ASSERT_TRUE(Buy(Area(0).queueSize));
  ASSERT_TRUE(Buy(catalogue->director.items.at(1)));
  ++catalogue->numberOfOpenedScenarios;
  ASSERT_TRUE(Buy(Area(1).capacity));
  ASSERT_TRUE(Buy(Airport().level));
  ASSERT_TRUE(Buy(Gate(1)));
  const Snapshot before = snapshot();
  EXPECT_EQ(before.levels[0], 6);
  // Quit needs the live scene, so it comes before CloseStore, which resets it.
  FrameLoop(scene.get()).Quit();
  CloseStore();
  ASSERT_TRUE(std::filesystem::exists(folder.Path() / kPrefsFileName));

  OpenStore();
  StartGame();
  // The message shows money alone; if a level or price differs, the two amounts printed can be
  // equal.
  EXPECT_TRUE(snapshot() == before) << "money " << before.money << " came back as " << snapshot().money;
  EXPECT_EQ(wallet->offlineSecondsPassed, 0) << "no time passed on the clock";
}

}  // namespace
}  // namespace garrison
