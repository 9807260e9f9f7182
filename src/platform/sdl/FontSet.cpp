/*
 * Bakes one font per entry of kSizes up front, so a lookup only picks from a table.
 */
#include "platform/sdl/FontSet.h"

#include <imgui.h>

#include <fstream>

#include "platform/Log.h"

namespace garrison {

FontSet::FontSet(const std::filesystem::path& font) {
  // Inclusive pairs ended by 0; static because ImGui keeps the pointer until the atlas is built.
  static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x205E, 0x20AC, 0x20AC,
                                    0x2190, 0x2193, 0x2212, 0x2212, 0};
  ImGuiIO& io = ImGui::GetIO();
  const bool readable = std::ifstream(font).good();
  if (!readable) Log::Warning("Font " + font.string() + " cannot be read; using the built-in font");
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    if (readable) {
      fonts_[i] = io.Fonts->AddFontFromFileTTF(font.string().c_str(), kSizes[i], &config, kRanges);
    }
    // Also catches a file that opens but yields no font.
    if (fonts_[i] == nullptr) {
      config.SizePixels = kSizes[i];
      fonts_[i] = io.Fonts->AddFontDefault(&config);
    }
  }
}

// Relies on kSizes ascending: 20 pixels gets the 24 font, 100 gets 88.
ImFont* FontSet::For(float pixels) const {
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    if (kSizes[i] >= pixels) return fonts_[i];
  }
  return fonts_.back();
}

}  // namespace garrison
