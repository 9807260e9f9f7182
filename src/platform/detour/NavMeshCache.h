#pragma once
// Built navigation meshes kept on disk, one file per scene, named after the
// scene and a key of everything the mesh was built from. A scene whose
// geometry or build settings changed has a new key: its mesh is built again
// and replaces the old file.
//
// A file is a fixed header (magic, format, key, size and checksum of the
// data) followed by Detour's tile data. A file that fails any check is
// reported and ignored, never trusted.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace garrison {

class NavMeshCache {
 public:
  explicit NavMeshCache(std::filesystem::path dir) : dir_(std::move(dir)) {}

  // The data kept for `name` under `key`; nothing when there is none, or
  // when the file is damaged (a warning says which and why).
  std::optional<std::vector<unsigned char>> Load(const std::string& name, std::uint64_t key) const;
  // Keeps the data for `name`, removing what was kept under older keys.
  // Failures are warnings: the game runs on without a cache.
  void Save(const std::string& name, std::uint64_t key, const std::vector<unsigned char>& data) const;

  std::filesystem::path PathFor(const std::string& name, std::uint64_t key) const;
  static std::uint64_t Checksum(const std::vector<unsigned char>& data);

 private:
  // The scene name as a file name: letters, digits, '-' and '_' kept.
  static std::string Stem(const std::string& name);

  std::filesystem::path dir_;
};

}  // namespace garrison
