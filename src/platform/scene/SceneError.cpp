/*
 * Puts the parts of a load error that are set ahead of its message.
 */
#include "platform/scene/SceneError.h"

namespace garrison {

std::string SceneError::Text() const {
  std::string text;
  for (const std::string* part : {&file, &objectPath, &field}) {
    if (part->empty()) continue;
    text += *part;
    text += ": ";
  }
  return text + message;
}

}  // namespace garrison
