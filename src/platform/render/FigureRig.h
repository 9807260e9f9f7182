#pragma once
// Turns a figure and its pose into boxes: hips, chest, head and helmet, and
// two segments per limb hinged at shoulders, elbows, hips and knees, plus a
// soft shadow blob. Proportions are those of a 1.8 m soldier, scaled to the
// figure's height. A figure a few pixels tall needs no elbows or knees: the
// far rig keeps one box per limb, the chest and the head, so that a crowd
// in the wide view costs half the vertices and reads the same.

#include <glm/glm.hpp>

#include "platform/render/Pose.h"

namespace garrison {

class Figure;
class RenderList;

enum class FigureDetail { Full, Far };

class FigureRig {
 public:
  // `root`: the figure's object to world (feet at its origin).
  static void Append(const Figure& figure, const Pose& pose, const glm::mat4& root, RenderList& out,
                     FigureDetail detail = FigureDetail::Full);
  static constexpr int kPartCount = 13;    // shadow included
  static constexpr int kFarPartCount = 8;  // shadow included
  // Below this height on screen (pixels) a figure is drawn with the far rig.
  static constexpr float kFarBelowPixels = 40.0f;
};

}  // namespace garrison
