/*
 * Places the sections of a custom report in a client area and has the report engine renew the rows
 * that some of them show. CreateSections makes the entries from the report given to SetReport,
 * FillSections renews their data, and LayoutSections recomputes the rectangles when the area
 * changes. The entries are bare pointers into the report, so they must be cleared or rebuilt
 * before it goes away; SetReport alone leaves the old ones in place.
 */
#include "reports/custom_report_layout.h"

#include "reports/report_engine.h"

namespace primavera::reports {

namespace {

// The cast drops the fraction: 33.3 percent of 500 pixels is 166.5 and gives 166.
int32_t Fraction(double percent, int32_t length) { return static_cast<int32_t>(percent * length / 100.0); }

view::GroupBy* FirstLevel(const PrimaveraTableChart& chart) {
  if (!chart.group_sort_by || chart.group_sort_by->group_bys.empty()) return nullptr;
  return chart.group_sort_by->group_bys.front().get();
}

}  // namespace

PixelRect SectionRectangle(const ReportRect& rect, const PixelRect& client) {
  return {client.left + Fraction(rect.left, client.width), client.top + Fraction(rect.top, client.height),
          Fraction(rect.width, client.width), Fraction(rect.height, client.height)};
}

void CustomReportLayout::SetReport(Report* report) {
  report_ = report;
  title_ = report ? report->GetName() : std::wstring();
}

void CustomReportLayout::CreateSections(const PixelRect& client) {
  sections_.clear();
  if (!report_) return;
  for (const auto& section : report_->sections) {
    const bool table = section->kind == prim_table || section->kind == simple_table;
    const ReportRect rect = section->rect ? *section->rect : ReportRect{};
    sections_.push_back({section.get(), table ? SectionControl::kGrid : SectionControl::kChart,
                         SectionRectangle(rect, client)});
  }
}

void CustomReportLayout::FillSections(ReportEngine* engine) {
  if (!engine) return;
  for (const Section& entry : sections_) {
    ReportSection& section = *entry.section;
    PrimaveraTableChart* chart = section.primavera_table.get();
    switch (section.kind) {
      case prim_table:
        if (chart) engine->RebuildPrimaveraTable(chart);
        break;
      case ReportSectionKind::chart:
        // A chart's points follow the WBS tree, whatever its grouping.
        if (chart && chart->record_kind == object_activity) {
          chart->root_row = ReportRow::Create();
          engine->AddWBSBands(*chart->root_row, nullptr, FirstLevel(*chart));
          ReportEngine::SortWBSBands(*chart->root_row);
        }
        break;
      case simple_chart:
        if (section.table) engine->FillSimpleTable(section.table.get());
        break;
      default:
        break;
    }
  }
}

void CustomReportLayout::LayoutSections(const PixelRect& client) {
  // An area without width or height leaves the last rectangles standing instead of shrinking every
  // section to nothing.
  if (client.width == 0 || client.height == 0) return;
  for (Section& entry : sections_) {
    const ReportRect rect = entry.section->rect ? *entry.section->rect : ReportRect{};
    entry.rect = SectionRectangle(rect, client);
  }
}

bool PrintedRowsTooSmall(double printed_height, size_t rows) {
  if (rows == 0) return false;
  // The height loses its fraction before the division: 69.9 over 10 rows becomes 69 / 10 = 6 and
  // is too small, while 70 gives 7 and is not.
  return static_cast<int64_t>(printed_height) / static_cast<int64_t>(rows) < 7;
}

}  // namespace primavera::reports
