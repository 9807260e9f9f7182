// Soldiers on trips on a Detour mesh of 200 x 200 m with 40 box obstacles.
//
//   BM_CrowdAllWalking   a frame of the crowd's step alone (NavSystem::Step),
//                        every soldier walking; the second argument is the
//                        avoidance quality (0 none, 1 low: the game's, 3 high)
//   BM_FullFrameMix      a whole frame of the game's loop (every component's
//                        steps, the crowd, the sequences; no drawing) with a
//                        third of the soldiers walking, a third standing in
//                        queues and a third training along paths
//   BM_RecastBuild       building the mesh itself (milliseconds)
//   BM_CachedMeshLoad    the same mesh read back from the mesh cache
//
// Frames are of 1/60 s, so the crowd steers at 30 Hz; the frame benchmarks
// report the mean, the 99th percentile and the worst frame in microseconds.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/detour/DetourNavigation.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGeometryBuilder.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWalkableArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/BigUpgradesManager.h"
#include "world/Character.h"
#include "world/CharacterProgress.h"
#include "world/CharacterRouter.h"
#include "world/PathCoordinator.h"
#include "world/Playable.h"
#include "world/TrainingBoost.h"
#include "world/Waypoint.h"

namespace garrison {
namespace {

// The mesh benchmarks time one build or one load on a fixed ground; the frame benchmarks put
// soldiers on the same kind of ground, let them settle, then time one step after another. All of
// them seed Random first, since the ground, the soldiers and the trips draw from that one
// generator in sequence. An extra draw anywhere shifts everything placed after it, and the results
// stop being comparable between runs.
constexpr float kFrame = 1.0f / 60.0f;

// Keeps 5 m inside the edge of the ground, which runs from -100 to 100. It does not look at the
// obstacles, so a point may fall within one.
Vector3 RandomPoint() {
  return {Random::Range(-95.0f, 95.0f), 0.0f, Random::Range(-95.0f, 95.0f)};
}

// The caller seeds Random first, as the obstacles come from its sequence. Centres stay within 90 m
// and a side is at most 8 m, so even a turned box reaches no further than about 90 + 5.7 m and
// stays on the ground.
void MakeGround(Scene& scene) {
  GameObject* ground = scene.CreateGameObject("Ground");
  auto* area = ground->AddComponent<NavWalkableArea>();
  // A slab 1 m high centred at -0.5 has its top at y = 0, the height at which points and soldiers
  // are placed.
  area->center = {0.0f, -0.5f, 0.0f};
  area->size = {200.0f, 1.0f, 200.0f};
  for (int i = 0; i < 40; ++i) {
    GameObject* object = scene.CreateGameObject("Obstacle");
    object->transform()->SetPosition({Random::Range(-90.0f, 90.0f), 0.0f, Random::Range(-90.0f, 90.0f)});
    object->transform()->SetEulerAngles({0.0f, Random::Range(0.0f, 90.0f), 0.0f});
    auto* box = object->AddComponent<NavObstacle>();
    // With a height of 2 this centre makes the box stand on the ground, from y = 0 to y = 2.
    box->center = {0.0f, 1.0f, 0.0f};
    box->size = {Random::Range(2.0f, 8.0f), 2.0f, Random::Range(2.0f, 8.0f)};
  }
}

// The geometry is collected during this call, so MakeGround must have run on the scene before it;
// ground or obstacles added later are not in the mesh.
NavSystem* MakeNavigation(Scene& scene, AvoidanceQuality avoidance = DetourCrowdSettings{}.avoidance) {
  DetourNavigationOptions options;
  options.crowd.avoidance = avoidance;
  return scene.CreateGameObject("Navigation")
      ->AddComponent<NavSystem>(
          DetourNavigation::Build(NavGeometryBuilder::Collect(scene), options, "Bench"));
}

void BM_RecastBuild(benchmark::State& state) {
  // The same seed as in BM_CachedMeshLoad, so both work on the same 40 obstacles and their times
  // can be compared.
  Random::InitState(7);
  Scene scene("Bench");
  MakeGround(scene);
  // Collected once, outside the loop, to keep the walk over the scene out of the build time.
  const NavGeometry geometry = NavGeometryBuilder::Collect(scene);
  int polygons = 0;
  for (auto _ : state) {
    const RecastMeshBuilder::Result built = RecastMeshBuilder::Build(geometry, NavBuildSettings{});
    polygons = built.polygonCount;
    benchmark::DoNotOptimize(built.data.data());
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_RecastBuild)->Unit(benchmark::kMillisecond);

void BM_CachedMeshLoad(benchmark::State& state) {
  Random::InitState(7);
  Scene scene("Bench");
  MakeGround(scene);
  const NavGeometry geometry = NavGeometryBuilder::Collect(scene);
  DetourNavigationOptions options;
  options.cacheDir = std::filesystem::temp_directory_path() / "garrison-bench-navmesh";
  // An untimed build that fills the cache folder, so that the timed ones find the mesh there.
  DetourNavigation::Build(geometry, options, "Bench");
  DetourNavigation::Report report;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DetourNavigation::Build(geometry, options, "Bench", &report));
  }
  // Taken from the last timed build: 1 confirms that the mesh was read from the cache, 0 means the
  // figure is that of a full build.
  state.counters["fromCache"] = report.fromCache ? 1 : 0;
  // The overload with an error code does not throw, so a folder that cannot be removed does not
  // end the run.
  std::error_code ignored;
  std::filesystem::remove_all(options.cacheDir, ignored);
}
BENCHMARK(BM_CachedMeshLoad)->Unit(benchmark::kMillisecond);

void BM_CrowdAllWalking(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Random::InitState(11);
  Time::Reset();
  Scene scene("Bench");
  MakeGround(scene);
  NavSystem* system = MakeNavigation(scene, static_cast<AvoidanceQuality>(state.range(1)));
  std::vector<NavAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* soldier = scene.CreateGameObject("Soldier");
    soldier->transform()->SetPosition(RandomPoint());
    auto* agent = soldier->AddComponent<NavAgent>();
    agent->SetSpeed(2.0f);
    agents.push_back(agent);
  }
  // One path object serves every trip, so its contents are overwritten by each new search.
  NavMeshPath path;
  // A random target can be unreachable, so a trip gets five tries. If all fail the agent is left
  // without a path, and the loop below tries it again after the next frame.
  const auto trip = [&path](NavAgent* agent) {
    for (int tries = 0; tries < 5; ++tries) {
      if (agent->CalculatePath(RandomPoint(), path) && agent->SetPath(path)) return;
    }
  };
  for (NavAgent* agent : agents) {
    trip(agent);
  }
  // 120 frames are two seconds of game time: the agents are under way before the first measured
  // step instead of all starting in it.
  for (int i = 0; i < 120; ++i) {
    system->Step(kFrame);
  }
  FrameTimes frames;
  for (auto _ : state) {
    frames.Time(state, [&] { system->Step(kFrame); });
    // New trips for those that arrived, outside the measured step.
    for (NavAgent* agent : agents) {
      if (!agent->hasPath()) trip(agent);
    }
  }
  frames.Report(state);
  // One reading after the last frame and its new trips, not an average over the run.
  state.counters["walking"] = system->world()->MovingCount();
  Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_CrowdAllWalking)
    ->ArgsProduct({{100, 1000, 5000}, {0, 1, 3}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// --- the full frame ------------------------------------------------------------

// Every place turns walkers away, and the coordinator sends each to another
// place at once: soldiers sent walking stay walking, trip after trip.
class Destination : public Playable {
 public:
  // Not owned: it points to a waypoint of the scene, set before any soldier is sent here.
  Waypoint* entry = nullptr;
  Waypoint* GetEntryWaypoint() override { return entry; }
  bool Contains(Character& /*c*/) override { return false; }
  bool TryToAddCharacter(Character& /*c*/) override { return false; }
  std::string ToString() const override { return "Destination (Bench)"; }
};

class Dispatcher : public ComponentT<Dispatcher>, public CharacterRouter {
 public:
  // Borrowed from BM_FullFrameMix. Soldiers are given addresses of its elements, so the vector
  // must not grow or shrink while the scene lives.
  std::vector<Destination>* places = nullptr;
  void Awake() override { RegisterInstance(this); }
  void SpawnedInitial(Character& /*c*/) override {}
  void CharacterFinished(Character& /*c*/) override {}
  void FailedToEnter(Character& c) override {
    // The size itself is no valid index, so this needs an integer Range that leaves out its upper
    // end. The draw may pick the place that has just refused the soldier. The target is set before
    // the walking state is entered, as in the set-up of the benchmark.
    c.SetNextScenario(
        &(*places)[static_cast<std::size_t>(Random::Range(0, static_cast<int>(places->size())))]);
    c.TransitionToState(c.WalkingState);
  }
  bool ShouldSkipFrame() const override { return false; }
};

class Boosts : public ComponentT<Boosts>, public TrainingBoost {
 public:
  void Awake() override { RegisterInstance(this); }
  bool IsDoubleTraining() const override { return false; }
};

// Moves its busy soldiers along their training paths, as an area does, and
// starts each spell over when it ends so the mix stays as it is.
class TrainingGround : public ComponentT<TrainingGround> {
 public:
  static constexpr float kTrainingSeconds = 10.0f;
  std::vector<PathCoordinator*> paths;
  std::vector<Character*> trainees;
  void Update() override {
    for (std::size_t i = 0; i < trainees.size(); ++i) {
      Character& c = *trainees[i];
      // The share of the spell done: 2.5 s of 10 s gives 0.25. On the last frame of a spell it can
      // pass 1 slightly.
      const float p = c.GetEllapsedTime() / kTrainingSeconds;
      c.UpdateProgress(p);
      if (p >= 1.0f) {
        // The frame that ends a spell only restarts the clock; the soldier moves again on the next
        // one, from near the start of the path.
        c.StartCountdown();
      } else {
        // Trainees share the paths in turn: with 16 paths, numbers 0, 16 and 32 are all on path 0.
        // There must be at least one path once there are trainees.
        paths[i % paths.size()]->MoveAgent(c, p);
      }
    }
  }
};

// A soldier as its template has it: model parts, a gun with a muzzle
// flash, the floating display and the progress bar.
Character* MakeSoldier(Scene& scene, const Vector3& at) {
  GameObject* root = scene.CreateGameObject("Soldier");
  root->transform()->SetPosition(at);
  Transform* t = root->transform();
  std::vector<GameObject*> parts;
  for (const char* name : {"Body", "Backpack", "Canteen", "Tags"}) {
    parts.push_back(scene.CreateGameObject(name, t));
  }
  // The rifle hangs from the first part, "Body", so the order of the names above matters.
  GameObject* rifle = scene.CreateGameObject("_ShootRifle", parts[0]->transform());
  auto* flash = scene.CreateGameObject("Flash", rifle->transform())->AddComponent<ParticleSystem>();
  flash->playOnAwake = false;
  GameObject* display = scene.CreateGameObject("Display", t);
  auto* progress = display->AddComponent<CharacterProgress>();
  progress->noPlaceEmodji = scene.CreateGameObject("NoPlace", display->transform());
  progress->graduationEmodji = scene.CreateGameObject("Graduation", display->transform());
  progress->moneyLabel = scene.CreateGameObject("MoneyLabel", display->transform())->AddComponent<Text>();
  scene.CreateGameObject("MoneyAnimation", display->transform())
      ->AddComponent<ParticleSystem>()
      ->playOnAwake = false;
  GameObject* background = scene.CreateGameObject("Progress", t);
  background->AddComponent<Image>();
  auto* bar = scene.CreateGameObject("Fill", background->transform())->AddComponent<Image>();
  root->AddComponent<Animator>();
  root->AddComponent<NavAgent>()->SetSpeed(2.0f);
  auto* character = root->AddComponent<Character>();
  // The references are wired by hand after the component is added, which BM_FullFrameMix does
  // before it calls FinishLoading.
  character->guns = {rifle};
  character->progress = progress;
  character->backGroundprogressImage = background;
  character->progressImage = bar;
  return character;
}

void BM_FullFrameMix(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Random::InitState(13);
  Time::Reset();
  const int count = static_cast<int>(state.range(0));
  // Declared outside the block that holds the scene, so the places outlive the soldiers and the
  // dispatcher that point to them.
  std::vector<Destination> places(16);
  {
    auto scene = std::make_unique<Scene>("Bench");
    scene->BeginLoading();
    GameObject* managers = scene->CreateGameObject("Managers");
    managers->AddComponent<GameItemsDataManager>();
    managers->AddComponent<MoneyManager>();
    managers->AddComponent<BigUpgradesManager>();
    managers->AddComponent<Dispatcher>()->places = &places;
    managers->AddComponent<Boosts>();
    GameObject* camera = scene->CreateGameObject("Main Camera");
    camera->tag = Camera::kMainCameraTag;
    camera->AddComponent<Camera>();
    // The ground comes before the navigation, which reads its geometry from the scene as it is
    // made.
    MakeGround(*scene);
    NavSystem* system = MakeNavigation(*scene);
    for (Destination& place : places) {
      GameObject* entry = scene->CreateGameObject("Entry");
      entry->transform()->SetPosition(RandomPoint());
      place.entry = entry->AddComponent<Waypoint>();
    }
    auto* ground = scene->CreateGameObject("Training")->AddComponent<TrainingGround>();
    for (int p = 0; p < 16; ++p) {
      GameObject* pathObject = scene->CreateGameObject("Path");
      GameObject* holder = scene->CreateGameObject("Holder", pathObject->transform());
      auto* path = pathObject->AddComponent<PathCoordinator>();
      path->wayPointsHolder = holder;
      const Vector3 origin = RandomPoint();
      const char* drills[] = {"_ShootRifle", "", "_Crawl", "_ShootRifle", ""};
      // Five points 2 m apart in x, with z alternating between 0 and 1: a zigzag of about 9 m.
      for (int k = 0; k < 5; ++k) {
        GameObject* point = scene->CreateGameObject("W", holder->transform());
        point->transform()->SetPosition(
            origin + Vector3(2.0f * static_cast<float>(k), 0.0f, static_cast<float>(k % 2)));
        point->AddComponent<Waypoint>()->animationState = drills[k];
      }
      ground->paths.push_back(path);
    }
    std::vector<Character*> soldiers;
    for (int i = 0; i < count; ++i) {
      soldiers.push_back(MakeSoldier(*scene, RandomPoint()));
    }
    scene->FinishLoading();
    // Runs once loading has finished and all waypoints hang under their holders, and before any
    // trainee is moved along a path.
    for (PathCoordinator* path : ground->paths) {
      path->Setup();
    }
    FrameLoop loop(scene.get());
    // One frame passes before any state is set. The list of trainees is still empty, so the
    // training ground moves nobody in it.
    loop.Step(kFrame);

    for (int i = 0; i < count; ++i) {
      Character& c = *soldiers[static_cast<std::size_t>(i)];
      // Of 100 soldiers 34 walk, 33 queue and 33 train. The walkers are numbers 0, 3, 6 and so on,
      // and as 3 and 16 share no factor, i % 16 still spreads them over all 16 places.
      switch (i % 3) {
        case 0:  // walking
          c.SetNextScenario(&places[static_cast<std::size_t>(i % 16)]);
          c.TransitionToState(c.WalkingState);
          break;
        case 1: {  // standing in a queue
          // The queue point lies where the soldier already is, so there is no distance left to
          // walk.
          GameObject* spot = scene->CreateGameObject("QueuePoint");
          spot->transform()->SetPosition(c.transform()->position());
          c.SetWaypoint(spot->AddComponent<Waypoint>());
          c.TransitionToState(c.WalkingInQueueState);
          break;
        }
        default:  // training
          c.TransitionToState(c.OccupiedState);
          c.StartCountdown();
          ground->trainees.push_back(&c);
          break;
      }
    }
    // Two seconds of game time, untimed, for the mix to settle after the states were all set at
    // once.
    for (int i = 0; i < 120; ++i) {
      loop.Step(kFrame);
    }
    FrameTimes frames;
    for (auto _ : state)
      frames.Time(state, [&] { loop.Step(kFrame); });
    frames.Report(state);
    // Read inside the block, as the navigation system belongs to the scene that ends with it.
    state.counters["walking"] = system->world()->MovingCount();
    state.counters["soldiers"] = count;
  }
  Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FullFrameMix)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace garrison
