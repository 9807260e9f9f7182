#pragma once
// The shipped base on a fresh save, for the pop-up tests: the managers and
// the authored pop-ups as the player meets them, a tap on any named button,
// and the wallet set to an exact amount.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/GameOptions.h"
#include "app/GameSession.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/PrefsTestSupport.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace garrison {

class ShippedBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    Screen::width = 1280;
    Screen::height = 720;
    GameOptions options;
    options.dataDir = dataDir.Path().string();
    options.contentDir = GARRISON_TEST_CONTENT_DIR;
    session = std::make_unique<GameSession>(options);
    std::ostringstream err;
    ASSERT_TRUE(session->Start("LevelScene", err)) << err.str();
    loop.RunFrames(2);
    scene = SceneManager::Current();
    catalogue = GameItemsDataManager::Instance();
    wallet = MoneyManager::Instance();
  }
  void TearDown() override {
    session.reset();
    Log::SetConsoleEnabled(true);
  }

  // The object by name, inactive ones included; the test stops when missing.
  GameObject* Named(const std::string& name) const {
    GameObject* found = scene->FindIncludingInactive(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  GameObject* Child(const std::string& parent, const std::string& name) const {
    Transform* found = Named(parent)->transform()->FindDescendant(name);
    EXPECT_NE(found, nullptr) << parent << "/" << name;
    return found != nullptr ? found->gameObject() : nullptr;
  }
  std::string TextOf(const std::string& parent, const std::string& name) const {
    GameObject* o = Child(parent, name);
    return o != nullptr && o->GetComponent<Text>() != nullptr ? o->GetComponent<Text>()->text : "<no text>";
  }
  // A press and release on the button, as a tap delivers it.
  void Tap(const std::string& parent, const std::string& name) const {
    Button* b = Child(parent, name)->GetComponent<Button>();
    ASSERT_NE(b, nullptr);
    b->PointerDown(0);
    b->PointerUp(true);
  }
  bool IsWhite(const std::string& row) const {
    return Child(row, "ActionButton")->GetComponent<Image>()->color == Color{1.0f, 1.0f, 1.0f, 1.0f};
  }
  // Exactly `amount`, with the money-changed notification the wallet raises.
  void SetMoney(const MoneyUnit& amount) {
    wallet->money = amount;
    wallet->MoneyChangedAction.Raise();
  }
  void Frames(int n, float dt = 1.0f / 60.0f) { loop.RunFrames(n, dt); }

  TempDir dataDir;
  std::unique_ptr<GameSession> session;
  FrameLoop loop;
  Scene* scene = nullptr;
  GameItemsDataManager* catalogue = nullptr;
  MoneyManager* wallet = nullptr;
};

}  // namespace garrison
