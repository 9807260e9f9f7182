/*
 * Both calls pass straight to the two stats, frequency first.
 */
#include "economy/SpawnerModel.h"

namespace garrison {

void SpawnerModel::Load() {
  frequency.Load();
  level.Load();
}

void SpawnerModel::Save() {
  frequency.Save();
  level.Save();
}

}  // namespace garrison
