// The heads-up display at every window shape from a portrait phone to a 4K
// screen: nothing clipped, the counters and the button row apart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ShippedBaseTestSupport.h"
#include "ui/ScreenBoxes.h"

namespace garrison {
namespace {

class HudLayoutTest : public ShippedBaseTest {};

TEST_F(HudLayoutTest, NothingIsClippedAndTheCountersStayClearOfTheButtons) {
  const struct {
    int width, height;
  } screens[] = {{360, 640}, {640, 360}, {900, 500}, {800, 600}, {1280, 720}, {3840, 2160}};
  const std::vector<std::string> counters{"Money", "Gems"};
  const std::vector<std::string> buttons{"SettingsButton", "AchievementsButton", "GoalButton",
                                         "BigUpgradesButton", "CommandCenterButton"};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    Screen::width = screen.width;
    Screen::height = screen.height;
    // Boxes are gathered again for each size, after Screen has been set, because no frame runs in
    // between and boxes from the last size would be measured against the wrong edges.
    const std::vector<ScreenBox> boxes = ScreenBoxesUnder(*scene, Named("HUD")->transform());
    ASSERT_FALSE(boxes.empty());
    // A missing name is recorded as a failure and answered with an empty box, so the remaining
    // pairs and sizes still run. ASSERT macros can't be used here, since they return void and this
    // lambda returns a box.
    auto boxOf = [&](const std::string& name) {
      for (const ScreenBox& box : boxes) {
        if (box.object->name == name) return box;
      }
      ADD_FAILURE() << name << " is not drawn";
      return ScreenBox{};
    };
    for (const ScreenBox& box : boxes) {
      const std::string& name = box.object->name;
      // Half a pixel is allowed for rounding: on the 360 wide screen a right edge may lie at 360.5
      // but not at 361.
      EXPECT_GE(box.min.x, -0.5f) << name;
      EXPECT_GE(box.min.y, -0.5f) << name;
      EXPECT_LE(box.max.x, static_cast<float>(screen.width) + 0.5f) << name;
      EXPECT_LE(box.max.y, static_cast<float>(screen.height) + 0.5f) << name;
    }
    for (const std::string& counter : counters) {
      for (const std::string& button : buttons) {
        EXPECT_FALSE(boxOf(counter).Overlaps(boxOf(button))) << counter << " under " << button;
      }
    }
  }
  // Screen's size is static and outlives the test, so it is set to 1280x720 again for whatever
  // runs next.
  Screen::width = 1280;
  Screen::height = 720;
}

}  // namespace
}  // namespace garrison
