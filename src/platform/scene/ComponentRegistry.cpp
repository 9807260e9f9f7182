/*
 * Looks entries up by linear scan, by registered name or by a component's exact class.
 */
#include "platform/scene/ComponentRegistry.h"

#include <algorithm>

namespace garrison {

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
  const auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
  // This points into entries_, so a later Register can invalidate it.
  return it != entries_.end() ? &*it : nullptr;
}

std::string_view ComponentRegistry::NameOf(const Component& component) const {
  // typeid gives the dynamic class, so an unregistered subclass does not match its base's entry.
  const std::type_index type(typeid(component));
  const auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.type == type; });
  return it != entries_.end() ? std::string_view(it->name) : std::string_view();
}

}  // namespace garrison
