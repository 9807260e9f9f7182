/*
 * Enters component classes of the economy, progression and world code in the registry it is given,
 * each under a string spelled like its C++ class. The string is separate from the type, so
 * renaming a class leaves the registered name unchanged until it is edited here too.
 */
#include "world/GameComponents.h"

#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "progression/BigUpgradesManager.h"
#include "world/Character.h"
#include "world/CharacterProgress.h"
#include "world/PathCoordinator.h"
#include "world/PatrolAgent.h"
#include "world/QueuePoint.h"
#include "world/Waypoint.h"

namespace garrison {

void RegisterGameComponents(ComponentRegistry& registry) {
  registry.Register<Waypoint>("Waypoint");
  registry.Register<QueuePoint>("QueuePoint");
  registry.Register<PathCoordinator>("PathCoordinator");
  registry.Register<PatrolAgent>("PatrolAgent");
  registry.Register<Character>("Character");
  registry.Register<CharacterProgress>("CharacterProgress");
  registry.Register<GameItemsDataManager>("GameItemsDataManager");
  registry.Register<MoneyManager>("MoneyManager");
  registry.Register<BigUpgradesManager>("BigUpgradesManager");
}

}  // namespace garrison
