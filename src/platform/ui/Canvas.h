#pragma once
// The root of a widget tree: a drawing layer that can be switched off as a
// whole (its enabled flag), drawn on top of the world or placed in it.
//
// A screen-space canvas covers the screen: it puts its object in the middle
// of the screen, so that its widgets' world positions are screen pixels
// (origin bottom-left, y up). Its widgets have the player's size (a layout
// pixel a screen pixel at 100 %) as long as the reference rectangle
// (referenceHeight, and referenceWidth when set) fits the window at that
// size; a smaller, narrower or portrait window shrinks the layout to the fit
// instead of clipping it, and a larger one leaves the layout room around
// its anchored widgets. A world-space canvas stays where its object is
// (a bar over a soldier); its RectTransform's sizeDelta is its size in its
// own units, which the object's scale turns into metres.
//
// A canvas under another canvas is only a switch for its part of the tree.

#include <span>
#include <vector>

#include "platform/Component.h"
#include "platform/scene/EnumNames.h"
#include "platform/ui/Rect.h"

namespace garrison {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

std::span<const EnumName<CanvasRenderMode>> EnumNames(CanvasRenderMode);

class Canvas : public ComponentT<Canvas> {
 public:
  template <class V>
  void Fields(V& v) {
    v("renderMode", renderMode_);
    v("sortingOrder", sortingOrder_);
    v("referenceHeight", referenceHeight_);
    v("referenceWidth", referenceWidth_);
    v("topInset", topInset_);
  }

  // The settings go through setters, as the tap routing keeps the laid-out
  // widgets from one tap to the next and must hear of every change.
  CanvasRenderMode renderMode() const { return renderMode_; }
  // Among screen-space canvases, higher is drawn later and takes taps first.
  int sortingOrder() const { return sortingOrder_; }
  // Pixels of layout that fill the screen's height; 0 keeps one layout
  // pixel per screen pixel.
  float referenceHeight() const { return referenceHeight_; }
  // Pixels of layout that always fit across the screen; 0 lets the height
  // alone decide.
  float referenceWidth() const { return referenceWidth_; }
  // Layout pixels at the top of the screen left to the layer under this
  // one (a heads-up strip): the canvas's rectangle, and its centre, are
  // those of the rest of the screen.
  float topInset() const { return topInset_; }
  void SetRenderMode(CanvasRenderMode mode);
  void SetSortingOrder(int order);
  void SetReferenceHeight(float pixels);
  void SetReferenceWidth(float pixels);
  void SetTopInset(float pixels);

  // No canvas above it.
  bool isRootCanvas() const;
  // The largest scale at which the reference rectangle is whole on the
  // screen; 1 without a reference.
  float fitScale() const;
  // Every canvas of every scene taking part now (active and enabled), in
  // no particular order: the widget list starts from these instead of
  // walking every object of the scene.
  static const std::vector<Canvas*>& Enabled();

  Canvas() = default;
  Canvas(const Canvas& other) = default;
  ~Canvas() override;
  // Screen pixels per layout pixel of a screen-space canvas: the player's
  // Screen::uiScale (one layout pixel a screen pixel at 100 %), reduced to
  // the fit where the window is too small for it.
  float scaleFactor() const;
  // The canvas's rectangle in its own space, as the last layout found it.
  const Rect& rect() const { return rect_; }

  // Places a root canvas and every RectTransform below it, the inactive
  // ones included, so positions read by the game are current.
  void Layout();

  void Awake() override { Layout(); }
  // Coming, going and changing state change the tree taps are routed through.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  template <class T>
  void Set(T& field, T value);

  CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  float referenceHeight_ = 0.0f;
  float referenceWidth_ = 0.0f;
  float topInset_ = 0.0f;
  Rect rect_{{-640.0f, -360.0f}, {1280.0f, 720.0f}};
};

}  // namespace garrison
