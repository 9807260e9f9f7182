#pragma once
// Dear ImGui set up only as a drawing layer: no windows and no input, one
// draw list in drawable pixels, and the game's TTF font baked at a few
// sizes so text stays sharp from small labels to big titles.

#include <array>
#include <filesystem>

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
  ImFont* FontFor(float pixels) const;

 private:
  static constexpr std::array<float, 5> kSizes{16.0f, 24.0f, 36.0f, 56.0f, 88.0f};
  std::array<ImFont*, kSizes.size()> fonts_{};
};

}  // namespace garrison
