#include "app/CheckContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/PrefsTestSupport.h"
#include "platform/scene/SceneTestComponents.h"

namespace garrison {
namespace {

TEST(CheckContentTest, ListsEveryProblemOfAFolderAndFails) {
  const scene_test::ContentDir content;
  content.Scene("LoadingScene", R"({"objects": [{"name": "LoadingManager"}]})");
  content.Template("Crate", R"({"name": "Crate", "components": [{"type": "Shape", "color": "red"}]})");
  content.Template("Barrel", R"({"name": "Barrel"})");
  std::ostringstream out, err;
  EXPECT_EQ(RunCheckContent(content.Path(), out, err), 1);
  EXPECT_EQ(
      err.str(),
      "scenes/LevelScene.json: missing: the game loads this scene\n"
      "templates/Crate.json: Crate: Shape.color: expected a colour: [r, g, b], [r, g, b, a] with 0..1, or "
      "\"#rrggbb\", got \"red\"\n"
      "content check failed: 2 problems in " +
          content.Path().string() + "\n");
  EXPECT_EQ(out.str(), "ok templates/Barrel.json\nok scenes/LoadingScene.json\n");
}

// The shipped base, changed by `change` in a copy, through the check: its
// status and what it said.
std::pair<int, std::string> CheckChangedBase(const std::function<void(nlohmann::json& level)>& change) {
  const TempDir dir;
  std::filesystem::copy(GARRISON_TEST_CONTENT_DIR, dir.Path() / "content",
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path scene = dir.Path() / "content" / "scenes" / "LevelScene.json";
  nlohmann::json level = nlohmann::json::parse(ReadBytes(scene));
  change(level);
  std::ofstream(scene) << level.dump();
  std::ostringstream out, err;
  const int status = RunCheckContent(dir.Path() / "content", out, err);
  return {status, err.str()};
}

nlohmann::json& Named(nlohmann::json& objects, const std::string& name) {
  for (nlohmann::json& object : objects) {
    if (object.value("name", "") == name) return object;
  }
  ADD_FAILURE() << "no object " << name;
  static nlohmann::json none;
  return none;
}

// One area's entry point moved: into the lot in front of it, and back in
// front of its own gate.
TEST(CheckContentTest, AnAreaWhoseEntranceOpensIntoAnotherLotIsNamed) {
  const auto moved = [](const nlohmann::json& position) {
    return [position](nlohmann::json& level) {
      nlohmann::json& area = Named(Named(level["objects"], "Scenarios")["children"], "Fuel Pump");
      Named(area["children"], "EntryPoint")["position"] = position;
    };
  };
  // Twenty metres to the front: the middle of the lot in front of it.
  const auto [broken, why] = CheckChangedBase(moved({0, 0, -26}));
  EXPECT_EQ(broken, 1);
  EXPECT_NE(
      why.find("scenes/LevelScene.json: Fuel Pump: its entry point is not reached from the road without "
               "crossing another area's lot"),
      std::string::npos)
      << why;
  EXPECT_EQ(why.find("Oil Station"), std::string::npos) << why;
  const auto [sound, nothing] = CheckChangedBase(moved({9.5, 0, -12.5}));
  EXPECT_EQ(sound, 0) << nothing;
}

// Walkers take the shortest way: a lot whose fence lost its back is
// crossed by everyone going past, and one closed all round by no one.
TEST(CheckContentTest, AnAreaWhoseFenceIsOpenBeyondItsGateOrClosedIsNamed) {
  const struct {
    const char* name;
    std::function<void(nlohmann::json& components)> change;
    const char* problem;
  } cases[] = {
      {"no back", [](nlohmann::json& sides) { sides.erase(0); },
       "Fuel Pump: its lot is open beyond one gate, so soldiers walking past cut across it"},
      {"no gate",
       [](nlohmann::json& sides) {
         sides[3]["size"][0] = 22.6;
         sides[3]["center"][0] = 0;
       },
       "Fuel Pump: its lot has no way in through its fence"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const auto [status, why] = CheckChangedBase([&](nlohmann::json& level) {
      test.change(Named(Named(level["objects"], "Obstacles")["children"], "Fuel Pump Fence")["components"]);
    });
    EXPECT_EQ(status, 1);
    EXPECT_NE(why.find(test.problem), std::string::npos) << why;
    EXPECT_EQ(why.find("Oil Station"), std::string::npos) << why;
  }
}

TEST(CheckContentTest, AMissingFolderFails) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCheckContent("/nonexistent/garrison-content", out, err), 1);
  EXPECT_EQ(err.str(), "garrison: no content folder at /nonexistent/garrison-content\n");
}

}  // namespace
}  // namespace garrison
