/*
 * Takes a soldier from the pool at a marker's position, counts the arrival and lets the router
 * send it on.
 */
#include "world/ArrivalRelease.h"

#include <cstddef>

#include "platform/Transform.h"
#include "world/Character.h"
#include "world/CharacterRouter.h"
#include "world/CharactersPool.h"
#include "world/TripStatistics.h"

namespace garrison {

void ReleaseArrival(const std::vector<Transform*>& dropOffs, int index, const Transform& fallback) {
  CharactersPool* pool = CharactersPool::Instance();
  if (pool == nullptr) return;
  const Vector3 at = dropOffs.empty()
                         ? fallback.position()
                         : dropOffs[static_cast<std::size_t>(index) % dropOffs.size()]->position();
  GameObject* soldier = pool->GetCharacterObject(at);
  Character* character = soldier != nullptr ? soldier->GetComponent<Character>() : nullptr;
  if (character == nullptr) return;
  // Counted only once a soldier was really obtained, so an empty pool leaves the number alone; it
  // rises even when there is no router.
  ++TripStatistics::Counts().arrived;
  if (CharacterRouter* router = CharacterRouter::Instance()) router->SpawnedInitial(*character);
}

}  // namespace garrison
