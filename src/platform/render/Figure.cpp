/*
 * Restarts the pose clock when the state changes or game time runs backwards, keeping the result
 * from going negative.
 */
#include "platform/render/Figure.h"

namespace garrison {

float Figure::TimeInState(const std::string& current, double now) {
  if (current != shownState_ || now < shownSince_) {
    shownState_ = current;
    shownSince_ = now;
  }
  return static_cast<float>(now - shownSince_);
}

}  // namespace garrison
