#pragma once
// A scene or template file after reading: its root objects, the templates
// its fields name, and the file name that every message about it carries.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/ObjectSpec.h"

namespace garrison {

struct ContentFile {
  std::string file;  // relative to the content folder: "scenes/LevelScene.json"
  std::vector<std::unique_ptr<ObjectSpec>> roots;
  std::vector<std::string> templates;  // names listed by the file or used by its references
};

}  // namespace garrison
