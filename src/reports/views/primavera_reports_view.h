#pragma once
// The base of every fixed report view: a panel in the main frame's top-left
// pane holding a heading (title and description), usually a table grid and
// a chart, bound to its report definition (not owned: the document
// context's default report list holds it). The frame makes the views
// through MakeFixedReportView, binds and refreshes them, shows one at a time
// and prints the one on screen on one page.
//
// A view class derives from this, answers its FixedReportType through the
// constructor, makes its controls in InitControls (MakeGrid, MakeChart,
// SetHeadingTexts) and fills them in RefreshContent from the engine. The
// base lays the controls out below the heading and prints heading, grids
// and charts scaled to the page; a view overrides LayoutControls or
// PrintReport only when it places things otherwise.

#include <wx/font.h>
#include <wx/panel.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/drawing_records.h"
#include "reports/fixed_reports.h"
#include "views/canvas/view_canvas.h"
#include "views/reports/report_print.h"

class DocumentContext;

namespace platform::draw {
class WxBitmapStore;
}

namespace primavera::reports {

class Report;
class ReportEngine;
class ReportChartControl;
class TableChartBase;
class TableGridControl;

// What a report view asks of the frame that hosts it.
struct ReportViewHost {
  // The frame's engine (built on first call); null without a schedule.
  std::function<ReportEngine*()> engine;
  // The frame's document context, or null.
  std::function<DocumentContext*()> context;
  // The program's numbered strings.
  std::function<std::wstring(int32_t)> strings;
  platform::draw::WxBitmapStore* bitmaps = nullptr;
};

class PrimaveraReportsView : public wxPanel {
 public:
  explicit PrimaveraReportsView(FixedReportType type);
  ~PrimaveraReportsView() override;

  // The window, hidden, as a bordered child of `parent`; then InitControls.
  bool Create(wxWindow* parent, ReportViewHost host);

  FixedReportType GetReportType() const { return type_; }
  // The number page headers name the report by (ReportKindName).
  virtual int32_t GetReportKind() const { return type_; }
  Report* GetReport() const { return report_; }
  virtual void SetReport(Report* report) { report_ = report; }

  // Makes and sets up the controls; called once by Create.
  virtual void InitControls() {}
  // Fills the table and chart again from the engine.
  virtual void RefreshContent() {}
  // Before the engine the content came from goes: grids unbound, charts
  // emptied. A view that keeps more of the engine drops it too (and calls
  // this).
  virtual void ClearContent();
  virtual void AnimateChart() {}
  // The table grid the frame's table commands work on; none by default.
  virtual TableGridControl* GetTableGrid() const { return nullptr; }
  // The report as text for the clipboard; empty by default.
  virtual std::wstring GetReportText() const { return {}; }
  // Puts GetReportText on the clipboard (Ctrl+C in the view); false when
  // the view has no text or the clipboard refuses.
  bool CopyReportText() const;

  // The heading drawn above the controls.
  void SetHeadingTexts(std::wstring title, std::wstring description);
  const std::wstring& GetTitleText() const { return title_; }
  const std::wstring& GetDescriptionText() const { return description_; }
  wxRect GetTitleRect() const;
  wxRect GetDescriptionRect() const;
  // Below the heading: where the grid and chart go.
  wxRect GetBodyRect() const;

  // How the base places one grid and one chart in the body: the grid's
  // share of the body's width (beside) or height (above).
  enum class Arrangement { kGridBesideChart, kGridAboveChart };
  void SetArrangement(Arrangement arrangement, float grid_share);
  // Places the controls in the client area; called on every size change.
  virtual void LayoutControls();

  // Draws the report into `body` (screen pixels of the page) on the
  // canvas's pass: controls keep their places scaled from the client area
  // to the body, the heading its height, the chart its proportions.
  virtual void PrintReport(view::ViewCanvas& canvas, const FloatRect& body);
  // Whether a grid prints only its selected rows (with their bands when
  // grouped) rather than all of them.
  virtual bool PrintsSelectedRowsOnly() const { return false; }

  const std::vector<TableGridControl*>& GetGrids() const { return grids_; }
  const std::vector<ReportChartControl*>& GetCharts() const { return charts_; }

 protected:
  ReportEngine* GetEngine() const { return host_.engine ? host_.engine() : nullptr; }
  DocumentContext* GetContext() const { return host_.context ? host_.context() : nullptr; }
  std::wstring String(int32_t id) const { return host_.strings ? host_.strings(id) : std::wstring(); }
  platform::draw::WxBitmapStore* GetBitmaps() const { return host_.bitmaps; }
  // The whole part of the DPI scale while the frame holds a document, else 1.
  int32_t HeadingMultiplier() const;
  // The tables' font: Calibri 18 pixels high times HeadingMultiplier.
  wxFont GridFont() const;
  TableGridControl* MakeGrid();
  ReportChartControl* MakeChart();
  // Destroys every grid and chart made above.
  void DestroyControls();
  // A rectangle of the client area scaled to the printed body as
  // PrintReport places the controls.
  FloatRect ScaledToBody(const wxRect& rect, const FloatRect& body) const;
  // A grid's rows and table to print with this view's scale and strings.
  view::PrintedGrid PrintedGridOf(const view::ReportGrid& grid, const TableChartBase* table) const;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnKey(wxKeyEvent& event);

  FixedReportType type_;
  Report* report_ = nullptr;
  ReportViewHost host_;
  std::wstring title_, description_;
  Arrangement arrangement_ = Arrangement::kGridAboveChart;
  float grid_share_ = 0.5f;
  std::vector<TableGridControl*> grids_;
  std::vector<ReportChartControl*> charts_;
  view::ViewCanvas canvas_;
};

}  // namespace primavera::reports
