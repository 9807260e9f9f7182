// The drawn picture as a player judges it, in a real window on a virtual
// display: a soldier at the first view's distance stands out from every
// floor of the base, and layered floors hold still at every zoom.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/PrefsTestSupport.h"
#include "platform/Scene.h"
#include "platform/ScopedEnv.h"
#include "platform/Shape.h"
#include "platform/render/CameraView.h"
#include "platform/render/Figure.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/VirtualDisplay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace garrison {
namespace {

Color Hex(int rgb) {
  return Color{static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
               static_cast<float>(rgb & 255) / 255.0f, 1.0f};
}

float Luma(const std::uint8_t* p) {
  return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

class SceneLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (display_.name().empty()) GTEST_SKIP() << "no display and no Xvfb";
    env_.emplace("DISPLAY", display_.name());
    WindowSettings settings;
    settings.vsync = false;
    DesktopWindow::OpenResult opened = DesktopWindow::Open(settings);
    ASSERT_TRUE(opened.window) << opened.error;
    window_ = std::move(opened.window);
    window_->PollEvents();
  }

  // The scene through a camera `distance` metres from `target`, pitched
  // down `pitch` degrees, as the first view of the base is.
  PixelImage Draw(Scene& scene, const Vector3& target, float distance, float pitch = 35.0f) {
    const Quaternion rotation = math::Euler(Vector3(pitch, 0.0f, 0.0f));
    const Vector3 position = target - rotation * math::kForward * distance;
    const CameraView view(position, rotation, 50.0f, 0.3f, 1000.0f,
                          Vector2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)));
    window_->Draw(scene, view, 0.0, 1.0f / 60.0f, {});
    const std::filesystem::path file = dir_.Path() / "frame.png";
    std::string error;
    EXPECT_TRUE(window_->SaveScreenshot(file, &error)) << error;
    window_->Present();
    std::optional<PixelImage> image = ReadPng(file, &error);
    EXPECT_TRUE(image.has_value()) << error;
    return image.value_or(PixelImage{});
  }

  GameObject* Floor(Scene& scene, const char* name, Vector3 size, float top, Color color) {
    GameObject* floor = scene.CreateGameObject(name);
    auto* shape = floor->AddComponent<Shape>();
    shape->size = size;
    shape->center = Vector3(0.0f, top - size.y * 0.5f, 0.0f);
    shape->color = color;
    return floor;
  }

  VirtualDisplay display_;
  std::optional<ScopedEnv> env_;
  TempDir dir_;
  std::unique_ptr<DesktopWindow> window_;
};

TEST_F(SceneLookTest, ASoldierAtTheFirstViewsDistanceStandsOutFromEveryFloor) {
  // The base's floors: grass, the lots' sand, the reception's concrete, the roads.
  for (int floorColor : {0x5d7a3a, 0xbea774, 0x9a9a96, 0x3c3d40}) {
    Scene scene("Look");
    Floor(scene, "Floor", Vector3(80.0f, 0.2f, 80.0f), 0.0f, Hex(floorColor));
    GameObject* soldier = scene.CreateGameObject("Soldier");
    auto* figure = soldier->AddComponent<Figure>();
    figure->shadow = false;  // the figure itself must read, not only its shadow
    soldier->SetActive(false);
    const PixelImage empty = Draw(scene, Vector3(0.0f, 0.9f, 0.0f), 80.0f);
    soldier->SetActive(true);
    const PixelImage shown = Draw(scene, Vector3(0.0f, 0.9f, 0.0f), 80.0f);
    ASSERT_EQ(empty.rgba.size(), shown.rgba.size());

    int pixels = 0;
    int standingOut = 0;
    int top = shown.height;
    int bottom = -1;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * shown.width + x) * 4;
        const float difference = std::abs(Luma(&shown.rgba[at]) - Luma(&empty.rgba[at]));
        if (difference < 8.0f) continue;
        ++pixels;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        if (difference >= 40.0f) ++standingOut;
      }
    }
    SCOPED_TRACE(floorColor);
    EXPECT_GE(bottom - top + 1, 12) << "the soldier stands at least a dozen pixels tall";
    // A good share of the figure is far lighter or far darker than the floor.
    EXPECT_GE(standingOut, pixels * 2 / 5) << standingOut << " of " << pixels << " pixels stand out";
  }
}

// A soldier's "+N" as the template lays it out: a world-space canvas 160 x 60
// units at a hundredth of a metre each, 2.6 m over the ground.
TEST_F(SceneLookTest, AMoneyLabelAtTheFirstViewsDistanceIsAtLeastFourteenPixelsTall) {
  Scene scene("Label");
  Floor(scene, "Sand", Vector3(80.0f, 0.2f, 80.0f), 0.0f, Hex(0xbea774));
  const PixelImage empty = Draw(scene, Vector3(0.0f, 0.9f, 0.0f), 80.0f);
  GameObject* display = scene.CreateGameObject("Display");
  display->AddComponent<RectTransform>()->SetSizeDelta({160.0f, 60.0f});
  display->AddComponent<Canvas>()->SetRenderMode(CanvasRenderMode::WorldSpace);
  display->transform()->SetPosition({0.0f, 2.6f, 0.0f});
  display->transform()->SetRotation(math::Euler(Vector3(35.0f, 0.0f, 0.0f)));  // facing the camera
  display->transform()->SetLocalScale(Vector3(0.01f));
  GameObject* label = scene.CreateGameObject("MoneyLabel", display->transform());
  label->AddComponent<RectTransform>()->SetSizeDelta({160.0f, 40.0f});
  auto* text = label->AddComponent<Text>();
  text->text = "+1.5k";
  text->color = Hex(0xf1c40f);
  const PixelImage shown = Draw(scene, Vector3(0.0f, 0.9f, 0.0f), 80.0f);
  int top = shown.height;
  int bottom = -1;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * shown.width + x) * 4;
      if (std::abs(Luma(&shown.rgba[at]) - Luma(&empty.rgba[at])) < 40.0f) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_GE(bottom - top + 1, 14) << "the label and its plate, in pixels";
}

TEST_F(SceneLookTest, LayeredFloorsHoldStillAtEveryZoom) {
  // The layers of an open lot beside a road as the base lays them, down to
  // the centimetre between a drill station's mat and its border.
  Scene scene("Floors");
  // Grass to the horizon, as the base's, so that no edge of the world is in view.
  Floor(scene, "Grass", Vector3(6000.0f, 0.2f, 6000.0f), 0.0f, Hex(0x5d7a3a));
  Floor(scene, "Road", Vector3(8.0f, 0.04f, 300.0f), 0.04f, Hex(0x3c3d40))
      ->transform()
      ->SetPosition({-16, 0, 0});
  // Lots from under the camera out to the far side of the base.
  for (float z : {0.0f, 60.0f, 120.0f, 180.0f, 240.0f}) {
    const Vector3 at(0.0f, 0.0f, z);
    Floor(scene, "Lot", Vector3(22.0f, 0.06f, 22.0f), 0.06f, Hex(0x8a3b20))->transform()->SetPosition(at);
    Floor(scene, "Sand", Vector3(20.0f, 0.09f, 20.0f), 0.09f, Hex(0xbea774))->transform()->SetPosition(at);
    Floor(scene, "Mat Border", Vector3(6.0f, 0.03f, 6.0f), 0.12f, Hex(0xf2f2ee))
        ->transform()
        ->SetPosition(at);
    Floor(scene, "Mat", Vector3(5.0f, 0.04f, 5.0f), 0.13f, Hex(0xe0782b))->transform()->SetPosition(at);
  }
  for (float distance : {30.0f, 80.0f, 150.0f, 220.0f}) {
    // Looking well ahead, as a player who pulls the camera back and tilts it does.
    const PixelImage first = Draw(scene, Vector3(0.0f), distance, 25.0f);
    // A step of two millimetres moves no edge by a visible amount; depth
    // that cannot tell the layers apart flips whole patches.
    const PixelImage second = Draw(scene, Vector3(0.0f), distance + 0.002f, 25.0f);
    ASSERT_EQ(first.rgba.size(), second.rgba.size());
    int changed = 0;
    for (std::size_t i = 0; i < first.rgba.size(); i += 4) {
      int sum = 0;
      for (std::size_t c = 0; c < 3; ++c)
        sum += std::abs(first.rgba[i + c] - second.rgba[i + c]);
      if (sum > 60) ++changed;
    }
    EXPECT_LT(changed, first.width * first.height / 1000) << "at " << distance << " m";
  }
}

}  // namespace
}  // namespace garrison
