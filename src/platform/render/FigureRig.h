#pragma once
// Turns a figure and its pose into boxes: hips, chest, head and helmet, and
// two segments per limb hinged at shoulders, elbows, hips and knees, plus a
// shadow disc. Proportions are those of a 1.8 m soldier, scaled to the
// figure's height.

#include <glm/glm.hpp>

#include "platform/render/Pose.h"

namespace garrison {

class Figure;
class RenderList;

class FigureRig {
 public:
  // `root`: the figure's object to world (feet at its origin).
  static void Append(const Figure& figure, const Pose& pose, const glm::mat4& root, RenderList& out);
  static constexpr int kPartCount = 13;  // shadow included
};

}  // namespace garrison
