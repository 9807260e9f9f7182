#include "app/CheckContent.h"

#include <gtest/gtest.h>

#include <sstream>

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

TEST(CheckContentTest, AMissingFolderFails) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCheckContent("/nonexistent/garrison-content", out, err), 1);
  EXPECT_EQ(err.str(), "garrison: no content folder at /nonexistent/garrison-content\n");
}

}  // namespace
}  // namespace garrison
