#pragma once
// `garrison simulate`: the real game played headless by a purchasing
// policy for some game hours, with a timeline of what it bought and earned.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace garrison {

struct SimulateOptions {
  double hours = 24.0;  // game hours
  std::string policy = "cheapest";
  std::optional<std::uint32_t> seed;
  std::string dataDir;     // empty: a fresh game in a scratch folder, not kept
  std::string contentDir;  // empty: the shipped content
  std::string report;      // an HTML page to write; empty: none
  bool json = false;       // end with one JSON line of the whole timeline
  // Seconds per frame: the coarsest step whose money stays within 2% of a
  // run at 1/60 s on bases of 1, 4 and 16 areas (0.1 s drifts 2-3.5% low
  // on the busier ones).
  float timeStep = 0.05f;
};

int RunSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace garrison
