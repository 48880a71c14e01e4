/*
 * Builds the charts of the fixed reports from a constant table that tells, per report type, which
 * columns to read, how to read them and which axis to use. SetUpFixedChart applies the lasting
 * settings; each later fill goes through StartFill, which renews the axis and makes empty series,
 * then sets the millions flag from the current row and adds one point per series for each accepted
 * row. Points hold undivided values. WBS durations and units come from a cache that is rebuilt
 * when the unit of time in use changes.
 */
#include "views/reports/fixed_report_charts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "reports/report_definition.h"
#include "values/display_settings.h"
#include "values/number_text.h"
#include "values/translator.h"
#include "values/unit_values.h"

namespace primavera::view {
namespace {

using R = ChartValueRead;

// Types: 13 status, 15 steps, 16 activity units, 7-9 project, 4-6 WBS.
constexpr FixedChartMember kMembers[] = {
    {13, 567, 574, 50742, chart_bar, kAxisNone, R::kWhole, true, false, 3, 1, {50798}},
    {15, 568, 575, 50627, chart_column, kAxisNone, R::kInteger, false, false, 3, 3, {3142, 3141, 3140}},
    {16, 627, 628, 0, chart_column, kAxisUnits, R::kUnitsText, false, false, 2, 5,
     {50697, 300005, 50693, 50695, 51638}},
    {4, 569, 576, 0, chart_column, kAxisCost, R::kCostAmount, false, true, 2, 4, {50706, 50710, 50711, 51642}},
    {5, 2452, 2453, 0, chart_column, kAxisDuration, R::kDurationText, false, true, 2, 4,
     {50688, 50733, 51336, 51646}},
    {6, 2454, 2455, 0, chart_column, kAxisUnits, R::kUnitsText, false, true, 2, 5,
     {50697, 300005, 50693, 50695, 51638}},
    {7, 2456, 2457, 0, chart_column, kAxisCost, R::kCostAmount, false, false, 2, 4, {50706, 50710, 50711, 51642}},
    {8, 2458, 2459, 0, chart_column, kAxisDuration, R::kDurationText, false, false, 2, 5,
     {50737, 50688, 50733, 51336, 51646}},
    {9, 2460, 2461, 0, chart_column, kAxisUnits, R::kUnitsText, false, false, 2, 5,
     {50697, 300005, 50693, 50695, 51638}},
};

// Has to equal the limit of the same name in chart_axis.cpp, or the grid charts and the WBS charts
// would switch to millions at different values.
constexpr double kMillionsLimit = 10'000'000.0;
constexpr double kStatusAxisHigh = 110.0;

// The whole part, clear of what a double cannot hold as an integer.
double WholePart(double x) { return std::isfinite(x) ? std::trunc(x) : 0.0; }

// Clears the series, sets the custom axis up for the member's value kind
// and makes its series, each empty.
void StartFill(ReportChart& chart, const FixedChartMember& member, const NumberedStrings& strings) {
  // The series are made before any data is looked at, so a chart without a source or a selection
  // still has its named series. Without an axis kind, the legend and axis stay as SetUpFixedChart
  // left them.
  chart.RemoveAllSeries();
  if (member.axis_kind != kAxisNone) {
    chart.legend_position = kLegendBottom;
    chart.axis.value_kind = member.axis_kind;
    chart.value_axis_name = FixedChartAxisName(member.axis_kind, strings);
  }
  for (size_t i = 0; i < member.series_count; ++i) chart.AddSeries(GetText(member.series_texts[i]), member.chart_category);
}

// Stores `count` numbers for every table row, starting at cell 2. A null row, a short row or a
// null cell yields zeros, so the entries all have the same length.
void CollectWbsValues(WbsValueCache& cache, const reports::TableChart* table, size_t count, ChartValueRead read,
                      int32_t unit_code) {
  // Returns before touching the cache, so the old unit code stays and the next call with a table
  // can still see that a rebuild is due.
  if (table == nullptr) return;
  cache.values.clear();
  // The keys are 32 bits wide; the second test keeps a larger index from wrapping onto an earlier
  // row's entry.
  for (size_t i = 0; i < table->rows.size() && i <= std::numeric_limits<uint32_t>::max(); ++i) {
    std::vector<s_double>& entry = cache.values[static_cast<uint32_t>(i)];
    const reports::ReportRow* row = table->rows[i].get();
    for (size_t cell = 2; cell < 2 + count; ++cell) {
      const s_val* value = row != nullptr && cell < row->cells.size() && row->cells[cell] != nullptr
                               ? row->cells[cell]->value
                               : nullptr;
      entry.emplace_back(ChartNumberOfValue(value, read));
    }
  }
  // Marks the unit of time the numbers were read in; FillWbsChart compares it with the setting to
  // decide on a rebuild.
  cache.unit_code = unit_code;
}

}  // namespace

std::span<const FixedChartMember> FixedChartMembers() { return kMembers; }

const FixedChartMember* FindFixedChartMember(int32_t type) {
  for (const FixedChartMember& member : kMembers)
    if (member.type == type) return &member;
  return nullptr;
}

void SetUpFixedChart(ReportChart& chart, const FixedChartMember& member, const std::wstring& heading_title) {
  chart.RemoveAllSeries();
  chart.category = member.chart_category;
  chart.stacked = false;
  chart.title = member.chart_title_text != 0 ? GetText(member.chart_title_text) : heading_title;
  chart.show_data_labels = false;
  // Members with an axis kind get their value kind, axis name and legend in StartFill instead, at
  // every fill, because the name depends on the currency and units of time then in use.
  if (member.axis_kind == kAxisNone) {
    // Counts and percentages: plain whole numbers.
    chart.axis.value_kind = kAxisNone;
    chart.axis.decimals = 1;
  }
  if (member.charts_group_rows) {
    // Percentages: a fixed range a little past 100 so full bars keep room.
    chart.legend_position = kLegendNone;
    chart.fixed_minimum = 0.0;
    chart.fixed_maximum = kStatusAxisHigh;
  }
}

std::wstring FixedChartAxisName(int32_t axis_kind, const NumberedStrings& strings) {
  switch (axis_kind) {
    case kAxisCost: return L"( " + CostDisplaySymbols().currency_symbol + L" )";
    case kAxisUnits: return GetUnitOfTimeCaption(SettingsInUse().unit_UnitOfTime, strings);
    case kAxisDuration: return GetUnitOfTimeCaption(SettingsInUse().duration_UnitOfTime, strings);
    default: return {};
  }
}

// The value's class and the way of reading must match: a duration read as units text gives 0.
// Going through the display text makes the bar agree with the figure in the table, so a duration
// shown as 12.3 charts 12.3 whatever finer value lies behind it.
double ChartNumberOfValue(const s_val* value, ChartValueRead read) {
  if (value == nullptr) return 0.0;
  double x = 0.0;
  if (const s_unit* units = same_class<s_unit>(*value); units != nullptr && read == R::kUnitsText)
    x = ParseDouble(units->to_number_text());
  else if (const s_dur* duration = same_class<s_dur>(*value); duration != nullptr && read == R::kDurationText)
    x = ParseDouble(duration->to_number_text());
  else if (read == R::kCostAmount)
    x = value->as_double();
  else
    return 0.0;
  // An infinity or NaN charts as 0, which also keeps it out of the minimum and maximum that decide
  // on millions.
  return std::isfinite(x) ? x : 0.0;
}

double ReadChartValue(const GridItemData& item, ChartValueRead read) {
  switch (read) {
    case R::kWhole: return item.kind == GridItemData::kWhole ? static_cast<double>(item.whole) : 0.0;
    case R::kInteger:
      // The low 32 bits are taken as signed, so a word of 0xFFFFFFFF charts as -1.
      return item.kind == GridItemData::kInteger ? static_cast<double>(static_cast<int32_t>(item.integer)) : 0.0;
    default: return item.kind == GridItemData::kValue ? ChartNumberOfValue(item.value, read) : 0.0;
  }
}

void UpdateMillionsFromGridRow(ChartCustomAxis& axis, const ReportGrid& grid, size_t row) {
  if (row >= grid.rows.size() || grid.rows[row].group) return;
  // The way of reading follows from the axis value kind, so StartFill must have set that kind
  // before this runs. Kinds other than units and durations are read as costs.
  const ChartValueRead read = axis.value_kind == kAxisUnits      ? R::kUnitsText
                              : axis.value_kind == kAxisDuration ? R::kDurationText
                                                                 : R::kCostAmount;
  std::vector<double> values;
  // Looks at the whole row from the third item on, not just the columns that the member charts.
  for (size_t i = 2; i < grid.ItemCount(row); ++i) {
    const GridItemData item = grid.Data(row, i);
    if (item.kind == GridItemData::kValue)
      values.push_back(WholePart(ChartNumberOfValue(item.value, read)));
    else if (item.kind == GridItemData::kWhole)
      values.push_back(static_cast<double>(item.whole));
    else if (item.kind == GridItemData::kInteger)
      values.push_back(static_cast<double>(item.integer));
  }
  // Whole parts are compared strictly, so 10,000,000.9 counts as 10,000,000 and does not switch to
  // millions. A row without numbers switches millions off.
  axis.millions = !values.empty() && (*std::max_element(values.begin(), values.end()) > kMillionsLimit ||
                                      *std::min_element(values.begin(), values.end()) < -kMillionsLimit);
}

void FillFixedChart(ReportChart& chart, const FixedChartMember& member, const ReportGrid& grid,
                    const std::vector<int>& rows, int current_row, bool has_source, const NumberedStrings& strings) {
  StartFill(chart, member, strings);
  // Decided by the current row alone, even if it is not among the selected rows. It follows
  // StartFill because it reads the axis value kind set there.
  if (member.axis_kind != kAxisNone && current_row >= 0 && static_cast<size_t>(current_row) < grid.rows.size())
    UpdateMillionsFromGridRow(chart.axis, grid, static_cast<size_t>(current_row));
  if (!has_source) return;
  for (int index : rows) {
    if (index < 0 || static_cast<size_t>(index) >= grid.rows.size()) continue;
    const auto row = static_cast<size_t>(index);
    const bool band = grid.rows[row].group;
    if (band && !member.charts_group_rows) continue;
    std::wstring label = grid.Text(row, 1);
    // A band's title stands in its first column.
    if (band && label.empty()) label = grid.Text(row, 0);
    for (size_t s = 0; s < chart.series.size(); ++s) {
      // Series and columns run in step: the member of type 8 starts at column 2 and has five
      // series, so they read columns 2 to 6.
      const size_t column = member.first_column + s;
      // Every series gets a point for each accepted row, a band included, so the points of all
      // series stay aligned by index.
      const double value = band ? 0.0 : ReadChartValue(grid.Data(row, column), member.read);
      chart.series[s].points.push_back({label, value});
    }
  }
}

// The 4 has to match the series count of the WBS duration member, and the 5 below that of the
// units member; a series beyond the cached numbers would chart 0.
void CollectWbsDurations(WbsValueCache& cache, const reports::TableChart* table) {
  CollectWbsValues(cache, table, 4, R::kDurationText, SettingsInUse().duration_UnitOfTime);
}

void CollectWbsUnits(WbsValueCache& cache, const reports::TableChart* table) {
  CollectWbsValues(cache, table, 5, R::kUnitsText, SettingsInUse().unit_UnitOfTime);
}

void FillWbsChart(ReportChart& chart, const FixedChartMember& member, const reports::TableChart* table,
                  size_t grid_rows, const std::vector<int>& rows, int current_row, WbsValueCache* cache,
                  const NumberedStrings& strings) {
  StartFill(chart, member, strings);
  if (table == nullptr) return;
  if (current_row >= 0 && static_cast<size_t>(current_row) < grid_rows)
    if (const reports::ReportRow* row = table->GetRow(static_cast<size_t>(current_row)))
      chart.axis.UpdateMillionsFromRow(row);
  const bool durations = member.read == R::kDurationText;
  // Costs are read straight from the cells. Durations and units are too when the caller passes no
  // cache.
  const bool cached = cache != nullptr && (durations || member.read == R::kUnitsText);
  for (int index : rows) {
    if (index < 0 || static_cast<size_t>(index) >= grid_rows) continue;
    const reports::ReportRow* row = table->GetRow(static_cast<size_t>(index));
    if (row == nullptr) continue;
    if (cached) {
      const int32_t unit = durations ? SettingsInUse().duration_UnitOfTime : SettingsInUse().unit_UnitOfTime;
      // Runs at most once per fill, since the rebuild stores the unit compared here; the initial
      // -1 brings about the first build. Only a change of unit is noticed, so after a change in
      // the table itself the caller has to Clear the cache.
      if (cache->unit_code != unit) durations ? CollectWbsDurations(*cache, table) : CollectWbsUnits(*cache, table);
    }
    const s_val* name = row->cells.size() > 1 && row->cells[1] != nullptr ? row->cells[1]->value : nullptr;
    const std::wstring label = name != nullptr ? name->to_text() : std::wstring();
    const std::vector<s_double>* entry = nullptr;
    // Looked up after any rebuild, because that empties the map and would leave an earlier pointer
    // dangling.
    if (cached)
      if (const auto found = cache->values.find(static_cast<uint32_t>(index)); found != cache->values.end())
        entry = &found->second;
    for (size_t s = 0; s < chart.series.size(); ++s) {
      double value = 0.0;
      if (cached) {
        // An index the cache lacks charts 0.
        if (entry != nullptr && s < entry->size()) value = (*entry)[s].as_double();
      } else {
        const size_t cell = member.first_column + s;
        value = ChartNumberOfValue(
            cell < row->cells.size() && row->cells[cell] != nullptr ? row->cells[cell]->value : nullptr, member.read);
      }
      chart.series[s].points.push_back({label, value});
    }
  }
}

}  // namespace primavera::view
