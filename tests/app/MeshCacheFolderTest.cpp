// Where the game finds and keeps the navigation mesh when it runs on a
// content folder of its own that it may not write to.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/AppPaths.h"
#include "app/GameOptions.h"
#include "app/HeadlessRunner.h"
#include "platform/Log.h"
#include "platform/PrefsTestSupport.h"
#include "platform/ScopedEnv.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

// Changes the write bits alone: read and search permission stay, so a locked folder can still be
// walked and loaded from. The root needs its own call at the end because the iterator yields what
// lies under it, not the root itself.
void SetWritable(const fs::path& root, bool writable) {
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const fs::perm_options how = writable ? fs::perm_options::add : fs::perm_options::remove;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    fs::permissions(entry.path(), write, how);
  fs::permissions(root, write, how);
}

TEST(MeshCacheFolderTest, ReadOnlyContentWithoutAMeshBuildsItOnceThenReadsTheUsersCache) {
  TempDir content, cache, save;
  fs::copy(ResolveContentDir(""), content.Path(), fs::copy_options::recursive);
  // With the shipped mesh gone from the copy, the first start has to build one.
  fs::remove_all(content.Path() / "navmesh");
  SetWritable(content.Path(), false);
  ScopedEnv cacheHome("XDG_CACHE_HOME", cache.Path().string());
  Log::SetConsoleEnabled(false);

  GameOptions options;
  options.headless = true;
  options.seconds = 0.5;
  options.contentDir = content.Path().string();
  options.dataDir = save.Path().string();
  // Both starts share one cache and one save. Start 1 must log one build and no read from the
  // cache, start 2 no build and a read.
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    LogCapture capture;
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(options, out, err), 0) << err.str();
    EXPECT_EQ(capture.Count(LogLevel::Debug, "Navigation mesh for \"LevelScene\" built"), start == 1 ? 1 : 0);
    EXPECT_EQ(capture.ContainsFragment("read from " + (cache.Path() / "garrison").string()), start == 2);
  }
  Log::SetConsoleEnabled(true);
  EXPECT_FALSE(fs::exists(content.Path() / "navmesh"));
  // Deleting files needs write permission on their folder, so the bits go back before the copy can
  // be cleaned up.
  SetWritable(content.Path(), true);
}

}  // namespace
}  // namespace garrison
