#include "world/CharacterIdleState.h"

#include <algorithm>

#include "platform/Time.h"
#include "world/Character.h"
#include "world/Waypoint.h"

namespace garrison {

void CharacterIdleState::Update(Character& character) {
  // Which way a soldier faces is only ever seen.
  if (Application::isBatchMode) return;
  const Waypoint* waypoint = character.GetWaypoint();
  if (waypoint == nullptr) return;
  Transform* body = character.transform();
  const Vector3 f = body->forward();
  const Vector3 toward = waypoint->forward() - f;
  // Most soldiers in a queue already face their point: nothing to turn.
  if (glm::dot(toward, toward) < 1e-10f) return;
  const Vector3 facing = f + toward * std::clamp(Time::deltaTime * 5.0f, 0.0f, 1.0f);
  if (glm::length(facing) > 1e-6f) body->SetRotation(math::LookRotation(facing));
}

}  // namespace garrison
