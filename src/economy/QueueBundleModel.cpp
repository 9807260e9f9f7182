/*
 * Counts the open entries at the front of a row and passes loading and saving on to each entry.
 */
#include "economy/QueueBundleModel.h"

namespace garrison {

int QueueBundleModel::GetNumberOfOpened() const {
  int opened = 0;
  // Stops at the first closed item: levels 3, 1, 0, 2 give 2.
  while (opened < static_cast<int>(items.size()) && items[static_cast<std::size_t>(opened)].GetLevel() != 0)
    ++opened;
  return opened;
}

void QueueBundleModel::Load() {
  for (UpgradableDouble& item : items)
    item.Load();
}

void QueueBundleModel::Save() {
  for (UpgradableDouble& item : items)
    item.Save();
}

}  // namespace garrison
