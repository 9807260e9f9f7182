/*
 * Both calls hand over to the two stats, frequency before amount.
 */
#include "economy/VisitorsPoolModel.h"

namespace garrison {

void VisitorsPoolModel::Load() {
  frequency.Load();
  amount.Load();
}

void VisitorsPoolModel::Save() {
  frequency.Save();
  amount.Save();
}

}  // namespace garrison
