// Every pop-up, open and at rest, lies wholly on the screen below the
// heads-up display at the window sizes the game is played at and at every
// interface size the settings offer, and the size really grows the widgets
// where the window has room for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/PopUpLayoutFixture.h"
#include "economy/UpgradableDouble.h"
#include "ui/PopUpManager.h"

namespace garrison {
namespace {

// The least height of a price label on screen: 20 px on a landscape window
// at least 600 px high, in proportion on a smaller one. A portrait window
// shows the landscape pop-ups whole, shrunk to its width, where the text's
// own floor keeps them readable, so only their fit is checked there.
float ReadablePixels(int width, int height) {
  return width < height ? 0.0f : 20.0f * std::min(1.0f, static_cast<float>(height) / 600.0f);
}

TEST_F(PopUpLayoutTest, EveryPopUpFitsTheScreenAndKeepsItsPricesReadable) {
  const struct {
    int width, height;
  } screens[] = {{1280, 720}, {1920, 1080}, {800, 600}, {360, 640}, {900, 500}, {2560, 1440}, {3840, 2160}};
  const std::vector<PopUpCase> popUps = PopUps();
  for (const int percent : {100, 75, 150, 200})
    for (const auto& screen : screens) {
      // Below 800 x 600 only the game's own size is promised.
      if (percent != 100 && (screen.width < 800 || screen.height < 600)) continue;
      Resize(screen.width, screen.height, percent);
      const float hudBand = HudBandBottom(*scene);
      const float readable = ReadablePixels(screen.width, screen.height) * std::min(1.0f, percent / 100.0f);
      for (const PopUpCase& popUp : popUps) {
        SCOPED_TRACE(std::string(popUp.root) + " at " + std::to_string(screen.width) + "x" +
                     std::to_string(screen.height) + ", " + std::to_string(percent) + " %");
        popUp.open();
        Frames(60);
        int checked = 0;
        for (const ScreenBox& box : ScreenBoxesUnder(*scene, Named(popUp.root)->transform())) {
          const std::string& name = box.object->name;
          EXPECT_GE(box.min.x, -0.5f) << name;
          EXPECT_GE(box.min.y, -0.5f) << name;
          EXPECT_LE(box.max.x, static_cast<float>(screen.width) + 0.5f) << name;
          EXPECT_LE(box.max.y, hudBand + 0.5f) << name << " reaches into the heads-up display";
          if (name == "Price" || name == "UpgradePrice") {
            EXPECT_GE(box.max.y - box.min.y, readable);
          }
          ++checked;
        }
        EXPECT_GT(checked, 10);
        popUp.close();
        Frames(60);
      }
    }
}

// The chosen size holds where the window has room for it (a pop-up is 900
// layout pixels across, its canvas 920 by 720 under the heads-up display)
// and is cut to the room where it has not; the heads-up display's buttons
// grow with it.
TEST_F(PopUpLayoutTest, TheInterfaceSizeGrowsTheWidgetsUpToTheWindowsRoom) {
  Tap("HUD", "SettingsButton");
  Frames(60);
  const struct { int width, height; } screens[] = {{1280, 720}, {1920, 1080}, {2560, 1440}, {800, 600}};
  for (const auto& screen : screens) {
    const float room =
        std::min(static_cast<float>(screen.height) / 720.0f, static_cast<float>(screen.width) / 920.0f);
    const float hudRoom =
        std::min(static_cast<float>(screen.height) / 720.0f, static_cast<float>(screen.width) / 840.0f);
    for (const int percent : {75, 100, 150, 200}) {
      SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + ", " +
                   std::to_string(percent) + " %");
      Resize(screen.width, screen.height, percent);
      const float asked = static_cast<float>(percent) / 100.0f;
      EXPECT_NEAR(WidthOf("SettingsPopUp", "SettingsPopUp"), 900.0f * std::min(asked, room), 1.0f);
      EXPECT_NEAR(WidthOf("HUD", "SettingsButton"), 64.0f * std::min(asked, hudRoom), 0.5f);
    }
  }
  // Where there is room, each step is really larger than the one before.
  Resize(2560, 1440, 100);
  const float at100 = WidthOf("SettingsPopUp", "SettingsPopUp");
  Resize(2560, 1440, 150);
  const float at150 = WidthOf("SettingsPopUp", "SettingsPopUp");
  Resize(2560, 1440, 200);
  EXPECT_LT(at100 * 1.4f, at150);
  EXPECT_LT(at150 * 1.3f, WidthOf("SettingsPopUp", "SettingsPopUp"));
}

// The reception's panel ends a margin below its last row of cells, however
// many gates are open, and holds every cell.
TEST_F(PopUpLayoutTest, TheReceptionPanelEndsBelowItsLastRowOfCells) {
  std::vector<UpgradableDouble>& gates = catalogue->queueBundels.at(0).items;
  ASSERT_GE(gates.size(), 4u);
  float previous = 0.0f;
  for (const std::size_t open : {std::size_t{0}, std::size_t{1}, std::size_t{3}, gates.size()}) {
    SCOPED_TRACE(std::to_string(open) + " gates open");
    for (std::size_t i = 0; i < gates.size(); ++i)
      gates[i].level = i < open ? 1 : 0;
    PopUpManager::Instance()->ShowUpQueneBundle(0);
    Frames(60);
    ScreenBox panel, lowest{nullptr, Vector2(1e9f), Vector2(1e9f)};
    std::vector<ScreenBox> cells;
    for (const ScreenBox& box : ScreenBoxesUnder(*scene, Named("QueuePopUp")->transform())) {
      if (box.object->name == "QueuePopUp") panel = box;
      if (box.object->name.rfind("GateCell", 0) == 0) cells.push_back(box);
    }
    ASSERT_FALSE(cells.empty());
    for (const ScreenBox& cell : cells) {
      EXPECT_TRUE(cell.min.x >= panel.min.x && cell.max.x <= panel.max.x && cell.min.y >= panel.min.y &&
                  cell.max.y <= panel.max.y)
          << cell.object->name;
      if (cell.min.y < lowest.min.y) lowest = cell;
    }
    EXPECT_NEAR(lowest.min.y - panel.min.y, 24.0f, 1.0f);
    const float height = panel.max.y - panel.min.y;
    EXPECT_GE(height, previous);
    EXPECT_LE(height, 640.0f + 0.5f);
    previous = height;
    PopUpManager::Instance()->OnCloseQueneBundle();
    Frames(60);
  }
}

}  // namespace
}  // namespace garrison
