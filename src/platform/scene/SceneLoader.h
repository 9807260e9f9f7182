#pragma once
// Builds scenes from the content folder.
//
//   scenes/<Name>.json     {"templates": ["Soldier", ...], "objects": [object, ...]}
//   templates/<Name>.json  one object
//
// An object:
//
//   {"name": "Queue", "kind": "QueueCoordinator", "active": true, "layer": 13, "tag": "Bonus",
//    "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//    "components": [{"type": "Shape", "primitive": "box", "color": "#55aa33"}, ...],
//    "children": [object, ...]}
//
// Only "name" is required. Positions are metres and rotations Euler degrees,
// both relative to the parent. "kind" holds the object to one row of
// SceneRequirements. Component fields are read as JsonFieldReader says; the
// templates a file lists or references are read with it and kept in the
// scene's TemplateLibrary.
//
// A load reads and checks everything before it makes anything: on the
// first fault it stops with an error naming the file, the object's path and
// the field, and no scene, object or singleton is left behind. A good load
// builds the scene between Scene::BeginLoading and FinishLoading, so every
// Awake has run, in file order, when it returns.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/ContentDir.h"
#include "platform/Scene.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneError.h"

namespace garrison {

struct SceneLoadResult {
  std::unique_ptr<Scene> scene;     // set on success
  std::optional<SceneError> error;  // set on failure
};

class SceneLoader {
 public:
  // The registry must outlive the loader.
  explicit SceneLoader(const ComponentRegistry& registry,
                       std::filesystem::path contentDir = DefaultContentDir());

  SceneLoadResult Load(std::string_view sceneName) const;
  // Reads and checks without building anything.
  std::optional<SceneError> CheckScene(std::string_view sceneName) const;
  std::optional<SceneError> CheckTemplate(std::string_view templateName) const;

  const std::filesystem::path& contentDir() const { return contentDir_; }

 private:
  const ComponentRegistry& registry_;
  std::filesystem::path contentDir_;
};

}  // namespace garrison
