/*
 * Lays out and fills count reports made of stacked grids beside a single chart. The base class
 * does the control work, while a subclass supplies a report type, two text ids, a grid count, the
 * engine's tables and the way its chart is filled. InitControls has to run before RefreshContent,
 * which uses the chart without a null test. Each refresh ends with a layout because the grid
 * heights depend on the rows just bound.
 */
#include "reports/views/count_report_views.h"

#include <algorithm>

#include "reports/report_engine.h"
#include "reports/views/report_chart_control.h"
#include "reports/views/table_grid_control.h"
#include "views/reports/count_charts.h"

namespace primavera::reports {
namespace {

constexpr int kMinGridWidth = 320, kRowPadding = 8, kMaxChartSide = 560;

}  // namespace

CountReportView::CountReportView(FixedReportType type, int32_t title_text, int32_t description_text,
                                 size_t grid_count)
    : PrimaveraReportsView(type), title_text_(title_text), description_text_(description_text),
      grid_count_(grid_count) {}

void CountReportView::InitControls() {
  SetHeadingTexts(String(title_text_), String(description_text_));
  for (size_t i = 0; i < grid_count_; ++i) {
    TableGridControl* grid = MakeGrid();
    // The rows are few: no horizontal bar, the vertical one when needed.
    grid->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
  }
  chart_ = MakeChart();
}

void CountReportView::RefreshContent() {
  const ReportEngine* engine = GetEngine();
  if (engine == nullptr) return;
  const std::vector<TableChart*> tables = TablesOf(*engine);
  const wxFont font = GridFont();
  // Pairs grids and tables by position and stops at the shorter list, so surplus grids keep what
  // they had.
  for (size_t i = 0; i < GetGrids().size() && i < tables.size(); ++i) {
    TableGridControl* grid = GetGrids()[i];
    grid->SetDefaultCellFont(font);
    grid->SetDefaultRowSize(font.GetPixelSize().y + FromDIP(kRowPadding), true);
    grid->SetSimpleTable(tables[i]);
  }
  FillChart(chart_->GetChart(), *engine);
  chart_->SetToolTip(wxString(view::ChartInfoTip(chart_->GetChart())));
  chart_->Redraw();
  LayoutControls();
}

void CountReportView::LayoutControls() {
  const wxRect body = GetBodyRect();
  if (body.IsEmpty()) return;
  const int gap = FromDIP(12);
  // Two fifths of the body, raised to the minimum but never beyond the body. At 100% scale a body
  // of 1000 gives 400, one of 600 gives 320 instead of 240, and one of 300 gives 300.
  const int width = std::min(body.width, std::max(FromDIP(kMinGridWidth), body.width * 2 / 5));
  int top = body.y;
  for (TableGridControl* grid : GetGrids()) {
    const int wanted = grid->GetColLabelSize() + grid->GetNumberRows() * grid->GetDefaultRowSize() + 4;
    // GetBottom is the last pixel inside the body, hence the + 1. A grid that would start below
    // the body gets height 0 rather than a negative one.
    const wxRect place(body.x, top, width, std::max(0, std::min(wanted, body.GetBottom() + 1 - top)));
    grid->SetLayoutRect(place);
    grid->SetSize(place);
    grid->LayoutColumns();
    top = place.GetBottom() + 1 + gap;
  }
  if (chart_ == nullptr) return;
  // Beside the grids, no larger than a chart reads well.
  wxRect chart = body;
  chart.x = body.x + width + gap;
  // The width may reach 5/4 of the height limit, 700 by 560 at 100% scale. With a body 1000 wide
  // the grids take 400 and the gap 12, which leaves the chart 588.
  chart.width = std::min(FromDIP(kMaxChartSide) * 5 / 4, std::max(0, body.GetRight() + 1 - chart.x));
  chart.height = std::min(FromDIP(kMaxChartSide), body.height);
  chart_->SetSize(chart);
}

CGeneralCountsView::CGeneralCountsView() : CountReportView(report_general_counts, 564, 571, 2) {}

std::vector<TableChart*> CGeneralCountsView::TablesOf(const ReportEngine& engine) const {
  // The order decides which grid shows which table: current counts on top, baseline counts below.
  return {engine.GetGeneralCounts(), engine.GetBaselineGeneralCounts()};
}

void CGeneralCountsView::FillChart(view::ReportChart& chart, const ReportEngine& engine) const {
  view::FillGeneralCountsChart(chart, engine.GetActivityStatusRow(), engine.GetBaselineActivityStatusRow());
}

COpenRelationshipCountsView::COpenRelationshipCountsView()
    : CountReportView(report_open_relationship_counts, 565, 572, 1) {}

std::vector<TableChart*> COpenRelationshipCountsView::TablesOf(const ReportEngine& engine) const {
  return {engine.GetOpenRelationshipTable()};
}

void COpenRelationshipCountsView::FillChart(view::ReportChart& chart, const ReportEngine& engine) const {
  view::FillCountPieChart(chart, engine.GetOpenRelationshipRow());
}

CConstraintTypeCountsView::CConstraintTypeCountsView() : CountReportView(report_constraint_type_counts, 566, 573, 1) {}

std::vector<TableChart*> CConstraintTypeCountsView::TablesOf(const ReportEngine& engine) const {
  return {engine.GetConstraintTypeTable()};
}

void CConstraintTypeCountsView::FillChart(view::ReportChart& chart, const ReportEngine& engine) const {
  view::FillCountPieChart(chart, engine.GetConstraintTypeRow());
}

}  // namespace primavera::reports
