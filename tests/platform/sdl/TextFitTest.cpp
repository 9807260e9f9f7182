// Screen labels set in their boxes with the game's font: the largest size
// that fits, wrapped at word breaks, never below the floor, cut with an
// ellipsis only where even the floor does not fit.

#include "platform/sdl/TextFit.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>

#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/FontSet.h"

namespace garrison {
namespace {

class TextFitTest : public ::testing::Test {
 protected:
  TextFitTest() {
    ImGui::CreateContext();
    fonts = std::make_unique<FontSet>(WindowSettings{}.font);
    ImGui::GetIO().Fonts->Build();
  }
  ~TextFitTest() override {
    fonts.reset();
    ImGui::DestroyContext();
  }
  std::unique_ptr<FontSet> fonts;
};

bool Ellipsized(const std::string& line) {
  return line.size() >= 3 && line.compare(line.size() - 3, 3, "\xE2\x80\xA6") == 0;
}

TEST_F(TextFitTest, TextsTakeTheLargestSizeThatFitsAndAnEllipsisOnlyBelowTheFloor) {
  const struct {
    const char* text;
    float width, height;
    std::size_t lines;
    bool cut;
    float least, most;  // the size, pixels
  } cases[] = {
      {"10", 200, 30, 1, false, 24, 24},                               // 0.8 of the height
      {"A new check-in gate", 160, 26, 1, false, 12, 17},              // shrunk to one line
      {"Each area's share of the income", 120, 60, 3, false, 12, 20},  // wrapped
      {"Open the one before", 70, 10, 1, true, 12, 12},                // a box below the floor
      {"Open the one before", 70, 40, 2, false, 12, 20},
  };
  for (const auto& c : cases) {
    const FittedText fitted = FitText(*fonts, c.text, c.width, c.height, kSmallestScreenText);
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width) + " x " + std::to_string(c.height));
    ASSERT_EQ(fitted.lines.size(), c.lines) << fitted.lines.front();
    EXPECT_EQ(Ellipsized(fitted.lines.back()), c.cut) << fitted.lines.back();
    EXPECT_GE(fitted.size, c.least);
    EXPECT_LE(fitted.size, c.most);
    EXPECT_LE(fitted.width, c.width + 0.5f);
  }
}

}  // namespace
}  // namespace garrison
