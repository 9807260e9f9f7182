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
  // Seconds per frame. Long frames run as rules steps of at most 0.1
  // scaled seconds, and at 0.1 s the money stays within 1% of a run at
  // 1/60 s while the run takes a quarter of the time.
  float timeStep = 0.1f;
};

int RunSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace garrison
