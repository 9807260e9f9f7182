#pragma once
// Dear ImGui set up only as a drawing layer: no windows and no input, one
// draw list in drawable pixels, and the game's fonts (FontSet).

#include <filesystem>
#include <memory>

#include "platform/sdl/FontSet.h"

struct ImFont;
struct ImDrawList;

namespace garrison {

class ImGuiLayer {
 public:
  // `font`: a TTF file; ImGui's own font stands in (and a warning says so)
  // when it cannot be read.
  explicit ImGuiLayer(const std::filesystem::path& font);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  void BeginFrame(int width, int height, float deltaSeconds);
  ImDrawList* drawList() const;
  void Render();

  // The baked font closest above `pixels`, the largest when none is.
  ImFont* FontFor(float pixels) const { return fonts_->For(pixels); }
  const FontSet& fonts() const { return *fonts_; }

 private:
  std::unique_ptr<FontSet> fonts_;
};

}  // namespace garrison
