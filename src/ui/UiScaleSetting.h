#pragma once
// The player's size for the interface, in percent, kept in the store as an
// int under "UiScale". Without a stored choice it follows the display's
// density: 100 % at 96 dpi, and the settings' button steps through it.

namespace garrison {

class UiScaleSetting {
 public:
  static constexpr const char* kKey = "UiScale";
  static constexpr int kLeast = 75;  // percent
  static constexpr int kMost = 200;  // percent
  static constexpr int kStep = 25;   // percent a press of the settings' button
  static constexpr float kBaseDpi = 96.0f;

  // From Screen::dpi, to the nearest step, within the range.
  static int Default();
  // The stored percent; a value outside the range is mended to the nearest
  // end, a value of another type to the default, so either is reported once.
  static int Load();
  static void Save(int percent);
  // The next step up, back to the least after the most.
  static int Next(int percent);
  // Screen::uiScale for `percent`.
  static void Apply(int percent);
};

}  // namespace garrison
