#pragma once
// One object of a content file as read and checked, before anything exists
// in a scene. Components are already made and their fields filled, so the
// build that follows a successful check cannot fail half-way.

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace garrison {

class GameObject;

struct ObjectSpec {
  struct ComponentSpec {
    std::string type;  // the registered name, "Shape"
    std::unique_ptr<Component> component;
  };

  std::string name;
  std::string path;  // "Scenarios/Oil Station/Queue", for messages
  std::string kind;  // marker naming the parts this object must have; may be empty
  bool active = true;
  int layer = 0;
  std::string tag = "Untagged";
  Vector3 position{0.0f};
  Vector3 rotation{0.0f};  // Euler degrees
  Vector3 scale{1.0f};
  std::vector<ComponentSpec> components;
  std::vector<std::unique_ptr<ObjectSpec>> children;
  ObjectSpec* parent = nullptr;

  GameObject* built = nullptr;  // set when the scene is built

  // The keys of an object in a content file, besides "components" and "children".
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("kind", kind);
    v("active", active);
    v("layer", layer);
    v("tag", tag);
    v("position", position);
    v("rotation", rotation);
    v("scale", scale);
  }
};

}  // namespace garrison
