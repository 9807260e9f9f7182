/*
 * Fits a label into a box by trial: FitText wraps the text at a size, shrinks the size until the
 * lines fit the height or the smallest size is reached, then cuts what is left over. Wrap and
 * Width measure with the font chosen for that size.
 */
#include "platform/sdl/TextFit.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/sdl/FontSet.h"

namespace garrison {
namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";

std::vector<std::string> Wrap(ImFont* font, float size, const std::string& text, float width) {
  std::vector<std::string> lines;
  const char* begin = text.c_str();
  const char* end = begin + text.size();
  // ImGui's wrapping takes a scale of the baked size: 24 pixels from a font baked at 32 is 0.75.
  const float scale = size / font->FontSize;
  while (begin < end) {
    const char* newline = std::find(begin, end, '\n');
    const char* cut = font->CalcWordWrapPositionA(scale, begin, newline, width);
    if (cut == begin) cut = begin + 1;  // a single character wider than the box still shows
    const char* stop = std::min(cut, newline);
    lines.emplace_back(begin, stop);
    begin = stop;
    // Blanks at the break are dropped, and so are empty lines: "a\n\nb" gives two lines.
    while (begin < end && (*begin == ' ' || *begin == '\n'))
      ++begin;
  }
  return lines;
}

float Width(ImFont* font, float size, const std::string& line) {
  return font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.c_str(), line.c_str() + line.size()).x;
}

// `line` cut at a character boundary so that it and the ellipsis fit.
std::string Ellipsized(ImFont* font, float size, std::string line, float width) {
  while (!line.empty() && line.back() == ' ')
    line.pop_back();
  if (Width(font, size, line) <= width) return line;
  while (!line.empty() && Width(font, size, line + kEllipsis) > width) {
    do {
      line.pop_back();
    } while (!line.empty() && (static_cast<unsigned char>(line.back()) & 0xC0) == 0x80);
    while (!line.empty() && line.back() == ' ')
      line.pop_back();
  }
  return line + kEllipsis;
}

}  // namespace

FittedText FitText(const FontSet& fonts, const std::string& text, float boxWidth, float boxHeight,
                   float smallest) {
  FittedText fitted;
  // A box 100 high starts at 80, one 300 high at the cap of 160.
  float size = std::max(std::min(boxHeight * 0.8f, 160.0f), smallest);
  ImFont* font = fonts.For(size);
  // Each try is a tenth smaller, and the clamp makes the last one exactly `smallest`, which ends
  // the loop.
  for (;; size = std::max(size * 0.9f, smallest)) {
    font = fonts.For(size);
    fitted.lines = Wrap(font, size, text, boxWidth);
    if (static_cast<float>(fitted.lines.size()) * size <= boxHeight + 0.5f || size <= smallest) break;
  }
  fitted.size = size;
  // A box 50 high at size 12 has room for 4 lines; one 8 high still gets 1.
  const auto room = static_cast<std::size_t>(std::max(1.0f, std::floor((boxHeight + 0.5f) / size)));
  if (fitted.lines.size() > room) {
    // The cut lines are joined to the last one kept, so it fills the width before its ellipsis. If
    // the joined text fits, it stays whole.
    std::string last = fitted.lines[room - 1];
    for (std::size_t k = room; k < fitted.lines.size(); ++k)
      last += " " + fitted.lines[k];
    fitted.lines.resize(room);
    fitted.lines.back() = Ellipsized(font, size, last, boxWidth);
  }
  for (std::string& line : fitted.lines) {
    if (Width(font, size, line) > boxWidth + 0.5f) line = Ellipsized(font, size, line, boxWidth);
    fitted.width = std::max(fitted.width, Width(font, size, line));
  }
  return fitted;
}

}  // namespace garrison
