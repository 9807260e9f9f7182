// The heads-up display's Command Center button opens the Command Center and
// carries the building's arrow while the next area is affordable.

#include <gtest/gtest.h>

#include "content/ShippedBaseTestSupport.h"
#include "ui/DirectorManager.h"

namespace garrison {
namespace {

class CommandCenterButtonTest : public ShippedBaseTest {
 protected:
  bool Highlighted() const { return Child("CommandCenterButton", "AvailableArrow")->activeSelf(); }
};

TEST_F(CommandCenterButtonTest, OpensTheCommandCenterAndLightsUpWhileTheNextAreaIsAffordable) {
  DirectorManager* director = DirectorManager::Instance();
  SetMoney(MoneyUnit::Init(0.0, 0));
  Frames(2);
  EXPECT_FALSE(Highlighted());

  SetMoney(MoneyUnit::Init(1.0, 30));  // beyond any area's price
  Frames(2);
  EXPECT_TRUE(director->availableArrow->activeSelf());
  EXPECT_TRUE(Highlighted());

  Tap("HUD", "CommandCenterButton");
  Frames(60);
  EXPECT_TRUE(director->isShowingUpPopUp);
  EXPECT_TRUE(Named("DirectorPopUp")->activeSelf());

  director->onClosePopUp();
  SetMoney(MoneyUnit::Init(0.0, 0));
  Frames(60);
  EXPECT_FALSE(Highlighted());
}

}  // namespace
}  // namespace garrison
