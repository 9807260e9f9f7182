#pragma once
// The size of the drawing surface, as the widgets and the camera read it.
// Screen coordinates are drawable pixels with the origin at the bottom-left
// corner and y growing upwards, which is also the world space of a
// screen-space canvas: a widget placed at (W/2, H/2) sits in the middle.
// The window backend writes these; headless runs keep the defaults.

namespace garrison {

class Screen {
 public:
  static inline int width = 1280;       // pixels
  static inline int height = 720;       // pixels
  static inline float dpiScale = 1.0f;  // drawable pixels per window point (2 on a high-DPI display)
  static inline float dpi = 96.0f;      // the display's diagonal dots per inch, as the system reports it
  // The player's size for every screen-space widget (1 = 100 %, one layout
  // pixel a screen pixel). A canvas never grows past the window's fit.
  static inline float uiScale = 1.0f;
};

}  // namespace garrison
