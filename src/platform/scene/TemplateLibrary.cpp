/*
 * Keeps name and prototype pairs in the order they were added and finds them by a linear search on
 * the exact name. It holds plain pointers and never deletes the prototypes.
 */
#include "platform/scene/TemplateLibrary.h"

#include <algorithm>

#include "platform/Log.h"

namespace garrison {

GameObject* TemplateLibrary::Get(std::string_view name) const {
  const auto it =
      std::find_if(templates_.begin(), templates_.end(), [&](const auto& t) { return t.first == name; });
  if (it == templates_.end()) {
    Log::Error("Template \"" + std::string(name) + "\" is not loaded");
    return nullptr;
  }
  return it->second;
}

bool TemplateLibrary::Has(std::string_view name) const {
  return std::any_of(templates_.begin(), templates_.end(), [&](const auto& t) { return t.first == name; });
}

// Duplicates are not refused; Get would keep returning the earlier entry.
void TemplateLibrary::Add(std::string name, GameObject* prototype) {
  templates_.emplace_back(std::move(name), prototype);
}

}  // namespace garrison
