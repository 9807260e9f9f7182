/*
 * Adds up the path's segments; a path with no corners or one has length 0.
 */
#include "platform/nav/NavMeshPath.h"

namespace garrison {

float NavMeshPath::Length() const {
  float length = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    length += math::Distance(corners[i - 1], corners[i]);
  }
  return length;
}

}  // namespace garrison
