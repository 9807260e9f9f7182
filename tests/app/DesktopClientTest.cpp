#include "app/DesktopClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "platform/PrefsTestSupport.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/VirtualDisplay.h"

namespace garrison {
namespace {

// An environment variable set for the life of the object, then put back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class DesktopClientTest : public ::testing::Test {
 protected:
  Outcome Run(const GameOptions& options) {
    std::ostringstream out, err;
    const int status = RunDesktop(options, out, err);
    return {status, out.str(), err.str()};
  }
  GameOptions Options() const {
    GameOptions options;
    options.dataDir = dir_.Path().string();
    options.screenshot = (dir_.Path() / "frame.png").string();
    options.screenshotAfter = 2.0;
    return options;
  }

  TempDir dir_;
};

TEST_F(DesktopClientTest, WithoutADisplayItSaysSoAndLeavesTheFallbackToTheCaller) {
  ScopedEnv x11("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  const Outcome outcome = Run(Options());
  EXPECT_EQ(kNoDisplayStatus, outcome.status);
  EXPECT_NE(std::string::npos, outcome.err.find("no display")) << outcome.err;
}

TEST_F(DesktopClientTest, BadOptionsAreRefused) {
  GameOptions options = Options();
  options.screenshotAfter = -1.0;
  const Outcome outcome = Run(options);
  EXPECT_EQ(2, outcome.status);
  EXPECT_NE(std::string::npos, outcome.err.find("--after")) << outcome.err;
}

TEST_F(DesktopClientTest, AScreenshotAfterAFewSecondsShowsTheGame) {
  VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no display and no Xvfb";
  ScopedEnv x11("DISPLAY", display.name().c_str());

  const Outcome outcome = Run(Options());
  ASSERT_EQ(0, outcome.status) << outcome.err;
  EXPECT_NE(std::string::npos, outcome.out.find("median frame time")) << outcome.out;

  std::string error;
  const std::optional<PixelImage> image = ReadPng(dir_.Path() / "frame.png", &error);
  ASSERT_TRUE(image.has_value()) << error;
  EXPECT_GE(image->width, 640);
  EXPECT_GE(image->height, 360);
  // A blank or single-colour frame means nothing was drawn; text alone
  // brings dozens of shades through its smoothed edges.
  EXPECT_GT(image->CountColors(1000), 32);
  EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "prefs.db"));  // the store was the given one
}

}  // namespace
}  // namespace garrison

namespace garrison {
namespace {

// Pixels within `tolerance` of a colour inside a rectangle (rows from the top).
int CountNear(const PixelImage& image, int x0, int y0, int x1, int y1, const int (&rgb)[3], int tolerance) {
  int count = 0;
  for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      if (std::abs(p[0] - rgb[0]) <= tolerance && std::abs(p[1] - rgb[1]) <= tolerance &&
          std::abs(p[2] - rgb[2]) <= tolerance) {
        ++count;
      }
    }
  }
  return count;
}

TEST_F(DesktopClientTest, TheGameSceneShowsTheWalletInTheHeadsUpDisplay) {
  VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no display and no Xvfb";
  ScopedEnv x11("DISPLAY", display.name().c_str());

  // Past the loading screen's few seconds, into the base. A process of its
  // own: a window system, once started, stays bound to its first display.
  const std::string command = std::string(GARRISON_BINARY_DIR) + "/garrison --data-dir " +
                              dir_.Path().string() + " --content " + GARRISON_TEST_CONTENT_DIR +
                              " --screenshot " + (dir_.Path() / "frame.png").string() +
                              " --after 7 > /dev/null 2>&1";
  ASSERT_EQ(0, std::system(command.c_str()));
  std::string error;
  const std::optional<PixelImage> image = ReadPng(dir_.Path() / "frame.png", &error);
  ASSERT_TRUE(image.has_value()) << error;

  // The money counter sits top left; its label is drawn in gold.
  const int gold[3] = {241, 196, 15};
  const int w = image->width;
  const int h = image->height;
  EXPECT_GT(CountNear(*image, 0, 0, w * 3 / 10, h / 8, gold, 40), 50);
}

}  // namespace
}  // namespace garrison
