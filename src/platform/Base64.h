#pragma once
// Base64 with the standard alphabet and '=' padding.

#include <optional>
#include <string>
#include <string_view>

namespace garrison {

std::string Base64Encode(std::string_view bytes);
// Nothing when the text holds a character outside the alphabet, bad padding
// or a length that is not a multiple of four.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace garrison
