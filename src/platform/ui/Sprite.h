#pragma once
// A named picture: a rectangle of one sprite sheet.

#include <string>

namespace garrison {

class SpriteAtlas;

struct Sprite {
  std::string name;
  const SpriteAtlas* atlas = nullptr;
  // Pixels in the sheet, from its top-left corner.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

}  // namespace garrison
