#pragma once
// The airport tower: seconds between airplanes and seats per airplane.

#include "economy/SerializableItem.h"
#include "economy/UpgradableDouble.h"
#include "economy/UpgradableInt.h"

namespace garrison {

class SpawnerModel : public SerializableItem {
 public:
  UpgradableDouble frequency;
  UpgradableInt level;

  void Load() override;
  void Save() override;

 protected:
  std::string ClassName() const override { return "SpawnerModel"; }
};

}  // namespace garrison
