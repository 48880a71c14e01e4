/*
 * Paints the contents of drawn grid cells and builds the KitCell values the grid keeps for its
 * rows. The painting functions draw on a surface at once. The cell functions draw nothing: they
 * fill in a kind, text, action or painter that the grid reads later, when it applies or repaints a
 * row. Painters capture their arguments by value, so a cell can still be repainted after its
 * caller has returned.
 */
#include "uikit/kit_cells.h"

#include <cmath>
#include <utility>

namespace primavera::uikit {
namespace {

using platform::draw::DevicePoint;
using platform::draw::Pen;

// Four lines from the bottom-left corner round and back to it.
void FrameFromBottomLeft(Surface& surface, const DeviceRect& rect, RgbaColour colour) {
  const DevicePoint corners[] = {{rect.left, rect.bottom},
                                 {rect.left, rect.top},
                                 {rect.right, rect.top},
                                 {rect.right, rect.bottom},
                                 {rect.left, rect.bottom}};
  surface.DrawPolyline(corners, Pen{colour, 1});
}

}  // namespace

void PaintColourSample(Surface& surface, const DeviceRect& cell, RgbaColour colour, RgbaColour frame, int hatch,
                       float zoom) {
  // Both insets drop their fraction: at zoom 1.25 they are 12 and 3, so a cell 100 by 20 holds a
  // swatch 76 by 14.
  const int across = static_cast<int>(std::trunc(10.0F * zoom));
  const int down = static_cast<int>(std::trunc(3.0F * zoom));
  const DeviceRect inner{cell.left + across, cell.top + down, cell.right - across, cell.bottom - down};
  // A cell used up by its insets, such as one 20 wide at zoom 1, gets neither fill nor frame.
  if (inner.IsEmpty()) return;
  if (hatch == kSolidFill) {
    // The solid fill ignores the colour's own alpha; the hatch below receives the colour
    // unchanged.
    surface.FillRect(inner, RgbaColour{colour.red, colour.green, colour.blue, 255});
  } else {
    surface.FillRectHatched(inner, RgbaColour{255, 255, 255, 255}, colour, hatch);
  }
  FrameFromBottomLeft(surface, inner, frame);
}

void PaintButtonCaption(Surface& surface, const DeviceRect& cell, const std::wstring& caption, RgbaColour colour) {
  platform::draw::FontSpec font;
  font.face = L"Calibri";
  font.height = 15;
  font.underline = true;
  surface.DrawText(caption, font, cell, colour,
                   platform::draw::kTextCentre | platform::draw::kTextVCentre | platform::draw::kTextSingleLine |
                       platform::draw::kTextNoPrefix);
}

void PaintIcon(Surface& surface, const DeviceRect& cell, uint16_t bitmap, platform::draw::DeviceSize size,
               float scale) {
  int width = size.width;
  int height = size.height;
  if (scale != 1.0F) {
    width = static_cast<int>(std::ceil(static_cast<float>(size.width) * scale));
    height = static_cast<int>(std::ceil(static_cast<float>(size.height) * scale));
  }
  const int cx = (cell.left + cell.right) / 2;
  const int cy = (cell.top + cell.bottom) / 2;
  // Right and bottom are counted from left and top, so halving an odd size loses no pixel: 15 wide
  // around centre 50 runs from 43 to 58.
  const DeviceRect dest{cx - width / 2, cy - height / 2, cx - width / 2 + width, cy - height / 2 + height};
  surface.DrawBitmap(bitmap, dest, size);
}

KitCell ColourButtonCell(RgbaColour colour, float zoom) {
  KitCell cell = PictureCell([colour, zoom](Surface& surface, const DeviceRect& rect) {
    PaintColourSample(surface, rect, colour, RgbaColour{50, 50, 50, 255}, kSolidFill, zoom);
  });
  cell.action = CellAction::kOnSecondClick;
  return cell;
}

KitCell ColourCell(RgbaColour colour, RgbaColour frame, int hatch, float zoom) {
  return PictureCell([colour, frame, hatch, zoom](Surface& surface, const DeviceRect& rect) {
    PaintColourSample(surface, rect, colour, frame, hatch, zoom);
  });
}

KitCell ButtonCell(const std::wstring& caption) {
  KitCell cell;
  // No painter is set: the grid's picture renderer draws the text of this kind through
  // PaintButtonCaption.
  cell.kind = CellKind::kButton;
  cell.text = caption;
  cell.action = CellAction::kOnClick;
  return cell;
}

KitCell IconCell(uint16_t bitmap, platform::draw::DeviceSize size, float scale) {
  return PictureCell([bitmap, size, scale](Surface& surface, const DeviceRect& rect) {
    PaintIcon(surface, rect, bitmap, size, scale);
  });
}

KitCell ChoiceCell(const std::wstring& text, const std::vector<std::wstring>& choices, bool typing) {
  KitCell cell;
  cell.text = text;
  cell.kind = CellKind::kChoice;
  // Without this the grid marks the cell read-only and its list cannot open.
  cell.editable = true;
  cell.typing = typing;
  cell.choices = choices;
  return cell;
}

KitCell CheckCell(bool ticked, bool editable) {
  KitCell cell;
  cell.kind = CellKind::kCheck;
  cell.editable = editable;
  // The tick lives in the text: the grid draws a tick only for "1", and toggling swaps these same
  // two values.
  cell.text = ticked ? L"1" : L"";
  return cell;
}

KitCell TextCell(const std::wstring& text, bool editable) {
  KitCell cell;
  cell.text = text;
  cell.editable = editable;
  return cell;
}

KitCell PictureCell(CellPainter painter) {
  KitCell cell;
  cell.kind = CellKind::kPicture;
  cell.painter = std::move(painter);
  return cell;
}

}  // namespace primavera::uikit
