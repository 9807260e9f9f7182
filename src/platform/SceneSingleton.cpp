/*
 * Keeps one process-wide list of reset functions, each entered once however often its class
 * registers; ClearAll calls them but leaves the list filled for the next teardown.
 */
#include "platform/SceneSingleton.h"

#include <algorithm>
#include <vector>

namespace garrison {
namespace {

std::vector<SingletonRegistry::Reset>& Resets() {
  static std::vector<SingletonRegistry::Reset> resets;
  return resets;
}

}  // namespace

void SingletonRegistry::Add(Reset reset) {
  auto& resets = Resets();
  if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void SingletonRegistry::ClearAll() {
  for (Reset reset : Resets())
    reset();
}

}  // namespace garrison
