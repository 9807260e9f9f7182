// The content the game ships: it passes the content check, and both scenes
// load headless with every part the rules find by name or by reference,
// and with the rule components wired to those parts.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CheckContent.h"
#include "app/GameComponents.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/CameraController.h"
#include "platform/Collider.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/ParticleSystem.h"
#include "platform/Prefs.h"
#include "platform/Shape.h"
#include "platform/detour/DetourNavigation.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGeometryBuilder.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWalkableArea.h"
#include "platform/render/CameraView.h"
#include "platform/render/Figure.h"
#include "platform/scene/PlatformComponents.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"
#include "progression/AdditionalStudentsManager.h"
#include "progression/BigUpgradesManager.h"
#include "progression/BoostsController.h"
#include "progression/InvestorBonusManager.h"
#include "ui/HudButtons.h"
#include "ui/LoadingImgRotate.h"
#include "ui/LoadingManager.h"
#include "ui/SatelliteRotate.h"
#include "ui/UIController.h"
#include "world/Character.h"
#include "world/CharactersPool.h"
#include "world/ClickManager.h"
#include "world/Coordinator.h"
#include "world/Director.h"
#include "world/Helicopter.h"
#include "world/PathCoordinator.h"
#include "world/Patrol.h"
#include "world/PatrolAgent.h"
#include "world/QueueCoordinator.h"
#include "world/QueuePoint.h"
#include "world/QueuesBundle.h"
#include "world/Scenario.h"
#include "world/ScenarioQueue.h"
#include "world/Spawner.h"
#include "world/TransportCoordinator.h"
#include "world/Vehicle.h"
#include "world/VisitorsPool.h"
#include "world/Waypoint.h"

namespace garrison {
namespace {

// The camera picks through a mask with just this bit set, so an object that should answer a tap
// must be on this layer.
constexpr int kTapLayer = 13;
// The order matters: entry i names child i of the Scenarios root, and the same i is the area's
// dataIndex. Moving an area in the scene means moving it here too.
const char* const kAreas[] = {"Oil Station", "Fuel Pump",       "Suburban Area",  "Villa Palmera",
                              "Town Hall",   "Block 1A",        "Central Mosque", "Villa Agata",
                              "Block 1B",    "Block 3C",        "Block 2C",       "Block 1C",
                              "Block 3D",    "Villa Rockledge", "Block 2D",       "Block 1D"};

// Built once, on first use, and shared by both scene loads. It takes the platform's components and
// the game's, since the scenes use both kinds.
const ComponentRegistry& Registry() {
  static const ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    RegisterGameComponents(r);
    return r;
  }();
  return registry;
}

// Follows a path from the parent, such as "Queue/WaypointsHolder", and gives null when a step is
// missing. The parent itself must not be null, so tests assert it first.
GameObject* Child(const GameObject* parent, const std::string& path) {
  Transform* found = parent->transform()->Find(path);
  return found != nullptr ? found->gameObject() : nullptr;
}

// Searches by name below the parent instead of by path, for parts whose exact place in the tree is
// not part of the rule being checked.
GameObject* Descendant(const GameObject* parent, const std::string& name) {
  Transform* found = parent->transform()->FindDescendant(name);
  return found != nullptr ? found->gameObject() : nullptr;
}

int ChildCount(const GameObject* object) {
  return object->transform()->childCount();
}

// The index is not checked here; callers first assert the child count or stay within it.
GameObject* ChildAt(const GameObject* object, int i) {
  return object->transform()->GetChild(i)->gameObject();
}

// Every point of a chain carries the component the rules read there.
template <class Point>
::testing::AssertionResult PointsCarry(const GameObject* holder, int atLeast) {
  // A missing holder is reported as a failure, not followed, so the result of Child can be passed
  // straight in.
  if (holder == nullptr) return ::testing::AssertionFailure() << "no holder";
  // Counted before the loop, which would otherwise pass on an empty holder because there is
  // nothing in it to find wrong.
  if (ChildCount(holder) < atLeast) return ::testing::AssertionFailure() << ChildCount(holder) << " points";
  for (int i = 0; i < ChildCount(holder); ++i) {
    if (ChildAt(holder, i)->GetComponent<Point>() == nullptr) {
      return ::testing::AssertionFailure() << ChildAt(holder, i)->name << " has no point component";
    }
  }
  return ::testing::AssertionSuccess();
}

// A path component whose holder has its points.
::testing::AssertionResult IsPath(const GameObject* object, int atLeast = 2) {
  if (object == nullptr) return ::testing::AssertionFailure() << "missing";
  const auto* path = object->GetComponent<PathCoordinator>();
  if (path == nullptr) return ::testing::AssertionFailure() << object->name << " has no PathCoordinator";
  // The holder is reached through the component's reference, not by name or position, so this also
  // proves that the reference was resolved when the scene loaded.
  if (path->wayPointsHolder == nullptr)
    return ::testing::AssertionFailure() << object->name << " has no holder";
  return PointsCarry<Waypoint>(path->wayPointsHolder, atLeast);
}

// A vehicle's route: its points first, then (for a vehicle with seats) the seats.
::testing::AssertionResult IsRoute(const GameObject* object) {
  if (object == nullptr) return ::testing::AssertionFailure() << "missing";
  const auto* route = object->GetComponent<TransportCoordinator>();
  if (route == nullptr)
    return ::testing::AssertionFailure() << object->name << " has no TransportCoordinator";
  // Compared by address: the holder must be the first child itself, not just an object with
  // points. Elsewhere the tests rely on this layout, with points at child 0, seats at child 1 and
  // the vehicle at child 2. The count is tested first, so ChildAt is not reached on an object
  // without children.
  if (ChildCount(object) < 1 || route->wayPointsHolder != ChildAt(object, 0)) {
    return ::testing::AssertionFailure() << object->name << " does not keep its points on its first child";
  }
  return PointsCarry<Waypoint>(ChildAt(object, 0), 2);
}

// Runs the same check as a command would, with its output caught in two streams: it must return 0,
// print no error and report its totals. The totals are part of the expected text, so adding a
// scene or a template means changing the line here.
TEST(ShippedContentTest, PassesTheContentCheck) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCheckContent(GARRISON_TEST_CONTENT_DIR, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find("content ok: 2 scenes, 4 templates"), std::string::npos) << out.str();
}

// The loaded scene belongs to the result, so everything found below is valid only while the result
// lives, up to the end of the test.
TEST(ShippedContentTest, LoadingSceneHasItsManagerSpinnerAndCamera) {
  SceneLoadResult result = SceneLoader(Registry(), GARRISON_TEST_CONTENT_DIR).Load("LoadingScene");
  ASSERT_FALSE(result.error) << result.error->Text();
  ASSERT_NE(result.scene->Find("LoadingManager"), nullptr);
  EXPECT_NE(result.scene->Find("LoadingManager")->GetComponent<LoadingManager>(), nullptr);
  GameObject* spinner = result.scene->Find("LoadingImage");
  ASSERT_NE(spinner, nullptr);
  EXPECT_NE(spinner->GetComponent<LoadingImgRotate>(), nullptr);
  // The image stores only a reference to its sprite; looking it up in the atlas shows that there
  // is a picture behind it.
  EXPECT_NE(SpriteAtlas::Find(spinner->GetComponent<Image>()->sprite), nullptr);
  EXPECT_NE(Camera::main(), nullptr);
}

// Loads the level once and shares it between all its tests, because each of them only looks at the
// content. A test that adds an object or changes a global such as the screen size should put it
// back, or the tests after it see the change.
class LevelSceneTest : public ::testing::Test {
 protected:
  // The managers wake with the scene and read the save: a fresh one.
  static void SetUpTestSuite() {
    // The store has to be in use before Load, as the managers read their save during it. Without a
    // store of its own the suite would depend on what was saved before.
    store_ = new MemoryPrefsStore();
    PlayerPrefs::Use(store_);
    result_ = new SceneLoadResult(SceneLoader(Registry(), GARRISON_TEST_CONTENT_DIR).Load("LevelScene"));
  }
  static void TearDownTestSuite() {
    // Taken down in the reverse order: the scene first, while its components still have a store to
    // reach, then the prefs let go of the store, and only then is it deleted.
    delete result_;
    result_ = nullptr;
    PlayerPrefs::Use(nullptr);
    delete store_;
    store_ = nullptr;
  }
  // A failed assertion in SetUp keeps the test's body from running, so no test touches a scene
  // that did not load.
  void SetUp() override { ASSERT_FALSE(result_->error) << result_->error->Text(); }
  static Scene& scene() { return *result_->scene; }
  // Looks only at the top level, so a nested object with the same name is not taken by mistake.
  // Gives null when there is none.
  static GameObject* Root(const std::string& name) {
    for (GameObject* root : scene().RootObjects()) {
      if (root->name == name) return root;
    }
    return nullptr;
  }
  // The prototype itself, not a copy. Tests compare its address with a component's reference to
  // show that the reference leads to the right template.
  static GameObject* Template(const std::string& name) { return TemplateLibrary::Instance()->Get(name); }

  // Plain pointers, so that set-up and tear-down decide when each object is made and deleted, and
  // not the order of static destruction.
  static MemoryPrefsStore* store_;
  static SceneLoadResult* result_;
};

MemoryPrefsStore* LevelSceneTest::store_ = nullptr;
SceneLoadResult* LevelSceneTest::result_ = nullptr;

TEST_F(LevelSceneTest, TrainingAreasInCatalogueOrderWithTheirPartsAndLooks) {
  GameObject* areas = Root("Scenarios");
  GameObject* closed = Root("Locked___scn");
  GameObject* open = Root("OPEN");
  ASSERT_NE(areas, nullptr);
  ASSERT_NE(closed, nullptr);
  ASSERT_NE(open, nullptr);
  // The three roots are parallel lists: child i of Scenarios is the area, child i of OPEN its look
  // once opened. The count is asserted because the loop below goes through the children by index.
  ASSERT_EQ(ChildCount(areas), 16);
  EXPECT_EQ(ChildCount(closed), 16);
  EXPECT_EQ(ChildCount(open), 16);
  int wheeled = 0, helicopters = 0;
  std::set<std::string> groundColours;
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(kAreas[i]);
    GameObject* area = ChildAt(areas, i);
    EXPECT_EQ(area->name, kAreas[i]);
    EXPECT_EQ(area->layer, kTapLayer);
    EXPECT_NE(area->GetComponent<Collider>(), nullptr);
    // Ten queue points at least, the same number asked of the reception's gates further down.
    EXPECT_TRUE(PointsCarry<QueuePoint>(Child(area, "Queue/WaypointsHolder"), 10));
    ASSERT_NE(Child(area, "EntryPoint"), nullptr);
    EXPECT_NE(Child(area, "EntryPoint")->GetComponent<Waypoint>(), nullptr);
    GameObject* confetti = Child(area, "Confetties");
    ASSERT_NE(confetti, nullptr);
    ASSERT_GE(ChildCount(confetti), 1);
    EXPECT_NE(ChildAt(confetti, 0)->GetComponent<ParticleSystem>(), nullptr);

    GameObject* openLook = ChildAt(open, i);
    ASSERT_GE(ChildCount(openLook), 1);
    GameObject* props = ChildAt(openLook, 0);
    // An area is one of two kinds. With TransportPaths its soldiers' places are seats in vehicles;
    // without it, the area must have ten walking paths, each with props of its own.
    if (GameObject* rides = Child(area, "TransportPaths")) {
      ASSERT_GE(ChildCount(rides), 1);
      for (int v = 0; v < ChildCount(rides); ++v) {
        GameObject* vehicle = ChildAt(rides, v);
        EXPECT_TRUE(IsRoute(vehicle)) << vehicle->name;
        // IsRoute has looked only at the first child, so the count is asserted before children 1
        // and 2 are used.
        ASSERT_GE(ChildCount(vehicle), 3) << "route, seats, vehicle";
        for (int s = 0; s < ChildCount(ChildAt(vehicle, 1)); ++s)
          EXPECT_TRUE(IsPath(ChildAt(ChildAt(vehicle, 1), s)));
        // The kind of vehicle is told by a part found under its third child: front wheels or top
        // blades. The counts run over all areas, so the shipped base must have at least one of
        // each.
        wheeled += Descendant(ChildAt(vehicle, 2), "Wheels Forward") != nullptr ? 1 : 0;
        helicopters += Descendant(ChildAt(vehicle, 2), "TopBlades") != nullptr ? 1 : 0;
      }
    } else {
      GameObject* paths = Child(area, "Paths");
      ASSERT_NE(paths, nullptr);
      // Exactly ten, because path p and prop group p are matched by index; one path more or less
      // would leave a path without its prop or a prop without its path.
      ASSERT_EQ(ChildCount(paths), 10);
      for (int p = 0; p < 10; ++p)
        EXPECT_TRUE(IsPath(ChildAt(paths, p)));
      // Path i's prop: the first child of group i of the open look's first child.
      ASSERT_EQ(ChildCount(props), 10);
      for (int p = 0; p < 10; ++p)
        EXPECT_GE(ChildCount(ChildAt(props, p)), 1);
    }
    const GameObject* ground = Child(openLook, "Ground");
    ASSERT_NE(ground, nullptr);
    const Color c = ground->GetComponent<Shape>()->color;
    // The colour becomes a text key for the set. A ground of 0.25, 0.5, 0 gives
    // "0.250000,0.500000,0.000000", so two colours that differ only past the sixth decimal count
    // as the same.
    groundColours.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
  }
  EXPECT_GE(wheeled, 1);
  EXPECT_GE(helicopters, 1);
  // A repeated colour is dropped by the set, so two areas alike would leave 15 here.
  EXPECT_EQ(groundColours.size(), 16u) << "every area looks its own";
}

TEST_F(LevelSceneTest, CoordinatorExitsReceptionGatesAndGraduation) {
  GameObject* coordinator = Root("Coordinator");
  ASSERT_NE(coordinator, nullptr);
  // Both exits must be waypoints, since the coordinator's walkers are sent to them as to any other
  // point.
  for (const char* exit : {"ExitPoint", "EntryExitPoint"}) {
    ASSERT_NE(Child(coordinator, exit), nullptr) << exit;
    EXPECT_NE(Child(coordinator, exit)->GetComponent<Waypoint>(), nullptr) << exit;
  }

  GameObject* reception = Root("Base Camp");
  ASSERT_NE(reception, nullptr);
  EXPECT_EQ(reception->layer, kTapLayer);
  EXPECT_NE(reception->GetComponent<Collider>(), nullptr);
  EXPECT_TRUE(PointsCarry<Waypoint>(Child(reception, "EntryPoints"), 1));
  GameObject* gates = Child(reception, "Gates");
  ASSERT_NE(gates, nullptr);
  // Asserted, as the loop below takes the gates by index.
  ASSERT_EQ(ChildCount(gates), 8);
  for (int q = 0; q < 8; ++q) {
    GameObject* gate = ChildAt(gates, q);
    SCOPED_TRACE(gate->name);
    EXPECT_EQ(gate->layer, kTapLayer);
    EXPECT_NE(gate->GetComponent<Collider>(), nullptr);
    // The desk's path is the gate's first child. Its availableObject is the desk, so the path
    // check comes before the component is used.
    EXPECT_TRUE(IsPath(ChildAt(gate, 0)));
    EXPECT_NE(ChildAt(gate, 0)->GetComponent<PathCoordinator>()->availableObject, nullptr) << "the desk";
    EXPECT_TRUE(PointsCarry<QueuePoint>(Child(gate, "Queue/WaypointsHolder"), 10));
  }

  GameObject* stage = Root("Graduation");
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->layer, kTapLayer);
  GameObject* spaces = Child(stage, "Spaces");
  // Asserting here covers a missing holder too, so the loop over the spaces starts only when there
  // is something to walk through.
  ASSERT_TRUE(PointsCarry<Waypoint>(spaces, 8));
  // Each space needs a child of its own besides its waypoint component; a bare point would fail.
  for (int s = 0; s < ChildCount(spaces); ++s)
    EXPECT_GE(ChildCount(ChildAt(spaces, s)), 1) << "its marker";
  ASSERT_NE(Child(stage, "EntryPoint"), nullptr);
  EXPECT_NE(Child(stage, "EntryPoint")->GetComponent<Waypoint>(), nullptr);
  ASSERT_NE(Child(stage, "Confetties"), nullptr);
  EXPECT_NE(ChildAt(Child(stage, "Confetties"), 0)->GetComponent<ParticleSystem>(), nullptr);

  GameObject* director = Root("Command Center");
  ASSERT_NE(director, nullptr);
  EXPECT_EQ(director->layer, kTapLayer);
  EXPECT_NE(director->GetComponent<Collider>(), nullptr);
}

TEST_F(LevelSceneTest, AirportInvestorExtraSoldiersAndPatrols) {
  GameObject* airport = Root("Airport Tower");
  ASSERT_NE(airport, nullptr);
  EXPECT_EQ(airport->layer, kTapLayer);
  // A missing descendant arrives as null and is reported as "missing" by the check itself, so no
  // separate assertion is needed.
  EXPECT_TRUE(IsPath(Descendant(airport, "InPath")));
  EXPECT_TRUE(IsPath(Descendant(airport, "OutPath")));
  EXPECT_GE(ChildCount(Child(airport, "EntryPoints")), 1);
  EXPECT_NE(Descendant(airport, "Fill")->GetComponent<Image>(), nullptr) << "the progress bar";

  GameObject* investor = Root("Investor");
  ASSERT_NE(investor, nullptr);
  // The investor's paths are driven, not walked, so they must pass the stricter route check, with
  // the points on the first child. The extra soldiers' paths below follow the same rule.
  EXPECT_TRUE(IsRoute(Descendant(investor, "InPath")));
  EXPECT_TRUE(IsRoute(Descendant(investor, "OutPath")));
  ASSERT_NE(Descendant(investor, "InvestorParticles"), nullptr);
  EXPECT_NE(Descendant(investor, "InvestorParticles")->GetComponent<ParticleSystem>(), nullptr);
  ASSERT_NE(investor->GetComponent<InvestorBonusManager>(), nullptr);
  // Must be the library's own prototype: a different object with the same name would not do.
  EXPECT_EQ(investor->GetComponent<InvestorBonusManager>()->car, Template("InvestorCar"));

  GameObject* extra = Root("Extra Soldiers");
  ASSERT_NE(extra, nullptr);
  EXPECT_TRUE(IsRoute(Descendant(extra, "InPath")));
  EXPECT_TRUE(IsRoute(Descendant(extra, "OutPath")));
  EXPECT_GE(ChildCount(Child(extra, "EntryPoints")), 1);
  ASSERT_NE(extra->GetComponent<AdditionalStudentsManager>(), nullptr);
  EXPECT_EQ(extra->GetComponent<AdditionalStudentsManager>()->bus, Template("SupplyHelicopter"));

  // The boosts' columns and pop-ups carry every part the controller looks for.
  GameObject* boosts = Root("Boosts");
  ASSERT_NE(boosts, nullptr);
  const BoostsController* controller = boosts->GetComponent<BoostsController>();
  ASSERT_NE(controller, nullptr);
  // The component on this root must be the one the rest of the game reaches through the singleton.
  EXPECT_EQ(BoostsController::InstanceOrNull(), controller);
  for (const char* part : {"BoostPanel", "BoostsPanel", "TimerPanel", "TimersPanel"})
    EXPECT_NE(Descendant(boosts, part), nullptr) << part;
  // The column of boosts and the column of timers must both have six entries. When a boost is
  // added, both panels and both numbers change together.
  EXPECT_EQ(ChildCount(controller->examplePanel), 6);
  EXPECT_EQ(ChildCount(controller->exampleTimerPanel), 6);
  ASSERT_NE(controller->popUp, nullptr);
  ASSERT_NE(controller->offlineEarningPopUp, nullptr);
  EXPECT_EQ(controller->popUp->name, "BoostPopUp");
  EXPECT_EQ(controller->offlineEarningPopUp->name, "OfflineHoursPopUp");
  // These parts are looked up by name, so renaming one in the content fails here instead of when
  // the pop-up opens.
  for (const char* part : {"Title", "Subtitle", "MoneyPanel", "MoneyLabel", "WatchButton", "CloseButton"})
    EXPECT_NE(Descendant(controller->popUp, part), nullptr) << part;
  for (const char* part : {"OfflineSlider", "WatchButton", "CloseButton"})
    EXPECT_NE(Descendant(controller->offlineEarningPopUp, part), nullptr) << part;
  EXPECT_NE(controller->instaParticlesAnimation, nullptr);

  GameObject* patrols = Root("Patrols");
  ASSERT_NE(patrols, nullptr);
  ASSERT_GE(ChildCount(patrols), 1);
  for (int p = 0; p < ChildCount(patrols); ++p) {
    // The patrol's first child is its route, and the route's second child holds the seats.
    GameObject* route = ChildAt(ChildAt(patrols, p), 0);
    SCOPED_TRACE(ChildAt(patrols, p)->name);
    EXPECT_TRUE(IsRoute(route));
    GameObject* seats = ChildAt(route, 1);
    ASSERT_GE(ChildCount(seats), 1);
    for (int s = 0; s < ChildCount(seats); ++s) {
      ASSERT_TRUE(IsPath(ChildAt(seats, s)));
      // Each seat needs a rider linked beforehand, unlike the seats of the training areas, where
      // only the path is checked.
      EXPECT_NE(ChildAt(seats, s)->GetComponent<PathCoordinator>()->linkedAgent, nullptr) << "its rider";
    }
  }
}

TEST_F(LevelSceneTest, TemplatesAreLoadedWithTheirParts) {
  GameObject* soldier = Template("Soldier");
  ASSERT_NE(soldier, nullptr);
  const auto* character = soldier->GetComponent<Character>();
  ASSERT_NE(character, nullptr);
  EXPECT_NE(character->animator, nullptr);
  EXPECT_NE(character->progress, nullptr);
  EXPECT_NE(character->progressImage, nullptr);
  ASSERT_FALSE(character->guns.empty());
  // A gun's name doubles as the name of an animation state, and those begin with an underscore.
  for (const GameObject* gun : character->guns)
    EXPECT_EQ(gun->name.front(), '_') << "named by its animation state";
  EXPECT_GE(ChildCount(soldier), 4) << "four visual parts";

  // A copy's references reach the copy's own parts, not the prototype's.
  GameObject* shelf = scene().CreateGameObject("Shelf");
  // Switched off before the copy is made under it, so the copied soldier is never active in the
  // shared scene.
  shelf->SetActive(false);
  GameObject* copy = scene().Instantiate(*soldier, shelf->transform());
  const auto* copied = copy->GetComponent<Character>();
  // If copying kept the old references, these would lead to the prototype's parts: a copied
  // soldier would then animate the prototype and show its progress there.
  EXPECT_TRUE(copied->animator->transform()->IsChildOf(copy->transform()));
  EXPECT_TRUE(copied->progress->transform()->IsChildOf(copy->transform()));
  EXPECT_TRUE(copied->guns.front()->transform()->IsChildOf(copy->transform()));
  // Removes the shelf with the copy under it, at once, so the other tests find the scene as it was
  // loaded.
  scene().DestroyImmediate(shelf);

  EXPECT_NE(Template("Airplane"), nullptr);
  EXPECT_NE(Template("SupplyHelicopter"), nullptr);
  GameObject* car = Template("InvestorCar");
  ASSERT_NE(car, nullptr);
  // The car is a tap target as well as a vehicle, so it needs the layer, a collider and its tag,
  // and a template missing one of them fails here.
  EXPECT_EQ(car->layer, kTapLayer);
  EXPECT_EQ(car->tag, "Bonus");
  EXPECT_NE(car->GetComponent<Collider>(), nullptr);
}

TEST_F(LevelSceneTest, EveryTapTargetIsOnTheTapLayer) {
  std::vector<Collider*> colliders;
  for (GameObject* root : scene().RootObjects()) {
    for (Collider* c : root->GetComponentsInChildren<Collider>(true))
      colliders.push_back(c);
  }
  // Sixteen areas, eight gates and five more, 29 in all. It is a lower bound, and it keeps the
  // loop below from passing on a list that is empty or nearly so.
  EXPECT_GE(colliders.size(), 16u + 8u + 5u);
  for (const Collider* c : colliders)
    EXPECT_EQ(c->gameObject()->layer, kTapLayer) << c->gameObject()->name;
}

TEST_F(LevelSceneTest, SoldiersCanWalkFromTheAirportToEveryArea) {
  // The walkable ground and the obstacles are what the mesh is made from, so they are checked
  // first; without them a failed path would say little about its cause.
  ASSERT_NE(Root("Ground")->GetComponent<NavWalkableArea>(), nullptr);
  ASSERT_GE(ChildCount(Root("Obstacles")), 1);
  // Builds a navigation world of its own from the scene's geometry with the default options, so
  // the result does not depend on the world the scene's NavSystem keeps.
  std::unique_ptr<DetourCrowdWorld> world =
      DetourNavigation::Build(NavGeometryBuilder::Collect(scene()), DetourNavigationOptions{}, "LevelScene");
  ASSERT_NE(world, nullptr);
  // The first entry point stands for the whole building here, and likewise at the reception.
  const Vector3 from = Child(Root("Airport Tower"), "EntryPoints")->transform()->GetChild(0)->position();
  const Vector3 reception = Child(Root("Base Camp"), "EntryPoints")->transform()->GetChild(0)->position();
  NavMeshPath path;
  // The legs follow a soldier's way: airport to reception, reception to each area, then to the
  // exits. The path object is reused for all of them, because only whether a path was found
  // matters.
  EXPECT_TRUE(world->mesh().CalculatePath(from, reception, NavMesh::kAllAreas, path));
  for (int i = 0; i < 16; ++i) {
    const Vector3 entry = Child(ChildAt(Root("Scenarios"), i), "EntryPoint")->transform()->position();
    EXPECT_TRUE(world->mesh().CalculatePath(reception, entry, NavMesh::kAllAreas, path)) << kAreas[i];
  }
  EXPECT_TRUE(world->mesh().CalculatePath(
      reception, Child(Root("Coordinator"), "EntryExitPoint")->transform()->position(), NavMesh::kAllAreas,
      path));
  // Graduates leave from the stage by ExitPoint, while the leg above starts at the reception and
  // ends at EntryExitPoint. Both must be reachable.
  EXPECT_TRUE(world->mesh().CalculatePath(Child(Root("Graduation"), "EntryPoint")->transform()->position(),
                                          Child(Root("Coordinator"), "ExitPoint")->transform()->position(),
                                          NavMesh::kAllAreas, path));
}

TEST_F(LevelSceneTest, ManagersCameraNavigationAndHeadsUpDisplayAreInPlace) {
  GameObject* managers = Root("Managers");
  ASSERT_NE(managers, nullptr);
  // Each manager registers itself as the singleton when it wakes. Comparing with the component on
  // this object shows that it has woken and that no second one took its place.
  EXPECT_EQ(GameItemsDataManager::InstanceOrNull(), managers->GetComponent<GameItemsDataManager>());
  EXPECT_EQ(MoneyManager::InstanceOrNull(), managers->GetComponent<MoneyManager>());
  EXPECT_EQ(BigUpgradesManager::InstanceOrNull(), managers->GetComponent<BigUpgradesManager>());
  EXPECT_EQ(ClickManager::InstanceOrNull(), managers->GetComponent<ClickManager>());
  const CharactersPool* pool = CharactersPool::InstanceOrNull();
  ASSERT_NE(pool, nullptr);
  // One prototype only, and it is the Soldier from the library, so every pooled character is made
  // from the same template.
  ASSERT_EQ(pool->characterObjects.size(), 1u);
  EXPECT_EQ(pool->characterObjects.front(), Template("Soldier"));
  // Holds because no test of this suite takes a soldier out of the pool; the scene is loaded but
  // no frames are run on it.
  EXPECT_EQ(static_cast<int>(pool->characters().size()), pool->poolSize) << "made when the pool woke";
  for (const GameObject* soldier : pool->characters())
    EXPECT_FALSE(soldier->activeSelf()) << "a pooled soldier is free until handed out";

  const NavSystem* navigation = Root("Navigation")->GetComponent<NavSystem>();
  ASSERT_NE(navigation, nullptr);
  EXPECT_TRUE(navigation->cacheMesh);
  // The world must exist right after loading, before the first frame.
  EXPECT_NE(navigation->world(), nullptr);

  const CameraController* camera = Root("Main Camera")->GetComponent<CameraController>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(CameraController::InstanceOrNull(), camera);
  // The camera must be free to move at least 100 units to one side and 100 units along the other
  // axis, so the areas away from the start can be reached.
  EXPECT_LE(camera->boundsMin.x, -100.0f);
  EXPECT_GE(camera->boundsMax.y, 100.0f);
  // The mask is compared whole: 1 shifted by 13 is 8192. One more bit would let taps land on
  // objects of another layer, and a missing one would turn all taps off.
  EXPECT_EQ(camera->pickLayerMask, 1 << kTapLayer);

  GameObject* hud = Root("HUD");
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->GetComponent<Canvas>(), nullptr);
  const UIController* display = hud->GetComponent<UIController>();
  ASSERT_NE(display, nullptr);
  ASSERT_NE(display->totalAmountLabel, nullptr);
  ASSERT_NE(display->totalGemsLabel, nullptr);
  // Two references to the same label would pass both null checks but leave one of the counters
  // without its text.
  EXPECT_NE(display->totalAmountLabel, display->totalGemsLabel);
  for (const char* icon : {"Money/Icon", "Gems/Icon"})
    EXPECT_NE(SpriteAtlas::Find(Child(hud, icon)->GetComponent<Image>()->sprite), nullptr) << icon;
}

// At 1280 x 720 the first view shows a soldier at least 12 pixels tall
// wherever the first minutes happen: the airport, the reception and
// the first area.
TEST_F(LevelSceneTest, TheDefaultCameraShowsSoldiersTwelvePixelsTall) {
  // The size is set before View is called, because the projection depends on it.
  Screen::width = 1280;
  Screen::height = 720;
  const CameraView view = Root("Main Camera")->GetComponent<CameraController>()->View();
  const char* places[] = {"Airport Tower", "Base Camp", "Oil Station"};
  for (const char* place : places) {
    const GameObject* object = scene().FindIncludingInactive(place);
    ASSERT_NE(object, nullptr) << place;
    const Vector3 feet = object->transform()->position();
    // Empty when the point cannot be projected, so both results are asserted before they are used.
    const std::optional<Vector3> low = view.WorldToScreenPoint(feet);
    // A soldier is taken as 1.8 units tall: the same spot is projected at foot height and 1.8
    // above it, and the distance between the two on screen is his height in pixels.
    const std::optional<Vector3> high = view.WorldToScreenPoint(feet + Vector3(0, 1.8f, 0));
    ASSERT_TRUE(low && high) << place;
    // Taken without its sign, so the check does not care which way the screen's y axis runs.
    EXPECT_GE(std::abs(high->y - low->y), 12.0f) << place;
    EXPECT_TRUE(low->x >= 0 && low->x <= 1280 && low->y >= 0 && low->y <= 720) << place << " on screen";
  }
}

// Screen rectangles of the heads-up display at each window size: the four
// pop-up buttons stay on screen and off the money and gems counters.
TEST_F(LevelSceneTest, TheHeadsUpButtonsNeverCoverTheCounters) {
  GameObject* hud = Root("HUD");
  const HudButtons* buttons = hud->GetComponent<HudButtons>();
  ASSERT_NE(buttons, nullptr);
  // Pairs the name in the scene with the reference on the component. The loop below proves that
  // both mean the same object, after which the names serve as keys for the rectangles.
  const std::vector<std::pair<const char*, const Button*>> wired{
      {"BigUpgradesButton", buttons->bigUpgradesButton},
      {"GoalButton", buttons->goalButton},
      {"AchievementsButton", buttons->achievementsButton},
      {"SettingsButton", buttons->settingsButton}};
  for (const auto& [name, button] : wired) {
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->gameObject(), Child(hud, name));
    EXPECT_NE(SpriteAtlas::Find(Child(hud, std::string(name) + "/Icon")->GetComponent<Image>()->sprite),
              nullptr)
        << name;
  }
  struct Size {
    int width, height;
  };
  // Two wide windows and a smaller one of 4 to 3, where the same buttons have less width to share.
  for (const Size size : {Size{1280, 720}, Size{1920, 1080}, Size{800, 600}}) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    Screen::width = size.width;
    Screen::height = size.height;
    std::map<std::string, Rect> onScreen;
    // Built anew for each size, after Screen has been set, as the layout follows the window.
    for (const UiNode& node : UiTree::Build(scene())) {
      // Direct children of the display only. Deeper parts share names, such as the Icon under each
      // button, and would overwrite each other in a map keyed by name.
      if (node.object->transform()->parent() != hud->transform()) continue;
      const Transform* t = node.object->transform();
      // The node's rectangle is in its own coordinates. Moving two opposite corners through the
      // transform gives the place on screen: corners at 100, 20 and 180, 100 make a rectangle of
      // 80 by 80 starting at 100, 20.
      const Vector3 a = t->TransformPoint({node.rect.min, 0.0f});
      const Vector3 b = t->TransformPoint({node.rect.max(), 0.0f});
      onScreen[node.object->name] = Rect{{a.x, a.y}, {b.x - a.x, b.y - a.y}};
    }
    const auto overlap = [](const Rect& p, const Rect& q) {
      // Strict comparisons, so rectangles that only touch do not overlap: one ending at x = 80 and
      // one starting at x = 80 are fine side by side.
      return p.min.x < q.max().x && q.min.x < p.max().x && p.min.y < q.max().y && q.min.y < p.max().y;
    };
    for (const auto& [name, button] : wired) {
      // Asserted because the lookup by [] on the next line would otherwise add an empty rectangle
      // for a missing button, and that one would pass the checks.
      ASSERT_EQ(onScreen.count(name), 1u) << name;
      const Rect& r = onScreen[name];
      EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max().x <= static_cast<float>(size.width) &&
                  r.max().y <= static_cast<float>(size.height))
          << name;
      for (const char* counter : {"Money", "Gems"})
        EXPECT_FALSE(overlap(r, onScreen.at(counter))) << name << " covers " << counter;
      for (const auto& [other, unused] : wired) {
        // Compares pointers, not text. That works because both names come from the same list, so
        // the same entry has the same address.
        if (other == name) continue;
        EXPECT_FALSE(overlap(r, onScreen.at(other))) << name << " and " << other;
      }
    }
  }
  // The screen size is global and outlives the test, so the usual window is put back.
  Screen::width = 1280;
  Screen::height = 720;
}

TEST_F(LevelSceneTest, TheCoordinatorAndTheAreasAreWired) {
  const Coordinator* coordinator = Root("Coordinator")->GetComponent<Coordinator>();
  ASSERT_NE(coordinator, nullptr);
  // References are compared with the objects found by name, so one that leads to the wrong object
  // fails just like an empty one.
  EXPECT_EQ(coordinator->ScenariosRoot, Root("Scenarios"));
  EXPECT_EQ(coordinator->reception, Root("Base Camp")->GetComponent<QueuesBundle>());
  EXPECT_EQ(coordinator->graduation, Root("Graduation")->GetComponent<VisitorsPool>());
  ASSERT_NE(coordinator->reception, nullptr);
  ASSERT_NE(coordinator->graduation, nullptr);

  int rides = 0;
  for (int i = 0; i < 16; ++i) {
    GameObject* object = ChildAt(Root("Scenarios"), i);
    SCOPED_TRACE(object->name);
    const Scenario* area = object->GetComponent<Scenario>();
    ASSERT_NE(area, nullptr);
    // The index ties the area to its entry in the catalogue; an area that was moved without
    // changing it would show another area's data.
    EXPECT_EQ(area->dataIndex, i);
    EXPECT_EQ(area->entryPoint, Child(object, "EntryPoint")->GetComponent<Waypoint>());
    const auto* queue = Child(object, "Queue")->GetComponent<QueueCoordinator>();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->queuePointsHolder, Child(object, "Queue/WaypointsHolder"));
    GameObject* vehicles = Child(object, "TransportPaths");
    // The flag and the content must agree both ways: set without vehicles, or vehicles present
    // without the flag, fails.
    EXPECT_EQ(area->transportScenario, vehicles != nullptr);
    if (vehicles == nullptr) continue;
    ++rides;
    int seats = 0;
    for (int v = 0; v < ChildCount(vehicles); ++v) {
      GameObject* transport = ChildAt(vehicles, v);
      const auto* route = transport->GetComponent<TransportCoordinator>();
      ASSERT_NE(route, nullptr);
      // Asserted, because the wheels and blades are looked up on this object next.
      ASSERT_EQ(route->availableObject, ChildAt(transport, 2)) << "the vehicle";
      ASSERT_EQ(route->particleEffects.size(), 1u);
      // The effect must hang under the vehicle so that it travels along with it.
      EXPECT_TRUE(
          route->particleEffects.front()->transform()->IsChildOf(route->availableObject->transform()));
      const auto* wheels = route->availableObject->GetComponent<Vehicle>();
      const auto* blades = route->availableObject->GetComponent<Helicopter>();
      // Exactly one of the two must be there: neither or both makes the sides equal and fails.
      // After this, a vehicle without wheels surely has blades, which the else branch relies on.
      ASSERT_NE(wheels != nullptr, blades != nullptr) << "wheels or blades";
      if (wheels != nullptr) {
        EXPECT_NE(wheels->wheelsForward, nullptr);
        EXPECT_NE(wheels->wheelsBackward, nullptr);
      } else {
        EXPECT_NE(blades->topBlades, nullptr);
        EXPECT_NE(blades->backBlades, nullptr);
      }
      // Summed over the area's vehicles, since the capacity is shared: two vehicles with five
      // seats each would be enough for the ten asked below.
      seats += ChildCount(ChildAt(transport, 1));
    }
    EXPECT_GE(seats, 10) << "the largest capacity finds a seat";
  }
  // Two areas with rides, which leaves fourteen with walking paths.
  EXPECT_EQ(rides, 2);
}

TEST_F(LevelSceneTest, ReceptionArrivalsGraduationCommandCentreAndPatrolsAreWired) {
  GameObject* camp = Root("Base Camp");
  const QueuesBundle* reception = camp->GetComponent<QueuesBundle>();
  ASSERT_NE(reception, nullptr);
  EXPECT_EQ(reception->dataIndex, 0);
  // Asserted, as the loop takes its gates from this holder instead of looking them up by name.
  ASSERT_EQ(reception->scenariosHolder, Child(camp, "Gates"));
  for (int q = 0; q < ChildCount(reception->scenariosHolder); ++q) {
    GameObject* gate = ChildAt(reception->scenariosHolder, q);
    SCOPED_TRACE(gate->name);
    const ScenarioQueue* desk = gate->GetComponent<ScenarioQueue>();
    ASSERT_NE(desk, nullptr);
    // A setting on every gate, not a reference, so only this check notices a gate that was
    // authored without it.
    EXPECT_TRUE(desk->shouldGoToQueueEnd);
    EXPECT_NE(Child(gate, "Queue")->GetComponent<QueueCoordinator>(), nullptr);
  }

  GameObject* tower = Root("Airport Tower");
  const Spawner* arrivals = tower->GetComponent<Spawner>();
  ASSERT_NE(arrivals, nullptr);
  EXPECT_EQ(arrivals->dataIndex, 0);
  // The airport's vehicle is held in a field named bus, but here it must be the Airplane template.
  EXPECT_EQ(arrivals->bus, Template("Airplane"));
  EXPECT_EQ(arrivals->progressObj, Child(tower, "Progress"));
  // The bar's image must be the Fill under the same Progress object, so that showing the one and
  // filling the other concern the same bar.
  EXPECT_EQ(arrivals->progressImage, Child(tower, "Progress/Fill")->GetComponent<Image>());

  GameObject* stage = Root("Graduation");
  const VisitorsPool* graduation = stage->GetComponent<VisitorsPool>();
  ASSERT_NE(graduation, nullptr);
  EXPECT_EQ(graduation->spacesHolder, Child(stage, "Spaces"));
  EXPECT_EQ(graduation->entryPoint, Child(stage, "EntryPoint")->GetComponent<Waypoint>());

  GameObject* command = Root("Command Center");
  EXPECT_NE(command->GetComponent<Director>(), nullptr);
  GameObject* dish = Descendant(command, "Satellite");
  ASSERT_NE(dish, nullptr);
  EXPECT_NE(dish->GetComponent<SatelliteRotate>(), nullptr);

  GameObject* patrols = Root("Patrols");
  for (int k = 0; k < ChildCount(patrols); ++k) {
    GameObject* object = ChildAt(patrols, k);
    SCOPED_TRACE(object->name);
    const Patrol* patrol = object->GetComponent<Patrol>();
    ASSERT_NE(patrol, nullptr);
    // A lower bound that keeps a time left at zero, or set very short, out of the content.
    EXPECT_GT(patrol->PatrolTime, 10.0f);
    ASSERT_NE(patrol->transport, nullptr);
    // The route and the patrol each hold their own reference to the vehicle. They must agree, or
    // the patrol would handle one object while the route belongs to another.
    EXPECT_EQ(ChildAt(object, 0)->GetComponent<TransportCoordinator>()->availableObject, patrol->transport);
    EXPECT_TRUE(patrol->transport->GetComponent<Vehicle>() != nullptr ||
                patrol->transport->GetComponent<Helicopter>() != nullptr);
  }
}

TEST_F(LevelSceneTest, TheSoldierTemplateCarriesItsWalkerAndDisplay) {
  GameObject* soldier = Template("Soldier");
  ASSERT_NE(soldier, nullptr);
  const auto* walker = soldier->GetComponent<NavAgent>();
  ASSERT_NE(walker, nullptr);
  // The template repeats a number the code also holds as a constant, so changing the base speed in
  // one place only fails here.
  EXPECT_FLOAT_EQ(walker->speed(), Character::kBaseWalkingSpeed);
  const auto* character = soldier->GetComponent<Character>();
  ASSERT_NE(character->animator, nullptr);
  EXPECT_NE(character->animator->GetComponent<Figure>(), nullptr) << "the animator poses the figure";
  // The state is matched by name, so it must be spelled in the content exactly as in the constant.
  EXPECT_EQ(character->animator->defaultState, Character::stadingAnimationName);
  EXPECT_EQ(character->backGroundprogressImage, Child(soldier, "Progress"));
  EXPECT_EQ(character->progressImage, Child(soldier, "Progress/Fill")->GetComponent<Image>());
  const CharacterProgress* display = character->progress;
  ASSERT_NE(display, nullptr);
  ASSERT_NE(display->moneyLabel, nullptr);
  // Both pictures are asserted here because the loop below goes straight to their Image.
  ASSERT_NE(display->noPlaceEmodji, nullptr);
  ASSERT_NE(display->graduationEmodji, nullptr);
  for (const GameObject* emoji : {display->noPlaceEmodji, display->graduationEmodji})
    EXPECT_NE(SpriteAtlas::Find(emoji->GetComponent<Image>()->sprite), nullptr) << emoji->name;
  // The child is found by the name the code uses for the money animation, so renaming it in the
  // template breaks the link.
  EXPECT_NE(Child(display->gameObject(), CharacterProgress::kMoneyAnimationName), nullptr);
}

}  // namespace
}  // namespace garrison
