// The settings pop-up's rows for the number notation and the interface's
// size, on the shipped base: a press steps to the next value, the row shows
// it, the store keeps it under its own key and every amount follows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ShippedBaseTestSupport.h"
#include "economy/Formatter.h"
#include "platform/Prefs.h"
#include "platform/ui/Screen.h"
#include "ui/UiScaleSetting.h"

namespace garrison {
namespace {

class SettingsRowsTest : public ShippedBaseTest {
 protected:
  void TearDown() override {
    Formatter::notation = NumberNotation::Suffixes;
    UiScaleSetting::Apply(100);
    Screen::width = 1280;
    Screen::height = 720;
    ShippedBaseTest::TearDown();
  }
};

TEST_F(SettingsRowsTest, TheNotationRowStepsThroughTheNotationsAndEveryAmountFollows) {
  SetMoney(MoneyUnit::Init(1.234, 5));
  Tap("HUD", "SettingsButton");
  Frames(30);
  const struct {
    const char* label;
    const char* stored;
    const char* money;
  } steps[] = {{"Scientific", "scientific", "1.23e15"},
               {"Engineering", "engineering", "1.23e15"},
               {"Suffixes", "suffixes", "1.2q"}};
  EXPECT_EQ(TextOf("NotationButton", "Label"), "Suffixes");
  EXPECT_EQ(TextOf("Money", "Label"), "1.2q");
  for (const auto& step : steps) {
    Tap("NotationRow", "NotationButton");
    Frames(1);
    EXPECT_EQ(TextOf("NotationButton", "Label"), step.label);
    EXPECT_EQ(PlayerPrefs::GetString("NumberNotation"), step.stored);
    EXPECT_EQ(TextOf("Money", "Label"), step.money) << step.label;
  }
  SetMoney(MoneyUnit::Init(12.5, 4));
  Tap("NotationRow", "NotationButton");
  Tap("NotationRow", "NotationButton");
  EXPECT_EQ(TextOf("Money", "Label"), "12.5e12");
}

// On a 1920 x 1080 window the pop-ups have room for 150 %: past it the row
// says what they are shown at, and follows a resized window.
TEST_F(SettingsRowsTest, TheSizeRowStepsByAQuarterWrapsAroundAndSaysWhatFits) {
  Screen::width = 1920;
  Screen::height = 1080;
  Tap("HUD", "SettingsButton");
  Frames(30);
  EXPECT_EQ(TextOf("UiScaleButton", "Label"), "100 %");
  const struct {
    int percent;
    const char* label;
  } steps[] = {{125, "125 %"}, {150, "150 %"}, {175, "175 % (fits 150 %)"}, {200, "200 % (fits 150 %)"},
               {75, "75 %"},   {100, "100 %"}};
  for (const auto& step : steps) {
    Tap("UiScaleRow", "UiScaleButton");
    EXPECT_EQ(TextOf("UiScaleButton", "Label"), step.label);
    EXPECT_EQ(PlayerPrefs::GetInt("UiScale"), step.percent);
    EXPECT_FLOAT_EQ(Screen::uiScale, static_cast<float>(step.percent) / 100.0f);
  }
  Screen::width = 800;
  Screen::height = 600;
  Frames(1);
  EXPECT_EQ(TextOf("UiScaleButton", "Label"), "100 % (fits 83 %)");
}

}  // namespace
}  // namespace garrison
