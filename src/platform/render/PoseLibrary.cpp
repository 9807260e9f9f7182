/*
 * Computes stances purely from a kind and a time: nothing is kept between calls, so equal inputs
 * give equal poses. KindFor turns a state name into a kind, and Evaluate cleans the time and hands
 * it to that kind's function, which fills a fresh Pose from constants and waves. Fields a function
 * leaves alone stay 0, which means a straight, hanging limb or an upright body. Limb values in
 * braces are in the order swing, spread, bend.
 */
#include "platform/render/PoseLibrary.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace garrison {
namespace {

// Words must be lower case, since the name is lowered before the search. They match anywhere in
// it, so a stem such as "driv" covers both "Drive" and "Driving".
struct Keyword {
  std::string_view word;
  PoseKind kind;
};

// First match wins: "_WalkingWithoutRifle" must be a walk before "rifle"
// makes it an aim, and the vague "stand" comes last.
constexpr std::array<Keyword, 49> kKeywords{{
    {"walk", PoseKind::Walk},        {"idle", PoseKind::Idle},        {"queue", PoseKind::Walk},
    {"march", PoseKind::Walk},       {"patrol", PoseKind::Walk},      {"sprint", PoseKind::Run},
    {"run", PoseKind::Run},          {"jog", PoseKind::Run},          {"crawl", PoseKind::Crawl},
    {"prone", PoseKind::Crawl},      {"push", PoseKind::PushUp},      {"squat", PoseKind::Squat},
    {"jump", PoseKind::JumpingJack}, {"jack", PoseKind::JumpingJack}, {"shoot", PoseKind::Aim},
    {"aim", PoseKind::Aim},          {"fire", PoseKind::Aim},         {"rifle", PoseKind::Aim},
    {"gun", PoseKind::Aim},          {"pistol", PoseKind::Aim},       {"sniper", PoseKind::Aim},
    {"target", PoseKind::Aim},       {"salute", PoseKind::Salute},    {"climb", PoseKind::Climb},
    {"rope", PoseKind::Climb},       {"ladder", PoseKind::Climb},     {"sitting", PoseKind::Sit},
    {"seated", PoseKind::Sit},       {"driv", PoseKind::Sit},         {"rid", PoseKind::Sit},
    {"pilot", PoseKind::Sit},        {"punch", PoseKind::Punch},      {"box", PoseKind::Punch},
    {"fight", PoseKind::Punch},      {"kick", PoseKind::Punch},       {"melee", PoseKind::Punch},
    {"throw", PoseKind::Throw},      {"grenade", PoseKind::Throw},    {"swim", PoseKind::Swim},
    {"cheer", PoseKind::Cheer},      {"celebrat", PoseKind::Cheer},   {"dance", PoseKind::Cheer},
    {"graduat", PoseKind::Cheer},    {"victory", PoseKind::Cheer},    {"wave", PoseKind::Cheer},
    {"kneel", PoseKind::Kneel},      {"crouch", PoseKind::Kneel},     {"stand", PoseKind::Idle},
    {"wait", PoseKind::Idle},
}};

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// sin of the phase of a cycle of `period` seconds, offset by a fraction of it.
float Wave(float seconds, float period, float offset = 0.0f) {
  // With a period of 2, second 0.5 is a quarter cycle and gives 1.
  return std::sin(kTau * (seconds / period + offset));
}
// 0..1 version of Wave.
float Pulse(float seconds, float period, float offset = 0.0f) {
  // Starts at 0.5, not 0, and peaks a quarter period in, so motions driven by it begin halfway.
  return 0.5f + 0.5f * Wave(seconds, period, offset);
}

Pose Idle(float t) {
  Pose p;
  const float breath = Wave(t, 3.2f);
  p.leftArm = {2.0f + breath, 6.0f, 8.0f};
  p.rightArm = {2.0f - breath, 6.0f, 8.0f};
  p.leftLeg.spread = p.rightLeg.spread = 3.0f;
  p.headPitch = 2.0f * Wave(t, 6.0f);
  p.pelvisDrop = 0.005f * (1.0f + breath);
  return p;
}

// Shared by walking and running; the legs mirror each other and each arm swings against the leg on
// its side.
Pose Stride(float t, float period, float legAmp, float armAmp, float lean) {
  Pose p;
  const float s = Wave(t, period);
  // The knee folds only while its leg is behind the body. Walking with s = -1, the left leg swings
  // to -28 and bends 33.6, while the right goes to 28 with a bend of 5.
  p.leftLeg = {legAmp * s, 0.0f, s < 0.0f ? -legAmp * s * 1.2f : 5.0f};
  p.rightLeg = {-legAmp * s, 0.0f, s > 0.0f ? legAmp * s * 1.2f : 5.0f};
  // The lean doubles as the running test: above 5 degrees the elbows fold to 75 instead of 15.
  p.leftArm = {-armAmp * s, 5.0f, 15.0f + (lean > 5.0f ? 60.0f : 0.0f)};
  p.rightArm = {armAmp * s, 5.0f, 15.0f + (lean > 5.0f ? 60.0f : 0.0f)};
  p.torsoPitch = lean;
  p.pelvisDrop = 0.03f * std::abs(Wave(t, period * 0.5f, 0.25f));
  return p;
}

Pose Crawl(float t) {
  Pose p;
  const float s = Wave(t, 1.4f);
  p.bodyPitch = 90.0f;
  // The hips are 0.92 m up in the rig, so this leaves them 0.14 m above the ground.
  p.pelvisDrop = 0.78f;
  p.headPitch = -60.0f;
  p.leftArm = {150.0f + 25.0f * s, 20.0f, 70.0f};
  p.rightArm = {150.0f - 25.0f * s, 20.0f, 70.0f};
  p.leftLeg = {-10.0f * s, 15.0f, 30.0f + 25.0f * s};
  p.rightLeg = {10.0f * s, 15.0f, 30.0f - 25.0f * s};
  return p;
}

Pose PushUp(float t) {
  Pose p;
  // At 1 the body is lowest and the elbows are bent 70 degrees; at 0 the arms are straight. Hips
  // and arms share this value so that they move together.
  const float down = Pulse(t, 1.3f);
  p.bodyPitch = 75.0f;
  p.pelvisDrop = 0.55f + 0.15f * down;
  p.headPitch = -40.0f;
  p.leftArm = p.rightArm = {75.0f + 20.0f * down, 18.0f, 70.0f * down};
  return p;
}

Pose Squat(float t) {
  Pose p;
  const float d = Pulse(t, 1.8f);
  p.pelvisDrop = 0.38f * d;
  p.torsoPitch = 25.0f * d;
  // The knee bends more than the thigh lifts: at full depth 95 against 120 leaves the shin
  // slanting 25 degrees back from the body's vertical.
  p.leftLeg = p.rightLeg = {95.0f * d, 8.0f, 120.0f * d};
  p.leftArm = p.rightArm = {85.0f, 0.0f, 0.0f};
  return p;
}

Pose JumpingJack(float t) {
  Pose p;
  const float open = Pulse(t, 0.9f);
  p.leftArm = p.rightArm = {0.0f, 10.0f + 150.0f * open, 10.0f};
  p.leftLeg = p.rightLeg = {0.0f, 3.0f + 14.0f * open, 5.0f};
  // A negative drop lifts the hips, which makes the hop.
  p.pelvisDrop = -0.06f * std::abs(Wave(t, 0.9f));
  return p;
}

Pose Aim(float t) {
  Pose p;
  // The high power turns a smooth wave into a brief kick: 0.5 becomes about 0.0002, and only
  // values near 1 show.
  const float recoil = std::pow(Pulse(t, 1.1f), 12.0f);
  p.torsoYaw = 25.0f;
  // Negative spread brings an arm inwards across the chest, so both hands can meet in front.
  p.rightArm = {85.0f - 6.0f * recoil, -15.0f, 15.0f};
  p.leftArm = {85.0f - 6.0f * recoil, -40.0f, 50.0f};
  p.leftLeg = {12.0f, 6.0f, 8.0f};
  p.rightLeg = {-10.0f, 6.0f, 4.0f};
  p.torsoPitch = 4.0f - 3.0f * recoil;
  return p;
}

Pose Salute(float t) {
  // Breathing and stance come from Idle; only the right arm is replaced.
  Pose p = Idle(t);
  p.rightArm = {60.0f, 70.0f, 130.0f};
  return p;
}

Pose Climb(float t) {
  Pose p;
  const float s = Wave(t, 1.6f);
  // The elbow straightens as the arm reaches up: at s = 1 the swing is 185 with a bend of 5, at s
  // = -1 it is 155 with 45.
  p.leftArm = {170.0f + 15.0f * s, 12.0f, 25.0f - 20.0f * s};
  p.rightArm = {170.0f - 15.0f * s, 12.0f, 25.0f + 20.0f * s};
  p.leftLeg = {50.0f + 40.0f * s, 8.0f, 70.0f + 40.0f * s};
  p.rightLeg = {50.0f - 40.0f * s, 8.0f, 70.0f - 40.0f * s};
  p.headPitch = -25.0f;
  return p;
}

Pose Sit(float t) {
  Pose p;
  const float bump = 0.01f * Wave(t, 0.5f);
  p.pelvisDrop = 0.42f + bump;
  // Equal swing and bend cancel out, so the shins hang vertically below level thighs.
  p.leftLeg = p.rightLeg = {90.0f, 6.0f, 90.0f};
  p.leftArm = p.rightArm = {55.0f, 8.0f, 45.0f};
  return p;
}

Pose Punch(float t) {
  Pose p;
  const float s = Wave(t, 0.8f);
  // One wave is split into its halves so the fists take turns: at s = 1 the left arm is at 90 with
  // a bend of 10, while the right stays on guard at 45 and 120.
  const float l = std::max(0.0f, s);
  const float r = std::max(0.0f, -s);
  p.leftArm = {45.0f + 45.0f * l, 10.0f, 120.0f - 110.0f * l};
  p.rightArm = {45.0f + 45.0f * r, 10.0f, 120.0f - 110.0f * r};
  p.torsoYaw = 20.0f * s;
  p.leftLeg = {15.0f, 8.0f, 15.0f};
  p.rightLeg = {-12.0f, 8.0f, 10.0f};
  p.pelvisDrop = 0.05f;
  return p;
}

Pose Throw(float t) {
  Pose p;
  const float phase = std::fmod(t, 1.6f) / 1.6f;  // wind up, then release
  // The first 60% of the cycle raises the arm evenly from -40 to 80, for example 20 at phase 0.3.
  // The rest starts at 120 and sinks back to 80.
  const float arm = phase < 0.6f ? -40.0f + 240.0f * (phase / 0.6f) * 0.5f : 80.0f + 100.0f * (1.0f - phase);
  p.rightArm = {arm, 10.0f, 60.0f};
  p.leftArm = {70.0f, 10.0f, 10.0f};
  p.torsoYaw = phase < 0.6f ? -25.0f : 20.0f;
  p.leftLeg = {20.0f, 5.0f, 10.0f};
  p.rightLeg = {-15.0f, 5.0f, 10.0f};
  return p;
}

Pose Swim(float t) {
  Pose p;
  p.bodyPitch = 90.0f;
  p.pelvisDrop = 0.7f;
  p.headPitch = -50.0f;
  // An angle rather than a wave, because the arms go full circle; the right one stays half a turn
  // apart.
  const float a = 360.0f * std::fmod(t, 1.5f) / 1.5f;
  p.leftArm = {a, 12.0f, 10.0f};
  p.rightArm = {a + 180.0f, 12.0f, 10.0f};
  const float k = Wave(t, 0.5f);
  p.leftLeg = {12.0f * k, 5.0f, 10.0f};
  p.rightLeg = {-12.0f * k, 5.0f, 10.0f};
  return p;
}

Pose Cheer(float t) {
  Pose p;
  const float s = Wave(t, 0.7f);
  p.leftArm = {20.0f, 150.0f + 15.0f * s, 20.0f};
  p.rightArm = {20.0f, 150.0f - 15.0f * s, 20.0f};
  // Cut off at 0 so that the hop only lifts the hips and never sinks them.
  p.pelvisDrop = -0.05f * std::max(0.0f, Wave(t, 0.7f, 0.25f));
  p.headPitch = -15.0f;
  return p;
}

Pose Kneel(float t) {
  Pose p;
  p.pelvisDrop = 0.38f;
  // The front shin stands upright under a level thigh, while the other knee folds back; the head
  // is the only part that moves.
  p.leftLeg = {90.0f, 5.0f, 90.0f};
  p.rightLeg = {-5.0f, 5.0f, 110.0f};
  p.leftArm = {80.0f, -20.0f, 40.0f};
  p.rightArm = {80.0f, -10.0f, 20.0f};
  p.headPitch = 5.0f * Wave(t, 4.0f);
  return p;
}

Pose Exercise(float t) {
  Pose p;
  const float s = Wave(t, 1.0f);
  p.leftArm = {90.0f + 60.0f * s, 10.0f, 30.0f};
  p.rightArm = {90.0f - 60.0f * s, 10.0f, 30.0f};
  // The knees dip during only half of each cycle, together with the hips, while the arms swing in
  // opposition throughout.
  p.leftLeg = p.rightLeg = {25.0f * std::max(0.0f, s), 6.0f, 35.0f * std::max(0.0f, s)};
  p.pelvisDrop = 0.08f * std::max(0.0f, s);
  return p;
}

}  // namespace

PoseKind PoseLibrary::KindFor(std::string_view stateName) {
  std::string lower(stateName);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Needed before the search, where an empty name would match nothing and end up as an exercise.
  if (lower.empty()) return PoseKind::Idle;
  // Table order decides, not position in the name: "RifleRun" is a run, because "run" comes before
  // "rifle" in the table.
  for (const Keyword& k : kKeywords) {
    if (lower.find(k.word) != std::string::npos) return k.kind;
  }
  return PoseKind::Exercise;
}

Pose PoseLibrary::Evaluate(PoseKind kind, float seconds) {
  // A NaN or infinite time would spread through the sines into the angles, so it counts as 0, as
  // does a negative one.
  const float t = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  switch (kind) {
    case PoseKind::Idle:
      return Idle(t);
    case PoseKind::Walk:
      return Stride(t, 1.0f, 28.0f, 24.0f, 2.0f);
    case PoseKind::Run:
      return Stride(t, 0.62f, 42.0f, 40.0f, 12.0f);
    case PoseKind::Crawl:
      return Crawl(t);
    case PoseKind::PushUp:
      return PushUp(t);
    case PoseKind::Squat:
      return Squat(t);
    case PoseKind::JumpingJack:
      return JumpingJack(t);
    case PoseKind::Aim:
      return Aim(t);
    case PoseKind::Salute:
      return Salute(t);
    case PoseKind::Climb:
      return Climb(t);
    case PoseKind::Sit:
      return Sit(t);
    case PoseKind::Punch:
      return Punch(t);
    case PoseKind::Throw:
      return Throw(t);
    case PoseKind::Swim:
      return Swim(t);
    case PoseKind::Cheer:
      return Cheer(t);
    case PoseKind::Kneel:
      return Kneel(t);
    case PoseKind::Exercise:
      return Exercise(t);
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return Idle(t);
}

}  // namespace garrison
