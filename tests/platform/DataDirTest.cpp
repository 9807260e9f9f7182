#include "platform/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/PrefsTestSupport.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnv() { Apply(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirTest, FollowsXdgDataHomeOrFallsBackToHomeAndCreatesTheFolder) {
  TempDir dir;
  const std::string xdg = (dir.Path() / "xdg").string();
  const std::string home = (dir.Path() / "home").string();
  const fs::path underHome = dir.Path() / "home" / ".local" / "share" / "garrison";
  struct Case {
    std::optional<std::string> xdgDataHome;
    fs::path expected;
  };
  const Case cases[] = {
      {xdg, dir.Path() / "xdg" / "garrison"},
      {std::nullopt, underHome},
      {std::string(), underHome},
      {std::string("relative/data"), underHome},
  };
  ScopedEnv homeEnv("HOME", home);
  for (const Case& c : cases) {
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(DefaultDataDir(), c.expected) << c.xdgDataHome.value_or("(unset)");
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

}  // namespace
}  // namespace garrison
