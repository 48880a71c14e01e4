#pragma once
// The kit grid's drawn cells: colour buttons, colour samples (solid or
// hatched), push-button captions and icons, and any picture a dialog paints
// itself (a bar, a linear code, a pattern). None of them takes typing. Each
// is drawn through the program's drawing surface, so what a cell shows is
// drawn by the same routines as the tables and charts, and the painting
// itself can be checked on a recording surface without a display.
//
// Lengths below are pixels times the zoom the dialog passes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/surface.h"
#include "uikit/kit_grid.h"

namespace primavera::uikit {

using platform::draw::DeviceRect;
using platform::draw::Surface;

// Solid fill when the hatch style is this; any other value is a hatch style.
inline constexpr int kSolidFill = 100;

// A swatch inset by 10 x zoom left and right and 3 x zoom top and bottom,
// filled solid or hatched (the colour on white) and framed.
void PaintColourSample(Surface& surface, const DeviceRect& cell, RgbaColour colour, RgbaColour frame, int hatch,
                       float zoom);
// The caption underlined, centred on one line, no prefix characters.
void PaintButtonCaption(Surface& surface, const DeviceRect& cell, const std::wstring& caption, RgbaColour colour);
// The bitmap of `size` at its own size centred in the cell (scale 1), or
// stretched to size x scale (rounded up) around the cell's centre.
void PaintIcon(Surface& surface, const DeviceRect& cell, uint16_t bitmap, platform::draw::DeviceSize size, float scale);

// A colour swatch framed in dark grey; a second click on the selected cell
// or a double click reports EVT_KIT_CELL_ACTION (the dialog picks a colour).
KitCell ColourButtonCell(RgbaColour colour, float zoom);
// A colour sample, solid or hatched, framed in `frame`; reacts to nothing.
KitCell ColourCell(RgbaColour colour, RgbaColour frame, int hatch, float zoom);
// Its caption underlined and centred; a click, Space or Enter reports
// EVT_KIT_CELL_ACTION.
KitCell ButtonCell(const std::wstring& caption);
// A bitmap of the program's resources, centred.
KitCell IconCell(uint16_t bitmap, platform::draw::DeviceSize size, float scale);
// Text picked from a list (and typed too when `typing`).
KitCell ChoiceCell(const std::wstring& text, const std::vector<std::wstring>& choices, bool typing = false);
// A check box the user ticks; `editable` false shows it greyed.
KitCell CheckCell(bool ticked, bool editable = true);
// Plain text, editable or read-only.
KitCell TextCell(const std::wstring& text, bool editable = false);
// A picture the dialog paints itself; reacts to nothing unless the caller
// sets an action or choices.
KitCell PictureCell(CellPainter painter);

}  // namespace primavera::uikit
