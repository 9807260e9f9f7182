#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, the scene
// renderer and the widget painter. This header keeps SDL and GL out of the
// code that drives it.
//
// Each frame: PollEvents, then Draw, then (for a screenshot) SaveScreenshot
// before Present swaps the picture onto the screen.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/WindowEvent.h"

namespace garrison {

class CameraView;
class Scene;

// Where the window stands and how large it is when not fullscreen.
struct WindowPlacement {
  std::optional<int> x;  // window points on the desktop; none: centred
  std::optional<int> y;
  int width = 1280;  // window points
  int height = 720;  // window points
  bool fullscreen = false;
};

struct WindowSettings {
  std::string title = "Garrison";
  WindowPlacement placement;  // a size larger than the screen it opens on shrinks to fit
  bool vsync = true;
  // Anti-aliasing samples per pixel (0: none; without them the window opens
  // plain), and the sun's shadow map's side in texels (0: no mapped
  // shadows). Below 0 the window chooses for the renderer: 4 samples and
  // 2048 texels on a graphics card; on a software renderer no samples, and
  // 1024 texels with 8 threads or more to draw with, else no mapped shadows.
  int multisamples = -1;
  int shadowMapSize = -1;
  std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

class DesktopWindow {
 public:
  // The overlay plate's colour, opaque, as ImGui packs it (0xAABBGGRR).
  static constexpr unsigned kOverlayPlate = 0xFF281C14;
  struct OpenResult {
    std::unique_ptr<DesktopWindow> window;  // null when there is no display or no GL 3.3
    std::string error;
  };
  static OpenResult Open(const WindowSettings& settings);
  // A dialog with `text` and an OK button, for a game that cannot start;
  // returns when the player closes it (at once when there is no display).
  static void ShowError(const std::string& title, const std::string& text);

  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Also keeps Screen's size current and toggles fullscreen on F11.
  std::vector<WindowEvent> PollEvents();
  // The world through `camera`, then the scene's widgets, then `overlay`
  // text on a plate of kOverlayPlate in the bottom-left corner (may be
  // empty). The overlay is no widget: taps and scripts never reach it.
  void Draw(Scene& scene, const CameraView& camera, double gameTime, float deltaSeconds,
            const std::string& overlay);
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error);
  void Present();

  int drawableWidth() const;
  int drawableHeight() const;
  // Where the window is now, with the size it had when last not
  // fullscreen: what the next run opens with.
  WindowPlacement placement() const;
  int multisamples() const;  // what the driver gave; 0 without anti-aliasing

 private:
  struct Impl;
  explicit DesktopWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace garrison
