#pragma once
// How money amounts are written for the player: with the game's suffixes
// ("12.3k", "7ee"), in scientific form ("1.23e15") or in engineering form,
// whose exponent is a multiple of three ("123e12"). The two exponent forms
// keep three significant digits and drop trailing zeros; amounts below a
// thousand read the same in every notation.

#include <array>
#include <optional>
#include <string_view>

namespace garrison {

enum class NumberNotation { Suffixes, Scientific, Engineering };

class NumberNotationSetting {
 public:
  static constexpr const char* kKey = "NumberNotation";
  // The stored text of each notation, in the order of the enumeration.
  static constexpr std::array<std::string_view, 3> kNames = {"suffixes", "scientific", "engineering"};
  // What the settings pop-up shows for each.
  static constexpr std::array<std::string_view, 3> kLabels = {"Suffixes", "Scientific", "Engineering"};

  static std::optional<NumberNotation> FromName(std::string_view name);
  static std::string_view Name(NumberNotation notation);
  static std::string_view Label(NumberNotation notation);
  static NumberNotation Next(NumberNotation notation);

  // The stored notation, suffixes when there is none; a text the game does
  // not know is mended to suffixes, so it is reported once.
  static NumberNotation Load();
  static void Save(NumberNotation notation);
};

}  // namespace garrison
