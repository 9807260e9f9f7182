// Soldiers walk round the training areas' lots by the roads and alleys: a
// walker on the base's own navigation, in the real crowd, goes from the
// road to each area's entry point without setting foot on another lot.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "platform/Collider.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/detour/DetourNavigation.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGeometryBuilder.h"
#include "platform/nav/NavSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/PlatformComponents.h"
#include "platform/scene/SceneLoader.h"

namespace garrison {
namespace {

struct Lot {
  std::string area;
  Vector3 lo;
  Vector3 hi;
  Vector3 entry;
  bool Holds(const Vector3& p) const { return p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z; }
};

class FencedLotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Use(&store_);
    registry_ = std::make_unique<ComponentRegistry>();
    RegisterPlatformComponents(*registry_);
    RegisterGameComponents(*registry_);
    result_ = SceneLoader(*registry_, GARRISON_TEST_CONTENT_DIR).Load("LevelScene");
    ASSERT_FALSE(result_.error) << result_.error->Text();
    GameObject* areas = result_.scene->Find("Scenarios");
    ASSERT_NE(areas, nullptr);
    for (int i = 0; i < areas->transform()->childCount(); ++i) {
      GameObject* area = areas->transform()->GetChild(i)->gameObject();
      const auto* lot = area->GetComponent<Collider>();
      const Transform* entry = area->transform()->Find("EntryPoint");
      ASSERT_NE(lot, nullptr) << area->name;
      ASSERT_NE(entry, nullptr) << area->name;
      // The lots are laid out unturned, so the collider's box is the lot.
      const Vector3 centre = area->transform()->position() + lot->center;
      lots_.push_back({area->name, centre - 0.5f * lot->size, centre + 0.5f * lot->size, entry->position()});
    }
  }
  void TearDown() override { PlayerPrefs::Use(nullptr); }

  MemoryPrefsStore store_;
  std::unique_ptr<ComponentRegistry> registry_;
  SceneLoadResult result_;
  std::vector<Lot> lots_;
};

TEST_F(FencedLotsTest, AWalkerFromTheRoadReachesEveryEntryWithoutCrossingAnotherLot) {
  ASSERT_EQ(lots_.size(), 16u);
  NavSystem* navigation = NavSystem::Of(*result_.scene);
  ASSERT_NE(navigation->world(), nullptr);
  // On the west road, in front of the reception: where arrivals set out from.
  const Vector3 road{-20.0f, 0.0f, 40.0f};
  constexpr float kFrame = 1.0f / 60.0f;
  for (std::size_t target = 0; target < lots_.size(); ++target) {
    SCOPED_TRACE(lots_[target].area);
    GameObject* walker = result_.scene->CreateGameObject("Walker");
    walker->transform()->SetPosition(road);
    auto* agent = walker->AddComponent<NavAgent>();
    agent->SetSpeed(3.5f);
    ASSERT_TRUE(agent->SetDestination(lots_[target].entry));
    std::vector<std::string> crossed;
    for (int frame = 0; frame < 60 * 120 && (agent->pathPending() || agent->hasPath()); ++frame) {
      navigation->Step(kFrame);
      const Vector3 at = walker->transform()->position();
      for (std::size_t other = 0; other < lots_.size(); ++other) {
        if (other != target && lots_[other].Holds(at) &&
            (crossed.empty() || crossed.back() != lots_[other].area))
          crossed.push_back(lots_[other].area);
      }
    }
    EXPECT_TRUE(crossed.empty()) << "walked across " << ::testing::PrintToString(crossed);
    EXPECT_FALSE(agent->hasPath()) << "still walking after two minutes";
    EXPECT_LT(math::Distance(walker->transform()->position(), lots_[target].entry), 0.5f);
    result_.scene->DestroyImmediate(walker);
  }
}

// A layout changed without tools/build_navmesh.py makes every fresh install
// build the mesh at start.
TEST_F(FencedLotsTest, TheShippedMeshIsTheOneOfTheBaseAsItIs) {
  DetourNavigationOptions options;
  options.shippedCacheDir = std::filesystem::path(GARRISON_TEST_CONTENT_DIR) / "navmesh";
  DetourNavigation::Report report;
  ASSERT_NE(
      DetourNavigation::Build(NavGeometryBuilder::Collect(*result_.scene), options, "LevelScene", &report),
      nullptr);
  EXPECT_TRUE(report.fromCache) << "run tools/build_navmesh.py";
}

}  // namespace
}  // namespace garrison
