#pragma once
// An RGBA picture in memory, rows from the top, and its PNG file form.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace garrison {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  // Distinct colours among the pixels, counted up to `limit`.
  int CountColors(int limit) const;
};

// None, with the reason in `error`, when the file is missing
// or not a picture.
std::optional<PixelImage> ReadPng(const std::filesystem::path& file, std::string* error = nullptr);
bool WritePng(const std::filesystem::path& file, const PixelImage& image, std::string* error = nullptr);

}  // namespace garrison
