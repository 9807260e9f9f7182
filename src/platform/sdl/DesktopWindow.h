#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, the scene
// renderer and the widget painter. This header keeps SDL and GL out of the
// code that drives it.
//
// Each frame: PollEvents, then Draw, then (for a screenshot) SaveScreenshot
// before Present swaps the picture onto the screen.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/WindowEvent.h"

namespace garrison {

class CameraView;
class Scene;

struct WindowSettings {
  std::string title = "Garrison";
  int width = 1280;  // window points
  int height = 720;  // window points
  bool vsync = true;
  std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

class DesktopWindow {
 public:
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
  // text in the top-left corner (may be empty).
  void Draw(Scene& scene, const CameraView& camera, double gameTime, float deltaSeconds,
            const std::string& overlay);
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error);
  void Present();

  int drawableWidth() const;
  int drawableHeight() const;

 private:
  struct Impl;
  explicit DesktopWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace garrison
