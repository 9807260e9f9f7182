#pragma once
// A script's way of naming an object: "Scenarios/Oil Station" or
// "ScenarioPopUp/ValueCell/ActionButton". The last name is the object's
// own; the earlier ones name some of its ancestors, outermost first, with
// any number of unnamed layers between them, so a script does not have to
// spell out layout groups. An object answers to its name now and to the
// name it was made with.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace garrison {

class GameObject;
class Scene;

class ObjectPath {
 public:
  // None (with the reason in *error) for an empty name or an empty part.
  static std::optional<ObjectPath> Parse(std::string_view text, std::string* error);

  const std::string& text() const { return text_; }
  // The object's own name is the last one, and the rest are ancestors in
  // that order. Whether the object is active is not asked.
  bool Matches(const GameObject& object) const;

  // Every object of the scene that matches, in scene order.
  std::vector<GameObject*> FindAll(const Scene& scene, bool includeInactive) const;

  // The one active match, or none with an error that lists the candidates:
  // every match when there are several, else the objects that carry the
  // name but are inactive or have other ancestors.
  struct Resolution {
    GameObject* object = nullptr;
    std::string error;
  };
  Resolution Resolve(const Scene& scene) const;

  // "Root/Parent/Object", for messages.
  static std::string FullPath(const GameObject& object);

 private:
  std::string text_;
  std::vector<std::string> names_;
};

}  // namespace garrison
