/*
 * Checks how the data and cache folders follow the XDG variables and HOME. Each case sets the
 * variable, asks for the folder and compares paths inside a temporary directory.
 */
#include "platform/DataDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/PrefsTestSupport.h"
#include "platform/ScopedEnv.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

TEST(DataDirTest, FollowsXdgDataHomeOrFallsBackToHomeAndCreatesTheFolder) {
  TempDir dir;
  const std::string xdg = (dir.Path() / "xdg").string();
  const std::string home = (dir.Path() / "home").string();
  const fs::path underHome = dir.Path() / "home" / ".local" / "share" / "garrison";
  struct Case {
    std::optional<std::string> xdgDataHome;
    fs::path expected;
  };
  // Only an absolute path is followed. Unset, empty and relative values all lead to the folder
  // under HOME.
  const Case cases[] = {
      {xdg, dir.Path() / "xdg" / "garrison"},
      {std::nullopt, underHome},
      {std::string(), underHome},
      {std::string("relative/data"), underHome},
  };
  ScopedEnv homeEnv("HOME", home);
  for (const Case& c : cases) {
    // Made anew in each pass, so that every case sees its own value; nullopt stands for an unset
    // variable.
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(DefaultDataDir(), c.expected) << c.xdgDataHome.value_or("(unset)");
    // Must come after the call above, which creates the folder.
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

TEST(DataDirTest, CacheFollowsXdgCacheHomeOrFallsBackToHome) {
  TempDir dir;
  const fs::path underHome = dir.Path() / "home" / ".cache" / "garrison";
  struct Case {
    std::optional<std::string> xdgCacheHome;
    fs::path expected;
  };
  const Case cases[] = {
      {(dir.Path() / "xdg").string(), dir.Path() / "xdg" / "garrison"},
      {std::nullopt, underHome},
      {std::string("relative/cache"), underHome},
  };
  ScopedEnv homeEnv("HOME", (dir.Path() / "home").string());
  for (const Case& c : cases) {
    ScopedEnv xdgEnv("XDG_CACHE_HOME", c.xdgCacheHome);
    // Only the path is compared here, not whether the folder exists.
    EXPECT_EQ(DefaultCacheDir(), c.expected) << c.xdgCacheHome.value_or("(unset)");
  }
}

}  // namespace
}  // namespace garrison
