#pragma once
// A sprite collection: one PNG sheet and a JSON index of the named
// rectangles on it, found under the content folder by resource path
// ("Images/SpriteAtlas" is content/Images/SpriteAtlas.json):
//
//   {"image": "SpriteAtlas.png", "width": 1024, "height": 1024,
//    "sprites": [{"name": "Coin", "rect": [x, y, w, h]}, ...]}
//
// Rectangles are pixels from the sheet's top-left corner; the list order is
// the sheet order. The index is untrusted: a bad entry is reported with the
// file and the sprite and left out, the rest of the sheet still loads.
// Decoding the picture is the renderer's job.

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"

namespace garrison {

class SpriteAtlas {
 public:
  // Loaded on first use and kept for the run, so sprites stay valid.
  // nullptr, after logging why, when the index is missing or unreadable.
  static const SpriteAtlas* Load(std::string_view resourcePath);
  // The game's collections, in the order a bare sprite name is looked up.
  static constexpr std::array<std::string_view, 3> kCollections{"Images/SpriteAtlas", "Images/SpriteAtlas2",
                                                                "Images/SpriteAtlas5"};
  // A sprite by name from the first of the game's collections that has it
  // (an image names its sprite without the collection); nullptr when none.
  static const Sprite* Find(std::string_view name);
  // Where resource paths are looked up; forgets the loaded collections.
  static void SetContentRoot(std::filesystem::path root);
  static const std::filesystem::path& contentRoot();

  // Builds a collection from index text; messages name `resourcePath`.
  static std::unique_ptr<SpriteAtlas> Parse(std::string_view text, std::string resourcePath,
                                            const std::filesystem::path& folder);

  // nullptr when the collection has no sprite of that name.
  const Sprite* GetSprite(std::string_view name) const;
  const std::vector<Sprite>& sprites() const { return sprites_; }
  const std::string& resourcePath() const { return resourcePath_; }
  const std::filesystem::path& imageFile() const { return imageFile_; }
  int width() const { return width_; }
  int height() const { return height_; }

  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

 private:
  SpriteAtlas() = default;

  std::string resourcePath_;
  std::filesystem::path imageFile_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Sprite> sprites_;
};

}  // namespace garrison
