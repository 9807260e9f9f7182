#pragma once
// The key names the window reports and scripts use: SDL's names ("Escape",
// "Return", "Left", "A", "1"), exactly as SDL spells them, or the single
// character a printable key of another layout types ("Ö"), and "Shift+Tab".

#include <string_view>

namespace garrison {

bool IsKeyName(std::string_view name);

}  // namespace garrison
