#pragma once
// GL textures of the sprite sheets, made on first use. A sheet whose
// picture cannot be read, or whose size differs from its index, is
// reported once and its sprites are drawn as plain colour.

#include <map>
#include <string>

#include "platform/sdl/GlHeaders.h"

namespace garrison {

class SpriteAtlas;

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // 0 when the sheet has no usable picture.
  GLuint TextureFor(const SpriteAtlas& atlas);

 private:
  std::map<std::string, GLuint> textures_;  // by picture file: collections may be reloaded
};

}  // namespace garrison
