/*
 * Accepts names of 1 to 100 characters with no space at either end.
 */
#include "platform/scene/ContentName.h"

#include <algorithm>
#include <cctype>

namespace garrison {

bool IsValidContentName(std::string_view name) {
  if (name.empty() || name.size() > 100 || name.front() == ' ' || name.back() == ' ') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // isalnum is undefined for negative values other than EOF, which a plain char can hold.
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) != 0 || c == ' ' || c == '_' || c == '-';
  });
}

}  // namespace garrison
