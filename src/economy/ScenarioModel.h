#pragma once
// One training area: money per training, training time, how many soldiers
// train at once and how many wait in its queue.

#include "economy/SerializableItem.h"
#include "economy/UpgradableDouble.h"
#include "economy/UpgradableInt.h"

namespace garrison {

class ScenarioModel : public SerializableItem {
 public:
  UpgradableDouble value;
  UpgradableDouble speed;
  UpgradableInt capacity;
  UpgradableInt queueSize;

  void Load() override;
  void Save() override;

 protected:
  std::string ClassName() const override { return "ScenarioModel"; }
};

}  // namespace garrison
