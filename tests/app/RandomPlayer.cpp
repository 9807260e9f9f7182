/*
 * Plays the shipped base with seeded random keys, taps and holds, and checks after each input and
 * each frame that the game keeps its rules. The main loop asks the chooser for a line in the input
 * script's own language, hands it to a script player, compares the money spent with the levels
 * gained, then steps and times one frame and checks wallet, pop-ups and layout. Delivered inputs
 * are written down with their game time, so a run with faults can be replayed as a script.
 * Snapshot, delivery, purchase check and frame step must keep this order, or a frame's earnings
 * would mix with the price of a purchase.
 */
#include "app/RandomPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "app/GameSession.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/FrameLoop.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefsTestSupport.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/input/InputRouter.h"
#include "platform/input/InputScript.h"
#include "platform/input/ObjectPath.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SlideUpPopUp.h"
#include "progression/AchievementsManager.h"
#include "progression/BigUpgradesManager.h"
#include "progression/BoostsController.h"
#include "progression/GoalManager.h"
#include "progression/OfflineViewManager.h"
#include "ui/DirectorManager.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenBoxes.h"
#include "ui/SettingsManager.h"
#include "ui/StatsManager.h"
#include "world/ClickManager.h"
#include "world/Clickable.h"

namespace garrison {
namespace {

constexpr double kRestSeconds = 1.2;    // after the last input every slide and swap has ended
constexpr double kFrameLimitMs = 50.0;  // the longest frame of the rules
// Picked with equal chance per entry; Escape stands twice and so comes up 2 times in 15, which
// keeps pop-ups from staying open for long.
constexpr const char* kKeys[] = {"Escape", "Escape", "Left", "Right", "1", "2", "3", "4",
                                 "Return", "C",      "B",    "A",     "G", "S", "X"};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTimedFrames = false;  // sanitizers slow every frame several times over
#else
constexpr bool kTimedFrames = true;
#endif

// --- invariants -----------------------------------------------------------------------

struct PopUpView {
  const char* name;
  GameObject* root;
  // The owner's live flag. Its address also serves as the pop-up's identity on the Escape stack,
  // so it must point at the flag itself and not at a copy.
  const bool* request;
  const bool* isFinished;  // the owner's: false while shown
  // True where the world must take no taps while the pop-up is shown.
  bool blocksWorld;
};

// Built anew for each frame, since the views point into managers that may come and go with a
// scene. A manager that does not exist adds no view. The first three pop-ups share one finished
// flag, and each has a request flag of its own.
std::vector<PopUpView> PopUps() {
  std::vector<PopUpView> views;
  if (auto* m = PopUpManager::InstanceOrNull()) {
    views.push_back({"area", m->scenarioPopUp, &m->isShowingUpScenario, &m->isFinished, false});
    views.push_back({"arrivals", m->spawnerPopUp, &m->isShowingUpSpawner, &m->isFinished, false});
    views.push_back({"reception", m->queuePopUp, &m->isShowingUpQueneBundle, &m->isFinished, false});
  }
  if (auto* m = DirectorManager::InstanceOrNull())
    views.push_back({"Command Center", m->directorPopUp, &m->isShowingUpPopUp, &m->isFinished, true});
  if (auto* m = SettingsManager::InstanceOrNull())
    views.push_back({"settings", m->popUp.root, &m->popUp.isShowingUp, &m->popUp.isFinished, true});
  if (auto* m = StatsManager::InstanceOrNull())
    views.push_back({"statistics", m->popUp.root, &m->popUp.isShowingUp, &m->popUp.isFinished, true});
  if (auto* m = AchievementsManager::InstanceOrNull())
    views.push_back({"achievements", m->achievementsPopUp, &m->isShowingUpPopUp, &m->isFinished, true});
  if (auto* m = BigUpgradesManager::InstanceOrNull())
    views.push_back({"big upgrades", m->bigUpgradesPopUp, &m->isShowingUpPopUp, &m->isFinished, true});
  if (auto* m = GoalManager::InstanceOrNull())
    views.push_back({"goal", m->popUp, &m->isShowingUpPopUp, &m->isFinished, false});
  if (auto* m = OfflineViewManager::InstanceOrNull())
    views.push_back({"offline", m->offlinePopUp, &m->isShowingUpPopUp, &m->isFinished, false});
  if (auto* m = BoostsController::InstanceOrNull()) {
    views.push_back({"boost", m->popUp, &m->isShowingUpPopUp, &m->isFinished, true});
    views.push_back(
        {"offline hours", m->offlineEarningPopUp, &m->isOfflineEarningPopUp, &m->isOfflineFinished, true});
  }
  return views;
}

double AsDouble(const MoneyUnit& m) {
  // A mantissa of 1.5 with 2 groups gives 1.5 * 1000^2 = 1500000.
  return m.value * std::pow(1000.0, m.numberOfThreeZeros);
}

// The catalogue's stats bought with money, in a fixed order.
struct Stats {
  // Held by value, so a snapshot keeps its levels while the game raises its own, and levels can be
  // replayed in it without touching the game.
  std::vector<ScenarioModel> scenarios;
  std::vector<SpawnerModel> spawners;
  std::vector<QueueBundleModel> bundles;
  QueueBundleModel director;

  static Stats Of(const GameItemsDataManager& c) {
    return {c.scenarios, c.spawners, c.queueBundels, c.director};
  }
  // Pointers into this snapshot, usable as long as it lives. Snapshots of the same catalogue list
  // their stats in the same order, so two lists can be compared index by index.
  std::vector<UpgradablePrimitive*> List() {
    std::vector<UpgradablePrimitive*> list;
    for (ScenarioModel& s : scenarios)
      list.insert(list.end(), {&s.value, &s.speed, &s.capacity, &s.queueSize});
    for (SpawnerModel& s : spawners)
      list.insert(list.end(), {&s.frequency, &s.level});
    for (QueueBundleModel& b : bundles)
      for (UpgradableDouble& gate : b.items)
        list.push_back(&gate);
    for (UpgradableDouble& area : director.items)
      list.push_back(&area);
    return list;
  }
};

// The prices of the levels bought since `before`, each at its time; `bought`
// names them.
std::vector<MoneyUnit> PricesOfLevelsBought(Stats before, Stats after, std::string& bought) {
  std::vector<MoneyUnit> prices;
  const auto was = before.List();
  const auto now = after.List();
  for (std::size_t i = 0; i < was.size() && i < now.size(); ++i) {
    UpgradablePrimitive& stat = *was[i];
    if (stat.level < now[i]->level)
      bought +=
          " " + now[i]->_uniqueId + " " + std::to_string(stat.level) + "->" + std::to_string(now[i]->level);
    // Replays the purchase in the copy: from level 3 to 5 it notes the price at 3, raises and
    // recalculates, then notes the price at 4. The first price is the one the snapshot carried,
    // the price shown when the input came.
    while (stat.level < now[i]->level) {
      prices.push_back(stat.GetPrice());
      ++stat.level;
      stat.RecalculatePrice();
    }
  }
  return prices;
}

class Checker {
 public:
  explicit Checker(RandomPlayResult& result) : result_(result) {}

  void Fault(const std::string& kind, const std::string& detail) {
    // Only the first fault of a kind is kept, or a lasting one would fill the list frame after
    // frame. Whatever varies belongs in the detail, since another text for the kind would count as
    // a new kind.
    if (!kinds_.insert({kind, true}).second) return;
    std::ostringstream line;
    line.precision(3);
    line << std::fixed << "at " << Time::time << " s: " << kind << ": " << detail;
    result_.faults.push_back(line.str());
  }

  // Money and stack must hold in every frame, even in the middle of a slide. The layout is checked
  // at rest only, because moving panels may lie partly outside the window.
  void EveryFrame(Scene& scene, bool rested) {
    const MoneyManager* wallet = MoneyManager::InstanceOrNull();
    if (wallet != nullptr && (wallet->money.value < 0.0 || wallet->gems < 0))
      Fault("below zero", "money " + wallet->money.ToString() + ", gems " + std::to_string(wallet->gems));
    const std::vector<PopUpView> views = PopUps();
    const ClickManager* taps = ClickManager::InstanceOrNull();
    for (const PopUpView& v : views) {
      // The finished flag stays false as long as the pop-up is shown, and the tap manager's flag
      // is true when the world takes taps; both at once would let a tap go through to the world.
      if (v.blocksWorld && !*v.isFinished && taps != nullptr && taps->isShowFinished)
        Fault("world taps open", std::string("the ") + v.name + " pop-up is shown and the world takes taps");
    }
    CheckStack(views);
    if (rested) CheckLayout(scene, views);
  }

  // Money spent by one input against the prices of the levels it bought.
  void Purchases(const Stats& before, const MoneyUnit& moneyBefore) {
    const GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
    const MoneyManager* wallet = MoneyManager::InstanceOrNull();
    if (catalogue == nullptr || wallet == nullptr) return;
    std::string bought;
    const std::vector<MoneyUnit> prices = PricesOfLevelsBought(before, Stats::Of(*catalogue), bought);
    // A wallet that shrank with no level bought does not return here: it goes on to the comparison
    // and is reported with "none" as its purchases.
    if (prices.empty() && wallet->money >= moneyBefore) return;  // nothing bought; an earning perhaps
    // The wallet's own arithmetic: an amount three groups below the wallet
    // does not change it.
    MoneyUnit expected = moneyBefore;
    for (const MoneyUnit& price : prices)
      expected = expected - price;
    const double want = AsDouble(expected), have = AsDouble(wallet->money);
    // The tolerance grows with the wallet and never falls below 1e-9: at 1e12 a difference of up
    // to 1000 passes.
    if (std::abs(want - have) > 1e-9 * std::max(1.0, std::abs(AsDouble(moneyBefore)))) {
      std::ostringstream detail;
      detail << "the wallet went from " << AsDouble(moneyBefore) << " to " << have
             << ", the levels bought leave " << want << ":" << (bought.empty() ? " none" : bought);
      Fault("unpaid levels", detail.str());
    }
  }

 private:
  void CheckStack(const std::vector<PopUpView>& views) {
    const PopUpStack* stack = PopUpStack::InstanceOrNull();
    if (stack == nullptr) return;
    // The entries are the addresses of the owners' request flags, from the lowest pop-up to the
    // topmost.
    const std::vector<const void*> open = stack->OpenPopUps();
    for (const void* entry : open) {
      // An entry whose flag is already false would make Escape close something that is no longer
      // open.
      if (!*static_cast<const bool*>(entry)) Fault("escape stack", "holds a pop-up that is not open");
    }
    const PopUpView* below = nullptr;
    for (const void* entry : open) {
      const auto view = std::find_if(views.begin(), views.end(),
                                     [entry](const PopUpView& v) { return v.request == entry; });
      // Entries that none of the views knows are passed over, and the last known one stays the one
      // to compare with.
      if (view == views.end() || view->root == nullptr) continue;
      // Sibling indices can be compared under one parent only; there the higher index is drawn
      // later and so on top. The pop-up that Escape would close first must be the one the player
      // sees in front.
      if (below != nullptr && below->root->transform()->parent() == view->root->transform()->parent() &&
          below->root->transform()->GetSiblingIndex() > view->root->transform()->GetSiblingIndex())
        Fault("drawn under", std::string("the ") + view->name +
                                 " pop-up is on top of Escape's stack but drawn under the " + below->name);
      below = &*view;
    }
    // The other direction: an open pop-up that is not on the stack could not be closed with
    // Escape.
    for (const PopUpView& v : views) {
      if (*v.request && std::find(open.begin(), open.end(), v.request) == open.end())
        Fault("escape stack", std::string("the ") + v.name + " pop-up is open but not on the stack");
    }
  }

  void CheckLayout(Scene& scene, const std::vector<PopUpView>& views) {
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    // Half a pixel for rounding at the edges.
    constexpr float slack = 0.5f;
    for (const PopUpView& v : views) {
      if (!*v.request || v.root == nullptr || !v.root->activeInHierarchy()) continue;
      // Still more than one unit from its resting place, so still sliding; its boxes say nothing
      // yet about the final layout.
      if (glm::distance(v.root->transform()->position(), SlideUpPopUp::ShownPosition(v.root)) > 1.0f)
        continue;
      const std::vector<ScreenBox> boxes = ScreenBoxesUnder(scene, v.root->transform());
      // The box of the root itself is the panel. A root without a box leaves the window as the
      // only limit.
      const auto panel =
          std::find_if(boxes.begin(), boxes.end(), [&](const ScreenBox& b) { return b.object == v.root; });
      for (const ScreenBox& b : boxes) {
        const bool inWindow =
            b.min.x >= -slack && b.min.y >= -slack && b.max.x <= w + slack && b.max.y <= h + slack;
        const bool inPanel =
            panel == boxes.end() || (b.min.x >= panel->min.x - slack && b.min.y >= panel->min.y - slack &&
                                     b.max.x <= panel->max.x + slack && b.max.y <= panel->max.y + slack);
        if (!inWindow || !inPanel) {
          std::ostringstream detail;
          detail << ObjectPath::FullPath(*b.object) << " at (" << b.min.x << ", " << b.min.y << ")-("
                 << b.max.x << ", " << b.max.y << ") is outside the " << (inWindow ? "panel" : "window");
          // The pop-up's name is part of the kind, so each pop-up can report one layout fault, for
          // the first box found outside.
          Fault(std::string("layout of the ") + v.name + " pop-up", detail.str());
        }
      }
    }
  }

  RandomPlayResult& result_;
  std::map<std::string, bool> kinds_;
};

// --- choosing inputs ------------------------------------------------------------------

// The path that names exactly this object among the active ones, or none.
std::optional<std::string> UniqueName(const Scene& scene, const GameObject& object) {
  const std::string full = ObjectPath::FullPath(object);
  const auto path = ObjectPath::Parse(full, nullptr);
  if (!path) return std::nullopt;
  // Resolves the path again and compares the objects: when several objects share a path, the one
  // it does not lead to gets no name, as a script line would hit the other.
  if (path->Resolve(scene).object != &object) return std::nullopt;
  return full;
}

// All choices come from one generator, so the same seed on the same course of scenes gives the
// same inputs. The standard does not fix the distributions' exact results, so another standard
// library may play differently.
class Chooser {
 public:
  explicit Chooser(unsigned seed) : random_(seed) {}

  double Pause(float frame) {
    const double roll = Uniform(0.0, 1.0);
    // Of the pauses, 70 % are short, 25 % last 0.6 to 2.5 s and 5 % a single frame. Those longer
    // than the rest time give the layout check its chance to run.
    if (roll < 0.7) return std::max<double>(frame, Uniform(0.05, 0.6));
    if (roll < 0.95) return Uniform(0.6, 2.5);
    return frame;  // the very next frame, mid-animation
  }

  // One input line for the scene as it stands; `pointerFree` is false while
  // a hold is down (one pointer at a time, as a mouse has).
  std::string Next(Scene& scene, bool pointerFree) {
    // One roll decides the kind of input: below 0.2 a key, below 0.3 a tap at a random point,
    // below 0.45 a tap on a world object, and above that a button, which is held instead of tapped
    // when the roll is over 0.9.
    const double roll = Uniform(0.0, 1.0);
    if (!pointerFree || roll < 0.2) return "key " + std::string(kKeys[Below(std::size(kKeys))]);
    if (roll < 0.3) {
      return "tap " + std::to_string(static_cast<int>(Uniform(0.0, 1279.0))) + " " +
             std::to_string(static_cast<int>(Uniform(0.0, 719.0)));
    }
    std::vector<GameObject*> targets;
    const bool world = roll < 0.45;
    for (GameObject* root : scene.RootObjects()) {
      if (world) {
        for (Clickable* c : root->GetComponentsInChildren<Clickable>())
          targets.push_back(c->gameObject());
      } else {
        for (Button* b : root->GetComponentsInChildren<Button>())
          targets.push_back(b->gameObject());
      }
    }
    // Up to eight draws, because a drawn object may have no path of its own. If none is found, or
    // there are no targets at all, the input falls back to Escape.
    for (int attempt = 0; attempt < 8 && !targets.empty(); ++attempt) {
      GameObject* target = targets[Below(targets.size())];
      const auto name = UniqueName(scene, *target);
      if (!name) continue;
      if (!world && roll > 0.9) {
        std::ostringstream hold;
        // Rounded to tenths so that the line stays short: 1.234 s becomes 1.2.
        hold << "hold " << *name << " " << std::round(Uniform(0.3, 3.0) * 10.0) / 10.0;
        return hold.str();
      }
      return "tap " + *name;
    }
    return "key Escape";
  }

 private:
  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  // Needs n of at least 1: for 0 the unsigned n - 1 would wrap round to the largest index.
  std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

  std::mt19937 random_;
};

}  // namespace

// --- the run --------------------------------------------------------------------------

std::string RandomPlayResult::Describe(const RandomPlayOptions& options) const {
  std::ostringstream out;
  out << "seed " << options.seed << " at " << options.width << "x" << options.height << " on a "
      << (options.richSave ? "rich" : "fresh") << " save, " << options.minutes << " game minutes: " << inputs
      << " inputs (" << skipped << " more could not be aimed), worst frame " << worstFrameMs << " ms\n";
  for (const std::string& fault : faults)
    out << "  FAULT " << fault << "\n";
  // The script can be long, so it is printed for runs with faults only, together with the seed,
  // minutes, window size and starting wallet that a replay needs.
  if (!faults.empty()) {
    out << "Reproduce with GARRISON_RANDOM_SEEDS=" << options.seed
        << " GARRISON_RANDOM_MINUTES=" << options.minutes
        << " garrison_tests --gtest_filter='RandomPlayer*', or play this script in a " << options.width << "x"
        << options.height << " window with --seed " << options.seed << " --input"
        << (options.richSave ? " (on a save with money 1e12 and 5000 gems)" : "") << ":\n"
        << script;
  }
  return out.str();
}

RandomPlayResult PlayRandomly(const RandomPlayOptions& options) {
  RandomPlayResult result;
  // Declared before the session and so destroyed after it: the save's folder is still there when
  // the session ends.
  TempDir dataDir;
  Log::SetConsoleEnabled(false);
  Screen::width = options.width;
  Screen::height = options.height;
  GameOptions game;
  game.dataDir = dataDir.Path().string();
  game.contentDir = GARRISON_TEST_CONTENT_DIR;
  game.seed = options.seed;
  auto session = std::make_unique<GameSession>(game);
  std::ostringstream err;
  if (!session->Start("LevelScene", err)) {
    result.faults.push_back("the base did not start: " + err.str());
    // The early return has to switch the console log on again itself, as the end of the function
    // does.
    Log::SetConsoleEnabled(true);
    return result;
  }
  // Raised to the run's own step where that is longer, and never lowered.
  Time::maximumDeltaTime = std::max(Time::maximumDeltaTime, options.timeStep);
  FrameLoop loop;
  InputRouter router;
  Checker checker(result);
  Chooser chooser(options.seed);
  std::vector<std::unique_ptr<ScriptPlayer>> players;
  std::ostringstream script;
  double origin = -1.0, nextInputAt = 0.5, lastInputAt = 0.0;
  const double seconds = options.minutes * 60.0;

  // One frame passes before the clock of the run starts. Input times count from here, and the rich
  // wallet is set after it.
  loop.Step(options.timeStep);
  origin = Time::time;
  if (options.richSave) {
    if (MoneyManager* wallet = MoneyManager::Instance()) {
      // One with 4 groups of three zeros is 1e12. The fields are written directly, so the two
      // change events are raised by hand for whatever shows the amounts.
      wallet->money = MoneyUnit::Init(1.0, 4);
      wallet->gems = 5000;
      wallet->MoneyChangedAction.Raise();
      wallet->GemsChangedAction.Raise();
    }
  }
  // Ten faults end the run early, as more would add little to the report.
  while (Time::time - origin < seconds && result.faults.size() < 10) {
    Scene* scene = SceneManager::Current();
    const double now = Time::time - origin;
    bool holding = false;
    // A player that has not finished is still holding the pointer down, so the next input may only
    // be a key.
    for (const auto& p : players)
      holding = holding || !p->finished();
    if (now >= nextInputAt) {
      InputCommand command;
      // The leading 0 is the line's time: it is due as soon as its player runs.
      const std::string line = "0 " + chooser.Next(*scene, !holding);
      const InputScript::Parsed parsed = InputScript::Parse(line, "random");
      if (!parsed.commands.empty()) {
        auto player = std::make_unique<ScriptPlayer>(parsed.commands, "random", scene->name());
        // Called when the input really reaches the game. The command carries time 0, so its copy
        // is stamped with the time since the start before it is written down; skipped inputs never
        // get into the script.
        player->onDelivered = [&script, &result, &lastInputAt, origin](const InputCommand& delivered) {
          InputCommand at = delivered;
          at.time = Time::time - origin;
          script << InputScript::Format(at) << "\n";
          ++result.inputs;
          lastInputAt = at.time;
        };
        players.push_back(std::move(player));
      }
      nextInputAt = now + chooser.Pause(options.timeStep);
    }
    const GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
    const MoneyManager* wallet = MoneyManager::InstanceOrNull();
    // Taken before the inputs are delivered; the purchase check compares it with the catalogue as
    // they left it.
    const std::optional<Stats> before =
        catalogue != nullptr ? std::optional<Stats>(Stats::Of(*catalogue)) : std::nullopt;
    const MoneyUnit moneyBefore = wallet != nullptr ? wallet->money : MoneyUnit{};
    // An input the scripted player cannot aim (a button slid off the
    // screen, a building out of the camera's view) is skipped, as a player
    // would not have it under the pointer.
    for (const auto& p : players) {
      if (!p->BeforeFrame(*scene, router)) ++result.skipped;
    }
    // Dropped after the loop, as erasing inside it would upset the iteration. A hold that is still
    // running stays for the next frames.
    std::erase_if(players, [](const auto& p) { return p->finished() || !p->error().empty(); });
    // Runs before the frame is stepped, so what the frame itself earns cannot hide or imitate a
    // payment.
    if (before) checker.Purchases(*before, moneyBefore);

    // The steady clock does not jump when the system time is set. Only the step is timed, not the
    // choosing and checking around it.
    const auto started = std::chrono::steady_clock::now();
    loop.Step(options.timeStep);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    result.worstFrameMs = std::max(result.worstFrameMs, ms);
    // The worst frame is recorded in any build, but only a build with timed frames makes a fault
    // of it.
    if (kTimedFrames && ms > kFrameLimitMs) checker.Fault("slow frame", std::to_string(ms) + " ms");
    // The scene is asked for again because the step may have changed it. The rest time counts from
    // the last delivered input, not from the last one chosen.
    checker.EveryFrame(*SceneManager::Current(), Time::time - origin - lastInputAt >= kRestSeconds);
  }
  result.script = script.str();
  loop.Quit();
  // The session ends while the window still has the run's size; then the shared screen size goes
  // back to 1280x720 for the tests that follow.
  session.reset();
  Screen::width = 1280;
  Screen::height = 720;
  Log::SetConsoleEnabled(true);
  return result;
}

}  // namespace garrison
