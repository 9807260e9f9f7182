#include "platform/render/FigureRig.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Figure.h"
#include "platform/render/RenderList.h"

namespace garrison {
namespace {

// Metres, for a figure 1.8 m tall.
constexpr float kHipHeight = 0.92f;
constexpr float kHipHalfWidth = 0.1f;
constexpr float kThigh = 0.46f;
constexpr float kShin = 0.44f;
constexpr float kLegWidth = 0.14f;
constexpr float kTorso = 0.5f;
constexpr float kTorsoWidth = 0.4f;
constexpr float kTorsoDepth = 0.22f;
constexpr float kShoulderHalfWidth = 0.25f;
constexpr float kUpperArm = 0.3f;
constexpr float kForearm = 0.3f;
constexpr float kArmWidth = 0.1f;
constexpr float kHead = 0.22f;
constexpr float kNeck = 0.04f;

glm::mat4 Pitch(float degrees) {
  return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(1, 0, 0));
}
glm::mat4 Roll(float degrees) {
  return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 0, 1));
}
glm::mat4 Yaw(float degrees) {
  return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 1, 0));
}
glm::mat4 Move(float x, float y, float z) {
  return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z));
}
glm::mat4 Size(float x, float y, float z) {
  return glm::scale(glm::mat4(1.0f), glm::vec3(x, y, z));
}

// A near figure shows its edges outlined; a far one is too small for it.
constexpr bool kOutlined = true;
constexpr bool kCrowd = false;

// A limb hangs down from its joint: swing forward is a turn of the lower
// end towards +z, spread a turn away from the body (side: -1 left, +1 right),
// and bend folds the second segment (forward for arms, backward for legs).
void AppendLimb(const glm::mat4& joint, const LimbPose& limb, float side, float upper, float lower,
                float width, float bendSign, const Color& upperColor, const Color& lowerColor,
                RenderList& out) {
  const glm::mat4 shoulder = joint * Roll(side * limb.spread) * Pitch(-limb.swing);
  out.AddFigurePart(ShapePrimitive::Box, shoulder * Move(0, -upper * 0.5f, 0) * Size(width, upper, width),
                    upperColor, kOutlined);
  const glm::mat4 elbow = shoulder * Move(0, -upper, 0) * Pitch(bendSign * limb.bend);
  out.AddFigurePart(ShapePrimitive::Box,
                    elbow * Move(0, -lower * 0.5f, 0) * Size(width * 0.92f, lower, width * 0.92f), lowerColor,
                    kOutlined);
}

// One straight box from the joint, swung and spread as the limb's upper
// segment; half the bend tilts it so that a folded limb still points the
// way its end does.
void AppendFarLimb(const glm::mat4& joint, const LimbPose& limb, float side, float length, float width,
                   float bendSign, const Color& color, RenderList& out) {
  const glm::mat4 shoulder =
      joint * Roll(side * limb.spread) * Pitch(-limb.swing + bendSign * limb.bend * 0.5f);
  out.AddFigurePart(ShapePrimitive::Box, shoulder * Move(0, -length * 0.5f, 0) * Size(width, length, width),
                    color, kCrowd);
}

// The far rig: the same joints as the full one, one box per limb, and the
// hips folded into the chest.
void AppendFar(const Figure& figure, const Pose& pose, const glm::mat4& hips, RenderList& out) {
  AppendFarLimb(hips * Move(-kHipHalfWidth, 0, 0), pose.leftLeg, -1.0f, kThigh + kShin, kLegWidth * 1.1f,
                1.0f, figure.trousersColor, out);
  AppendFarLimb(hips * Move(kHipHalfWidth, 0, 0), pose.rightLeg, 1.0f, kThigh + kShin, kLegWidth * 1.1f, 1.0f,
                figure.trousersColor, out);
  const glm::mat4 waist = hips * Move(0, 0.08f, 0) * Pitch(pose.torsoPitch) * Yaw(pose.torsoYaw);
  out.AddFigurePart(
      ShapePrimitive::Box,
      waist * Move(0, (kTorso - 0.1f) * 0.5f, 0) * Size(kTorsoWidth, kTorso + 0.1f, kTorsoDepth),
      figure.uniformColor, kCrowd);
  const glm::mat4 shoulders = waist * Move(0, kTorso - 0.04f, 0);
  AppendFarLimb(shoulders * Move(-kShoulderHalfWidth, 0, 0), pose.leftArm, -1.0f, kUpperArm + kForearm,
                kArmWidth * 1.1f, -1.0f, figure.uniformColor, out);
  AppendFarLimb(shoulders * Move(kShoulderHalfWidth, 0, 0), pose.rightArm, 1.0f, kUpperArm + kForearm,
                kArmWidth * 1.1f, -1.0f, figure.uniformColor, out);
  const glm::mat4 neck = waist * Move(0, kTorso + kNeck, 0) * Pitch(pose.headPitch);
  out.AddFigurePart(ShapePrimitive::Box,
                    neck * Move(0, kHead * 0.4f, 0) * Size(kHead * 0.9f, kHead * 0.8f, kHead),
                    figure.skinColor, kCrowd);
  out.AddFigurePart(ShapePrimitive::Box,
                    neck * Move(0, kHead * 0.92f, -0.01f) * Size(kHead * 1.12f, kHead * 0.36f, kHead * 1.2f),
                    figure.helmetColor, kCrowd);
}

}  // namespace

void FigureRig::Append(const Figure& figure, const Pose& pose, const glm::mat4& root, RenderList& out,
                       FigureDetail detail) {
  const float scale = figure.height / 1.8f;
  const glm::mat4 body = root * Size(scale, scale, scale);

  if (figure.shadow) out.AddBlob(body * Move(0, 0.02f, 0) * Size(0.9f, 1.0f, 0.9f), 0.45f);

  // The hips: everything hangs from here. Tipping the body pivots about
  // them, so a figure lying face down keeps its hips over its origin.
  const glm::mat4 hips = body * Move(0, kHipHeight - pose.pelvisDrop, 0) * Pitch(pose.bodyPitch);
  if (detail == FigureDetail::Far) {
    AppendFar(figure, pose, hips, out);
    return;
  }
  AppendLimb(hips * Move(-kHipHalfWidth, 0, 0), pose.leftLeg, -1.0f, kThigh, kShin, kLegWidth, 1.0f,
             figure.trousersColor, figure.trousersColor, out);
  AppendLimb(hips * Move(kHipHalfWidth, 0, 0), pose.rightLeg, 1.0f, kThigh, kShin, kLegWidth, 1.0f,
             figure.trousersColor, figure.trousersColor, out);
  out.AddFigurePart(ShapePrimitive::Box,
                    hips * Move(0, 0.04f, 0) * Size(kTorsoWidth * 0.85f, 0.14f, kTorsoDepth * 0.95f),
                    figure.trousersColor, kOutlined);

  const glm::mat4 waist = hips * Move(0, 0.08f, 0) * Pitch(pose.torsoPitch) * Yaw(pose.torsoYaw);
  out.AddFigurePart(ShapePrimitive::Box,
                    waist * Move(0, kTorso * 0.5f, 0) * Size(kTorsoWidth, kTorso, kTorsoDepth),
                    figure.uniformColor, kOutlined);

  const glm::mat4 shoulders = waist * Move(0, kTorso - 0.04f, 0);
  AppendLimb(shoulders * Move(-kShoulderHalfWidth, 0, 0), pose.leftArm, -1.0f, kUpperArm, kForearm, kArmWidth,
             -1.0f, figure.uniformColor, figure.skinColor, out);
  AppendLimb(shoulders * Move(kShoulderHalfWidth, 0, 0), pose.rightArm, 1.0f, kUpperArm, kForearm, kArmWidth,
             -1.0f, figure.uniformColor, figure.skinColor, out);

  const glm::mat4 neck = waist * Move(0, kTorso + kNeck, 0) * Pitch(pose.headPitch);
  out.AddFigurePart(ShapePrimitive::Box, neck * Move(0, kHead * 0.5f, 0) * Size(kHead * 0.9f, kHead, kHead),
                    figure.skinColor, kOutlined);
  out.AddFigurePart(ShapePrimitive::Box,
                    neck * Move(0, kHead * 0.92f, -0.01f) * Size(kHead * 1.12f, kHead * 0.36f, kHead * 1.2f),
                    figure.helmetColor, kOutlined);
}

}  // namespace garrison
