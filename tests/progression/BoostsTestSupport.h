/*
 * Builds a small playable scene in the fixture's constructor and gives the tests short ways to
 * step it and read it. Components that look for their parts while waking are added between
 * BeginLoading and FinishLoading, after the objects they need. The offer timers live in a static
 * array of Customization, so they are reset on both ends of a test. Tests then write timers
 * through Offer and Running, advance time with Seconds or SecondsUntil, and reach panels through
 * Panel and TapPanel.
 */
#pragma once
// Shared by the boosts tests: the world fixture with the real boosts
// controller and its widgets (the offer and timer columns, the two
// pop-ups), the investor with its two routes, and the extra soldiers'
// transport with two drop-off markers and a pool of soldiers. Frames are
// 1/64 s, so that times add up exactly.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "economy/Customization.h"
#include "platform/ParticleSystem.h"
#include "platform/SceneTestSupport.h"
#include "platform/Shape.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/AdditionalStudentsManager.h"
#include "progression/BoostsController.h"
#include "progression/InvestorBonusManager.h"
#include "world/CharactersPool.h"
#include "world/ClickManager.h"
#include "world/Helicopter.h"
#include "world/TransportCoordinator.h"
#include "world/TripStatistics.h"
#include "world/WorldTestSupport.h"

namespace garrison {

// A power of two, so it has an exact binary form and 64 steps add up to precisely 1. The two
// constants belong together: changing one without the other would make Seconds play the wrong
// time.
inline constexpr float kFrame = 1.0f / 64.0f;
inline constexpr int kFramesPerSecond = 64;

class BoostsTest : public WorldTest {
 protected:
  // The order matters: timers are reset before the controller exists, the pool gets its model
  // before it wakes, and the prototypes' parent is there before the investor and the transport
  // hang their vehicles under it.
  BoostsTest() {
    TripStatistics::Reset();
    Customization::ResetBoostTimers();
    Soldier model = MakeSoldier({0, 0, 0});
    // The model serves the pool as a pattern and must not walk about as a soldier of its own.
    model.object->SetActive(false);
    scene->BeginLoading();
    pool = scene->CreateGameObject("Pool")->AddComponent<CharactersPool>();
    pool->characterObjects = {model.object};
    pool->poolSize = 2;
    clicks = scene->CreateGameObject("Clicks")->AddComponent<ClickManager>();
    scene->FinishLoading();
    prototypes = scene->CreateGameObject("Prototypes");
    // Whatever hangs under this inactive parent is inactive in the scene as well, so the car and
    // the helicopter serve as patterns without running themselves.
    prototypes->SetActive(false);
    scene->BeginLoading();  // the controller wakes once its widgets are set
    MakeBoosts();
    scene->FinishLoading();
    MakeInvestor();
    MakeTransport();
  }
  // The controller counts in the static array, so without this reset a test's offers would carry
  // over into the next one.
  ~BoostsTest() override { Customization::ResetBoostTimers(); }

  // --- the controller and its widgets ---------------------------------------
  GameObject* Widget(const std::string& name, GameObject* parent, const Vector2& at = {0, 0}) {
    GameObject* made = scene->CreateGameObject(name, parent != nullptr ? parent->transform() : nullptr);
    made->AddComponent<RectTransform>()->SetAnchoredPosition(at);
    return made;
  }
  // Slot k lies 100 units below slot k - 1: 0, -100, and so on to -500 for the sixth.
  static float SlotY(int k) { return -100.0f * static_cast<float>(k); }

  // Lays out the widgets under one root and adds the controller to it last. Names and the order of
  // children both count, because parts are looked up either way.
  void MakeBoosts() {
    GameObject* root = Widget("Boosts", nullptr);
    GameObject* offer = Widget("BoostPanel", root);
    offer->AddComponent<Image>();
    // Has to stay the first child of the offer panel, as TapPanel takes the button from child 0.
    Widget("Button", offer)->AddComponent<Button>();
    Widget("Image", offer)->AddComponent<Image>();
    Widget("BoostsPanel", root);
    GameObject* timer = Widget("TimerPanel", root);
    timer->AddComponent<Image>();
    Widget("Image", timer)->AddComponent<Image>();
    // Second child of the timer panel, where the tests read the remaining time.
    Widget("Time", timer)->AddComponent<Text>();
    Widget("TimersPanel", root);
    GameObject* slots = Widget("Slots", root);
    GameObject* timerSlots = Widget("TimerSlots", root);
    // One slot per boost in both columns. The slots carry no graphics; their positions say where
    // the panels belong.
    for (int k = 0; k < 6; ++k) {
      Widget("Slot", slots, {0, SlotY(k)});
      Widget("Slot", timerSlots, {0, SlotY(k)});
    }
    popUp = Widget("BoostPopUp", root);
    for (const char* label : {"Title", "Subtitle"})
      Widget(label, popUp)->AddComponent<Text>();
    GameObject* money = Widget("MoneyPanel", popUp);
    Widget("MoneyLabel", money)->AddComponent<Text>();
    watch = MakeWatchButton(popUp);
    close = Widget("CloseButton", popUp)->AddComponent<Button>();
    offline = Widget("OfflineHoursPopUp", root);
    // With a maximum of 1 the slider takes the share of the hours directly, such as 0.25.
    Widget("OfflineSlider", offline)->AddComponent<Slider>()->maxValue = 1.0f;
    offlineWatch = MakeWatchButton(offline);
    Widget("CloseButton", offline)->AddComponent<Button>();
    overlay = Widget("Overlay", root);
    effect = scene->CreateGameObject("InstaParticles");
    effect->SetActive(false);

    controller = root->AddComponent<BoostsController>();
    // These fields are set after AddComponent, which works because the scene is still loading and
    // the controller has not woken yet.
    controller->instaParticlesAnimation = effect;
    controller->examplePanel = slots;
    controller->exampleTimerPanel = timerSlots;
    controller->popUp = popUp;
    controller->offlineEarningPopUp = offline;
    controller->overlayUp = overlay;
    controller->showUpCurve = AnimationCurve::Linear(0, 1, 1, 1);
    controller->animationSpeed = 5.0f;
  }
  // The label must be child 0 and the mark child 1, since the tests read both by index. The text
  // starts as "Watch" to show that the controller replaces it.
  Button* MakeWatchButton(GameObject* parent) {
    GameObject* button = Widget("WatchButton", parent);
    Widget("Label", button)->AddComponent<Text>()->text = "Watch";
    Widget("AdMark", button);
    return button->AddComponent<Button>();
  }

  // --- the investor and the transport ---------------------------------------
  TransportCoordinator* MakeRoute(GameObject* parent, const std::string& name,
                                  const std::vector<Vector3>& points, bool spin = false) {
    GameObject* object = scene->CreateGameObject(name, parent->transform());
    GameObject* holder = scene->CreateGameObject("WaypointsHolder", object->transform());
    for (std::size_t i = 0; i < points.size(); ++i) {
      Waypoint* w = MakeWaypoint("W" + std::to_string(i), points[i], holder);
      // On a spinning route the first waypoint stays plain and waypoint i asks for a speed of 10 *
      // i, so a route of two points acts at its end with speed 10. Without spin, no waypoint has
      // an action.
      w->activeAction = spin && i > 0;
      w->actionSpeed = spin ? 10.0f * static_cast<float>(i) : 0.0f;
    }
    auto* route = object->AddComponent<TransportCoordinator>();
    route->wayPointsHolder = holder;
    return route;
  }

  // The way in ends at the origin, where the way out begins, so the car changes routes without a
  // jump. Each leg is 100 m long.
  void MakeInvestor() {
    GameObject* object = scene->CreateGameObject("Investor");
    GameObject* paths = scene->CreateGameObject("Paths", object->transform());
    MakeRoute(paths, "InPath", {{0, 0, 100}, {0, 0, 0}});
    MakeRoute(paths, "OutPath", {{0, 0, 0}, {0, 0, -100}});
    readyParticles = scene->CreateGameObject("InvestorParticles", object->transform());
    readyParticles->AddComponent<ParticleSystem>();
    readyParticles->SetActive(false);
    car = scene->CreateGameObject("Investor Car", prototypes->transform());
    // The tag and the layer are those ClickManager uses for bonus objects that can be tapped.
    car->tag = ClickManager::kBonusTag;
    car->layer = ClickManager::kTappableLayer;
    investor = object->AddComponent<InvestorBonusManager>();
    investor->car = car;
  }

  // Flies in from 50 m up on the left, lands at the origin and leaves to the right. The component
  // is added after its paths and markers are in place.
  void MakeTransport() {
    GameObject* object = scene->CreateGameObject("Extra Soldiers");
    GameObject* paths = scene->CreateGameObject("Paths", object->transform());
    MakeRoute(paths, "InPath", {{-100, 50, 0}, {0, 0, 0}}, true);
    MakeRoute(paths, "OutPath", {{0, 0, 0}, {100, 50, 0}}, true);
    GameObject* markers = scene->CreateGameObject("EntryPoints", object->transform());
    // Soldiers step out at these two markers in turn, the first at x = -2, so their order here is
    // part of what the tests expect.
    for (float x : {-2.0f, 2.0f}) {
      GameObject* marker = scene->CreateGameObject("Marker", markers->transform());
      marker->transform()->SetPosition({x, 0, 0});
      markerLooks.push_back(marker->AddComponent<Shape>());
    }
    helicopter = scene->CreateGameObject("Supply Helicopter", prototypes->transform());
    helicopter->AddComponent<Helicopter>();
    transport = object->AddComponent<AdditionalStudentsManager>();
    transport->bus = helicopter;
  }

  // --- stepping -----------------------------------------------------------------
  void Seconds(float seconds) {
    // The frame count is cut to a whole number: 9.5 s give 608 steps, while anything under 1/64 s
    // gives none.
    for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i)
      loop.Step(kFrame);
  }
  // Steps until `done` holds, at most `seconds`; true when it held.
  bool SecondsUntil(const std::function<bool()>& done, float seconds) {
    // The condition is tested before each step, so one that already holds costs no frame. The last
    // line tests it once more, for a condition met by the final step.
    for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) {
      if (done()) return true;
      loop.Step(kFrame);
    }
    return done();
  }

  // No offer falls due on its own during the test.
  void QuietOffers() { controller->resetTimers.fill(1e6f); }

  // --- reading ------------------------------------------------------------------
  static std::vector<std::string> Names(const std::vector<GameObject*>& column) {
    // Panels are named after their boost's index, so the names give the column's order in a form
    // that is easy to compare.
    std::vector<std::string> names;
    for (const GameObject* panel : column)
      names.push_back(panel->name);
    return names;
  }
  // Returns a reference into the controller's array: a test can read the seconds to the next offer
  // or set them. Running does the same for the seconds a boost has left.
  float& Offer(BoostType type) { return controller->resetTimers[static_cast<std::size_t>(type)]; }
  float& Running(BoostType type) { return controller->timers[static_cast<std::size_t>(type)]; }
  GameObject* Panel(BoostType type) { return controller->panels[static_cast<std::size_t>(type)]; }
  // Opens the pop-up through the offer panel's own button.
  void TapPanel(BoostType type) {
    Panel(type)->transform()->GetChild(0)->gameObject()->GetComponent<Button>()->onClick.Raise();
  }
  int Children(const GameObject* parent, const std::string& name) const {
    const auto& children = parent->transform()->children();
    // A destroyed object can still be listed among the children for a while, so the flag is
    // checked as well as the name.
    return static_cast<int>(std::count_if(children.begin(), children.end(), [&](const Transform* t) {
      return t->gameObject()->name == name && !t->gameObject()->destroyed();
    }));
  }

  CharactersPool* pool = nullptr;
  ClickManager* clicks = nullptr;
  GameObject* prototypes = nullptr;
  BoostsController* controller = nullptr;
  GameObject* popUp = nullptr;
  GameObject* offline = nullptr;
  GameObject* overlay = nullptr;
  GameObject* effect = nullptr;
  Button* watch = nullptr;
  Button* close = nullptr;
  Button* offlineWatch = nullptr;
  InvestorBonusManager* investor = nullptr;
  GameObject* readyParticles = nullptr;
  GameObject* car = nullptr;
  AdditionalStudentsManager* transport = nullptr;
  GameObject* helicopter = nullptr;
  // Filled in the order of the markers, and used to check that their shapes are switched off
  // during play.
  std::vector<Shape*> markerLooks;
};

}  // namespace garrison
