/*
 * Readies the agent for MoveAgent; calling it again rehides the guns.
 */
#include "world/PatrolAgent.h"

namespace garrison {

void PatrolAgent::Setup() {
  FindAnimator();
  BuildGunsDict();
}

}  // namespace garrison
