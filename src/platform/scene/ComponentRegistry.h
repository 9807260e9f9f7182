#pragma once
// Maps the type names written in content files ("Shape", "Waypoint") to the
// component classes, and reads their fields through each class's Fields
// list. Registration is explicit (RegisterPlatformComponents,
// RegisterGameComponents): self-registering statics in a static library are
// dropped by the linker when nothing else refers to their file.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/scene/JsonFieldReader.h"

namespace garrison {

class ComponentRegistry {
 public:
  struct Entry {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*make)();
    void (*readFields)(Component&, JsonFieldReader&);
    bool (*isA)(const Component&);  // the component is of this type, or derives from it
  };

  template <class T>
  void Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    if (Find(name) != nullptr) {
      Log::Error("Component type \"" + name + "\" is registered twice; the first one stays");
      return;
    }
    entries_.push_back(
        Entry{std::move(name), std::type_index(typeid(T)),
              []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
              [](Component& component, JsonFieldReader& reader) {
                if constexpr (requires(T & t) { t.Fields(reader); })
                  static_cast<T&>(component).Fields(reader);
              },
              [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }});
  }

  const Entry* Find(std::string_view name) const;
  // The name the component's own class was registered under; "" when none.
  std::string_view NameOf(const Component& component) const;
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace garrison
