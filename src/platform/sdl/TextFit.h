#pragma once
// How a label on a screen canvas is set in its box: at the largest size
// that fits (at most 0.8 of the box's height), wrapped at word breaks to
// the box's width; where even the smallest readable size does not fit,
// the lines that fit stay and the last one ends in an ellipsis. No size
// goes below `smallest`, so a short box gets one line that may stand a
// little above and below it.

#include <string>
#include <vector>

namespace garrison {

class FontSet;

struct FittedText {
  float size = 0.0f;               // pixels
  std::vector<std::string> lines;  // top first
  float width = 0.0f;              // the widest line, pixels

  float height() const { return static_cast<float>(lines.size()) * size; }
};

// Screen labels are never smaller than this many pixels (times the
// display's scale).
constexpr float kSmallestScreenText = 12.0f;

FittedText FitText(const FontSet& fonts, const std::string& text, float boxWidth, float boxHeight,
                   float smallest);

}  // namespace garrison
