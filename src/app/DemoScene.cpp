/*
 * Builds a complete scene in code, without reading content files: a grid of areas, a tower, a ring
 * of soldiers, a HUD and a camera. The builder calls one helper per kind of object, and these
 * share AddShape for solid parts and AddWidget for interface parts. Positions, colours and
 * animation states follow from each object's index, so the same soldier count gives the same
 * starting layout. After loading, DemoSoldier is the one component defined here that changes
 * things per frame: it moves the walkers, fills the bars and turns them to the camera.
 */
#include "app/DemoScene.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/Camera.h"
#include "platform/CameraController.h"
#include "platform/Collider.h"
#include "platform/ParticleSystem.h"
#include "platform/Shape.h"
#include "platform/Time.h"
#include "platform/render/Figure.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace garrison {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Walks its object round a circle, or keeps it still and fills a progress
// bar, the way a soldier trains.
class DemoSoldier : public ComponentT<DemoSoldier> {
 public:
  // The circle's centre in world space. AddSoldier leaves it at the origin, which its own starting
  // position also assumes.
  Vector3 centre{0.0f};
  float radius = 5.0f;
  // In radians. It is the place on the circle and also shifts the progress bar, so the bars do not
  // all fill in step.
  float angle = 0.0f;
  float speed = 2.0f;  // metres per second; 0 stands still
  // Not owned: it points at the slider on a child of the same soldier. Null means no bar, and both
  // update methods allow for that.
  Slider* progress = nullptr;

  // The bar faces the camera, as the soldiers' displays do in the game.
  void LateUpdate() override {
    const CameraController* camera = CameraController::InstanceOrNull();
    if (progress != nullptr && camera != nullptr) {
      // The bar's parent is the world-space canvas, so turning it turns the whole display. Update
      // turns the soldier and its children with LookAt, so the rotation has to be set again each
      // frame.
      progress->transform()->parent()->SetRotation(camera->transform()->rotation());
    }
  }

  void Update() override {
    // Fills in five seconds and starts over: at 7 s with angle 0, 1.4 wraps to 0.4. This comes
    // before the speed test, so standing soldiers' bars fill too.
    if (progress != nullptr) progress->value = std::fmod(static_cast<float>(Time::time) * 0.2f + angle, 1.0f);
    if (speed == 0.0f) return;
    // Arc length divided by radius gives the angle: 2 m/s on a 5 m circle is 0.4 radians per
    // second. The radius must not be zero.
    angle += speed * Time::deltaTime / radius;
    const Vector3 at = centre + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
    transform()->SetPosition(at);
    // The direction of travel is the derivative of the position on the circle. At angle 0 the
    // walker is on the +X side of the centre and faces +Z.
    transform()->LookAt(at + Vector3(-std::sin(angle), 0.0f, std::cos(angle)));
  }
};

// `at` is relative to the parent. A null parent makes a root object, as for the ground, and `at`
// is then a world position.
GameObject* AddShape(Scene& scene, Transform* parent, const char* name, ShapePrimitive primitive, Vector3 at,
                     Vector3 size, Color color) {
  GameObject* object = scene.CreateGameObject(name, parent);
  object->transform()->SetLocalPosition(at);
  auto* shape = object->AddComponent<Shape>();
  shape->primitive = primitive;
  shape->size = size;
  shape->color = color;
  return object;
}

// The index must not be negative, as it picks the roof colour by remainder; the four colours
// repeat along each row of the grid.
void AddArea(Scene& scene, int index, Vector3 at) {
  static constexpr std::array<Color, 4> kRoofs{
      {{0.72f, 0.33f, 0.24f, 1}, {0.45f, 0.5f, 0.38f, 1}, {0.78f, 0.7f, 0.5f, 1}, {0.4f, 0.44f, 0.52f, 1}}};
  GameObject* area = scene.CreateGameObject("Area " + std::to_string(index));
  area->transform()->SetPosition(at);
  area->layer = 13;
  auto* collider = area->AddComponent<Collider>();
  // Half the height of 4, so the box stands on the ground, and its 14 by 14 base matches the yard.
  collider->center = Vector3(0, 2, 0);
  collider->size = Vector3(14, 4, 14);
  Transform* t = area->transform();
  AddShape(scene, t, "Yard", ShapePrimitive::Box, {0, 0.02f, 0}, {14, 0.04f, 14}, {0.76f, 0.68f, 0.5f, 1});
  AddShape(scene, t, "Barracks", ShapePrimitive::Box, {-3.5f, 1.5f, -4}, {6, 3, 4}, {0.85f, 0.82f, 0.72f, 1});
  // The walls end at height 3. A roof 0.3 thick centred at 3.15 rests right on them and sticks out
  // 0.2 on every side.
  AddShape(scene, t, "Roof", ShapePrimitive::Box, {-3.5f, 3.15f, -4}, {6.4f, 0.3f, 4.4f}, kRoofs[index % 4]);
  AddShape(scene, t, "Tank", ShapePrimitive::Cylinder, {4, 1.5f, -4}, {2.4f, 3, 2.4f},
           {0.6f, 0.62f, 0.6f, 1});
  AddShape(scene, t, "TankTop", ShapePrimitive::Cone, {4, 3.4f, -4}, {2.4f, 0.8f, 2.4f},
           {0.5f, 0.52f, 0.5f, 1});
  for (int i = 0; i < 4; ++i) {
    // Puts the crates at x = -5, -1.7, 1.6 and 4.9. The last bush, at 6.4 with a radius of 0.6,
    // just reaches the yard's edge at 7.
    const float x = -5.0f + 3.3f * static_cast<float>(i);
    AddShape(scene, t, "Crate", ShapePrimitive::Box, {x, 0.5f, 4.5f}, {1, 1, 1}, {0.55f, 0.42f, 0.25f, 1});
    AddShape(scene, t, "Bush", ShapePrimitive::Sphere, {x + 1.5f, 0.6f, 6}, {1.2f, 1.2f, 1.2f},
             {0.3f, 0.5f, 0.25f, 1});
  }
  AddShape(scene, t, "Post", ShapePrimitive::Capsule, {0, 1, 0}, {0.5f, 2, 0.5f}, {0.9f, 0.9f, 0.85f, 1});
  // Of the sixteen areas, 0, 5, 10 and 15 get confetti.
  if (index % 5 == 0) {
    GameObject* confetti = scene.CreateGameObject("Confetti", t);
    confetti->transform()->SetLocalPosition({0, 3, 0});
    confetti->AddComponent<ParticleSystem>()->duration = 3.0f;
  }
}

void AddTower(Scene& scene, Vector3 at) {
  GameObject* tower = scene.CreateGameObject("Airport Tower");
  tower->transform()->SetPosition(at);
  tower->layer = 13;
  auto* collider = tower->AddComponent<Collider>();
  // As with the areas, the centre is at half the height, so the box runs from the ground to 12.
  collider->center = Vector3(0, 6, 0);
  collider->size = Vector3(4, 12, 4);
  Transform* t = tower->transform();
  AddShape(scene, t, "Shaft", ShapePrimitive::Cylinder, {0, 5, 0}, {2, 10, 2}, {0.88f, 0.88f, 0.84f, 1});
  AddShape(scene, t, "Cab", ShapePrimitive::Cylinder, {0, 10.8f, 0}, {4, 1.6f, 4}, {0.3f, 0.45f, 0.55f, 1});
  AddShape(scene, t, "Cap", ShapePrimitive::Cone, {0, 12.1f, 0}, {4.4f, 1, 4.4f}, {0.75f, 0.25f, 0.2f, 1});
  AddShape(scene, t, "Runway", ShapePrimitive::Box, {12, 0.03f, 0}, {10, 0.06f, 60},
           {0.32f, 0.32f, 0.34f, 1});
}

// One point serves as both anchors and as the pivot, so the widget keeps its fixed size and
// `position` is the offset from that point of the parent. With anchor {1, 0} and position {-20,
// 20}, the button sits 20 units in from the bottom right corner.
GameObject* AddWidget(Scene& scene, Transform* parent, const char* name, Vector2 anchor, Vector2 position,
                      Vector2 size) {
  GameObject* object = scene.CreateGameObject(name, parent);
  auto* rt = object->AddComponent<RectTransform>();
  rt->SetAnchorMin(anchor);
  rt->SetAnchorMax(anchor);
  rt->SetPivot(anchor);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return object;
}

void AddSoldier(Scene& scene, int index, int count) {
  static constexpr std::array<const char*, 8> kStates{"_WalkingWithoutRifle",
                                                      "_WalkingWithoutRifle",
                                                      "_WalkingWithoutRifle",
                                                      "_IdleStandingWithoutRifle",
                                                      "PushUps",
                                                      "Shooting",
                                                      "JumpingJacks",
                                                      "Crawling"};
  GameObject* soldier = scene.CreateGameObject("Soldier " + std::to_string(index));
  auto* figure = soldier->AddComponent<Figure>();
  figure->state = kStates[static_cast<std::size_t>(index) % kStates.size()];
  auto* walker = soldier->AddComponent<DemoSoldier>();
  // Runs from 0 to just under 1. The count cannot be zero here, because the caller's loop makes no
  // soldiers then.
  const float share = static_cast<float>(index) / static_cast<float>(count);
  // Spreads the radii from 8 to just under 38 m, so neighbours in angle do not share a circle.
  // Soldier 10 of 100 has share 0.1, which gives 0.7 and a radius of 29 m.
  walker->radius = 8.0f + 30.0f * std::fmod(share * 7.0f, 1.0f);
  walker->angle = kTau * share;
  // The state's name decides: three of the eight states walk, and the other five, crawling
  // included, stay in place.
  walker->speed = figure->state.find("Walking") != std::string::npos ? 2.0f : 0.0f;
  const Vector3 at = Vector3(std::cos(walker->angle), 0.0f, std::sin(walker->angle)) * walker->radius;
  soldier->transform()->SetPosition(at);
  // Lasting only for those who stand still, since a walker's first Update turns it along its path.
  soldier->transform()->SetEulerAngles({0.0f, -glm::degrees(walker->angle), 0.0f});

  // A bar over the head, on a small world-space canvas: 100 units make a metre.
  GameObject* holder = scene.CreateGameObject("Progress", soldier->transform());
  holder->transform()->SetLocalPosition({0.0f, 2.3f, 0.0f});
  holder->transform()->SetLocalScale(Vector3(0.01f));
  auto* canvas = holder->AddComponent<Canvas>();
  canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
  holder->AddComponent<RectTransform>()->SetSizeDelta(Vector2(100.0f, 14.0f));
  GameObject* bar =
      AddWidget(scene, holder->transform(), "Bar", Vector2(0.5f), Vector2(0.0f), Vector2(100, 14));
  walker->progress = bar->AddComponent<Slider>();
  // Soldiers 0, 10, 20 and so on carry the money effect.
  if (index % 10 == 0) {
    GameObject* money = scene.CreateGameObject("MoneyAnimation", soldier->transform());
    money->transform()->SetLocalPosition({0.0f, 1.9f, 0.0f});
    money->AddComponent<ParticleSystem>()->duration = 1.5f;
  }
}

void AddHud(Scene& scene) {
  GameObject* hud = scene.CreateGameObject("HUD");
  hud->AddComponent<Canvas>()->SetReferenceHeight(720.0f);
  hud->AddComponent<RectTransform>();
  GameObject* money = AddWidget(scene, hud->transform(), "MoneyBar", {0.5f, 1.0f}, {0, -20}, {360, 28});
  auto* slider = money->AddComponent<Slider>();
  // A fixed sample value: nothing in this scene updates it.
  slider->value = 0.6f;
  slider->interactable = true;
  slider->showHandle = true;
  GameObject* panel = AddWidget(scene, hud->transform(), "MoneyPanel", {0.0f, 1.0f}, {16, -12}, {230, 56});
  panel->AddComponent<Image>()->color = Color{0.1f, 0.12f, 0.1f, 0.7f};
  AddWidget(scene, panel->transform(), "Coin", {0.0f, 0.5f}, {6, 0}, {44, 44})
      ->AddComponent<Image>()
      ->sprite = "Coin";
  auto* label =
      AddWidget(scene, panel->transform(), "Money", {1.0f, 0.5f}, {-8, 0}, {164, 44})->AddComponent<Text>();
  label->text = "1.5K";
  label->color = Color{1.0f, 0.86f, 0.3f, 1.0f};
  GameObject* button =
      AddWidget(scene, hud->transform(), "ShowHideButton", {1.0f, 0.0f}, {-20, 20}, {120, 44});
  button->AddComponent<Button>();
  // The button's face is a slider held full, so the fill colour covers it.
  auto* look = button->AddComponent<Slider>();
  look->value = 1.0f;
  look->fillColor = Color{0.95f, 0.7f, 0.2f, 1.0f};
}

}  // namespace

// The caller owns the scene. A count of zero or less gives a scene without soldiers.
std::unique_ptr<Scene> BuildDemoScene(int soldiers) {
  auto scene = std::make_unique<Scene>("DemoScene");
  // Objects are created and set up between this call and FinishLoading, so additions to the scene
  // belong before that later call.
  scene->BeginLoading();
  AddShape(*scene, nullptr, "Ground", ShapePrimitive::Box, {0, -0.1f, 0}, {240, 0.2f, 240},
           {0.5f, 0.6f, 0.36f, 1});
  for (int i = 0; i < 16; ++i) {
    // The remainder picks the column and the quotient the row: area 5 lies at x = -36, z = -18.
    // Columns 18 apart leave 4 m between the 14 m yards, and rows 36 apart leave 22 m.
    AddArea(*scene, i,
            Vector3(-54.0f + 18.0f * static_cast<float>(i % 4), 0.0f,
                    -54.0f + 36.0f * static_cast<float>(i / 4)));
  }
  AddTower(*scene, Vector3(52.0f, 0.0f, 0.0f));
  for (int i = 0; i < soldiers; ++i)
    AddSoldier(*scene, i, soldiers);
  AddHud(*scene);

  GameObject* camera = scene->CreateGameObject("Main Camera");
  camera->transform()->SetPosition({-14.0f, 26.0f, -30.0f});
  camera->transform()->SetEulerAngles({45.0f, 30.0f, 0.0f});
  camera->tag = Camera::kMainCameraTag;
  camera->AddComponent<Camera>()->fieldOfView = 40.0f;
  // DemoSoldier looks for a camera controller to turn the bars to; without one they keep the
  // soldier's own rotation.
  camera->AddComponent<CameraController>();
  scene->FinishLoading();
  return scene;
}

}  // namespace garrison
