#pragma once
// The stance of a posed figure at one moment: angles in degrees, lengths in
// metres for a figure 1.8 m tall (the rig scales them with the figure).

namespace garrison {

struct LimbPose {
  float swing = 0.0f;   // forward from hanging straight down (negative: backward)
  float spread = 0.0f;  // outward, away from the body
  float bend = 0.0f;    // elbow forward / knee backward
};

struct Pose {
  float pelvisDrop = 0.0f;  // metres the hips sink (crouching, sitting, lying)
  float bodyPitch = 0.0f;   // the whole body tips forward about the hips (90: face down)
  float torsoPitch = 0.0f;  // the upper body bends forward at the hips
  float torsoYaw = 0.0f;    // the upper body turns left (negative) or right
  float headPitch = 0.0f;   // nod forward
  LimbPose leftArm, rightArm, leftLeg, rightLeg;
};

}  // namespace garrison
