#pragma once
// The templates a scene has loaded (soldier, airplane, vehicles, ...), kept
// as inactive prototypes that the game copies with Scene::Instantiate. The
// loader adds the library to every scene that uses templates, on the root
// object "TemplateLibrary"; the prototypes sit under its inactive child
// "Prototypes", so they never wake, update or get found by Scene::Find.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneSingleton.h"

namespace garrison {

class TemplateLibrary : public ComponentT<TemplateLibrary>, public SceneSingleton<TemplateLibrary> {
 public:
  static constexpr const char* kClassName = "TemplateLibrary";

  void Awake() override { RegisterInstance(this); }

  // The prototype loaded from templates/<name>.json; logs
  // "Template \"<name>\" is not loaded" and gives nullptr when there is none.
  GameObject* Get(std::string_view name) const;
  bool Has(std::string_view name) const;
  void Add(std::string name, GameObject* prototype);
  const std::vector<std::pair<std::string, GameObject*>>& templates() const { return templates_; }

 private:
  std::vector<std::pair<std::string, GameObject*>> templates_;
};

}  // namespace garrison
