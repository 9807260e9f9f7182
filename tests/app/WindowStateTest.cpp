/*
 * Checks that the window's size, place and settings last from one run to the next through a file
 * in the data folder. The first test calls WindowStateFile directly on handwritten text; the
 * second runs the game as a process of its own on a virtual display. There the screenshot's size
 * tells how the window opened, and the file loaded afterwards tells what it holds once the run has
 * closed.
 */
#include "app/WindowStateFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/PrefsTestSupport.h"
#include "platform/ScopedEnv.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/VirtualDisplay.h"

namespace garrison {
namespace {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file) << text;
}

TEST(WindowStateFile, KeepsWhatIsGoodAndFallsBackOnTheRest) {
  TempDir dir;
  EXPECT_EQ(1280, WindowStateFile::Load(dir.Path()).width);  // no file: the defaults

  // Good and bad lines are mixed on purpose: a bad value must leave its field at the default
  // without spoiling the lines after it. The shadow map size, for one, is read after four lines of
  // which "height = tall" and "fullscreen = 2" are refused, and "x=12" shows that the spaces are
  // optional.
  WriteFile(dir.Path() / WindowStateFile::kFileName,
            "# kept by the game\nwidth = 1000\nheight = tall\nx=12\nfullscreen = 2\nmultisamples = 0\n"
            "shadow_map = 1024\ncolour = blue\nheight = 50\n");
  const WindowState loaded = WindowStateFile::Load(dir.Path());
  EXPECT_EQ(1000, loaded.width);
  EXPECT_EQ(720, loaded.height);  // neither "tall" nor a 50-point window
  EXPECT_EQ(12, loaded.x.value_or(-1));
  // The text has no y, and that has to stay apart from a y of 0, so the field is empty.
  EXPECT_FALSE(loaded.y.has_value());
  EXPECT_FALSE(loaded.fullscreen);
  EXPECT_EQ(0, loaded.multisamples);
  EXPECT_EQ(1024, loaded.shadowMapSize);

  WindowState saved;
  // A window may lie partly left of the screen, so the sign must survive the round trip.
  saved.x = -30;
  saved.y = 40;
  saved.width = 900;
  saved.height = 500;
  saved.fullscreen = true;
  ASSERT_TRUE(WindowStateFile::Save(dir.Path(), saved));
  const WindowState again = WindowStateFile::Load(dir.Path());
  EXPECT_EQ(saved.x, again.x);
  EXPECT_EQ(saved.y, again.y);
  EXPECT_EQ(900, again.width);
  EXPECT_EQ(500, again.height);
  EXPECT_TRUE(again.fullscreen);
}

// The game in a window of its own process (a window system stays bound to
// the first display it meets), closing on a screenshot.
std::optional<PixelImage> RunAndShoot(const std::filesystem::path& dir) {
  const std::string command = std::string(GARRISON_BINARY_DIR) + "/garrison --mute --data-dir " +
                              dir.string() + " --content " + GARRISON_TEST_CONTENT_DIR + " --screenshot " +
                              (dir / "frame.png").string() + " --after 0.5 > /dev/null 2>&1";
  // The status is checked before the picture is read, as the folder may still hold the screenshot
  // of an earlier run, which would pass for this one.
  if (std::system(command.c_str()) != 0) return std::nullopt;
  return ReadPng(dir / "frame.png");
}

TEST(WindowState, TheWindowComesBackAtTheSizeItClosedAtAndNeverLargerThanTheScreen) {
  VirtualDisplay display;  // 1280 x 720
  if (display.name().empty()) GTEST_SKIP() << "no display and no Xvfb";
  ScopedEnv x11("DISPLAY", display.name());
  TempDir dir;

  WriteFile(dir.Path() / WindowStateFile::kFileName, "x = 40\ny = 30\nwidth = 1000\nheight = 640\n");
  std::optional<PixelImage> frame = RunAndShoot(dir.Path());
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(1000, frame->width);
  EXPECT_EQ(640, frame->height);
  // These are the numbers written above, so a run that stored another size or place on closing
  // would fail here.
  const WindowState closed = WindowStateFile::Load(dir.Path());
  EXPECT_EQ(1000, closed.width);
  EXPECT_EQ(640, closed.height);
  EXPECT_EQ(40, closed.x.value_or(-1));
  EXPECT_EQ(30, closed.y.value_or(-1));

  // The next run opens as the last one closed.
  frame = RunAndShoot(dir.Path());
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(1000, frame->width);
  EXPECT_EQ(640, frame->height);

  // Saved on a larger screen: it opens whole on this one.
  WriteFile(dir.Path() / WindowStateFile::kFileName, "x = 3000\ny = 2000\nwidth = 2560\nheight = 1440\n");
  // Both the place and the size lie beyond the 1280 x 720 screen. Just the upper bound is checked,
  // so the game is free to choose how far it shrinks the window.
  frame = RunAndShoot(dir.Path());
  ASSERT_TRUE(frame.has_value());
  EXPECT_LE(frame->width, 1280);
  EXPECT_LE(frame->height, 720);
}

}  // namespace
}  // namespace garrison
