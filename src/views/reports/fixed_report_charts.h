#pragma once
// What the nine fixed activity, project and WBS report views show, without
// windows: one member row per view (heading texts, chart kind, series and
// the columns they read), the set-up of its chart, the fill from the rows
// selected in its table grid, and for the WBS views the fill from the
// engine's own WBS table with the per-WBS caches of charted durations and
// units. The views hand in the grid's rows and selection.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "values/numeric_values.h"
#include "views/reports/report_chart.h"
#include "views/reports/report_grid_model.h"

namespace primavera::reports {
class TableChart;
}

namespace primavera::view {

// How a series turns the item (or cell) of its column into a number.
enum class ChartValueRead : uint8_t {
  kWhole,         // the data word as an unsigned whole number
  kInteger,       // the data word as a signed 32-bit number
  kUnitsText,     // the units value's text without label, read back
  kCostAmount,    // the cost amount, unrounded
  kDurationText,  // the duration's text without label, read back
};

// Value kinds of the custom value axis; none for the status and steps charts.
inline constexpr int32_t kAxisNone = 0, kAxisCost = 4, kAxisUnits = 5, kAxisDuration = 7;

struct FixedChartMember {
  int32_t type;  // FixedReportType, also the report kind
  int32_t title_text, description_text;  // numbered strings
  int32_t chart_title_text;  // a translated text; 0 for the heading's title
  int32_t chart_category;  // chart_column or chart_bar
  int32_t axis_kind;
  ChartValueRead read;
  // The status chart shows bands as zero bars; the others pass over them.
  bool charts_group_rows;
  // The table is the definition's simple WBS table, the chart reads the
  // engine's WBS table of the report.
  bool wbs;
  // The column (WBS: cell) the first series reads; each next series the next.
  size_t first_column;
  size_t series_count;
  std::array<int32_t, 5> series_texts;  // translated texts
};

std::span<const FixedChartMember> FixedChartMembers();
// The member of a fixed report type, or null.
const FixedChartMember* FindFixedChartMember(int32_t type);

using NumberedStrings = std::function<std::wstring(int32_t)>;

// The chart's kind, title and fixed settings; its data stays as it was.
void SetUpFixedChart(ReportChart& chart, const FixedChartMember& member, const std::wstring& heading_title);

// The axis name of a value kind: the unit-of-time caption of units and
// durations, "( $ )" with the cost currency; empty for the others.
std::wstring FixedChartAxisName(int32_t axis_kind, const NumberedStrings& strings);

// The number a series charts for an item; 0 for an item without a value of
// the kind read.
double ReadChartValue(const GridItemData& item, ChartValueRead read);
// The number a value charts: units and durations as their display text
// without label read back (so in the unit of time and decimals in use),
// costs unrounded, other values as doubles; 0 for null.
double ChartNumberOfValue(const s_val* value, ChartValueRead read);

// Millions on the axis when an item of the row from the third on passes
// 10,000,000 either way (whole parts); no row or a band leaves it as it was.
void UpdateMillionsFromGridRow(ChartCustomAxis& axis, const ReportGrid& grid, size_t row);

// Clears the series, sets the axis up and makes the member's series, then
// adds a point per selected row (in `rows`' order) with the column-1 text
// as its label (a band's title when that is empty). `current_row` decides millions; without `has_source` (the
// engine lacks the report's table) the series stay empty.
void FillFixedChart(ReportChart& chart, const FixedChartMember& member, const ReportGrid& grid,
                    const std::vector<int>& rows, int current_row, bool has_source, const NumberedStrings& strings);

// The charted numbers of the engine's WBS duration or units table, by row
// index, for the unit of time they were read in (-1 before the first build).
struct WbsValueCache {
  int32_t unit_code = -1;
  std::map<uint32_t, std::vector<s_double>> values;

  void Clear() {
    unit_code = -1;
    values.clear();
  }
};

// Rebuilds the cache from cells 2 to 5 (durations) or 2 to 6 (units) of
// every row; nothing for a null table.
void CollectWbsDurations(WbsValueCache& cache, const reports::TableChart* table);
void CollectWbsUnits(WbsValueCache& cache, const reports::TableChart* table);

// As FillFixedChart for a WBS member, with the values read from the engine
// table's rows by the grid's row indexes: costs from the cells, durations
// and units from `cache` (rebuilt first when built for another unit of
// time). Rows past the grid's `grid_rows` or the table are passed over.
void FillWbsChart(ReportChart& chart, const FixedChartMember& member, const reports::TableChart* table,
                  size_t grid_rows, const std::vector<int>& rows, int current_row, WbsValueCache* cache,
                  const NumberedStrings& strings);

}  // namespace primavera::view
