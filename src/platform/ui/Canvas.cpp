/*
 * Sizes a canvas and lays out the rectangles below it. Layout first settles the canvas's own
 * rectangle, by scaling to the window, from its own size or from its parent's layout, then passes
 * it down the tree, parents before children. Enabled canvases sit in a shared list, and setters
 * that change a value invalidate the UI tree cache but leave the rectangles as they are until the
 * next Layout.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <array>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTreeCache.h"

namespace garrison {
namespace {

std::vector<Canvas*>& EnabledList() {
  static std::vector<Canvas*> list;
  return list;
}

void Unlist(Canvas* canvas) {
  std::vector<Canvas*>& list = EnabledList();
  // The last entry fills the gap, so removal does not keep the list in enabling order. A canvas
  // that is not listed is left alone.
  if (const auto at = std::find(list.begin(), list.end(), canvas); at != list.end()) {
    *at = list.back();
    list.pop_back();
  }
}

void LayoutChildren(Transform* parent, const Rect& area) {
  for (Transform* child : parent->children()) {
    if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) {
      // Must come before the recursion, which hands the rectangle computed here to the
      // grandchildren.
      rt->Layout(area);
      LayoutChildren(child, rt->rect());
    } else {
      // A plain object shares its parent's rectangle, seen from its own origin.
      LayoutChildren(child, Rect{area.min - Vector2(child->localPosition()), area.size});
    }
  }
}

}  // namespace

std::span<const EnumName<CanvasRenderMode>> EnumNames(CanvasRenderMode) {
  static constexpr std::array<EnumName<CanvasRenderMode>, 2> kNames{{
      {"screen", CanvasRenderMode::ScreenSpaceOverlay},
      {"world", CanvasRenderMode::WorldSpace},
  }};
  return kNames;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
    if (t->gameObject()->GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

float Canvas::fitScale() const {
  float fit = 1.0f;
  if (referenceHeight_ > 0.0f && Screen::height > 0)
    fit = static_cast<float>(Screen::height) / referenceHeight_;
  // With both references set, the tighter one wins: a 1920x1080 window with references 1600x720
  // gives min(1.5, 1.2) = 1.2. A reference or window size of zero or less is skipped, so the scale
  // stays above zero and Layout can divide by it.
  if (referenceWidth_ > 0.0f && Screen::width > 0) {
    const float across = static_cast<float>(Screen::width) / referenceWidth_;
    fit = referenceHeight_ > 0.0f ? std::min(fit, across) : across;
  }
  return fit;
}

// Never past the fit, so the player's size may grow the layout up to the
// window's edges but never push it past them.
float Canvas::scaleFactor() const {
  return std::min(Screen::uiScale > 0.0f ? Screen::uiScale : 1.0f, fitScale());
}

void Canvas::Layout() {
  auto* own = GetComponent<RectTransform>();
  if (!isRootCanvas()) {
    // An enclosing canvas's layout sets this rectangle; without a RectTransform the previous one
    // stays.
    rect_ = own != nullptr ? own->rect() : rect_;
  } else if (renderMode_ == CanvasRenderMode::ScreenSpaceOverlay) {
    const float scale = scaleFactor();
    // The inset is in layout units: at scale 1.2, 40 units take 48 pixels, so a 1920x1080 window
    // leaves 1920x1032 and a layout of 1600x860.
    const float inset = std::max(topInset_, 0.0f) * scale;
    const Vector2 screen(static_cast<float>(Screen::width),
                         std::max(static_cast<float>(Screen::height) - inset, 0.0f));
    Transform* t = transform();
    t->SetPosition(Vector3(screen * 0.5f, 0.0f));
    t->SetRotation(math::Identity());
    t->SetLocalScale(Vector3(scale, scale, 1.0f));
    const Vector2 size = screen / scale;
    if (own != nullptr) {
      own->SetPivot(Vector2(0.5f));
      own->SizeAsRoot(size);
    }
    rect_ = Rect{-size * 0.5f, size};
  } else {
    if (own != nullptr) own->SizeAsRoot(own->sizeDelta());
    rect_ = own != nullptr ? own->rect() : Rect{};
  }
  LayoutChildren(transform(), rect_);
}

template <class T>
void Canvas::Set(T& field, T value) {
  if (field == value) return;
  field = value;
  UiTreeCache::Invalidate();  // a world canvas turned to the screen too
}

void Canvas::SetRenderMode(CanvasRenderMode mode) {
  Set(renderMode_, mode);
}
void Canvas::SetSortingOrder(int order) {
  Set(sortingOrder_, order);
}
void Canvas::SetReferenceHeight(float pixels) {
  Set(referenceHeight_, pixels);
}
void Canvas::SetReferenceWidth(float pixels) {
  Set(referenceWidth_, pixels);
}
void Canvas::SetTopInset(float pixels) {
  Set(topInset_, pixels);
}

Canvas::~Canvas() {
  // Covers a canvas destroyed while still listed, which would leave a dangling pointer in the
  // list.
  Unlist(this);
}

const std::vector<Canvas*>& Canvas::Enabled() {
  return EnabledList();
}

void Canvas::OnEnable() {
  EnabledList().push_back(this);
  UiTreeCache::Changed(*this);
}

void Canvas::OnDisable() {
  Unlist(this);
  UiTreeCache::Changed(*this);
}

void Canvas::OnDestroy() {
  UiTreeCache::Changed(*this);
}

}  // namespace garrison
