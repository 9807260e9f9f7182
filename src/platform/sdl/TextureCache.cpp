/*
 * Loads each atlas picture into a GL texture at its first request and returns the same texture
 * from then on. The key is the picture's path, so atlases that share a picture share its texture.
 * The cache owns the textures, and a GL context must be current for loading and for destruction.
 */
#include "platform/sdl/TextureCache.h"

#include <string>

#include "platform/Log.h"
#include "platform/sdl/PixelImage.h"
#include "platform/ui/SpriteAtlas.h"

namespace garrison {

TextureCache::~TextureCache() {
  for (auto& [atlas, texture] : textures_) {
    if (texture != 0) glDeleteTextures(1, &texture);
  }
}

GLuint TextureCache::TextureFor(const SpriteAtlas& atlas) {
  if (auto it = textures_.find(atlas.imageFile().string()); it != textures_.end()) return it->second;
  GLuint texture = 0;
  std::string error;
  const std::optional<PixelImage> image = ReadPng(atlas.imageFile(), &error);
  if (!image) {
    Log::Error("Sprite collection \"" + atlas.resourcePath() + "\": " + error);
  } else if (image->width != atlas.width() || image->height != atlas.height()) {
    Log::Error("Sprite collection \"" + atlas.resourcePath() + "\": the picture is " +
               std::to_string(image->width) + "x" + std::to_string(image->height) + ", the index says " +
               std::to_string(atlas.width()) + "x" + std::to_string(atlas.height()));
  } else {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // This filter samples the mipmaps made just above; without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  // Failures are stored as 0, so a bad picture is read and logged once, and the destructor passes
  // over it.
  textures_.emplace(atlas.imageFile().string(), texture);
  return texture;
}

}  // namespace garrison
