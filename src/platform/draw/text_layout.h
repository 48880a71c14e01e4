#pragma once
// Text placement by the panes' text flags, shared by every surface so that
// the recording surface and the screen place lines the same way: prefix
// characters, single line or line breaks, word wrapping, ellipses, horizontal
// and vertical alignment and the rectangle a text needs.
//
// Lines are separated by "\n" (a "\r" before it is dropped) unless the text is
// single-line, where both become spaces. Word wrapping breaks at blanks and,
// in ideographic and kana text, between characters. Vertical centring and bottom
// alignment apply to single-line text only. An ellipsis ("...") cuts any line
// wider than the rectangle at the last character that still fits with it.
// A long line that an ellipsis or the clip cuts (one not centred) is measured
// only as far as it reaches past the rectangle and keeps only that part (its
// end when right-aligned without an ellipsis), so a line of any length costs
// about what a rectangle's width of text costs.

#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/surface.h"

namespace platform::draw {

// What the layout needs to know of a font.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual int LineHeight() const = 0;
  virtual int Width(std::wstring_view text) const = 0;
};

struct LaidOutLine {
  std::wstring text;
  int x = 0;  // left end of the line
  int y = 0;  // top of the line cell
  // -1 when the flags did not need the line measured.
  int width = -1;
};

struct TextLayout {
  std::vector<LaidOutLine> lines;
  // What the text covers: left and top of the rectangle, right and bottom
  // after the widest line and the last line (the calculated rectangle).
  DeviceRect bounds;
  // False when the flags let the text run outside the rectangle.
  bool clipped = true;
};

// `measureAll` measures every line even when placement does not need it
// (for the calculated rectangle).
TextLayout LayoutText(std::wstring_view text, unsigned flags, const DeviceRect& rect, const TextMetrics& metrics,
                      bool measureAll = false);

// The text with prefix characters resolved: "&&" shows one ampersand, a
// single "&" is dropped (the character after it would be underlined).
std::wstring StripPrefixes(std::wstring_view text);

}  // namespace platform::draw
