/*
 * Turns the chart drawing routines into pictures for dialogs. The two cell functions return
 * picture cells whose callbacks open a view canvas pass on the surface they are given and pass the
 * cell's rectangle on in floats. ShapeCombo paints its items the same way, from a table of shape
 * kinds, so an item's position is also its index in that table.
 */
#include "dialogs/bars/chart_cells.h"

#include <wx/dc.h>

#include <utility>

#include "platform/draw/wx/wx_surface.h"
#include "uikit/kit_cells.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/canvas/view_canvas.h"
#include "views/charts/bar_shapes.h"

namespace primavera::dialogs {
namespace {

FloatRect ToFloat(const platform::draw::DeviceRect& rect) {
  return FloatRect(static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.Width()),
                   static_cast<float>(rect.Height()));
}

}  // namespace

uikit::KitCell BarCell(const view::GanttBar* bar, float zoom) {
  // The callback keeps the raw pointer and reads the bar at each paint, so an edited bar shows on
  // the next repaint. A null bar leaves the cell without a sample.
  return uikit::PictureCell([bar, zoom](platform::draw::Surface& surface, const platform::draw::DeviceRect& cell) {
    if (!bar) return;
    view::ViewCanvas canvas;
    view::ViewCanvas::Pass pass(canvas, surface);
    view::DrawBarSample(canvas, *bar, ToFloat(cell), zoom);
  });
}

uikit::KitCell LinearCodeCell(const view::LinearCode* code, float zoom) {
  return uikit::PictureCell([code, zoom](platform::draw::Surface& surface, const platform::draw::DeviceRect& cell) {
    if (!code) return;
    view::ViewCanvas canvas;
    view::ViewCanvas::Pass pass(canvas, surface);
    view::DrawLinearCodeSample(canvas, *code, ToFloat(cell), zoom);
  });
}

ShapeCombo::ShapeCombo(wxWindow* parent, wxWindowID id, std::vector<int32_t> kinds, bool middle)
    : wxOwnerDrawnComboBox(parent, id, wxString(), wxDefaultPosition, parent->FromDIP(wxSize(middle ? 150 : 70, -1)), 0,
                           nullptr, wxCB_READONLY),
      kinds_(std::move(kinds)),
      middle_(middle) {
  // The strings are only item numbers, since OnDrawItem paints the picture; they give the control
  // one entry for each kind.
  for (size_t i = 0; i < kinds_.size(); ++i) Append(wxString::Format("%d", static_cast<int>(i)));
}

void ShapeCombo::UserSelect(int position) {
  SetSelection(position);
  // SetSelection sends no event, so the combo event is built and processed here; handlers read the
  // position from its int.
  wxCommandEvent event(wxEVT_COMBOBOX, GetId());
  event.SetEventObject(this);
  event.SetInt(position);
  GetEventHandler()->ProcessEvent(event);
}

void ShapeCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int /*flags*/) const {
  // The control can pass wxNOT_FOUND, which is -1, when nothing is selected, and that must not
  // index the table.
  if (item < 0 || static_cast<size_t>(item) >= kinds_.size()) return;
  platform::draw::WxSurface surface(dc, nullptr);
  view::ViewCanvas canvas;
  view::ViewCanvas::Pass pass(canvas, surface);
  const auto shape = view::GanttBarShape::Create(kinds_[static_cast<size_t>(item)], RgbaColour{128, 128, 128, 255},
                                                 RgbaColour{0, 0, 0, 255});
  // The pictures are 16 pixels high, as a chart row at zoom 1 draws them.
  const float top = static_cast<float>(rect.y + (rect.height - 18) / 2);
  const FloatRect clip(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
                       static_cast<float>(rect.height));
  // A middle band spans the item with 6 pixels free on each side, while a point shape is placed by
  // its centre: an item 60 wide at x 0 puts it at 30.
  if (middle_) {
    view::DrawBarMiddleShape(canvas, *shape,
                             FloatRect(static_cast<float>(rect.x + 6), top, static_cast<float>(rect.width - 12), 18), 1,
                             clip);
  } else {
    view::DrawBarPointShape(canvas, *shape, {static_cast<float>(rect.x + rect.width / 2), top}, 1, clip);
  }
}

wxCoord ShapeCombo::OnMeasureItem(size_t /*item*/) const { return FromDIP(20); }

wxCoord ShapeCombo::OnMeasureItemWidth(size_t /*item*/) const { return FromDIP(middle_ ? 140 : 60); }

}  // namespace primavera::dialogs
