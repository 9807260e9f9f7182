#pragma once
// A field that names another object, component or template. Fields are read
// before every object of the file is known, so the reference waits here and
// is resolved once the whole file (and the templates it uses) has been read.

#include <functional>
#include <string>

namespace garrison {

class Component;
class GameObject;
struct ContentFile;
struct ObjectSpec;

struct PendingReference {
  enum class Target { Object, Component };

  // Where the reference was written, for messages and for relative paths.
  const ContentFile* file = nullptr;
  const ObjectSpec* owner = nullptr;
  std::string field;

  // What it names: an object path in the same file, or a template, and
  // optionally the type of the component wanted on that object.
  std::string path;
  std::string templateName;
  std::string componentType;

  // An object field (GameObject*, Transform*) is filled once the scene is
  // built; a component field at once, from the component already made,
  // when it fits the field's type (false otherwise).
  Target target = Target::Object;
  std::function<void(GameObject*)> assignObject;
  std::function<bool(Component*)> assignComponent;

  const ObjectSpec* resolved = nullptr;  // set by resolution
};

}  // namespace garrison
