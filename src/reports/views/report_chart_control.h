#pragma once
// The chart window of a report view: paints its view::ReportChart through
// the drawing surface, the same routine the printout draws it with.

#include <wx/window.h>

#include "views/canvas/view_canvas.h"
#include "views/reports/report_chart.h"

namespace primavera::reports {

class ReportChartControl : public wxWindow {
 public:
  explicit ReportChartControl(wxWindow* parent, wxWindowID id = wxID_ANY);

  view::ReportChart& GetChart() { return chart_; }
  const view::ReportChart& GetChart() const { return chart_; }
  // After the chart's data changed: paints it again.
  void Redraw() { Refresh(false); }
  // Draws the chart into a rectangle of another pass (a printed page) at
  // `scale`.
  void DrawInto(view::ViewCanvas& canvas, const FloatRect& area, float scale) const;

 private:
  void OnPaint(wxPaintEvent& event);

  view::ReportChart chart_;
  view::ViewCanvas canvas_;
};

}  // namespace primavera::reports
