#pragma once
// A row of upgradable entries that open one after another: the base camp's
// check-in gates (level 0 = closed) and the command centre's area openings.

#include <string>
#include <vector>

#include "economy/SerializableItem.h"
#include "economy/UpgradableDouble.h"

namespace garrison {

class QueueBundleModel : public SerializableItem {
 public:
  std::vector<UpgradableDouble> items;
  std::string subtitle;

  // Leading items that are open: the index of the first closed one, or the
  // number of items when none is closed.
  int GetNumberOfOpened() const;

  void Load() override;
  void Save() override;

 protected:
  std::string ClassName() const override { return "QueueBundleModel"; }
};

}  // namespace garrison
