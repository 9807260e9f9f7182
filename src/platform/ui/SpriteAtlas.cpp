/*
 * Loads sprite collections from JSON index files and keeps them in one process-wide cache keyed by
 * resource path. Load checks the cache, reads the file under the content root and hands the text
 * to Parse, which checks the header first and then each sprite entry. A bad header gives up the
 * whole collection, while a bad entry costs only itself. Find goes through the game's collections
 * by way of Load, so a lookup by name may read files. Setting the content root empties the cache.
 */
#include "platform/ui/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "platform/ContentDir.h"
#include "platform/Log.h"

namespace garrison {
namespace {

// Shared by the static functions. A null pointer in `loaded` marks a path whose load has failed,
// which differs from a path not asked for yet.
struct Cache {
  std::filesystem::path root = DefaultContentDir();
  // std::less<> lets Load search with a string_view without building a string on every hit.
  std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> loaded;
};

Cache& cache() {
  static Cache c;
  return c;
}

// A whole number that fits an int; anything else is refused rather than cut.
bool ReadInt(const nlohmann::json& v, int& out) {
  if (!v.is_number_integer()) return false;
  // A number without a minus sign parses as unsigned, so it is checked as such: 3000000000 is
  // refused here instead of wrapping. A float such as 1024.0 was already turned away above.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (!std::in_range<int>(u)) return false;
    out = static_cast<int>(u);
    return true;
  }
  const auto i = v.get<std::int64_t>();
  if (!std::in_range<int>(i)) return false;
  out = static_cast<int>(i);
  return true;
}

// A resource path stays inside the content folder.
bool IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  const std::filesystem::path p(path);
  // Compared part by part, so "a..b/c" passes while "a/../c" is refused.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

// Clearing destroys the loaded collections, so sprite and atlas pointers taken before this call
// must not be used after it.
void SpriteAtlas::SetContentRoot(std::filesystem::path root) {
  cache().root = std::move(root);
  cache().loaded.clear();
}

const std::filesystem::path& SpriteAtlas::contentRoot() {
  return cache().root;
}

const SpriteAtlas* SpriteAtlas::Load(std::string_view resourcePath) {
  Cache& c = cache();
  if (auto it = c.loaded.find(resourcePath); it != c.loaded.end()) return it->second.get();
  std::unique_ptr<SpriteAtlas> atlas;
  if (!IsSafeResourcePath(resourcePath)) {
    Log::Error("Sprite collection \"" + std::string(resourcePath) +
               "\" is not a path inside the content folder");
  } else {
    // The suffix is added to the text, so a dot inside the resource path stays in the file name.
    const std::filesystem::path file = c.root / (std::string(resourcePath) + ".json");
    std::ifstream in(file);
    if (!in) {
      Log::Error("Sprite collection \"" + std::string(resourcePath) + "\": cannot read " + file.string());
    } else {
      std::stringstream text;
      text << in.rdbuf();
      atlas = Parse(text.str(), std::string(resourcePath), file.parent_path());
    }
  }
  // A failed load is remembered too, so a missing sheet is reported once.
  return c.loaded.emplace(std::string(resourcePath), std::move(atlas)).first->second.get();
}

// A later collection is loaded only when the earlier ones lack the name; one that failed to load
// is passed over.
const Sprite* SpriteAtlas::Find(std::string_view name) {
  for (std::string_view path : kCollections) {
    if (const SpriteAtlas* atlas = Load(path)) {
      if (const Sprite* sprite = atlas->GetSprite(name)) return sprite;
    }
  }
  return nullptr;
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view text, std::string resourcePath,
                                                const std::filesystem::path& folder) {
  const std::string where = "Sprite collection \"" + resourcePath + "\"";
  const nlohmann::json index = nlohmann::json::parse(text, nullptr, false);
  if (index.is_discarded() || !index.is_object()) {
    Log::Error(where + ": the index is not a JSON object");
    return nullptr;
  }
  const auto image = index.find("image");
  const auto width = index.find("width");
  const auto height = index.find("height");
  const auto sprites = index.find("sprites");
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<SpriteAtlas> atlas(new SpriteAtlas());
  // Each lookup is compared with end() before it is dereferenced, so the order within every pair
  // of tests matters. ReadInt writes the size straight into the atlas, which is dropped if a later
  // test fails.
  if (image == index.end() || !image->is_string() || !IsSafeResourcePath(image->get<std::string>()) ||
      width == index.end() || !ReadInt(*width, atlas->width_) || height == index.end() ||
      !ReadInt(*height, atlas->height_) || sprites == index.end() || !sprites->is_array()) {
    Log::Error(where +
               ": the index needs \"image\" (a file name beside it), \"width\", \"height\" and \"sprites\"");
    return nullptr;
  }
  atlas->resourcePath_ = std::move(resourcePath);
  atlas->imageFile_ = folder / image->get<std::string>();
  if (atlas->width_ <= 0 || atlas->height_ <= 0) {
    Log::Error(where + ": the sheet size must be positive");
    return nullptr;
  }

  for (std::size_t i = 0; i < sprites->size(); ++i) {
    const nlohmann::json& entry = (*sprites)[i];
    const std::string label = where + ", sprite " + std::to_string(i);
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        !entry.contains("rect") || !entry["rect"].is_array() || entry["rect"].size() != 4) {
      Log::Error(label + ": needs a \"name\" and a \"rect\" of [x, y, width, height]");
      continue;
    }
    const nlohmann::json& r = entry["rect"];
    Sprite sprite;
    sprite.name = entry["name"].get<std::string>();
    const bool whole = ReadInt(r[0], sprite.x) && ReadInt(r[1], sprite.y) && ReadInt(r[2], sprite.width) &&
                       ReadInt(r[3], sprite.height);
    // The sizes are subtracted rather than added, so a huge x cannot overflow the sum. On a sheet
    // 1024 wide, a sprite 64 wide may start at 960 at most.
    const bool inside = whole && sprite.x >= 0 && sprite.y >= 0 && sprite.width > 0 && sprite.height > 0 &&
                        sprite.x <= atlas->width_ - sprite.width &&
                        sprite.y <= atlas->height_ - sprite.height;
    if (!inside) {
      Log::Error(label + " \"" + sprite.name + "\": its rect is not a rectangle on the sheet");
      continue;
    }
    if (atlas->GetSprite(sprite.name) != nullptr) {
      Log::Error(label + ": the name \"" + sprite.name + "\" is used twice; the first one stays");
      continue;
    }
    // The atlas stays at one heap address when its unique_ptr is moved, so this back pointer holds
    // as long as the collection lives.
    sprite.atlas = atlas.get();
    atlas->sprites_.push_back(std::move(sprite));
  }
  return atlas;
}

const Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
  for (const Sprite& sprite : sprites_) {
    if (sprite.name == name) return &sprite;
  }
  return nullptr;
}

}  // namespace garrison
