#pragma once
// Lets a scene file give an enumeration by name ("cylinder") as well as by
// number. An enumeration opts in by declaring, next to itself,
//
//   std::span<const EnumName<ShapePrimitive>> EnumNames(ShapePrimitive);
//
// which the field reader finds by argument-dependent lookup.

#include <span>
#include <string_view>

namespace garrison {

template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

template <class E>
concept HasEnumNames = requires(E e) {
  { EnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

}  // namespace garrison
