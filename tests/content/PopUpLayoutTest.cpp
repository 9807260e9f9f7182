// Every pop-up, open and at rest, lies wholly on the screen below the
// heads-up display at the window sizes the game is played at and at every
// interface size the settings offer, and its price labels stay large
// enough to read the longest amounts (in proportion below 100 %, which the
// player chose).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "content/ShippedBaseTestSupport.h"
#include "progression/BigUpgradesManager.h"
#include "progression/GoalManager.h"
#include "progression/OfflineViewManager.h"
#include "ui/DirectorManager.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenBoxes.h"
#include "ui/UiScaleSetting.h"

namespace garrison {
namespace {

// The least height of a price label on screen: 20 px on a landscape window
// at least 600 px high, in proportion on a smaller one. A portrait window
// shows the landscape pop-ups whole, shrunk to its width, so only their
// fit is checked there.
float ReadablePixels(int width, int height) {
  return width < height ? 0.0f : 20.0f * std::min(1.0f, static_cast<float>(height) / 600.0f);
}

class PopUpLayoutTest : public ShippedBaseTest {
 protected:
  void TearDown() override {
    UiScaleSetting::Apply(100);
    Screen::width = 1280;
    Screen::height = 720;
    ShippedBaseTest::TearDown();
  }
};

TEST_F(PopUpLayoutTest, EveryPopUpFitsTheScreenAndKeepsItsPricesReadable) {
  PopUpManager* popUps = PopUpManager::Instance();
  DirectorManager* director = DirectorManager::Instance();
  OfflineViewManager* offline = OfflineViewManager::Instance();
  BigUpgradesManager* bigUpgrades = BigUpgradesManager::Instance();
  GoalManager* goal = GoalManager::Instance();
  catalogue->numberOfOpenedScenarios = 3;
  const struct {
    const char* root;
    std::function<void()> open, close;
  } popUpCases[] = {
      {"ScenarioPopUp", [&] { popUps->ShowUpScenario(0); }, [&] { popUps->OnCloseScenario(); }},
      {"SpawnerPopUp", [&] { popUps->ShowUpSpawner(0); }, [&] { popUps->OnCloseSpawner(); }},
      {"QueuePopUp", [&] { popUps->ShowUpQueneBundle(0); }, [&] { popUps->OnCloseQueneBundle(); }},
      {"DirectorPopUp", [&] { director->OnClick(); }, [&] { director->onClosePopUp(); }},
      {"OfflinePopUp", [&] { offline->ShowOfflinePopUp(); }, [&] { offline->onClosePopUp(); }},
      {"BigUpgradesPopUp", [&] { bigUpgrades->OnClick(); }, [&] { bigUpgrades->onClosePopUp(); }},
      {"GoalPopUp", [&] { goal->ShowPopUp(); }, [&] { goal->onClosePopUp(); }},
      {"SettingsPopUp", [&] { Tap("HUD", "SettingsButton"); }, [&] { Tap("SettingsPopUp", "CloseButton"); }},
  };
  const struct {
    int width, height;
  } screens[] = {{1280, 720}, {1920, 1080}, {800, 600}, {360, 640}, {900, 500}, {3840, 2160}};
  for (const int percent : {100, 75, 200})
    for (const auto& screen : screens) {
      // Below 800 x 600 only the game's own size is promised.
      if (percent != 100 && (screen.width < 800 || screen.height < 600)) continue;
      UiScaleSetting::Apply(percent);
      Screen::width = screen.width;
      Screen::height = screen.height;
      UiTree::Build(*scene);  // the window's next frame lays the canvases out for the new size
      const float hudBand = HudBandBottom(*scene);
      const float readable = ReadablePixels(screen.width, screen.height) * std::min(1.0f, percent / 100.0f);
      for (const auto& popUp : popUpCases) {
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

// The size reaches the pop-ups: at 75 % each is three quarters as wide.
TEST_F(PopUpLayoutTest, TheInterfaceSizeScalesThePopUps) {
  const auto width = [this](int percent) {
    UiScaleSetting::Apply(percent);
    UiTree::Build(*scene);
    for (const ScreenBox& box : ScreenBoxesUnder(*scene, Named("SettingsPopUp")->transform())) {
      if (box.object->name == "SettingsPopUp") return box.max.x - box.min.x;
    }
    return 0.0f;
  };
  Tap("HUD", "SettingsButton");
  Frames(60);
  const float full = width(100);
  ASSERT_GT(full, 0.0f);
  EXPECT_NEAR(width(75), 0.75f * full, 1.0f);
  EXPECT_NEAR(width(200), full, 1.0f) << "never past the window's fit";
}

}  // namespace
}  // namespace garrison
