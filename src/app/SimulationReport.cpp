/*
 * Turns a finished timeline into one HTML page, written to the caller's stream from top to bottom.
 * The three plots draw the samples through one shared function that takes the value to plot as a
 * callback, while the tables list the openings and the hourly rows. Nothing is kept between calls,
 * and the timeline is only read.
 */
#include "app/SimulationReport.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "economy/Formatter.h"

namespace garrison {
namespace {

constexpr double kWidth = 720.0;  // pixels of a plot
constexpr double kHeight = 220.0;
// Left free on all four sides of a plot for the axis texts, so the drawing area is 624 by 124
// pixels.
constexpr double kMargin = 48.0;

// One decimal is a tenth of a pixel for coordinates, and it keeps the list of points short. The
// same rounding applies to the axis figures.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Goes through the input once, so the ampersands it adds are not escaped again. Quotes pass
// unchanged, which suits text between tags but not attribute values.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '&') {
      out += "&amp;";
    } else {
      out += c;
    }
  }
  return out;
}

// One line over game hours; `label` names the y axis.
void Plot(const SimulationTimeline& t, const std::string& title, const std::string& label,
          const std::function<double(const SimulationTimeline::Sample&)>& y, std::ostream& out) {
  // Returns before the heading is written, so an empty timeline leaves no empty plot, and front()
  // and back() below have a sample to read.
  if (t.samples.empty()) return;
  double low = y(t.samples.front());
  double high = low;
  for (const auto& s : t.samples) {
    low = std::min(low, y(s));
    high = std::max(high, y(s));
  }
  // A flat series would make py divide by zero. With one area open throughout, the axis runs from
  // 1.0 to 2.0 and the line lies on the bottom edge.
  if (high - low < 1e-9) high = low + 1.0;
  // At least one second, so px cannot divide by zero when the only sample is at time 0. The
  // samples are in time order, so the last one ends the axis.
  const double end = std::max(t.samples.back().seconds, 1.0);
  // In a run of 86400 s, the sample at 43200 s lands at 48 + 0.5 * 624 = 360, the middle of the
  // plot.
  const auto px = [&](double seconds) { return kMargin + seconds / end * (kWidth - 2 * kMargin); };
  // SVG counts y downwards, so the lowest value maps to 220 - 48 = 172 and the highest to 172 -
  // 124 = 48.
  const auto py = [&](double v) {
    return kHeight - kMargin + (low - v) / (high - low) * (kHeight - 2 * kMargin);
  };
  out << "<h2>" << title << "</h2>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth
      << "\" height=\"" << kHeight << "\" viewBox=\"0 0 " << kWidth << " " << kHeight << "\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#fafafa\"/>\n"
      << "<line x1=\"" << kMargin << "\" y1=\"" << kHeight - kMargin << "\" x2=\"" << kWidth - kMargin
      << "\" y2=\"" << kHeight - kMargin << "\" stroke=\"#888\"/>\n"
      << "<line x1=\"" << kMargin << "\" y1=\"" << kMargin << "\" x2=\"" << kMargin << "\" y2=\""
      << kHeight - kMargin
      << "\" stroke=\"#888\"/>\n<polyline fill=\"none\" stroke=\"#c0392b\" stroke-width=\"2\" points=\"";
  for (const auto& s : t.samples)
    out << Number(px(s.seconds)) << "," << Number(py(y(s))) << " ";
  out << "\"/>\n";
  // Escapes the words itself, so callers pass plain text.
  const auto text = [&out](double x, double yy, const std::string& anchor, const std::string& words) {
    out << "<text x=\"" << Number(x) << "\" y=\"" << Number(yy) << "\" font-size=\"12\" text-anchor=\""
        << anchor << "\">" << Escaped(words) << "</text>\n";
  };
  text(kMargin - 4, kMargin + 4, "end", Number(high));
  text(kMargin - 4, kHeight - kMargin + 4, "end", Number(low));
  text(kMargin, kHeight - kMargin + 16, "start", "0 h");
  text(kWidth - kMargin, kHeight - kMargin + 16, "end", Number(end / 3600.0) + " h");
  text(kWidth / 2, kHeight - 8, "middle", "game hours");
  text(12, kMargin - 12, "start", label);
  out << "</svg>\n";
}

}  // namespace

void WriteSimulationReport(const SimulationTimeline& t, std::ostream& out) {
  out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Garrison: " << Escaped(t.policy)
      << " over " << t.hours
      << " game hours</title>\n<style>body{font-family:sans-serif;margin:2em}"
         "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:2px "
         "8px;text-align:right}</style>"
         "</head><body>\n<h1>Policy \""
      << Escaped(t.policy) << "\", " << t.hours << " game hours, seed " << t.seed << "</h1>\n";
  out << "<p>Longest dead zone (nothing affordable): " << ClockText(t.longest.seconds) << " from "
      << ClockText(t.longest.start) << ". Soldiers trained: " << t.trained << ", graduated: " << t.graduated
      << ".</p>\n";
  // Money is plotted by its power of ten, so that early small amounts stay visible beside late
  // large ones. An empty wallet is drawn at -1, the figure Log10 gives for nothing.
  Plot(
      t, "Money", "log10 money", [](const auto& s) { return Log10(s.money); }, out);
  Plot(
      t, "Income", "log10 money an hour", [](const auto& s) { return Log10(s.income); }, out);
  Plot(
      t, "Areas open", "areas", [](const auto& s) { return static_cast<double>(s.areas); }, out);
  out << "<h2>Areas opened</h2>\n<table><tr><th>area</th><th>at</th></tr>\n";
  for (const auto& o : t.openings)
    out << "<tr><td>" << o.area + 1 << "</td><td>" << ClockText(o.seconds) << "</td></tr>\n";
  out << "</table>\n<h2>Hour by hour</h2>\n<table><tr><th>game time</th><th>money</th><th>income an hour</th>"
         "<th>gems</th><th>bought</th><th>areas</th></tr>\n";
  // These rows come from hourly, not from the samples behind the plots, which keeps the table to
  // about one row per game hour.
  for (const auto& s : t.hourly) {
    out << "<tr><td>" << ClockText(s.seconds) << "</td><td>" << Escaped(Formatter::StringFormat(s.money))
        << "</td><td>" << Escaped(Formatter::StringFormat(s.income)) << "</td><td>" << s.gems << "</td><td>"
        << s.bought << "</td><td>" << s.areas << "</td></tr>\n";
  }
  out << "</table>\n</body></html>\n";
}

}  // namespace garrison
