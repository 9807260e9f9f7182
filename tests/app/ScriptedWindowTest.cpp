// A scripted tap in a real window: the first area's pop-up shows on the
// screen, and Escape takes it away again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/PrefsTestSupport.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/VirtualDisplay.h"

namespace garrison {
namespace {

// Game seconds from the start (the loading screen included) to each still;
// the script's times count from the base's first frame, a few seconds later.
constexpr const char* kShotAfter = "8";

// Share of the pixels in the middle of the screen, where the pop-up sits,
// that differ clearly between two frames.
double ChangedShare(const PixelImage& a, const PixelImage& b) {
  if (a.width != b.width || a.height != b.height) return 1.0;
  int changed = 0;
  int total = 0;
  for (int y = a.height / 4; y < a.height * 3 / 4; ++y) {
    for (int x = a.width / 4; x < a.width * 3 / 4; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
      int difference = 0;
      for (int c = 0; c < 3; ++c)
        difference += std::abs(a.rgba[i + c] - b.rgba[i + c]);
      changed += difference > 48 ? 1 : 0;
      ++total;
    }
  }
  return static_cast<double>(changed) / total;
}

class ScriptedWindowTest : public ::testing::Test {
 protected:
  // One run of the game on a display of its own, with `script`, ending with
  // a still; none when the run failed.
  std::optional<PixelImage> Still(const std::string& name, const std::string& script) {
    VirtualDisplay display;
    if (display.name().empty()) return std::nullopt;
    const std::filesystem::path dir = dir_.Path() / name;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "play.txt") << script;
    const std::string command = "DISPLAY=" + display.name() + " " + GARRISON_BINARY_DIR +
                                "/garrison --seed 3 --data-dir " + (dir / "save").string() + " --content " +
                                GARRISON_TEST_CONTENT_DIR + " --input " + (dir / "play.txt").string() +
                                " --screenshot " + (dir / "still.png").string() + " --after " + kShotAfter +
                                " > " + (dir / "log.txt").string() + " 2>&1";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return ReadPng(dir / "still.png");
  }

  TempDir dir_;
};

TEST_F(ScriptedWindowTest, ATappedAreaShowsItsPopUpAndEscapeTakesItAway) {
  if (VirtualDisplay().name().empty()) GTEST_SKIP() << "no display and no Xvfb: the window test needs one";
  // Three runs side by side, each on its own virtual display.
  auto base = std::async(std::launch::async, [this] { return Still("base", "0.5 key Space\n"); });
  auto shown =
      std::async(std::launch::async, [this] { return Still("shown", "0.5 tap Scenarios/Oil Station\n"); });
  auto closed = std::async(std::launch::async, [this] {
    return Still("closed", "0.5 tap Scenarios/Oil Station\n1.5 key Escape\n");
  });
  const std::optional<PixelImage> before = base.get();
  const std::optional<PixelImage> popUp = shown.get();
  const std::optional<PixelImage> after = closed.get();
  ASSERT_TRUE(before && popUp && after) << "a run failed; see its log.txt";

  EXPECT_GT(ChangedShare(*before, *popUp), 0.4) << "the pop-up did not cover the middle of the screen";
  EXPECT_LT(ChangedShare(*before, *after), 0.15) << "the pop-up was still there after Escape";
}

}  // namespace
}  // namespace garrison
