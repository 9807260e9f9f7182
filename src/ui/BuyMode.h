#pragma once
// How many levels one press of an upgrade row buys: one (the game's own
// behaviour), ten, a hundred, or as many as the money pays. The player's
// choice is kept in the store between runs.

#include <array>
#include <string_view>

namespace garrison {

enum class BuyMode { X1, X10, X100, Max };

class BuyModeSetting {
 public:
  static constexpr const char* kKey = "BuyMode";
  // The switch's button for each mode, in the order of the modes.
  static constexpr std::array<std::string_view, 4> kButtonNames = {"BuyX1", "BuyX10", "BuyX100", "BuyMax"};

  // The stored mode; a value the game does not know is mended to x1.
  static BuyMode Load();
  static void Save(BuyMode mode);
  // The levels a press asks for; Max asks for as many as there are.
  static int Levels(BuyMode mode);
};

}  // namespace garrison
