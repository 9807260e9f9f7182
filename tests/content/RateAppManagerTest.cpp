/*
 * Checks the rating prompt twice: on a small scene built by hand, where the slide can be followed
 * frame by frame, and on the shipped base, where the request comes through the Coordinator. The
 * tests ask for the prompt, run frames and tap a button, then read the overlay, the panel's
 * position, the RatedApp key and the opened pages. Prefs, time and opened pages are global, so the
 * fixture resets or swaps them around each test.
 */
#include "ui/RateAppManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "content/ShippedBaseTestSupport.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/WebBrowser.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "world/Coordinator.h"

namespace garrison {
namespace {

constexpr float kPanelHeight = 320.0f;

// The prompt as the base authors it: an overlay, then the panel with its
// two buttons; a linear curve moving half the remaining way each frame.
class RateAppManagerTest : public ::testing::Test {
 protected:
  RateAppManagerTest() {
    Time::Reset();
    Log::SetConsoleEnabled(false);
    PlayerPrefs::Use(&store);
    WebBrowser::ClearOpened();
  }
  ~RateAppManagerTest() override {
    // The scene goes first, while the prefs still point at this test's store.
    scene.reset();
    PlayerPrefs::Use(nullptr);
    Log::SetConsoleEnabled(true);
  }
  void Build() {
    scene.emplace("Rate");
    scene->BeginLoading();
    GameObject* root = scene->CreateGameObject("RateAppPrompt");
    scene->CreateGameObject("Overlay", root->transform())->SetActive(false);
    GameObject* panelObject = scene->CreateGameObject("RatePanel", root->transform());
    panel = panelObject->AddComponent<RectTransform>();
    panel->SetSizeDelta({720.0f, kPanelHeight});
    for (const char* name : {"RateButton", "CloseButton"})
      scene->CreateGameObject(name, panelObject->transform())->AddComponent<Button>();
    rate = root->AddComponent<RateAppManager>();
    // The curve runs from 1 to 1, so it is flat and the step does not vary along the slide. The
    // fields are set before FinishLoading, so they are in place when the first frame runs.
    rate->showUpCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    rate->animationSpeed = 5.0f;
    rate->gamePageAddress = "https://example.org/garrison";
    scene->FinishLoading();
    Frames(1);
  }
  void Frames(int n) { FrameLoop(&*scene).RunFrames(n, 1.0f / 60.0f); }
  // Works the button directly, with no hit test, so neither the overlay nor a panel still out of
  // place can swallow the tap.
  void Tap(const char* name) {
    Button* b = scene->FindIncludingInactive(name)->GetComponent<Button>();
    b->PointerDown(0);
    b->PointerUp(true);
  }
  bool OverlayShown() const { return rate->overlayUp->activeSelf(); }

  MemoryPrefsStore store;
  std::optional<Scene> scene;
  RateAppManager* rate = nullptr;
  RectTransform* panel = nullptr;
};

TEST_F(RateAppManagerTest, ThePanelSlidesUpToItsHeightAndClosingStoresNothing) {
  Build();
  rate->TryToRateApp();
  EXPECT_TRUE(OverlayShown());
  Frames(1);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, kPanelHeight / 2) << "half the way in the first frame";
  // 320 halved nine times leaves about 0.6, so thirty more frames end well within the tolerance of
  // 1.
  Frames(30);
  EXPECT_NEAR(panel->anchoredPosition().y, kPanelHeight, 1.0f);

  Tap("CloseButton");
  EXPECT_FALSE(OverlayShown());
  // Closing leaves the key absent instead of storing a refusal; that is what lets the prompt come
  // back below.
  EXPECT_FALSE(PlayerPrefs::HasKey("RatedApp"));
  Frames(30);
  EXPECT_NEAR(panel->anchoredPosition().y, 0.0f, 0.1f);
  EXPECT_TRUE(rate->rateAppPopUp->activeSelf()) << "the panel itself is never hidden";
  EXPECT_TRUE(WebBrowser::Opened().empty());

  rate->TryToRateApp();
  EXPECT_TRUE(OverlayShown()) << "a prompt closed without rating may come again";
}

TEST_F(RateAppManagerTest, RatingStoresTheAnswerOpensTheGamePageAndNeverAsksAgain) {
  Build();
  rate->TryToRateApp();
  Frames(30);
  Tap("RateButton");
  EXPECT_EQ(PlayerPrefs::GetString("RatedApp"), "true");
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(WebBrowser::Opened(), std::vector<std::string>{"https://example.org/garrison"});
  Frames(30);
  EXPECT_NEAR(panel->anchoredPosition().y, 0.0f, 0.1f);

  // Asked again in the same session: the stored answer has to turn the request down before the
  // overlay is shown.
  rate->TryToRateApp();
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(rate->isShowingRateApp);
}

class ShippedRatePromptTest : public ShippedBaseTest {};

TEST_F(ShippedRatePromptTest, TheCoordinatorsRequestShowsThePromptUnlessRated) {
  RateAppManager* prompt = RateAppManager::Instance();
  ASSERT_NE(prompt, nullptr);
  PlayerPrefs::SetString("RatedApp", "true");
  Coordinator::Instance()->rateAppRequested.Raise();
  EXPECT_FALSE(prompt->isShowingRateApp);

  // Only the key changes between the two requests, so the answer must be looked up at each request
  // and not remembered from the start.
  PlayerPrefs::DeleteKey("RatedApp");
  Coordinator::Instance()->rateAppRequested.Raise();
  EXPECT_TRUE(prompt->isShowingRateApp);
  EXPECT_TRUE(Child("RateAppPrompt", "Overlay")->activeInHierarchy());
  Frames(60);
  const RectTransform* rect = Child("RateAppPrompt", "RatePanel")->GetComponent<RectTransform>();
  EXPECT_NEAR(rect->anchoredPosition().y, rect->sizeDelta().y, 1.0f);
  Tap("RateAppPrompt", "CloseButton");
  EXPECT_FALSE(prompt->isShowingRateApp);
}

}  // namespace
}  // namespace garrison
