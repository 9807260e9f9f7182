#pragma once
// A self-contained HTML page of a simulated game: the hourly timeline as a
// table and plots of money, income and areas open, drawn as inline SVG.
// Nothing is fetched from the network.

#include <ostream>

#include "app/SimulationTimeline.h"

namespace garrison {

void WriteSimulationReport(const SimulationTimeline& timeline, std::ostream& out);

}  // namespace garrison
