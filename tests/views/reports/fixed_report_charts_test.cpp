// The charts of the activity, project and WBS report views: which rows of
// the selection become points, what each series reads, the millions
// decision, the axis names, and the WBS caches that follow the unit of time.

#include "views/reports/fixed_report_charts.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "reports/report_definition.h"
#include "support/english_texts.h"
#include "values/display_settings.h"
#include "values/numeric_values.h"
#include "values/unit_values.h"

namespace primavera::view {
namespace {

// Works as the caption lookup handed to the fill functions. An id outside the three known ones
// comes back as text such as "#7", so an axis named through a wrong id fails its comparison and
// shows which id was asked for.
std::wstring Caption(int32_t id) {
  switch (id) {
    case 253: return L"Hour";
    case 251: return L"Day";
    case 250: return L"Week";
    default: return L"#" + std::to_wstring(id);
  }
}

GridItemData Whole(uint64_t x) {
  GridItemData item;
  item.kind = GridItemData::kWhole;
  item.whole = x;
  return item;
}
GridItemData Integer(int64_t x) {
  GridItemData item;
  item.kind = GridItemData::kInteger;
  item.integer = x;
  return item;
}
// Stores the address of the value, not a copy, so the argument has to outlive the grid built from
// the item. Pass a named local as the tests do; a temporary would leave the pointer dangling.
GridItemData Value(const s_val& value) {
  GridItemData item;
  item.kind = GridItemData::kValue;
  item.value = &value;
  return item;
}

// A grid row with the cells it carries.
struct Line {
  ReportGridRow row;
  ReportGridCells cells;
};
// Puts the charted items from column `first` on, behind default items, and widens the texts to the
// same count so that both vectors share one column index. With `first` at 3 and three items,
// columns 3, 4 and 5 carry values and column 1 still holds the name.
Line Row(std::wstring name, std::vector<GridItemData> charted, size_t first = 2) {
  Line line;
  line.cells.texts = {L"ID", std::move(name)};
  line.cells.data.resize(first);
  for (GridItemData& item : charted) line.cells.data.push_back(item);
  line.cells.texts.resize(line.cells.data.size());
  return line;
}
// A band carries its name in column 0, where an ordinary row has its id, and that is the label the
// status chart is expected to show. Eight default cells keep every column that Row fills in range
// here too, so a band read like a row finds an empty item.
Line Band(std::wstring name) {
  Line line;
  line.row.group = true;
  line.cells.texts = {name, L""};
  line.cells.data.resize(8);
  return line;
}
// Rows and cells are parallel vectors: entry i of both describes the same grid row, so they must
// be pushed together.
ReportGrid GridOf(const std::vector<Line>& lines) {
  ReportGrid grid;
  for (const Line& line : lines) {
    grid.rows.push_back(line.row);
    grid.cells.push_back(line.cells);
  }
  return grid;
}

class FixedReportChartsTest : public ::testing::Test {
 protected:
  // The series names and titles the tests compare are English display texts, so the language has
  // to be set before a chart is filled.
  void SetUp() override { testing::UseEnglishTexts(); }
  // Pass a type that FindFixedChartMember knows, since the result is dereferenced; the expectation
  // prints the type when the lookup finds nothing.
  const FixedChartMember& Member(int32_t type) {
    const FixedChartMember* member = FindFixedChartMember(type);
    EXPECT_NE(member, nullptr) << type;
    return *member;
  }
  // Reads through at(), so a chart with fewer series than expected throws and fails the test
  // instead of reading past the vector.
  std::vector<std::wstring> Labels(const ReportChart& chart, size_t series = 0) {
    std::vector<std::wstring> labels;
    for (const ReportChartPoint& point : chart.series.at(series).points) labels.push_back(point.label);
    return labels;
  }
  ScopedDisplaySettings settings_;
};

TEST_F(FixedReportChartsTest, SelectedRangesChartRangeByRangeAndBandsOnlyInTheStatusChart) {
  // Grid rows 0 and 3 are bands, 1, 2 and 4 are activities. The three values start at column 3, as
  // the two charts of this test read them there.
  ReportGrid grid = GridOf({Band(L"WBS 1"), Row(L"A", {Integer(1), Integer(2), Integer(3)}, 3),
                            Row(L"B", {Integer(4), Integer(5), Integer(6)}, 3), Band(L"WBS 2"),
                            Row(L"C", {Integer(-7), Integer(8), Integer(9)}, 3)});
  // Two ranges, the second above the first, and a row past the grid.
  const std::vector<int> rows = {3, 4, 0, 1, 9};
  ReportChart steps;
  FillFixedChart(steps, Member(15), grid, rows, 1, true, Caption);
  ASSERT_EQ(steps.series.size(), 3u);
  EXPECT_EQ(steps.series[0].name, L"Not Started");
  EXPECT_EQ(steps.series[2].name, L"Completed");
  // Rows 3 and 4 come first, then 0 and 1, so C precedes A although A stands higher in the grid.
  // Both bands are skipped, B is not selected, and row 9 lies past the five grid rows.
  EXPECT_EQ(Labels(steps), (std::vector<std::wstring>{L"C", L"A"}));
  EXPECT_EQ(steps.series[0].points[0].value, -7);
  // Point 1 is A, the second activity in selection order, and series 2 reads its third value, 3.
  EXPECT_EQ(steps.series[2].points[1].value, 3);

  grid = GridOf({Band(L"WBS 1"), Row(L"A", {Whole(40)}, 3), Band(L"WBS 2"), Row(L"C", {Whole(100)}, 3)});
  ReportChart status;
  FillFixedChart(status, Member(13), grid, {0, 1, 2, 3}, 0, true, Caption);
  ASSERT_EQ(status.series.size(), 1u);
  EXPECT_EQ(status.series[0].category, chart_bar);
  // Here bands do become points, in their place among the rows, so four selected rows give four
  // labels.
  EXPECT_EQ(Labels(status), (std::vector<std::wstring>{L"WBS 1", L"A", L"WBS 2", L"C"}));
  // The band's cell at the charted column is a default item, which charts as 0 and leaves a named
  // category without a bar.
  EXPECT_EQ(status.series[0].points[0].value, 0);
  EXPECT_EQ(status.series[0].points[3].value, 100);

  // Without the engine's table of the report the series stay empty.
  FillFixedChart(status, Member(13), grid, {1}, 1, false, Caption);
  // The same chart object is filled again, so this also proves that points of the earlier fill are
  // dropped while the series itself remains.
  ASSERT_EQ(status.series.size(), 1u);
  EXPECT_TRUE(status.series[0].points.empty());
}

TEST_F(FixedReportChartsTest, SeriesReadTheirColumnsAsTheTableShowsThem) {
  const s_unit units(12.0, Work);
  // At eight hours a day 22 h is 2.75 days, which shows as 3 without decimals; in hours it stays
  // 22.
  const s_dur duration(22.0);
  const s_cost cost(1234.567);
  struct Case {
    int32_t type;
    int unit_of_time;
    GridItemData item;
    double expected;
  };
  const Case cases[] = {
      // Units and durations in the unit of time in use, rounded as shown
      // (no decimals): 12 h is 1.5 days and shows as 2.
      {16, 1, Value(units), 2.0},
      {9, 0, Value(units), 12.0},
      {8, 1, Value(duration), 3.0},
      {8, 0, Value(duration), 22.0},
      // Costs unrounded.
      {7, 1, Value(cost), 1234.567},
      // An item of another kind than the series reads charts 0.
      {7, 1, Whole(5), 0.0},
      {16, 1, Integer(3), 0.0},
  };
  for (const Case& c : cases) {
    // Units and durations each follow their own setting. Setting both lets one field of the case
    // serve either kind of chart.
    SettingsInUse().unit_UnitOfTime = c.unit_of_time;
    SettingsInUse().duration_UnitOfTime = c.unit_of_time;
    // The same item fills five neighbouring columns, so whichever of them a series of the member
    // reads, one expected value holds for the whole chart.
    const ReportGrid grid = GridOf({Row(L"P", std::vector<GridItemData>(5, c.item))});
    ReportChart chart;
    FillFixedChart(chart, Member(c.type), grid, {0}, 0, true, Caption);
    // Without this the loop over the series would pass on a chart that has none.
    ASSERT_FALSE(chart.series.empty()) << c.type;
    for (const ReportChartSeries& series : chart.series) {
      ASSERT_EQ(series.points.size(), 1u) << c.type;
      EXPECT_DOUBLE_EQ(series.points[0].value, c.expected) << c.type << " unit " << c.unit_of_time;
    }
  }
}

TEST_F(FixedReportChartsTest, AxisFollowsTheValueKindAndTheCurrentRowDecidesMillions) {
  // The cost axis takes its name from this symbol at fill time, so it must be set before the first
  // fill.
  CostDisplaySymbols().currency_symbol = L"€";
  const s_cost big(12'000'000.0), small(5.0), negative(-11'000'000.0);
  // Row 0 is large in its first value, row 1 small throughout, row 2 a band, and row 3 large and
  // negative in its second value. The current-row arguments below refer to these indexes.
  const ReportGrid grid = GridOf({Row(L"Big", {Value(big), Value(small)}), Row(L"Small", {Value(small), Value(small)}),
                                  Band(L"Band"), Row(L"Negative", {Value(small), Value(negative)})});
  ReportChart chart;
  const FixedChartMember& costs = Member(7);
  // The selected row is Small while the current row is Big. Millions switch on, so the decision
  // comes from the current row and not from the rows that are charted.
  FillFixedChart(chart, costs, grid, {1}, 0, true, Caption);
  EXPECT_EQ(chart.axis.value_kind, kAxisCost);
  EXPECT_EQ(chart.value_axis_name, L"( € )");
  EXPECT_EQ(chart.legend_position, kLegendBottom);
  EXPECT_TRUE(chart.axis.millions);
  // No current row, or a band, leaves the decision as it was.
  FillFixedChart(chart, costs, grid, {1}, -1, true, Caption);
  EXPECT_TRUE(chart.axis.millions);
  FillFixedChart(chart, costs, grid, {1}, 2, true, Caption);
  EXPECT_TRUE(chart.axis.millions);
  // The reverse pairing: Big is charted, yet the current row Small turns millions off.
  FillFixedChart(chart, costs, grid, {0}, 1, true, Caption);
  EXPECT_FALSE(chart.axis.millions);
  // Row 3 starts with 5 and holds -11,000,000 second, so the decision has to look past the first
  // value and go by magnitude, not sign.
  FillFixedChart(chart, costs, grid, {0}, 3, true, Caption);
  EXPECT_TRUE(chart.axis.millions);

  // The two units of time are set apart, week and hour, so an axis that read the other kind's
  // setting would show the wrong name.
  SettingsInUse().unit_UnitOfTime = 2;
  SettingsInUse().duration_UnitOfTime = 0;
  // No rows and no current row are given: the axis kind and name are still set when there is
  // nothing to plot.
  FillFixedChart(chart, Member(16), grid, {}, -1, true, Caption);
  EXPECT_EQ(chart.axis.value_kind, kAxisUnits);
  EXPECT_EQ(chart.value_axis_name, L"Week");
  FillFixedChart(chart, Member(8), grid, {}, -1, true, Caption);
  EXPECT_EQ(chart.value_axis_name, L"Hour");
  // A unit code without a caption gives an empty name rather than a lookup under some other id.
  SettingsInUse().duration_UnitOfTime = 7;
  EXPECT_EQ(FixedChartAxisName(kAxisDuration, Caption), L"");
}

TEST_F(FixedReportChartsTest, SetUpGivesKindTitleAndTheStatusRange) {
  ReportChart status;
  SetUpFixedChart(status, Member(13), L"Heading");
  EXPECT_EQ(status.category, chart_bar);
  // This member brings its own title and ignores the heading passed in, whereas the WBS cost chart
  // below takes the heading as its title.
  EXPECT_EQ(status.title, L"Activity % Complete");
  EXPECT_EQ(status.legend_position, kLegendNone);
  EXPECT_EQ(status.fixed_minimum, 0.0);
  // The range ends above 100, so a finished activity's bar covers about 91 percent of the axis
  // (100 of 110) and does not touch the edge.
  EXPECT_EQ(status.fixed_maximum, 110.0);
  // Percentages and step counts as plain whole numbers.
  EXPECT_EQ(status.axis.value_kind, kAxisNone);
  EXPECT_EQ(status.axis.LabelText(50), L"50");
  ReportChart costs;
  SetUpFixedChart(costs, Member(4), L"WBS Costs");
  EXPECT_EQ(costs.category, chart_column);
  EXPECT_EQ(costs.title, L"WBS Costs");
  // A cost chart has no preset maximum; its upper end is left to the values.
  EXPECT_FALSE(costs.fixed_maximum.has_value());
  // Every view's chart has its member row.
  for (int32_t type : {4, 5, 6, 7, 8, 9, 13, 15, 16}) EXPECT_NE(FindFixedChartMember(type), nullptr) << type;
  // An unknown type must give null, so that a caller can tell it from a real member.
  EXPECT_EQ(FindFixedChartMember(0), nullptr);
}

// An engine WBS table: code, name, then five value cells per row.
class WbsChartTest : public FixedReportChartsTest {
 protected:
  // Builds a table whose cells are objects of the class Value. SetCell receives bare addresses, so
  // the fixture's two vectors own the objects and keep them alive until the test ends, after the
  // table returned here is gone.
  template <class Value>
  std::unique_ptr<reports::TableChart> Table(const std::vector<std::vector<double>>& rows) {
    auto table = std::make_unique<reports::TableChart>(rows.size());
    table->AddColumn(L"WBS Code", 0.1, 433, ValueType::kString);
    table->AddColumn(L"WBS Name", 0.1, 574, ValueType::kString);
    // Five value columns are added whatever the rows hold. A row with four numbers leaves its last
    // cell unset, which suits the members that read four series.
    for (int i = 0; i < 5; ++i) table->AddColumn(L"Value", 0.1, 561, ValueType::kUnit);
    for (size_t r = 0; r < rows.size(); ++r) {
      // Each string is allocated on its own, so its address stays the same when the vector grows
      // and moves its pointers.
      names_.push_back(std::make_unique<s_string>(L"Element " + std::to_wstring(r)));
      table->SetCell(r, 0, names_.back().get());
      table->SetCell(r, 1, names_.back().get());
      for (size_t c = 0; c < rows[r].size(); ++c) {
        std::shared_ptr<Value> value;
        // A unit value also needs its kind as second argument, so it cannot share the one-argument
        // construction of durations and costs. The choice must be made at compile time, as the
        // other branch would not compile for every class.
        if constexpr (std::is_same_v<Value, s_unit>)
          value = std::make_shared<s_unit>(rows[r][c], Work);
        else
          value = std::make_shared<Value>(rows[r][c]);
        // Values start behind the code and name columns, so number c of a row lands in column 2 +
        // c.
        table->SetCell(r, 2 + c, value.get());
        values_.push_back(value);
      }
    }
    return table;
  }
  std::vector<std::unique_ptr<s_string>> names_;
  // Each kept with its own class's deleter.
  std::vector<std::shared_ptr<void>> values_;
};

TEST_F(WbsChartTest, CachesFollowTheUnitOfTimeButNotTheDecimals) {
  // The numbers are hours. At eight hours a day the first row is 1, 2, 3, 4 and 0.625 days, and
  // the second starts with 5. The test relies on the starting unit of time being 1, days, which it
  // does not set itself.
  auto table = Table<s_unit>({{8, 16, 24, 32, 5}, {40, 0, 0, 0, 0}});
  WbsValueCache cache;
  CollectWbsUnits(cache, table.get());
  EXPECT_EQ(cache.unit_code, 1);
  ASSERT_EQ(cache.values.size(), 2u);
  EXPECT_EQ(cache.values[0].size(), 5u);
  EXPECT_EQ(cache.values[0][1].as_double(), 2.0);
  // A null table leaves the cache as it is.
  CollectWbsUnits(cache, nullptr);
  EXPECT_EQ(cache.values.size(), 2u);

  const FixedChartMember& units = Member(6);
  ReportChart chart;
  // The second range's row past the grid's rows is passed over.
  FillWbsChart(chart, units, table.get(), 2, {1, 0, 2}, 0, &cache, Caption);
  ASSERT_EQ(chart.series.size(), 5u);
  // Points follow the order of the selection, not of the table, so row 1 comes first; its 40 h
  // give the 5 days checked next.
  EXPECT_EQ(Labels(chart), (std::vector<std::wstring>{L"Element 1", L"Element 0"}));
  EXPECT_EQ(chart.series[0].points[0].value, 5.0);
  EXPECT_EQ(chart.series[4].points[1].value, 1.0);  // 5 h shown in days without decimals
  EXPECT_EQ(chart.value_axis_name, L"Day");

  // Another unit of time rebuilds at the next fill.
  SettingsInUse().unit_UnitOfTime = 0;
  FillWbsChart(chart, units, table.get(), 2, {0}, 0, &cache, Caption);
  // The cache remembers the unit code it was built for. The fill finds 1 where the setting now
  // says 0, rebuilds, and the last value reads 5 hours again instead of 1 day.
  EXPECT_EQ(cache.unit_code, 0);
  EXPECT_EQ(chart.series[4].points[0].value, 5.0);
  EXPECT_EQ(chart.value_axis_name, L"Hour");
  // Decimals alone do not: the former rounding stays until a rebuild.
  SettingsInUse().unit_UnitOfTime = 1;
  // Going back to days forces a rebuild while decimals are still off, so the cached value is the
  // rounded 1 before the decimals change.
  FillWbsChart(chart, units, table.get(), 2, {0}, 0, &cache, Caption);
  SettingsInUse().unit_Decimals = 2;
  FillWbsChart(chart, units, table.get(), 2, {0}, 0, &cache, Caption);
  EXPECT_EQ(chart.series[4].points[0].value, 1.0);
  // An explicit collect rebuilds even though the unit code is unchanged, which is how a change of
  // decimals reaches the chart.
  CollectWbsUnits(cache, table.get());
  FillWbsChart(chart, units, table.get(), 2, {0}, 0, &cache, Caption);
  // 5 h is 0.625 days. The setting 2 gives one decimal, not two, hence 0.6.
  EXPECT_EQ(chart.series[4].points[0].value, 0.6);
}

TEST_F(WbsChartTest, DurationsAndCostsWithMillionsFromTheCurrentEngineRow) {
  auto durations = Table<s_dur>({{16, 8, 8, 0}});
  WbsValueCache cache;
  ReportChart chart;
  // The cache starts empty and no collect was called, so this fill has to build it on its own.
  FillWbsChart(chart, Member(5), durations.get(), 1, {0}, 0, &cache, Caption);
  EXPECT_EQ(cache.unit_code, 1);
  ASSERT_EQ(chart.series.size(), 4u);
  EXPECT_EQ(chart.series[0].name, L"BL Project Duration");
  // 16 h are 2 days: durations go through the cache in the unit of time, like units.
  EXPECT_EQ(chart.series[0].points[0].value, 2.0);
  EXPECT_EQ(chart.axis.value_kind, kAxisDuration);

  auto costs = Table<s_cost>({{1.5, 2, 3, 4}, {9'000'000, -12'000'000, 0, 0}});
  // Costs do not depend on the unit of time, so this fill works without a cache and reads the
  // table. The current row is 1, the one with the large amounts.
  FillWbsChart(chart, Member(4), costs.get(), 2, {0, 1}, 1, nullptr, Caption);
  ASSERT_EQ(chart.series.size(), 4u);
  EXPECT_EQ(chart.series[0].points[0].value, 1.5);
  // With millions on, the points still hold the full amount; the division belongs to the labels.
  EXPECT_EQ(chart.series[1].points[1].value, -12'000'000);
  EXPECT_TRUE(chart.axis.millions);
  FillWbsChart(chart, Member(4), costs.get(), 2, {0, 1}, 0, nullptr, Caption);
  EXPECT_FALSE(chart.axis.millions);
  // Without the engine's table the series stay empty.
  FillWbsChart(chart, Member(4), nullptr, 2, {0, 1}, 0, nullptr, Caption);
  ASSERT_EQ(chart.series.size(), 4u);
  EXPECT_TRUE(chart.series[0].points.empty());
}

}  // namespace
}  // namespace primavera::view
