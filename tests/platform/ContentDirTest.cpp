/*
 * Checks where the game looks for its content: beside the executable if scenes are installed
 * there, otherwise in the build tree.
 */
#include "platform/ContentDir.h"

#include <gtest/gtest.h>

#include "platform/PrefsTestSupport.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

TEST(ContentDirTest, PrefersTheInstalledContentNextToTheExecutableElseTheBuildTree) {
  TempDir dir;
  const fs::path prefix = dir.Path() / "prefix";
  const fs::path tree = dir.Path() / "source" / "content";
  fs::create_directories(prefix / "bin");
  const fs::path executable = prefix / "bin" / "garrison";

  // A bare prefix (or a share folder without scenes) is not an installed game.
  EXPECT_EQ(FindContentDir(executable, "../share/garrison", tree), tree);
  // The folder alone is not enough; only its scenes subfolder makes it count.
  fs::create_directories(prefix / "share" / "garrison");
  EXPECT_EQ(FindContentDir(executable, "../share/garrison", tree), tree);

  fs::create_directories(prefix / "share" / "garrison" / "scenes");
  // Paths compare by their text, so the result must no longer contain the \"..\".
  EXPECT_EQ(FindContentDir(executable, "../share/garrison", tree), prefix / "share" / "garrison");
  // Without an executable path the installed content cannot be located, though it exists.
  EXPECT_EQ(FindContentDir({}, "../share/garrison", tree), tree);
}

TEST(ContentDirTest, TheBuiltGameFindsTheSourceTreeContent) {
  EXPECT_TRUE(fs::is_directory(DefaultContentDir() / "scenes")) << DefaultContentDir();
}

}  // namespace
}  // namespace garrison
