/*
 * Shows a custom report as one grid or chart per section of its layout. The layout works out
 * sections and places, and controls_ holds the matching window at the same index, so both lists
 * have to be emptied and rebuilt together. Grids are bound to tables the report's sections own,
 * which is why the controls go before the report does. Filling goes through the layout to the
 * engine first and then hands the tables to the controls.
 */
#include "reports/views/primavera_custom_reports_view.h"

#include "reports/report_definition.h"
#include "reports/views/report_chart_control.h"
#include "reports/views/table_grid_control.h"
#include "views/reports/report_chart.h"

namespace primavera::reports {

PrimaveraCustomReportsView::PrimaveraCustomReportsView()
    : PrimaveraReportsView(static_cast<FixedReportType>(kCustomReportKind)) {}

void PrimaveraCustomReportsView::SetReport(Report* report) {
  PrimaveraReportsView::SetReport(report);
  layout_.SetReport(report);
  // The title is read back from the layout, so this has to follow layout_.SetReport.
  SetHeadingTexts(layout_.GetTitle(), L"");
}

void PrimaveraCustomReportsView::ForgetReport() {
  // The grids still point at the report's tables here, so they go first. The base SetReport is
  // called by name because this class's own override would also pass null to the layout and
  // replace the heading.
  DeleteSectionControls();
  PrimaveraReportsView::SetReport(nullptr);
  layout_.ForgetReport();
}

void PrimaveraCustomReportsView::InitControls() {
  if (GetReport() != nullptr) CreateSectionControls();
}

PixelRect PrimaveraCustomReportsView::ClientRect() const {
  const wxSize size = GetClientSize();
  return {0, 0, size.x, size.y};
}

void PrimaveraCustomReportsView::DeleteSectionControls() {
  DestroyControls();
  // DestroyControls works on the base's lists; controls_ holds the same pointers, which would
  // dangle if kept.
  controls_.clear();
  layout_.DeleteSections();
}

void PrimaveraCustomReportsView::CreateSectionControls() {
  // InitControls and RebuildSections both lead here, so clearing first keeps a repeated call from
  // leaving two sets of controls.
  DeleteSectionControls();
  layout_.CreateSections(ClientRect());
  for (const CustomReportLayout::Section& section : layout_.Sections()) {
    const wxRect place(section.rect.left, section.rect.top, section.rect.width, section.rect.height);
    if (section.control == SectionControl::kGrid) {
      TableGridControl* grid = MakeGrid();
      grid->SetLayoutRect(place);
      grid->SetSize(place);
      grid->SetTable(section.section->primavera_table.get());
      controls_.push_back(grid);
    } else {
      ReportChartControl* chart = MakeChart();
      chart->SetSize(place);
      SetUpChart(*chart, *section.section);
      controls_.push_back(chart);
    }
  }
}

void PrimaveraCustomReportsView::SetUpChart(ReportChartControl& control, const ReportSection& section) {
  view::ReportChart& chart = control.GetChart();
  chart.RemoveAllSeries();
  // A chart section draws in its own type; a simple chart as bars.
  const PrimaveraTableChart* table = section.primavera_table.get();
  // A chart_category of 0 counts as not set and falls back to bars, as does a missing table.
  chart.category = section.kind == ReportSectionKind::chart && table != nullptr && table->chart_category != 0
                       ? table->chart_category
                       : view::chart_bar;
  chart.title = L"Activities";
  chart.show_data_labels = true;
  chart.legend_position = view::kLegendBottom;
  // The value axis follows the data: no fixed range.
  chart.fixed_minimum.reset();
  chart.fixed_maximum.reset();
  control.Redraw();
}

void PrimaveraCustomReportsView::FillSectionControls() {
  ReportEngine* engine = GetEngine();
  if (engine == nullptr) return;
  // The engine fills the section tables before any control reads them. Without an engine the
  // controls stay as CreateSectionControls left them.
  layout_.FillSections(engine);
  const auto& sections = layout_.Sections();
  for (size_t i = 0; i < sections.size() && i < controls_.size(); ++i) {
    ReportSection& section = *sections[i].section;
    if (section.kind == prim_table) {
      // Bound again although creation already did so, because the rows have only now been
      // produced.
      if (auto* grid = dynamic_cast<TableGridControl*>(controls_[i])) grid->SetTable(section.primavera_table.get());
    } else if (auto* chart = dynamic_cast<ReportChartControl*>(controls_[i])) {
      if (section.kind == ReportSectionKind::chart)
        view::FillChartFromPrimaveraTable(chart->GetChart(), section.primavera_table.get());
      else if (section.kind == simple_chart)
        view::FillChartFromSimpleTable(chart->GetChart(), section.table.get());
      chart->Redraw();
    }
  }
}

void PrimaveraCustomReportsView::LayoutSectionControls() {
  const PixelRect client = ClientRect();
  // With no client area the last places are kept instead of being recomputed to nothing.
  if (client.width == 0 || client.height == 0 || controls_.empty()) return;
  layout_.LayoutSections(client);
  const auto& sections = layout_.Sections();
  for (size_t i = 0; i < sections.size() && i < controls_.size(); ++i) {
    const PixelRect& rect = sections[i].rect;
    const wxRect place(rect.left, rect.top, rect.width, rect.height);
    if (auto* grid = dynamic_cast<TableGridControl*>(controls_[i])) {
      grid->SetLayoutRect(place);
      grid->SetSize(place);
      grid->LayoutColumns();
    } else {
      controls_[i]->SetSize(place);
      controls_[i]->Refresh(false);
    }
  }
}

void PrimaveraCustomReportsView::RebuildSections() {
  DeleteSectionControls();
  CreateSectionControls();
  FillSectionControls();
  LayoutSectionControls();
}

std::vector<int32_t> PrimaveraCustomReportsView::PrintMessages(const FloatRect& body) const {
  const PixelRect client = ClientRect();
  if (client.height <= 0) return {};
  const auto& sections = layout_.Sections();
  for (size_t i = 0; i < sections.size() && i < controls_.size(); ++i) {
    const auto* grid = dynamic_cast<const TableGridControl*>(controls_[i]);
    if (grid == nullptr || sections[i].section->kind != prim_table || grid->GetNumberRows() == 0) continue;
    // The section's height on screen is scaled to the page: 300 pixels in a client area 600 high,
    // printed on a body 900 high, gives 300 * 900 / 600 = 450 for all the rows. The first table
    // that is too tight ends the search, so the message is given at most once.
    const double printed = static_cast<double>(sections[i].rect.height) * body.height / client.height;
    if (PrintedRowsTooSmall(printed, static_cast<size_t>(grid->GetNumberRows()))) return {kMsgTableRowsTooSmallToPrint};
  }
  return {};
}

}  // namespace primavera::reports
