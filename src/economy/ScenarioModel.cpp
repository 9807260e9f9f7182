/*
 * Loads and saves an area by passing the call to its four upgradable values.
 */
#include "economy/ScenarioModel.h"

namespace garrison {

void ScenarioModel::Load() {
  value.Load();
  speed.Load();
  capacity.Load();
  queueSize.Load();
}

void ScenarioModel::Save() {
  value.Save();
  speed.Save();
  capacity.Save();
  queueSize.Save();
}

}  // namespace garrison
