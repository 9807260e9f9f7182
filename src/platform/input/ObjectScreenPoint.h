#pragma once
// Where a tap on an object lands: the centre of a widget on a screen-space
// canvas, or the projection of a world object's collider centre (its
// position when it has none) through the view the touch camera picks with.

#include <optional>
#include <string>

#include "platform/Math.h"

namespace garrison {

class GameObject;
class Scene;

// Screen pixels (origin bottom-left, y up); none, with the reason in
// *error, when the point is behind the camera or off the screen.
std::optional<Vector2> ObjectScreenPoint(Scene& scene, GameObject& object, std::string* error);

}  // namespace garrison
