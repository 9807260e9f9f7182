/*
 * Works the Command Center's list of areas on the shipped base: what each cell shows, when the
 * arrow lights up, and how a purchase opens an area. The tests call DirectorManager's handlers or
 * tap a cell, then read the catalogue and the active flags of the objects on show. Areas count
 * from 0, so the number of opened areas is also the index of the next one for sale, and both the
 * cell checks and the refusals rest on that.
 */
#include "ui/DirectorManager.h"

#include <gtest/gtest.h>

#include "content/ShippedBaseTestSupport.h"
#include "economy/Customization.h"
#include "world/ClickManager.h"
#include "world/Coordinator.h"

namespace garrison {
namespace {

class DirectorManagerTest : public ShippedBaseTest {
 protected:
  void SetUp() override {
    ShippedBaseTest::SetUp();
    director = DirectorManager::Instance();
    ASSERT_NE(director, nullptr);
  }
  const MoneyUnit& PriceOf(int area) const {
    return catalogue->director.items.at(static_cast<std::size_t>(area))._currentPrice;
  }
  bool Shown(int cell, const char* child) const {
    return Child("AreaCell" + std::to_string(cell), child)->activeSelf();
  }
  bool ArrowShown() const { return director->availableArrow->activeSelf(); }

  DirectorManager* director = nullptr;
};

TEST_F(DirectorManagerTest, CellsShowOpenedNextAndLockedAreas) {
  // With three areas open, 0 to 2 carry the checkmark, 3 has the buy button, and from 4 on the
  // cells are locked. The count is set before the pop-up opens, so the cells are filled from it.
  catalogue->numberOfOpenedScenarios = 3;
  director->OnClick();
  Frames(1);
  for (int i = 0; i < GameItemsDataManager::kScenarioCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Shown(i, "Checkmark"), i < 3);
    EXPECT_EQ(Shown(i, "ActionButton"), i == 3);
    EXPECT_EQ(Shown(i, "Title"), i <= 3);
    EXPECT_EQ(Shown(i, "Lock"), i > 3);
    EXPECT_EQ(Shown(i, "PreviousArea"), i > 3);
  }
  EXPECT_EQ(TextOf("AreaCell3", "Title"), catalogue->director.items[3].queueName);
  EXPECT_EQ(TextOf("AreaCell3", "Price"), "50k");
  EXPECT_FALSE(ClickManager::Instance()->isShowFinished) << "the Command Center holds world taps";
}

TEST_F(DirectorManagerTest, TheArrowFollowsTheMoney) {
  SetMoney(PriceOf(1));
  EXPECT_TRUE(ArrowShown());
  SetMoney(MoneyUnit::Init(1.0, 0));
  EXPECT_FALSE(ArrowShown());
  // Taken while the arrow is hidden, so the single frame after it is shown again must account for
  // the turn.
  const Quaternion before = director->availableArrow->transform()->rotation();
  SetMoney(PriceOf(1));
  Frames(1);
  EXPECT_NE(director->availableArrow->transform()->rotation(), before) << "it spins while shown";
}

TEST_F(DirectorManagerTest, BuyingTheNextAreaClosesThePopUpAndOpensTheArea) {
  int rateRequests = 0;
  Coordinator::Instance()->rateAppRequested.Subscribe([&rateRequests] { ++rateRequests; });
  director->OnClick();
  Frames(30);
  // Exactly two areas' worth: buying area 1 leaves precisely the price of area 2, and the arrow
  // must count that as enough.
  SetMoney(PriceOf(1) + PriceOf(2));
  Tap("AreaCell1", "ActionButton");
  EXPECT_EQ(catalogue->numberOfOpenedScenarios, 2);
  EXPECT_FALSE(director->isShowingUpPopUp);
  EXPECT_TRUE(ArrowShown()) << "what is left still covers the third area";
  EXPECT_EQ(MoneyUnit::Compare(wallet->money, PriceOf(2)), std::weak_ordering::equivalent);
  Frames(1);
  EXPECT_TRUE(ClickManager::Instance()->isShowFinished);
  // The request for a rating may come some time after the purchase, so the clock runs on before
  // the count is read.
  loop.RunFor(1.3);
  EXPECT_EQ(rateRequests, 1) << "the second area asks for a rating";
}

TEST_F(DirectorManagerTest, OnlyTheNextAreaCanBeBoughtAndOnlyWhenAffordable) {
  // Money is no obstacle here, so the order alone must refuse: with one area open, 3 is too far
  // ahead and 0 is already open.
  SetMoney(MoneyUnit::Init(1.0, 10));
  LogCapture capture;
  director->OnQueueBundleUpgrade(3);
  director->OnQueueBundleUpgrade(0);
  EXPECT_EQ(catalogue->numberOfOpenedScenarios, 1);
  EXPECT_EQ(capture.Count("DirectorManager: area 3 is not the next one to open (1)"), 1);
  // Now the area is the right one, and the money alone must stop the purchase.
  SetMoney(MoneyUnit::Init(1.0, 0));
  director->OnQueueBundleUpgrade(1);
  EXPECT_EQ(catalogue->numberOfOpenedScenarios, 1);
  EXPECT_EQ(capture.Count("Not enough money"), 1);
}

}  // namespace
}  // namespace garrison
