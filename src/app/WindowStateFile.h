#pragma once
// The window's place between runs, and the drawing settings a slow machine
// turns down: a small text file of `key = value` lines beside the save
// ("window.ini" in the data folder), apart from the game's own store so
// that a reset save keeps the window where the player put it.
//
//   x, y           window position, points (absent: centred)
//   width, height  window size, points, as it was when not fullscreen
//   fullscreen     0 or 1
//   multisamples   anti-aliasing samples per pixel (0 turns it off, -1 lets
//                  the game choose for the graphics card)
//   shadow_map     texels on the side of the sun's shadow map (0 turns it
//                  off, -1 lets the game choose)
//
// A missing file, an unknown key or a bad value falls back to the default
// with a warning; the file is never the reason a game does not start.

#include <filesystem>
#include <optional>

namespace garrison {

struct WindowState {
  std::optional<int> x;
  std::optional<int> y;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  int multisamples = -1;
  int shadowMapSize = -1;
};

class WindowStateFile {
 public:
  static constexpr const char* kFileName = "window.ini";

  static WindowState Load(const std::filesystem::path& dataDir);
  // False (with a warning logged) when the file cannot be written.
  static bool Save(const std::filesystem::path& dataDir, const WindowState& state);
};

}  // namespace garrison
