/*
 * Paints a chart into its own window and, on request, into a caller's canvas. Both ways end in
 * DrawReportChart with the same chart data, differing only in canvas, area and scale.
 */
#include "reports/views/report_chart_control.h"

#include <wx/dcbuffer.h>

#include "platform/draw/wx/wx_surface.h"
#include "settings/data_folders.h"

namespace primavera::reports {

ReportChartControl::ReportChartControl(wxWindow* parent, wxWindowID id) {
  // Required by the buffered paint DC in OnPaint, which clears the whole background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE);
  Bind(wxEVT_PAINT, &ReportChartControl::OnPaint, this);
}

void ReportChartControl::DrawInto(view::ViewCanvas& canvas, const FloatRect& area, float scale) const {
  // Uses the caller's canvas, leaving canvas_ to screen painting.
  view::DrawReportChart(canvas, chart_, area, scale);
}

void ReportChartControl::OnPaint(wxPaintEvent& /*event*/) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const wxSize client = GetClientSize();
  platform::draw::WxSurface surface(dc, nullptr);
  view::ViewCanvas::Pass pass(canvas_, surface);
  view::DrawReportChart(canvas_, chart_,
                        FloatRect{0, 0, static_cast<float>(client.x), static_cast<float>(client.y)},
                        settings::GetDpiScale());
}

}  // namespace primavera::reports
