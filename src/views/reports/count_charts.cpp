/*
 * Fills pie and doughnut charts from labelled count rows, and works out tile positions and info
 * tips for them. Each fill first calls Reset, which drops the old series and sets the axis to
 * plain whole numbers, then applies its own legend and label settings and adds one series per row.
 * The check for an all-zero chart comes last because it judges the points just added.
 */
#include "views/reports/count_charts.h"

#include <algorithm>
#include <cmath>

#include "reports/report_definition.h"

namespace primavera::view {
namespace {

// A null cell adds no point, but a cell without a value still adds its label with 0, so the
// category is kept.
void AddRowPoints(ReportChartSeries& series, const reports::ReportNamedRow& row) {
  for (const auto& cell : row.row->cells) {
    if (cell == nullptr) continue;
    series.points.push_back({cell->text, cell->value != nullptr ? static_cast<double>(cell->value->as_int()) : 0.0});
  }
}

bool AnyValue(const reports::ReportNamedRow* row) {
  if (row == nullptr) return false;
  for (const auto& cell : row->row->cells)
    if (cell != nullptr && cell->value != nullptr && cell->value->as_int() != 0) return true;
  return false;
}

void Reset(ReportChart& chart, int32_t category) {
  chart.RemoveAllSeries();
  chart.category = category;
  chart.flagged_empty = false;
  // Counts: whole numbers, no currency.
  chart.axis.value_kind = 0;
  chart.axis.decimals = 1;
  chart.axis.millions = false;
}

}  // namespace

void FillPrerequisiteChart(ReportChart& chart, const reports::ReportNamedRow& row) {
  Reset(chart, chart_pie);
  chart.title = row.label;
  chart.show_data_labels = false;
  chart.legend_position = kLegendNone;
  AddRowPoints(chart.AddSeries(row.label, chart_pie), row);
  chart.FlagEmptyWhenAllZero();
}

void FillCountPieChart(ReportChart& chart, const reports::ReportNamedRow* row) {
  Reset(chart, chart_pie);
  chart.show_data_labels = true;
  chart.legend_position = kLegendBottom;
  if (row != nullptr) AddRowPoints(chart.AddSeries(row->label, chart_pie), *row);
  chart.FlagEmptyWhenAllZero();
}

void FillGeneralCountsChart(ReportChart& chart, const reports::ReportNamedRow* status,
                            const reports::ReportNamedRow* baseline) {
  // Decided before Reset, which needs the chart category that follows from it. A null baseline
  // counts as all zero and gives the plain doughnut.
  const bool nested = AnyValue(baseline);
  Reset(chart, nested ? chart_doughnut_nested : chart_doughnut);
  chart.show_data_labels = true;
  chart.legend_position = 4;
  // AnyValue is true only for a row that exists, so the baseline needs no null test here, unlike
  // the status row.
  if (nested) AddRowPoints(chart.AddSeries(baseline->label, chart.category), *baseline);
  if (status != nullptr) AddRowPoints(chart.AddSeries(status->label, chart.category), *status);
  chart.FlagEmptyWhenAllZero();
}

std::vector<FloatRect> TileRects(size_t count, const FloatRect& area, float gap) {
  std::vector<FloatRect> tiles;
  // The negated comparisons also turn away a NaN size, which a test for <= 0 would let through.
  if (count == 0 || !(area.width > 0) || !(area.height > 0)) return tiles;
  size_t best_columns = 1;
  float best_side = -1;
  // Tries each column count and keeps the one whose smaller tile side is largest. For 15 tiles in
  // 500 x 300 without a gap, 4 columns need 4 rows and give 75, 5 columns give 100 and 6 give
  // about 83, so 5 wins.
  for (size_t columns = 1; columns <= count; ++columns) {
    const size_t rows = (count + columns - 1) / columns;
    const float width = (area.width - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    const float height = (area.height - gap * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    const float side = std::min(width, height);
    // On a tie the smaller number of columns stays.
    if (side > best_side) {
      best_side = side;
      best_columns = columns;
    }
  }
  const size_t rows = (count + best_columns - 1) / best_columns;
  // Gaps wider than the area would make the size negative, so it stops at 0. The tile takes its
  // full width and height; the square only served to choose the columns.
  const float width = std::max(0.0f, (area.width - gap * static_cast<float>(best_columns - 1)) /
                                         static_cast<float>(best_columns));
  const float height =
      std::max(0.0f, (area.height - gap * static_cast<float>(rows - 1)) / static_cast<float>(rows));
  for (size_t i = 0; i < count; ++i) {
    const size_t column = i % best_columns, row = i / best_columns;
    tiles.push_back({area.x + static_cast<float>(column) * (width + gap),
                     area.y + static_cast<float>(row) * (height + gap), width, height});
  }
  return tiles;
}

std::wstring ChartInfoTip(const ReportChart& chart) {
  std::wstring tip = chart.title;
  for (const ReportChartSeries& series : chart.series) {
    if (chart.series.size() > 1) tip += (tip.empty() ? L"" : L"\n") + series.name;
    for (const ReportChartPoint& point : series.points) {
      if (!tip.empty()) tip += L"\n";
      tip += point.label + L": " + std::to_wstring(std::llround(point.value));
    }
  }
  return tip;
}

}  // namespace primavera::view
