// The settings pop-up's rows for the number notation and the interface's
// size, on the shipped base: a press steps to the next value, the row shows
// it, the store keeps it under its own key and every amount follows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ShippedBaseTestSupport.h"
#include "economy/Formatter.h"
#include "platform/Prefs.h"
#include "ui/UiScaleSetting.h"

namespace garrison {
namespace {

class SettingsRowsTest : public ShippedBaseTest {
 protected:
  void TearDown() override {
    Formatter::notation = NumberNotation::Suffixes;
    UiScaleSetting::Apply(100);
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

TEST_F(SettingsRowsTest, TheSizeRowStepsByAQuarterAndWrapsAround) {
  Tap("HUD", "SettingsButton");
  Frames(30);
  EXPECT_EQ(TextOf("UiScaleButton", "Label"), "100 %");
  const std::vector<int> expected = {125, 150, 175, 200, 75, 100};
  for (int percent : expected) {
    Tap("UiScaleRow", "UiScaleButton");
    EXPECT_EQ(TextOf("UiScaleButton", "Label"), std::to_string(percent) + " %");
    EXPECT_EQ(PlayerPrefs::GetInt("UiScale"), percent);
    EXPECT_FLOAT_EQ(Screen::uiScale, static_cast<float>(percent) / 100.0f);
  }
}

}  // namespace
}  // namespace garrison
