#pragma once
// The heading of a report view, on screen and printed: the title on one
// line at the bottom of its rectangle, and the description word-wrapped in
// the largest "Calibri" size from 18 down to 6 pixels that fits its
// rectangle.

#include <cstdint>
#include <string>

#include "platform/draw/drawing_records.h"

namespace primavera::view {

class ViewCanvas;

// The description's font height; `multiplier` is the whole part of the DPI
// scale when the frame holds a document, else 1.
int32_t DescriptionFontHeight(ViewCanvas& canvas, const std::wstring& description, const FloatRect& rect,
                              int32_t multiplier);

void DrawHeading(ViewCanvas& canvas, const FloatRect& title_rect, const FloatRect& description_rect,
                 const std::wstring& title, const std::wstring& description, int32_t multiplier);

}  // namespace primavera::view
