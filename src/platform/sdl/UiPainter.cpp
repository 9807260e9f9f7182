/*
 * Turns a list of laid-out nodes into ImGui draw commands. The rectangle of a node goes through
 * its transform, and through the camera on a world-space canvas, to become four window corners;
 * the painters then place their parts by fractions of that quad, so a turned or tilted widget
 * needs no special case. Order is depth here: a later node covers an earlier one, and within a
 * node the image lies lowest and the text on top. Key badges wait for a second pass over the same
 * nodes.
 */
#include "platform/sdl/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/CameraView.h"
#include "platform/sdl/ImGuiLayer.h"
#include "platform/sdl/TextFit.h"
#include "platform/sdl/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LinePlot.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"

namespace garrison {
namespace {

// The set lives as long as the program, so a missing name is logged once although its image asks
// again at every paint.
void WarnMissingSprite(const std::string& name) {
  static std::set<std::string> warned;
  if (warned.insert(name).second) Log::Warning("No sprite named \"" + name + "\" in the sprite collections");
}

// Channels are clamped before scaling, so an overbright colour cannot wrap round in its byte. The
// added half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.
ImU32 ToImColor(const Color& c) {
  const auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

// A widget's rectangle as it lands on the window (pixels, y down); parts of
// it are picked by fractions (0..1) of its width and height.
struct Quad {
  std::array<ImVec2, 4> corners;  // bottom-left, bottom-right, top-right, top-left of the widget

  // The point at fractions (u, v) of the quad, by bilinear blend.
  ImVec2 At(float u, float v) const {
    // With corners (10, 90), (110, 90), (110, 50), (10, 50), At(0.5, 0.25) blends the bottom edge
    // to (60, 90) and the top edge to (60, 50), then goes a quarter of the way up to (60, 80).
    const ImVec2 bottom(corners[0].x + (corners[1].x - corners[0].x) * u,
                        corners[0].y + (corners[1].y - corners[0].y) * u);
    const ImVec2 top(corners[3].x + (corners[2].x - corners[3].x) * u,
                     corners[3].y + (corners[2].y - corners[3].y) * u);
    return ImVec2(bottom.x + (top.x - bottom.x) * v, bottom.y + (top.y - bottom.y) * v);
  }
  // Measured along the bottom edge, so a rotated widget keeps its true length; under perspective
  // the top edge may differ.
  float width() const {
    const float dx = corners[1].x - corners[0].x, dy = corners[1].y - corners[0].y;
    return std::sqrt(dx * dx + dy * dy);
  }
  // Measured along the left edge, for the same reason.
  float height() const {
    const float dx = corners[3].x - corners[0].x, dy = corners[3].y - corners[0].y;
    return std::sqrt(dx * dx + dy * dy);
  }
};

// The corners go round the part in order; swapping two of them would cross the outline.
void FillPart(ImDrawList* list, const Quad& q, float u0, float v0, float u1, float v1, ImU32 color) {
  list->AddQuadFilled(q.At(u0, v0), q.At(u1, v0), q.At(u1, v1), q.At(u0, v1), color);
}

// Gives the corners in the order Quad expects, or nothing when the widget cannot be placed on the
// window.
std::optional<Quad> ScreenQuad(const UiNode& node, const CameraView& camera, int screenHeight) {
  const Transform* t = node.object->transform();
  const Vector2 lo = node.rect.min;
  const Vector2 hi = node.rect.max();
  const std::array<Vector3, 4> local{Vector3(lo.x, lo.y, 0), Vector3(hi.x, lo.y, 0), Vector3(hi.x, hi.y, 0),
                                     Vector3(lo.x, hi.y, 0)};
  const bool world = node.canvas->renderMode() == CanvasRenderMode::WorldSpace;
  Quad q;
  for (std::size_t i = 0; i < 4; ++i) {
    Vector3 p = t->TransformPoint(local[i]);
    if (world) {
      const std::optional<Vector3> projected = camera.WorldToScreenPoint(p);
      // One corner that cannot be projected drops the whole widget, as the quad has no meaning
      // without it.
      if (!projected) return std::nullopt;
      p = *projected;
    }
    // Flips y from up to down: on a window 1080 high, a point at y = 1000 lands at 80.
    q.corners[i] = ImVec2(p.x, static_cast<float>(screenHeight) - p.y);
  }
  return q;
}

// An image without a sprite name, with an unknown sprite or with an unusable sheet ends up in the
// same place: a plain rectangle in its colour, still cut to the fill amount.
void PaintImage(ImDrawList* list, TextureCache& textures, const Image& image, const Quad& q) {
  const float fill = image.fillAmount();
  if (fill <= 0.0f) return;
  const ImU32 color = ToImColor(image.color);
  const Sprite* sprite = image.sprite.empty() ? nullptr : SpriteAtlas::Find(image.sprite);
  if (!image.sprite.empty() && sprite == nullptr) WarnMissingSprite(image.sprite);
  // A texture other than 0 implies a sprite was found, which is what lets the code after the early
  // return use the sprite unchecked.
  const GLuint texture = sprite != nullptr ? textures.TextureFor(*sprite->atlas) : 0;
  if (texture == 0) {
    FillPart(list, q, 0, 0, fill, 1, color);
    return;
  }
  const float w = static_cast<float>(sprite->atlas->width());
  const float h = static_cast<float>(sprite->atlas->height());
  const float u0 = static_cast<float>(sprite->x) / w;
  const float u1 = static_cast<float>(sprite->x + sprite->width) / w;
  const float v0 = static_cast<float>(sprite->y) / h;  // the sprite's top row
  const float v1 = static_cast<float>(sprite->y + sprite->height) / h;
  // The picture is cut with the quad, not squeezed into it. A sprite at x = 64, 32 wide, on a
  // sheet 256 wide spans 0.25 to 0.375; at fill 0.5 it is sampled up to 0.3125 and drawn over the
  // left half.
  const float uf = u0 + (u1 - u0) * fill;
  // Filled from the left, as the progress bars fill.
  list->AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)), q.At(0, 0),
                     q.At(fill, 0), q.At(fill, 1), q.At(0, 1), ImVec2(u0, v1), ImVec2(uf, v1), ImVec2(uf, v0),
                     ImVec2(u0, v0), color);
}

// World labels ("+N" over a soldier) never shrink below this many pixels
// (times the display's scale) however far the camera pulls back, and sit
// on a dark plate so that they read on every floor.
constexpr float kSmallestWorldText = 15.0f;

// A world label too small to read grows past its box onto a plate; a
// screen label is set by FitText, lines centred.
void PaintText(ImDrawList* list, const ImGuiLayer& imgui, const Text& label, const Quad& q, bool world,
               float dpiScale) {
  if (label.text.empty() || label.color.a <= 0.0f) return;
  const float boxWidth = q.width();
  const float boxHeight = q.height();
  // A screen label in a box under a pixel is dropped, while a world label goes on, since it may
  // outgrow its box.
  if (!world && (boxWidth < 1.0f || boxHeight < 1.0f)) return;
  FittedText fitted;
  const float smallest = kSmallestWorldText * dpiScale;
  // At a scale of 1 this takes world boxes less than 18.75 pixels high, as 18.75 * 0.8 = 15.
  // FLT_MAX lifts the width limit, so the text may run past the sides of its box.
  if (world && std::min(boxHeight * 0.8f, 160.0f) < smallest) {
    fitted = FitText(imgui.fonts(), label.text, FLT_MAX, smallest, smallest);
  } else {
    fitted = FitText(imgui.fonts(), label.text, boxWidth, boxHeight,
                     world ? 8.0f : kSmallestScreenText * dpiScale);
  }
  const float size = fitted.size;
  ImFont* font = imgui.FontFor(size);
  // Only the centre and edge lengths of the quad are used, so text stays upright even when its
  // widget is turned.
  const ImVec2 centre = q.At(0.5f, 0.5f);
  const float top = centre.y - fitted.height() * 0.5f;
  // Every world label gets the plate, also one that fits its box. It must be added before the
  // text, or it would cover it.
  if (world) {
    const float pad = size * 0.22f;
    list->AddRectFilled(ImVec2(centre.x - fitted.width * 0.5f - pad, top - pad * 0.5f),
                        ImVec2(centre.x + fitted.width * 0.5f + pad, top + fitted.height() + pad * 0.5f),
                        IM_COL32(18, 20, 16, 190), size * 0.3f);
  }
  float y = top;
  for (const std::string& line : fitted.lines) {
    const char* begin = line.c_str();
    const char* end = begin + line.size();
    // Each line is measured by itself, because centring depends on its own width and not on that
    // of the widest line.
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
    const ImVec2 at(centre.x - extent.x * 0.5f, y);
    // The shadow, one pixel down and right, goes in first so that the label lies over it.
    if (world)
      list->AddText(font, size, ImVec2(at.x + 1.0f, at.y + 1.0f), IM_COL32(0, 0, 0, 160), begin, end);
    list->AddText(font, size, at, ToImColor(label.color), begin, end);
    y += size;
  }
}

// A small dark badge with the button's key at its top-right corner, over
// whatever the button holds.
void PaintKeyHint(ImDrawList* list, ImGuiLayer& imgui, const std::string& key, const Quad& q) {
  // The badge follows the button's height within limits: 50 pixels give text of size 19, while 20
  // pixels are raised to 13 and 100 are held at 28.
  const float size = std::clamp(q.height() * 0.38f, 13.0f, 28.0f);
  ImFont* font = imgui.FontFor(size);
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, key.c_str());
  const ImVec2 corner = q.At(1.0f, 1.0f);
  const float pad = size * 0.25f;
  // The badge straddles the corner: at size 20 it reaches 5 pixels past the right edge and starts
  // 7 pixels above the top, y running down.
  const ImVec2 min(corner.x - extent.x - 2.0f * pad, corner.y - size * 0.35f);
  const ImVec2 max(corner.x + pad, min.y + extent.y + pad);
  list->AddRectFilled(min, max, IM_COL32(20, 22, 28, 230), size * 0.3f);
  list->AddRect(min, max, IM_COL32(241, 196, 15, 255), size * 0.3f);
  list->AddText(font, size, ImVec2(min.x + pad, min.y + pad * 0.5f), IM_COL32(255, 255, 255, 255),
                key.c_str());
}

// Background, fill and handle are laid over one another in that order. At value 0 the fill is
// skipped but the handle still shows, centred on the left edge.
void PaintSlider(ImDrawList* list, const Slider& slider, const Quad& q) {
  const float f = slider.normalizedValue();
  FillPart(list, q, 0, 0, 1, 1, ToImColor(slider.backgroundColor));
  if (f > 0.0f) FillPart(list, q, 0, 0, f, 1, ToImColor(slider.fillColor));
  if (slider.showHandle) {
    // The radius is 0.7 of the height, so the handle stands out 0.2 of it above and below the bar.
    list->AddCircleFilled(q.At(f, 0.5f), q.height() * 0.7f, ToImColor(slider.handleColor));
  }
}

// Values are fractions of the plot's height, and those outside 0..1 are pinned to its edge.
void PaintPlot(ImDrawList* list, const LinePlot& plot, const Quad& q) {
  for (std::size_t i = 0; i < plot.series.size(); ++i) {
    const std::vector<float>& points = plot.series[i];
    // One point makes no line, and would divide by zero in the spacing below.
    if (points.size() < 2) continue;
    std::vector<ImVec2> line;
    line.reserve(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
      // Points are spread evenly from edge to edge: five of them fall at 0, 0.25, 0.5, 0.75 and 1.
      const float x = static_cast<float>(k) / static_cast<float>(points.size() - 1);
      line.push_back(q.At(x, std::clamp(points[k], 0.0f, 1.0f)));
    }
    // A series beyond the end of the colour list is drawn white.
    const Color color = i < plot.colors.size() ? plot.colors[i] : Color{1.0f, 1.0f, 1.0f, 1.0f};
    list->AddPolyline(line.data(), static_cast<int>(line.size()), ToImColor(color), ImDrawFlags_None,
                      plot.lineWidth);
  }
}

}  // namespace

// Each node must carry a valid object and canvas, as both are used without a check.
void UiPainter::Paint(const std::vector<UiNode>& nodes, const CameraView& camera, int screenHeight) {
  ImDrawList* list = imgui_.drawList();
  for (const UiNode& node : nodes) {
    // Only a node without extent in both directions is skipped here.
    if (node.rect.size.x <= 0.0f && node.rect.size.y <= 0.0f) continue;
    const std::optional<Quad> quad = ScreenQuad(node, camera, screenHeight);
    if (!quad) continue;
    const GameObject* o = node.object;
    const bool world = node.canvas->renderMode() == CanvasRenderMode::WorldSpace;
    if (const auto* image = o->GetComponent<Image>(); image != nullptr && image->enabled()) {
      PaintImage(list, textures_, *image, *quad);
    }
    if (const auto* slider = o->GetComponent<Slider>(); slider != nullptr && slider->enabled()) {
      PaintSlider(list, *slider, *quad);
    }
    if (const auto* plot = o->GetComponent<LinePlot>(); plot != nullptr && plot->enabled()) {
      PaintPlot(list, *plot, *quad);
    }
    // The shade comes after the image and before the text, so a pressed button darkens while a
    // label on the same object keeps its colour.
    if (const auto* button = o->GetComponent<Button>(); button != nullptr && button->isPushed()) {
      FillPart(list, *quad, 0, 0, 1, 1, IM_COL32(0, 0, 0, 60));
    }
    if (const auto* text = o->GetComponent<Text>(); text != nullptr && text->enabled()) {
      PaintText(list, imgui_, *text, *quad, world, Screen::dpiScale);
    }
  }
  if (!Button::keyHintsShown) return;
  // Drawn last, so no later widget covers a badge.
  for (const UiNode& node : nodes) {
    const auto* button = node.object->GetComponent<Button>();
    // A button that cannot be used shows no key, so the badges name only keys of interactable
    // buttons.
    if (button == nullptr || button->keyHint.empty() || !button->interactable) continue;
    if (const std::optional<Quad> quad = ScreenQuad(node, camera, screenHeight))
      PaintKeyHint(list, imgui_, button->keyHint, *quad);
  }
}

}  // namespace garrison
