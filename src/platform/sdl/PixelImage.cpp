/*
 * Reads and writes PNG files through stb_image and counts colours. Pixels are four bytes each in
 * memory, whatever the file held, and failures come back as a result with an optional message.
 */
#include "platform/sdl/PixelImage.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <unordered_set>

namespace garrison {

int PixelImage::CountColors(int limit) const {
  std::unordered_set<std::uint32_t> seen;
  // Stops as soon as the limit is reached: with a limit of 2, red, red, blue, green ends after
  // blue and gives 2. Colours that differ only in alpha count as distinct.
  for (std::size_t i = 0; i + 3 < rgba.size() && static_cast<int>(seen.size()) < limit; i += 4) {
    std::uint32_t c = 0;
    std::memcpy(&c, &rgba[i], 4);
    seen.insert(c);
  }
  return static_cast<int>(seen.size());
}

std::optional<PixelImage> ReadPng(const std::filesystem::path& file, std::string* error) {
  int w = 0;
  int h = 0;
  int channels = 0;
  // The 4 makes stb convert to RGBA; `channels` receives the file's own count.
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (data == nullptr) {
    if (error != nullptr)
      *error = file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
    return std::nullopt;
  }
  PixelImage image;
  image.width = w;
  image.height = h;
  image.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return image;
}

bool WritePng(const std::filesystem::path& file, const PixelImage& image, std::string* error) {
  // stb reads through a bare pointer, so the size must match first: 2 by 3 pixels need 24 bytes.
  const bool fits = image.width > 0 && image.height > 0 &&
                    image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
  if (!fits || stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                              image.width * 4) == 0) {
    if (error != nullptr) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace garrison
