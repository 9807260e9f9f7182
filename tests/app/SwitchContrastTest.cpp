// The buying-mode switch and a paging arrow that cannot move, measured on a
// screenshot of the area pop-up: every state stands out from the panel by a
// contrast ratio of 3:1 at least, and the selected mode is marked.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "content/ShippedBaseTestSupport.h"
#include "platform/ScopedEnv.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/VirtualDisplay.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenBoxes.h"

namespace garrison {
namespace {

struct Rgb {
  int r, g, b;
  bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
  bool operator==(const Rgb& o) const = default;
};

double Luminance(const Rgb& c) {
  const auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(const Rgb& a, const Rgb& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb At(const PixelImage& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

// The commonest colour of the box (screen pixels, origin bottom-left).
Rgb Commonest(const PixelImage& image, const ScreenBox& box) {
  std::map<Rgb, int> counts;
  for (int y = static_cast<int>(box.min.y) + 2; y < static_cast<int>(box.max.y) - 2; ++y)
    for (int x = static_cast<int>(box.min.x) + 2; x < static_cast<int>(box.max.x) - 2; ++x)
      ++counts[At(image, x, image.height - 1 - y)];
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })
      ->first;
}

// The pixel of the box that stands out most from `panel`.
Rgb Boldest(const PixelImage& image, const ScreenBox& box, const Rgb& panel) {
  Rgb best = panel;
  for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y)
    for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x) {
      const Rgb c = At(image, x, image.height - 1 - y);
      if (Contrast(c, panel) > Contrast(best, panel)) best = c;
    }
  return best;
}

class SwitchContrastTest : public ShippedBaseTest {};

TEST_F(SwitchContrastTest, ModesAndAStillArrowReadOnThePanel) {
  VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no display and no Xvfb";
  // Where the widgets land at 1280x720, from the same layout the window uses.
  PopUpManager::Instance()->ShowUpScenario(0);
  Frames(90);
  std::map<std::string, ScreenBox> boxes;
  for (const ScreenBox& box : ScreenBoxesUnder(*scene, Named("ScenarioPopUp")->transform()))
    boxes[box.object->name] = box;

  ScopedEnv x11("DISPLAY", display.name().c_str());
  const auto shot = dataDir.Path() / "shot.png";
  std::ofstream(dataDir.Path() / "play.txt") << "0.5 tap Scenarios/Oil Station\n";
  const std::string command = std::string(GARRISON_BINARY_DIR) + "/garrison --mute --data-dir " +
                              (dataDir.Path() / "run").string() + " --content " + GARRISON_TEST_CONTENT_DIR +
                              " --input " + (dataDir.Path() / "play.txt").string() + " --screenshot " +
                              shot.string() + " --after 7 > /dev/null 2>&1";
  ASSERT_EQ(0, std::system(command.c_str()));
  std::string error;
  const std::optional<PixelImage> image = ReadPng(shot, &error);
  ASSERT_TRUE(image.has_value()) << error;
  ASSERT_EQ(image->width, 1280);

  ScreenBox beside = boxes["BuyX10"];  // a strip of the panel just right of the switch
  beside.min.x = beside.max.x + 3.0f;
  beside.max.x = beside.min.x + 12.0f;
  const Rgb panel = Commonest(*image, beside);
  const Rgb selected = Commonest(*image, boxes["BuyX1"]);
  for (const char* mode : {"BuyX10", "BuyX100", "BuyMax"}) {
    const Rgb unselected = Commonest(*image, boxes[mode]);
    EXPECT_GE(Contrast(unselected, panel), 3.0) << mode;
    EXPECT_FALSE(unselected == selected) << mode << " looks like the selected mode";
  }
  EXPECT_GE(Contrast(selected, panel), 3.0);
  EXPECT_GE(Contrast(Boldest(*image, boxes["LeftButton"], panel), panel), 3.0)
      << "the arrow that cannot move";
}

}  // namespace
}  // namespace garrison
