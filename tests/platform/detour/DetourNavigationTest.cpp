/*
 * Checks navigation on the Detour library, from boxes in a scene to walkers that arrive.
 * NavGeometryBuilder collects the walkable areas and obstacles, DetourNavigation turns them into a
 * crowd world, and an agent gets a path and is moved along it as the world steps. Some tests build
 * a world by hand, others let the first agent build the scene's own; either way the boxes have to
 * be in place before. The last tests cover the cache folder, where a built mesh is kept in a file
 * until the geometry changes.
 */
#include "platform/detour/DetourNavigation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/Log.h"
#include "platform/SceneTestSupport.h"
#include "platform/detour/NavMeshCache.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGeometryBuilder.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWalkableArea.h"

namespace garrison {
namespace {

// Ground 40 x 40 m with its top at y = 0 and a wall 2 m thick across the
// middle, from z = -8 to z = 8.
class DetourTest : public SceneTest {
 protected:
  // Boxes are placed by their centre: the ground's is at y = -0.5 with height 1, which puts its
  // top at 0, and the wall covers x from -1 to 1.
  DetourTest() {
    Log::SetConsoleEnabled(false);
    MakeBox<NavWalkableArea>("Ground", {0, -0.5f, 0}, {40, 1, 40});
    MakeBox<NavObstacle>("Wall", {0, 1, 0}, {2, 2, 16});
  }
  ~DetourTest() override { Log::SetConsoleEnabled(true); }

  template <class Box>
  Box* MakeBox(const char* name, const Vector3& at, const Vector3& size) {
    GameObject* object = Make(name);
    object->transform()->SetPosition(at);
    auto* box = object->AddComponent<Box>();
    box->size = size;
    return box;
  }

  // Builds a world straight from the scene's boxes without adding a NavSystem, so a test can
  // choose the options and read the report.
  std::unique_ptr<DetourCrowdWorld> Build(DetourNavigationOptions options = {},
                                          DetourNavigation::Report* report = nullptr) {
    return DetourNavigation::Build(NavGeometryBuilder::Collect(scene), options, "Test", report);
  }
  NavAgent* MakeAgent(const Vector3& at) {
    GameObject* object = Make("Walker");
    object->transform()->SetPosition(at);
    auto* agent = object->AddComponent<NavAgent>();
    agent->SetSpeed(3.0f);
    return agent;
  }
  bool SendTo(NavAgent* agent, const Vector3& target) {
    NavMeshPath path;
    return agent->CalculatePath(target, path) && agent->SetPath(path);
  }
  bool WalkUntil(const std::function<bool()>& done, int frames = 3000) {
    // The default of 3000 frames is 50 s, enough for 150 m at 3 m/s. The condition is asked again
    // after the loop, so arriving in the last frame counts.
    for (int i = 0; i < frames && !done(); ++i) {
      loop.Step(1.0f / 60.0f);
    }
    return done();
  }
};

TEST_F(DetourTest, PathsGoAroundObstaclesKeepingTheWalkersRadiusAndEndWhereAsked) {
  const auto world = Build();
  ASSERT_NE(world, nullptr);
  NavMeshPath path;
  ASSERT_TRUE(world->mesh().CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_TRUE(Near({-10, 0, 0}, path.corners.front(), 0.05f));
  EXPECT_TRUE(Near({10, 0, 0}, path.corners.back(), 0.05f));
  for (const Vector3& corner : path.corners) {
    // The wall's faces are at x = 1 and z = 8 on either side, so each corner keeps at least 0.25 m
    // from it along one axis.
    EXPECT_TRUE(std::abs(corner.x) >= 1.25f || std::abs(corner.z) >= 8.25f) << corner.x << ", " << corner.z;
  }
  // A way round has to cross x = 0 beyond the wall's end at z = 8, so each half is longer than the
  // 12.8 m from (10, 0) to (0, 8), about 25.6 m together.
  EXPECT_GT(path.Length(), 2.0f * std::sqrt(100.0f + 64.0f));
}

TEST_F(DetourTest, EndsThatCannotBeReachedAreReportedAndGiveNoPath) {
  MakeBox<NavWalkableArea>("Island", {100, -0.5f, 0}, {10, 1, 10});
  const auto world = Build();
  ASSERT_NE(world, nullptr);
  // The ground ends at x = 20 and the island covers 95 to 105, so 60 lies on neither. The island
  // is valid ground out of reach, hence a partial status without an error. The mask takes away the
  // ground under both ends, and two errors are expected.
  const struct {
    const char* name;
    Vector3 target;
    int mask;
    NavMeshPathStatus status;
    int errors;
  } cases[] = {
      {"off the mesh", {60, 0, 0}, NavMesh::kAllAreas, NavMeshPathStatus::PathInvalid, 1},
      {"on an island of its own", {100, 0, 0}, NavMesh::kAllAreas, NavMeshPathStatus::PathPartial, 0},
      {"over areas the mask leaves out", {10, 0, 0}, 0b10, NavMeshPathStatus::PathInvalid, 2},
  };
  for (const auto& test : cases) {
    LogCapture capture;
    NavMeshPath path;
    EXPECT_FALSE(world->mesh().CalculatePath({-10, 0, 0}, test.target, test.mask, path)) << test.name;
    EXPECT_EQ(path.status, test.status) << test.name;
    EXPECT_TRUE(path.corners.empty()) << test.name;
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), test.errors) << test.name;
  }
  LogCapture capture;
  NavMeshPath path;
  world->mesh().CalculatePath({-10, 0, 0}, {60, 0, 0}, NavMesh::kAllAreas, path);
  EXPECT_EQ(capture.Count("Navigation: the path's end (60.00, 0.00, 0.00) is off the navigation mesh"), 1);
}

TEST_F(DetourTest, ASceneWithoutWalkableGroundHasNoNavigationAndSaysWhy) {
  Scene bare("Bare");
  LogCapture capture;
  // A system comes back even when no mesh could be built; its world is null and it refuses paths.
  NavSystem* system = NavSystem::Of(bare);
  EXPECT_EQ(system->world(), nullptr);
  EXPECT_EQ(capture.Count("Navigation mesh for \"Bare\" not built: the scene has no walkable ground "
                          "(no active NavWalkableArea)"),
            1);
  NavMeshPath path;
  EXPECT_FALSE(system->CalculatePath({0, 0, 0}, {1, 0, 0}, NavMesh::kAllAreas, path));
  EXPECT_EQ(NavSystem::Of(bare), system);
}

TEST_F(DetourTest, WalkersArriveAtTheEndOfTheirPathAndLeaveTheCrowd) {
  NavAgent* walker = MakeAgent({-10, 0, 0});  // builds the scene's navigation
  // The cast gives null for a world of another kind, and the assertion then stops the test before
  // it is used.
  auto* world = dynamic_cast<DetourCrowdWorld*>(NavSystem::Of(scene)->world());
  ASSERT_NE(world, nullptr);
  ASSERT_TRUE(SendTo(walker, {10, 0, 3}));
  loop.RunFrames(2);
  EXPECT_EQ(world->CrowdCount(), 1);
  EXPECT_GT(walker->remainingDistance(), 20.0f);
  ASSERT_TRUE(WalkUntil([&] { return !walker->hasPath(); }));
  EXPECT_TRUE(Near({10, 0, 3}, walker->transform()->position(), 0.05f));
  EXPECT_EQ(world->MovingCount(), 0);
  // A walker that has arrived gives up its place in the crowd and does not merely stand still in
  // it.
  EXPECT_EQ(world->CrowdCount(), 0);
}

// However long the step, and however seldom the crowd steers, a walker
// closer to its end than one step's travel is there after that step. The
// trips are of several lengths, so that some crowd step leaves the walker
// just outside its end's approach, where a coarse step overshoots.
TEST_F(DetourTest, WalkersArriveAtAnyStepAndSpeed) {
  const struct {
    float speed;       // metres per second
    float step;        // scaled seconds per world step
    float crowdSteps;  // scaled seconds between two crowd steps
  } cases[] = {
      {2.0f, 1.0f / 60.0f, 1.0f / 30.0f},
      {2.0f, 0.25f, 1.0f},
      {4.0f, 0.1f, 0.2f},
      {4.0f, 0.25f, 0.25f},
      {4.0f, 0.25f, 0.5f},
  };
  const float lengths[] = {0.3f, 0.7f, 0.9f, 1.3f, 1.8f, 2.2f, 3.1f, 7.7f};  // metres
  NavAgent* walker = MakeAgent({-10, 0, -12});
  auto* world = dynamic_cast<DetourCrowdWorld*>(NavSystem::Of(scene)->world());
  ASSERT_NE(world, nullptr);
  for (const auto& c : cases) {
    world->SetCrowdStepSeconds(c.crowdSteps);
    walker->SetSpeed(c.speed);
    for (const float length : lengths) {
      SCOPED_TRACE(::testing::Message() << c.speed << " m/s, steps of " << c.step << " s, crowd every "
                                        << c.crowdSteps << " s, " << length << " m");
      const Vector3 start(-10, 0, -12);
      // The trips run along x = -10, 9 m from the wall's face, so no obstacle bends them.
      const Vector3 end = start + Vector3(0, 0, length);
      walker->transform()->SetPosition(start);
      ASSERT_TRUE(SendTo(walker, end));
      // The walk, its start from standing, and one crowd interval of slack.
      const float seconds = length / c.speed + c.speed / walker->acceleration() + c.crowdSteps;
      const int enough = static_cast<int>(std::ceil(seconds / c.step)) + 1;
      int steps = 0;
      // The world is stepped directly, so each step is exactly c.step and the time scale plays no
      // part. The cap of ten times enough keeps a walker that never arrives from hanging the test.
      while (walker->hasPath() && steps < 10 * enough) {
        world->Step(c.step);
        ++steps;
      }
      EXPECT_FALSE(walker->hasPath());
      // At 4 m/s a step of 0.25 s covers 1 m, so trips of 0.3, 0.7 and 0.9 m have to end in the
      // first step, while 1.3 m gets the wider bound.
      EXPECT_LE(steps, length <= c.speed * c.step ? 1 : enough)
          << "a trip shorter than one step's travel takes one";
      EXPECT_TRUE(Near(end, walker->transform()->position(), 0.05f));
      EXPECT_EQ(world->MovingCount(), 0);
    }
  }
}

TEST_F(DetourTest, ManyWalkersHeadingForOnePointAllGetThere) {
  std::vector<NavAgent*> walkers;
  for (int i = 0; i < 12; ++i)
    walkers.push_back(MakeAgent({-15.0f + static_cast<float>(i % 4), 0, -5.0f + static_cast<float>(i / 4)}));
  for (NavAgent* walker : walkers)
    ASSERT_TRUE(SendTo(walker, {12, 0, 12}));
  // Only hasPath is checked and not where each walker stands, since all twelve share one end.
  EXPECT_TRUE(WalkUntil([&] {
    return std::none_of(walkers.begin(), walkers.end(), [](const NavAgent* w) { return w->hasPath(); });
  }));
}

TEST_F(DetourTest, StoppedOrDisabledWalkersAreTakenOutOfTheCrowd) {
  NavAgent* walker = MakeAgent({-10, 0, 0});
  auto* world = dynamic_cast<DetourCrowdWorld*>(NavSystem::Of(scene)->world());
  SendTo(walker, {-10, 0, 15});
  loop.RunFrames(30);
  walker->SetStopped(true);
  const Vector3 stoppedAt = walker->transform()->position();
  EXPECT_EQ(world->CrowdCount(), 0);
  loop.RunFrames(30);
  EXPECT_TRUE(Near(stoppedAt, walker->transform()->position()));
  // Stopping keeps the path, so the walker rejoins the crowd without a new SetPath, while
  // disabling drops the path too. Both show in CrowdCount at once, before another step.
  walker->SetStopped(false);
  EXPECT_EQ(world->CrowdCount(), 1);
  walker->SetEnabled(false);
  EXPECT_EQ(world->CrowdCount(), 0);
  EXPECT_FALSE(walker->hasPath());
}

TEST_F(DetourTest, TheCrowdGrowsForMoreWalkersThanItHadRoomFor) {
  DetourNavigationOptions options;
  options.crowd.initialCapacity = 2;
  // The system is added with its world before any agent exists, so that the agents join this small
  // crowd and not one built with default options.
  auto* system = Make("Navigation")->AddComponent<NavSystem>(Build(options));
  auto* world = static_cast<DetourCrowdWorld*>(system->world());
  std::vector<NavAgent*> walkers;
  for (int i = 0; i < 7; ++i)
    walkers.push_back(MakeAgent({-15, 0, -12.0f + 2.0f * static_cast<float>(i)}));
  for (std::size_t i = 0; i < walkers.size(); ++i) {
    ASSERT_TRUE(SendTo(walkers[i], {15, 0, 4.0f * static_cast<float>(i % 3)}));
  }
  // All seven are in the crowd before the first step, so the room grew from 2 while the paths were
  // being set.
  EXPECT_EQ(world->CrowdCount(), 7);
  EXPECT_GE(world->capacity(), 7);
  EXPECT_TRUE(WalkUntil([&] {
    return std::none_of(walkers.begin(), walkers.end(), [](const NavAgent* w) { return w->hasPath(); });
  }));
}

// --- the mesh cache ----------------------------------------------------------------

class MeshCacheTest : public DetourTest {
 protected:
  MeshCacheTest() {
    // A random folder name keeps test runs side by side from reading each other's cache.
    std::random_device entropy;
    options.cacheDir =
        std::filesystem::temp_directory_path() / ("garrison-navmesh-" + std::to_string(entropy()));
  }
  ~MeshCacheTest() override {
    // With an error_code, remove_all reports a failing file operation through it instead of
    // throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(options.cacheDir, ignored);
  }
  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(options.cacheDir)) {
      files.push_back(entry.path());
    }
    return files;
  }
  // A mesh must come out whatever the state of the cache; the report tells whether it was loaded
  // from there.
  DetourNavigation::Report BuildReport() {
    DetourNavigation::Report report;
    EXPECT_NE(Build(options, &report), nullptr);
    return report;
  }

  DetourNavigationOptions options;
};

TEST_F(MeshCacheTest, ABuiltMeshIsKeptAndLoadedUntilTheGeometryChanges) {
  const DetourNavigation::Report built = BuildReport();
  EXPECT_FALSE(built.fromCache);
  ASSERT_EQ(Files().size(), 1u);
  const DetourNavigation::Report loaded = BuildReport();
  EXPECT_TRUE(loaded.fromCache);
  EXPECT_EQ(loaded.polygonCount, built.polygonCount);

  const std::filesystem::path old = Files().front();
  // The crate changes the geometry, which leads to another file name, and the old file is gone
  // after the build: still one file, but a different path.
  MakeBox<NavObstacle>("Crate", {10, 0.5f, 10}, {1, 1, 1});
  EXPECT_FALSE(BuildReport().fromCache);
  ASSERT_EQ(Files().size(), 1u);
  EXPECT_NE(Files().front(), old);
  EXPECT_TRUE(BuildReport().fromCache);
}

TEST_F(MeshCacheTest, ADamagedFileIsReportedAndReplacedByAFreshBuild) {
  BuildReport();
  const std::filesystem::path file = Files().front();
  // The geometry stays the same, so each rebuild writes to this path again, and each case damages
  // the good file the case before it left.
  const auto size = std::filesystem::file_size(file);
  const struct {
    const char* name;
    std::function<void()> damage;
    const char* why;
  } cases[] = {
      {"flipped byte",
       [&] {
         // Overwriting one byte near the end keeps the length, so the size check passes and the
         // checksum has to catch it.
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(static_cast<std::streamoff>(size - 10));
         f.put('\x5a');
       },
       "checksum mismatch"},
      {"cut short", [&] { std::filesystem::resize_file(file, size - 100); },
       "its data is not the size its header gives"},
      {"not a cache",
       [&] { std::ofstream(file, std::ios::trunc) << "not a navigation mesh at all, not at all"; },
       "not a mesh cache of this version"},
      {"empty", [&] { std::ofstream(file, std::ios::trunc); }, "shorter than its header"},
  };
  for (const auto& test : cases) {
    // Each round goes damage, build, load: the first build warns and writes the file anew, and the
    // second must find it whole.
    test.damage();
    LogCapture capture;
    EXPECT_FALSE(BuildReport().fromCache) << test.name;
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Navigation mesh cache " + file.string() + " is damaged (" +
                                                   test.why + "); building the mesh again"),
              1)
        << test.name;
    EXPECT_TRUE(BuildReport().fromCache) << test.name;
  }
}

TEST_F(MeshCacheTest, AFolderThatCannotBeMadeOnlyCostsTheCache) {
  std::filesystem::create_directories(options.cacheDir);
  std::ofstream(options.cacheDir / "blocker") << "a file where the folder should be";
  // The folder path now leads to a plain file, so no folder can be made there; the build still has
  // to give a mesh.
  options.cacheDir /= "blocker";
  LogCapture capture;
  EXPECT_FALSE(BuildReport().fromCache);
  EXPECT_TRUE(capture.ContainsFragment("cannot be made"));
}

}  // namespace
}  // namespace garrison
