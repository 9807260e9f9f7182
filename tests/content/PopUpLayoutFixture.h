/*
 * Pairs each pop-up's root name with the calls that open and close it, changes the window and
 * interface size, and measures what is drawn. A test that walks the list takes it from PopUps()
 * once, calls Resize() before opening, and runs frames after each open and close so that nothing
 * is measured in motion. Window size and interface scale are global, so TearDown() puts both back
 * for the next test.
 */
#pragma once
// The shipped base with every pop-up it has, each with the calls that open
// and close it, and a window of any size at any interface size, for the
// layout tests.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/ShippedBaseTestSupport.h"
#include "progression/BigUpgradesManager.h"
#include "progression/GoalManager.h"
#include "progression/OfflineViewManager.h"
#include "ui/DirectorManager.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenBoxes.h"
#include "ui/StatsManager.h"
#include "ui/UiScaleSetting.h"

namespace garrison {

struct PopUpCase {
  const char* root;
  std::function<void()> open, close;
};

class PopUpLayoutTest : public ShippedBaseTest {
 protected:
  void TearDown() override {
    UiScaleSetting::Apply(100);
    Screen::width = 1280;
    Screen::height = 720;
    ShippedBaseTest::TearDown();
  }

  // The lambdas hold the manager pointers and, for the settings, the fixture itself, so the list
  // must not be used after the test ends.
  std::vector<PopUpCase> PopUps() {
    PopUpManager* popUps = PopUpManager::Instance();
    DirectorManager* director = DirectorManager::Instance();
    OfflineViewManager* offline = OfflineViewManager::Instance();
    BigUpgradesManager* bigUpgrades = BigUpgradesManager::Instance();
    GoalManager* goal = GoalManager::Instance();
    StatsManager* stats = StatsManager::Instance();
    // A side effect that outlasts the call: the catalogue keeps three open areas for the rest of
    // the test.
    catalogue->numberOfOpenedScenarios = 3;
    return {
        {"ScenarioPopUp", [=] { popUps->ShowUpScenario(0); }, [=] { popUps->OnCloseScenario(); }},
        {"SpawnerPopUp", [=] { popUps->ShowUpSpawner(0); }, [=] { popUps->OnCloseSpawner(); }},
        {"QueuePopUp", [=] { popUps->ShowUpQueneBundle(0); }, [=] { popUps->OnCloseQueneBundle(); }},
        {"DirectorPopUp", [=] { director->OnClick(); }, [=] { director->onClosePopUp(); }},
        {"OfflinePopUp", [=] { offline->ShowOfflinePopUp(); }, [=] { offline->onClosePopUp(); }},
        {"BigUpgradesPopUp", [=] { bigUpgrades->OnClick(); }, [=] { bigUpgrades->onClosePopUp(); }},
        {"GoalPopUp", [=] { goal->ShowPopUp(); }, [=] { goal->onClosePopUp(); }},
        {"SettingsPopUp", [this] { Tap("HUD", "SettingsButton"); },
         [this] { Tap("SettingsPopUp", "CloseButton"); }},
        {"StatsPopUp", [=] { stats->OnStats(); }, [=] { stats->onClosePopUp(); }},
    };
  }

  void Resize(int width, int height, int percent) {
    UiScaleSetting::Apply(percent);
    Screen::width = width;
    Screen::height = height;
    UiTree::Build(*scene);  // the window's next frame lays the canvases out for the new size
  }

  // Gives the width in screen pixels of the first drawn box with this name. The root itself
  // counts, so passing one name twice measures the pop-up.
  float WidthOf(const std::string& root, const std::string& name) {
    for (const ScreenBox& box : ScreenBoxesUnder(*scene, Named(root)->transform())) {
      if (box.object->name == name) return box.max.x - box.min.x;
    }
    // A widget that is not drawn measures zero, which fails a comparison with its expected width.
    return 0.0f;
  }
};

}  // namespace garrison
