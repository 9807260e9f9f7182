// The seeded random player over the shipped base, at a landscape and a
// portrait window, a rich save for odd seeds and a fresh one for even. The
// suite plays a short stretch of one seed; CI sets GARRISON_RANDOM_SEEDS
// (a comma-separated list) and GARRISON_RANDOM_MINUTES for a longer run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/RandomPlayer.h"

namespace garrison {
namespace {

std::vector<unsigned> Seeds() {
  const char* text = std::getenv("GARRISON_RANDOM_SEEDS");
  std::vector<unsigned> seeds;
  std::stringstream list(text != nullptr ? text : "1");
  for (std::string item; std::getline(list, item, ',');) {
    if (!item.empty()) seeds.push_back(static_cast<unsigned>(std::stoul(item)));
  }
  return seeds;
}

double Minutes() {
  const char* text = std::getenv("GARRISON_RANDOM_MINUTES");
  return text != nullptr ? std::stod(text) : 0.5;
}

TEST(RandomPlayer, KeepsEveryInvariantAtBothWindowShapes) {
  const struct { int width, height; } windows[] = {{1280, 720}, {360, 640}};
  for (unsigned seed : Seeds()) {
    for (const auto& window : windows) {
      RandomPlayOptions options;
      options.seed = seed;
      options.minutes = Minutes();
      options.width = window.width;
      options.height = window.height;
      options.richSave = seed % 2 == 1;
      const RandomPlayResult result = PlayRandomly(options);
      if (result.faults.empty()) std::cout << result.Describe(options);
      EXPECT_TRUE(result.faults.empty()) << result.Describe(options);
      EXPECT_GT(result.inputs, 0);
    }
  }
}

}  // namespace
}  // namespace garrison
