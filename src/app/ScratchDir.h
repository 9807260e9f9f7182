#pragma once
// A new folder under the system's temporary one, removed with the object:
// for runs that must not touch the player's own save.

#include <filesystem>
#include <random>
#include <string>

namespace garrison {

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix) {
    std::random_device entropy;
    path_ = std::filesystem::temp_directory_path() /
            (prefix + std::to_string(entropy()) + "-" + std::to_string(entropy()));
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace garrison
