#pragma once
// The game's TTF font baked at a few sizes into the current ImGui context's
// atlas, so text stays sharp from small labels to big titles. ImGui's own
// font stands in (and a warning says so) when the file cannot be read.

#include <array>
#include <filesystem>

struct ImFont;

namespace garrison {

class FontSet {
 public:
  static constexpr std::array<float, 5> kSizes{16.0f, 24.0f, 36.0f, 56.0f, 88.0f};

  explicit FontSet(const std::filesystem::path& font);

  // The baked font closest above `pixels`, the largest when none is.
  ImFont* For(float pixels) const;

 private:
  std::array<ImFont*, kSizes.size()> fonts_{};
};

}  // namespace garrison
