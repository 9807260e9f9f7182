// Every text of every pop-up, set as the painter sets it with the game's
// font, is 12 px high or more, ends in an ellipsis only at that size,
// stays inside its cell and clear of the pictures beside it, on a portrait
// phone-sized window as on the desktop.

#include <gtest/gtest.h>
#include <imgui.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/PopUpLayoutFixture.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/TextFit.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace garrison {
namespace {

// The texts as the painter sets them, with the game's font.
class PopUpTextTest : public PopUpLayoutTest {
 protected:
  void SetUp() override {
    PopUpLayoutTest::SetUp();
    ImGui::CreateContext();
    fonts = std::make_unique<FontSet>(WindowSettings{}.font);
    ImGui::GetIO().Fonts->Build();
  }
  void TearDown() override {
    fonts.reset();
    ImGui::DestroyContext();
    PopUpLayoutTest::TearDown();
  }
  std::unique_ptr<FontSet> fonts;
};

bool Inside(const ScreenBox& inner, const ScreenBox& outer, float slack) {
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
         inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

// Each shown text at least 12 px high, inside the nearest widget with a
// picture or a panel that holds it, and over no other picture.
TEST_F(PopUpTextTest, EveryTextIsTwelvePixelsOrMoreAndStaysInItsCell) {
  const std::vector<PopUpCase> popUps = PopUps();
  for (const auto& [width, height] : {std::pair{360, 640}, {800, 600}, {1280, 720}}) {
    Resize(width, height, 100);
    for (const PopUpCase& popUp : popUps) {
      SCOPED_TRACE(std::string(popUp.root) + " at " + std::to_string(width) + "x" + std::to_string(height));
      popUp.open();
      Frames(60);
      const std::vector<ScreenBox> boxes = ScreenBoxesUnder(*scene, Named(popUp.root)->transform());
      std::map<const GameObject*, ScreenBox> byObject;
      for (const ScreenBox& box : boxes)
        byObject[box.object] = box;
      int texts = 0;
      for (const ScreenBox& box : boxes) {
        const auto* text = box.object->GetComponent<Text>();
        if (text == nullptr || !text->enabled() || text->text.empty() || text->color.a <= 0.0f) continue;
        const Vector2 size = box.max - box.min;
        if (size.x < 1.0f || size.y < 1.0f) continue;
        const FittedText fitted = FitText(*fonts, text->text, size.x, size.y, kSmallestScreenText);
        const std::string& name = box.object->name;
        EXPECT_GE(fitted.size, kSmallestScreenText - 0.01f) << name;
        // Cut short only where even the smallest size does not fit.
        const std::string& last = fitted.lines.back();
        if (last.size() >= 3 && last.compare(last.size() - 3, 3, "\xE2\x80\xA6") == 0) {
          EXPECT_LE(fitted.size, kSmallestScreenText + 0.01f)
              << name << " \"" << text->text << "\" cut at " << fitted.size << " px";
        }
        const Vector2 centre = (box.min + box.max) * 0.5f;
        const Vector2 half(fitted.width * 0.5f, fitted.height() * 0.5f);
        const ScreenBox drawn{box.object, centre - half, centre + half};
        // A line's box holds the font's whole height; its letters keep a
        // pixel clear of its edges.
        const ScreenBox ink{box.object, drawn.min + Vector2(1.0f), drawn.max - Vector2(1.0f)};
        const Transform* t = box.object->transform();
        for (const Transform* up = t->parent(); up != nullptr; up = up->parent()) {
          auto cell = byObject.find(up->gameObject());
          if (cell == byObject.end() || up->gameObject()->GetComponent<Image>() == nullptr) continue;
          EXPECT_TRUE(Inside(drawn, cell->second, 1.0f))
              << name << " \"" << text->text << "\" leaves " << up->gameObject()->name;
          break;
        }
        for (const ScreenBox& other : boxes) {
          const auto* image = other.object->GetComponent<Image>();
          if (image == nullptr || !image->enabled() || image->color.a <= 0.0f) continue;
          if (t->IsChildOf(other.object->transform())) continue;  // its panel or its button
          // Only pictures smaller than the text's cell: the pressed-button flashes cover the button whole.
          if (other.object->transform()->parent() == t->parent()) {
            const auto parent = byObject.find(t->parent()->gameObject());
            if (parent != byObject.end() && Inside(parent->second, other, 0.5f)) continue;
          }
          EXPECT_FALSE(ink.Overlaps(other))
              << name << " \"" << text->text << "\" over " << other.object->name;
        }
        ++texts;
      }
      EXPECT_GT(texts, 2);
      popUp.close();
      Frames(60);
    }
  }
}

}  // namespace
}  // namespace garrison
