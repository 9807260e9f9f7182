#pragma once
// A pool of visitors with its own arrival rate and size. The catalogue keeps
// a list of them that the base does not use.

#include "economy/SerializableItem.h"
#include "economy/UpgradableDouble.h"
#include "economy/UpgradableInt.h"

namespace garrison {

class VisitorsPoolModel : public SerializableItem {
 public:
  UpgradableDouble frequency;
  UpgradableInt amount;

  void Load() override;
  void Save() override;

 protected:
  std::string ClassName() const override { return "VisitorsPoolModel"; }
};

}  // namespace garrison
