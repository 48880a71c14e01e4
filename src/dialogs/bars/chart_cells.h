#pragma once
// Kit cells and pictures drawn by the charts' own routines: a Gantt bar's
// sample, a linear-schedule code's sample, and the pictures of single bar
// shapes the shape lists show. Each paints on the kit's drawing surface
// through a view canvas, so the dialog shows what the chart draws.

#include <wx/odcombo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "uikit/kit_grid.h"

namespace primavera::view {
class GanttBar;
struct LinearCode;
}  // namespace primavera::view

namespace primavera::dialogs {

// The bar must outlive the cell (the grid is filled again when bars change).
uikit::KitCell BarCell(const view::GanttBar* bar, float zoom);
uikit::KitCell LinearCodeCell(const view::LinearCode* code, float zoom);

// A read-only list of shape pictures: item i shows `kinds[i]` as a start
// shape (`middle` false) or a middle band (`middle` true), in black on
// grey, the way the chart draws it.
class ShapeCombo : public wxOwnerDrawnComboBox {
 public:
  ShapeCombo(wxWindow* parent, wxWindowID id, std::vector<int32_t> kinds, bool middle);
  // Selects the position and tells the handlers, as a user's pick does.
  void UserSelect(int position);

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  wxCoord OnMeasureItem(size_t item) const override;
  wxCoord OnMeasureItemWidth(size_t item) const override;

 private:
  std::vector<int32_t> kinds_;
  bool middle_;
};

}  // namespace primavera::dialogs
