#pragma once
// Draws the widget tree through an ImGui draw list: images (sprites, tints,
// fill amounts), sliders, line plots, pressed buttons and text with the
// game's font.
// Screen-space widgets map their world positions (screen pixels, y up)
// straight to the window; world-space ones are projected by the camera and
// left out while behind it.

#include <vector>

#include "platform/ui/UiNode.h"

namespace garrison {

class CameraView;
class ImGuiLayer;
class TextureCache;

class UiPainter {
 public:
  UiPainter(ImGuiLayer& imgui, TextureCache& textures) : imgui_(imgui), textures_(textures) {}

  void Paint(const std::vector<UiNode>& nodes, const CameraView& camera, int screenHeight);

 private:
  ImGuiLayer& imgui_;
  TextureCache& textures_;
};

}  // namespace garrison
