#include "app/CheckContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// The shipped base with one area's entry point moved: into the lot in
// front of it, and back into the gap beside its own.
TEST(CheckContentTest, AnAreaWhoseEntranceOpensIntoAnotherLotIsNamed) {
  const TempDir dir;
  std::filesystem::copy(GARRISON_TEST_CONTENT_DIR, dir.Path() / "content",
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path scene = dir.Path() / "content" / "scenes" / "LevelScene.json";
  nlohmann::json level = nlohmann::json::parse(ReadBytes(scene));
  nlohmann::json* entry = nullptr;
  for (nlohmann::json& group : level["objects"]) {
    if (group.value("name", "") != "Scenarios") continue;
    for (nlohmann::json& area : group["children"]) {
      if (area.value("name", "") != "Fuel Pump") continue;
      for (nlohmann::json& child : area["children"]) {
        if (child.value("name", "") == "EntryPoint") entry = &child;
      }
    }
  }
  ASSERT_NE(entry, nullptr);
  const auto check = [&](const nlohmann::json& position) {
    (*entry)["position"] = position;
    std::ofstream(scene) << level.dump();
    std::ostringstream out, err;
    const int status = RunCheckContent(dir.Path() / "content", out, err);
    return std::pair{status, err.str()};
  };
  // Twenty metres to the front: the middle of the lot in front of it.
  const auto [broken, why] = check({0, 0, -26});
  EXPECT_EQ(broken, 1);
  EXPECT_NE(
      why.find("scenes/LevelScene.json: Fuel Pump: its entry point is not reached from the road without "
               "crossing another area's lot"),
      std::string::npos)
      << why;
  EXPECT_EQ(why.find("Oil Station"), std::string::npos) << why;
  const auto [sound, nothing] = check({11.5, 0, -9.8});
  EXPECT_EQ(sound, 0) << nothing;
}

TEST(CheckContentTest, AMissingFolderFails) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCheckContent("/nonexistent/garrison-content", out, err), 1);
  EXPECT_EQ(err.str(), "garrison: no content folder at /nonexistent/garrison-content\n");
}

}  // namespace
}  // namespace garrison
