/*
 * Drives reports whose chart follows the table above it, with texts and chart setup taken from the
 * member record found for the type. A refresh rebuilds the engine's table, binds it to the grid,
 * fills the chart and lays out; a selection change refills only the chart. The wbs flag splits the
 * path: those types chart a simple table with the help of a value cache, while the others chart
 * the grid's own report rows and use the engine's chart table only to tell whether there is one.
 */
#include "reports/views/fixed_report_family.h"

#include <wx/settings.h>

#include "platform/draw/font_faces.h"
#include "reports/report_engine.h"
#include "reports/views/report_chart_control.h"
#include "reports/views/table_grid_control.h"
#include "settings/document_context.h"

namespace primavera::reports {
namespace {

constexpr int32_t kFontHeight = 14, kRowHeaderWidth = 30;
constexpr float kGridShare = 0.45f;

// The engine's table the chart of a type stands on: the gate of the
// activity and project charts, the charted table of the WBS ones.
const TableChartBase* ChartSourceOf(const ReportEngine& engine, int32_t type) {
  switch (type) {
    case report_activity_status: return engine.GetActivityStatusChart();
    case report_activity_steps: return engine.GetActivityStepsChart();
    case report_activity_units: return engine.GetActivityUnitsChart();
    case report_project_costs: return engine.GetProjectCostsChart();
    case report_project_duration: return engine.GetProjectDurationChart();
    case report_project_units: return engine.GetProjectUnitsChart();
    case report_wbs_costs: return engine.GetWBSCostsTable();
    case report_wbs_duration: return engine.GetWBSDurationTable();
    case report_wbs_units: return engine.GetWBSUnitsTable();
    default: return nullptr;
  }
}

}  // namespace

// The lookup result is dereferenced at once, so the type must be one that FindFixedChartMember
// knows.
FixedReportFamilyView::FixedReportFamilyView(FixedReportType type)
    : PrimaveraReportsView(type), member_(*view::FindFixedChartMember(type)) {}

void FixedReportFamilyView::InitControls() {
  SetHeadingTexts(String(member_.title_text), String(member_.description_text));
  grid_ = MakeGrid();
  chart_ = MakeChart();
  // A width of 0 leaves the character width to the font; only the pixel height is fixed, scaled by
  // the heading multiplier.
  font_ = wxFont(wxFontInfo(wxSize(0, kFontHeight * HeadingMultiplier()))
                     .FaceName(wxString(std::wstring(platform::draw::DeviceFaceName(L"Calibri")))));
  // The WBS tables keep a row header; the others show none.
  if (member_.wbs) grid_->SetRowLabelSize(FromDIP(kRowHeaderWidth));
  SetArrangement(Arrangement::kGridAboveChart, kGridShare);
  // A drag over rows reports every range it passes; one refill follows.
  grid_->Bind(wxEVT_GRID_RANGE_SELECTED, [this](wxGridRangeSelectEvent& event) {
    // Skip lets other handlers of the event, the grid's own included, still see it.
    event.Skip();
    OnSelectionChanged();
  });
  grid_->Bind(uikit::EVT_KIT_SELECTION, [this](wxCommandEvent& event) {
    event.Skip();
    OnSelectionChanged();
  });
  SetUpFixedChart(chart_->GetChart(), member_, GetTitleText());
}

void FixedReportFamilyView::OnSelectionChanged() {
  // The flag merges a burst of events: ten ranges reported during one drag queue a single call,
  // which runs once control is back in the event loop.
  if (fill_pending_) return;
  fill_pending_ = true;
  CallAfter([this] {
    // Cleared before the fill, so that a selection change raised from then on can queue another
    // one.
    fill_pending_ = false;
    // A table left without rows charts none.
    if (grid_ != nullptr && (grid_->GetNumberRows() == 0 || !grid_->GetSelectedRowBlocks().empty() ||
                             grid_->GetCurrentRow() >= 0))
      FillChart();
  });
}

void FixedReportFamilyView::RefreshTable() {
  ReportEngine* engine = GetEngine();
  Report* report = GetReport();
  if (engine == nullptr || report == nullptr || report->sections.empty() || report->sections.front() == nullptr)
    return;
  ReportSection& section = *report->sections.front();
  if (member_.wbs) {
    if (section.table == nullptr) return;
    // Filled before it is bound, so the grid meets the new rows when it takes the table. The
    // section keeps ownership; the grid receives a plain pointer.
    engine->FillSimpleTable(section.table.get());
    grid_->SetDefaultCellFont(font_);
    grid_->SetSimpleTable(section.table.get());
  } else {
    if (section.primavera_table == nullptr) return;
    // Same order as above: rebuild first, then bind.
    engine->RebuildPrimaveraTable(section.primavera_table.get());
    grid_->SetDefaultCellFont(font_);
    grid_->SetTable(section.primavera_table.get());
  }
}

void FixedReportFamilyView::RefreshContent() {
  if (grid_ == nullptr || chart_ == nullptr) return;
  RefreshTable();
  // Set up again before each refill, with the title as it stands now.
  SetUpFixedChart(chart_->GetChart(), member_, GetTitleText());
  FillChart();
  LayoutControls();
}

// The base class places the grid first, because the column widths below are worked out from its
// layout rectangle. Only the WBS types with a bound table get them.
void FixedReportFamilyView::LayoutControls() {
  PrimaveraReportsView::LayoutControls();
  if (!member_.wbs || grid_ == nullptr || grid_->GetBoundTable() == nullptr) return;
  // Sets the vertical scrollbar's width aside whether or not the bar is showing, so its appearance
  // doesn't push columns out of view. A grid of 800 with a row header of 30 and a bar of 17 leaves
  // 751.
  const int usable = grid_->GetLayoutRect().width - grid_->GetRowLabelSize() -
                     wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, grid_) - 2;
  const std::vector<int32_t> widths =
      view::LayoutColumnWidths(*grid_->GetBoundTable(), usable, grid_->GetColMinimalAcceptableWidth());
  grid_->BeginBatch();
  // A width of 0 or less leaves that column as it is.
  for (size_t c = 0; c < widths.size() && static_cast<int>(c) < grid_->GetNumberCols(); ++c)
    if (widths[c] > 0) grid_->SetColSize(static_cast<int>(c), widths[c]);
  grid_->EndBatch();
}

void FixedReportFamilyView::ClearContent() {
  PrimaveraReportsView::ClearContent();
  // The cached numbers were read from the engine that goes.
  if (view::WbsValueCache* cache = GetWbsCache()) cache->Clear();
}

void FixedReportFamilyView::FillChart() {
  ReportEngine* engine = GetEngine();
  if (engine == nullptr || grid_ == nullptr || chart_ == nullptr) return;
  view::ReportChart& chart = chart_->GetChart();
  const auto strings = [this](int32_t id) { return String(id); };
  const TableChartBase* source = ChartSourceOf(*engine, member_.type);
  const std::vector<int> rows = grid_->GetSelectedRows();
  if (member_.wbs) {
    // The cast to TableChart is made only once the source is known not to be a Primavera table;
    // otherwise the chart is filled with a null table.
    const auto* table = source != nullptr && !source->IsPrimaveraTableChart() ? static_cast<const TableChart*>(source)
                                                                              : nullptr;
    view::FillWbsChart(chart, member_, table, static_cast<size_t>(grid_->GetNumberRows()), rows,
                       grid_->GetCurrentRow(), GetWbsCache(), strings);
  } else {
    // Here the source only answers whether the engine has a chart table for this type; the values
    // come from the grid's report rows.
    view::FillFixedChart(chart, member_, grid_->GetReportGrid(), rows, grid_->GetCurrentRow(), source != nullptr,
                         strings);
  }
  chart_->Redraw();
}

}  // namespace primavera::reports
