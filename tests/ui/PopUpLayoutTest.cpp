// Every pop-up, open and at rest, lies wholly on the screen at the window
// sizes the game is played at, and its price labels stay large enough to
// read the longest amounts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/ui/UiTree.h"
#include "progression/BigUpgradesManager.h"
#include "progression/GoalManager.h"
#include "progression/OfflineViewManager.h"
#include "ui/DirectorManager.h"
#include "ui/PopUpManager.h"
#include "ui/ShippedBaseTestSupport.h"

namespace garrison {
namespace {

constexpr float kReadablePixels = 20.0f;  // the least height of a price label on screen

class PopUpLayoutTest : public ShippedBaseTest {};

// Opens each pop-up at each window size, waits until it rests, and compares the screen rectangle
// of every widget in it with the screen's edges. SCOPED_TRACE names the pop-up and the size, since
// the same checks run for all combinations.
TEST_F(PopUpLayoutTest, EveryPopUpFitsTheScreenAndKeepsItsPricesReadable) {
  PopUpManager* popUps = PopUpManager::Instance();
  DirectorManager* director = DirectorManager::Instance();
  OfflineViewManager* offline = OfflineViewManager::Instance();
  BigUpgradesManager* bigUpgrades = BigUpgradesManager::Instance();
  GoalManager* goal = GoalManager::Instance();
  catalogue->numberOfOpenedScenarios = 3;
  // The callbacks capture the manager pointers by reference, which holds because they run only
  // inside this test.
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
  // Two wide sizes of the same shape and one narrower 4:3 window, where the width is tightest.
  const struct { int width, height; } screens[] = {{1280, 720}, {1920, 1080}, {800, 600}};
  for (const auto& screen : screens) {
    Screen::width = screen.width;
    Screen::height = screen.height;
    UiTree::Build(*scene);  // the window's next frame lays the canvases out for the new size
    for (const auto& popUp : popUpCases) {
      SCOPED_TRACE(std::string(popUp.root) + " at " + std::to_string(screen.width) + "x" +
                   std::to_string(screen.height));
      popUp.open();
      // Sixty frames let the slide finish; measured earlier, the pop-up would still be partly
      // above the screen.
      Frames(60);
      const Transform* root = Named(popUp.root)->transform();
      int checked = 0;
      for (const UiNode& node : UiTree::Build(*scene)) {
        const Transform* t = node.object->transform();
        // Keeps the root itself and everything below it, and skips the rest of the scene's
        // widgets.
        if (t != root && !t->IsChildOf(root)) continue;
        const Vector3 at = t->position();
        const Vector3 scale = t->lossyScale();
        // The rectangle is in unscaled units around the widget's position. At x 640 with a scale
        // of 1.5, a left edge of -420 lands on 640 - 630 = 10, and a width of 840 puts the right
        // edge at 1270.
        const Vector2 min = Vector2(at) + node.rect.min * Vector2(scale);
        const Vector2 max = min + node.rect.size * Vector2(scale);
        // Half a pixel of slack on each side absorbs rounding in the layout.
        EXPECT_GE(min.x, -0.5f) << node.object->name;
        EXPECT_GE(min.y, -0.5f) << node.object->name;
        EXPECT_LE(max.x, static_cast<float>(screen.width) + 0.5f) << node.object->name;
        EXPECT_LE(max.y, static_cast<float>(screen.height) + 0.5f) << node.object->name;
        if (node.object->name == "Price" || node.object->name == "UpgradePrice") {
          EXPECT_GE(max.y - min.y, kReadablePixels);
        }
        ++checked;
      }
      // Without this, a pop-up that failed to show its widgets would pass, as the loop would have
      // nothing to check.
      EXPECT_GT(checked, 10);
      popUp.close();
      Frames(60);
    }
  }
  // The screen size is global, so it is put back for the tests that run afterwards.
  Screen::width = 1280;
  Screen::height = 720;
}

}  // namespace
}  // namespace garrison
