/*
 * Binds each component class of the game to a text name in the ComponentRegistry it is given.
 * GameSession::Start calls it after RegisterPlatformComponents and before the registry goes to the
 * content scene factory, so the names are in place when the first scene loads. It keeps no state
 * of its own: the bindings are made in the caller's registry, which the session holds through a
 * shared pointer.
 */
#include "app/GameComponents.h"

#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/LongPress.h"
#include "platform/ui/OnOffSwitch.h"
#include "platform/ui/PopUpStack.h"
#include "progression/AchievementsManager.h"
#include "progression/AdditionalStudentsManager.h"
#include "progression/BigUpgradesManager.h"
#include "progression/BoostsController.h"
#include "progression/GoalManager.h"
#include "progression/InvestorBonusManager.h"
#include "progression/OfflineViewManager.h"
#include "services/AdManager.h"
#include "services/GameCenter.h"
#include "ui/ButtonAnimationTest.h"
#include "ui/DirectorManager.h"
#include "ui/FirstRunHint.h"
#include "ui/HudButtons.h"
#include "ui/LoadingImgRotate.h"
#include "ui/LoadingManager.h"
#include "ui/PopUpManager.h"
#include "ui/RateAppManager.h"
#include "ui/SatelliteRotate.h"
#include "ui/SettingsManager.h"
#include "ui/StatsManager.h"
#include "ui/UIController.h"
#include "world/Character.h"
#include "world/CharacterProgress.h"
#include "world/CharactersPool.h"
#include "world/ClickManager.h"
#include "world/Coordinator.h"
#include "world/Director.h"
#include "world/Helicopter.h"
#include "world/PathCoordinator.h"
#include "world/Patrol.h"
#include "world/PatrolAgent.h"
#include "world/QueueCoordinator.h"
#include "world/QueuePoint.h"
#include "world/QueuesBundle.h"
#include "world/Scenario.h"
#include "world/ScenarioQueue.h"
#include "world/Spawner.h"
#include "world/TransportCoordinator.h"
#include "world/Vehicle.h"
#include "world/VisitorsPool.h"
#include "world/Waypoint.h"

namespace garrison {

// The class in angle brackets picks the C++ type, and the text is a separate literal that the
// compiler does not compare with it. Renaming a class therefore leaves the name used by content as
// it was; changing the literal means changing the content files that use it as well.
void RegisterGameComponents(ComponentRegistry& registry) {
  registry.Register<Waypoint>("Waypoint");
  registry.Register<QueuePoint>("QueuePoint");
  registry.Register<PathCoordinator>("PathCoordinator");
  registry.Register<PatrolAgent>("PatrolAgent");
  registry.Register<Character>("Character");
  registry.Register<CharacterProgress>("CharacterProgress");
  registry.Register<QueueCoordinator>("QueueCoordinator");
  registry.Register<ScenarioQueue>("ScenarioQueue");
  registry.Register<QueuesBundle>("QueuesBundle");
  registry.Register<VisitorsPool>("VisitorsPool");
  registry.Register<Spawner>("Spawner");
  registry.Register<CharactersPool>("CharactersPool");
  registry.Register<BoostsController>("BoostsController");
  registry.Register<InvestorBonusManager>("InvestorBonusManager");
  registry.Register<AdditionalStudentsManager>("AdditionalStudentsManager");
  registry.Register<Scenario>("Scenario");
  registry.Register<Director>("Director");
  registry.Register<Coordinator>("Coordinator");
  registry.Register<TransportCoordinator>("TransportCoordinator");
  registry.Register<Vehicle>("Vehicle");
  registry.Register<Helicopter>("Helicopter");
  registry.Register<Patrol>("Patrol");
  // Managers are bound the same way as the objects of the world, so content can name them like any
  // other component.
  registry.Register<GameItemsDataManager>("GameItemsDataManager");
  registry.Register<MoneyManager>("MoneyManager");
  registry.Register<BigUpgradesManager>("BigUpgradesManager");
  registry.Register<AchievementsManager>("AchievementsManager");
  registry.Register<OfflineViewManager>("OfflineViewManager");
  registry.Register<GoalManager>("GoalManager");
  registry.Register<ClickManager>("ClickManager");
  registry.Register<UIController>("UIController");
  registry.Register<FirstRunHint>("FirstRunHint");
  registry.Register<HudButtons>("HudButtons");
  registry.Register<LoadingManager>("LoadingManager");
  registry.Register<LoadingImgRotate>("LoadingImgRotate");
  registry.Register<SatelliteRotate>("SatelliteRotate");
  // This one, LongPress and OnOffSwitch have their headers under platform/ui, yet their names are
  // bound here beside the game's own.
  registry.Register<PopUpStack>("PopUpStack");
  registry.Register<PopUpManager>("PopUpManager");
  registry.Register<DirectorManager>("DirectorManager");
  registry.Register<SettingsManager>("SettingsManager");
  registry.Register<StatsManager>("StatsManager");
  registry.Register<RateAppManager>("RateAppManager");
  // No option reaches this function, so the ad and game-center components are bound in a headless
  // session just as in a windowed one, and the same content can be loaded by both.
  registry.Register<AdManager>("AdManager");
  registry.Register<GameCenter>("GameCenter");
  registry.Register<LongPress>("LongPress");
  registry.Register<OnOffSwitch>("OnOffSwitch");
  // Bound without a condition like the rest, so content may name it in every session.
  registry.Register<ButtonAnimationTest>("ButtonAnimationTest");
}

}  // namespace garrison
