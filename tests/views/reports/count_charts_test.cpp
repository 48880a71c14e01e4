// The charts of the DCMA 14 and count views from the engine's labelled
// rows: points, categories, the empty flag, the general counts' doughnut
// turning nested once the baseline has statuses, and the tiles of the small
// charts.

#include "views/reports/count_charts.h"

#include <gtest/gtest.h>

#include "reports/report_engine.h"
#include "reports/report_schedule.h"

namespace primavera::view {
namespace {

using reports::ReportEngine;
using primavera::testing::ReportSchedule;

// Reduces a series to its values in point order, so that a whole series can be compared at once;
// the labels are checked separately.
std::vector<double> Values(const ReportChartSeries& series) {
  std::vector<double> values;
  for (const ReportChartPoint& point : series.points) values.push_back(point.value);
  return values;
}

TEST(CountCharts, CriterionPiesSplitSatisfyingAndFailingAndFlagEmptyOnes) {
  ReportSchedule s;
  auto* a = s.Activity(L"A");
  s.Activity(L"B");
  s.Activity(L"C");
  a->status_code.code = 1;
  const reports::DCMA14Report limits;
  ReportEngine engine;
  // The limits are passed in here because the prerequisite rows are under test; the count tests
  // below build with a null pointer instead.
  engine.Build(s.doc, &limits);
  ASSERT_EQ(engine.GetPrerequisiteRows().size(), 15u);

  ReportChart logic;
  FillPrerequisiteChart(logic, *engine.GetPrerequisiteRow(reports::criterion_logic));
  EXPECT_EQ(logic.category, chart_pie);
  EXPECT_EQ(logic.title, L"Logic");
  EXPECT_EQ(logic.legend_position, kLegendNone);
  ASSERT_EQ(logic.series.size(), 1u);
  ASSERT_EQ(logic.series[0].points.size(), 2u);
  // The order of the points matters: the satisfying count comes first and the failing count
  // second.
  EXPECT_EQ(logic.series[0].points[0].label, L"Number of activities that satisfy the prerequisite.");
  EXPECT_EQ(logic.series[0].points[1].label, L"Number of activities that doesn't satisfy the prerequisite.");
  // Only the sum is checked, since a pie counts as empty when both sides are 0, not when one of
  // them is.
  const double total = logic.series[0].points[0].value + logic.series[0].points[1].value;
  EXPECT_GT(total, 0);
  EXPECT_FALSE(logic.flagged_empty);

  // No relationships: nothing on either side of the leads pie.
  ReportChart leads;
  FillPrerequisiteChart(leads, *engine.GetPrerequisiteRow(reports::criterion_leads));
  EXPECT_EQ(Values(leads.series[0]), (std::vector<double>{0, 0}));
  EXPECT_TRUE(leads.flagged_empty);
  // Refilled after a recount with values, the flag goes.
  FillPrerequisiteChart(leads, *engine.GetPrerequisiteRow(reports::criterion_logic));
  EXPECT_FALSE(leads.flagged_empty);
  EXPECT_EQ(leads.series.size(), 1u);
}

TEST(CountCharts, GeneralCountsDoughnutNestsOnceTheBaselineHasStatuses) {
  ReportSchedule s;
  // One activity for each status: codes 1 and 2 are set and C keeps its default, which gives the
  // values 1, 1, 1 below.
  s.Activity(L"A")->status_code.code = 1;
  s.Activity(L"B")->status_code.code = 2;
  s.Activity(L"C");
  ReportEngine engine;
  engine.Build(s.doc, nullptr);

  ReportChart chart;
  // The baseline row is passed as well, but while no baseline has a status it adds no ring and the
  // doughnut stays plain.
  FillGeneralCountsChart(chart, engine.GetActivityStatusRow(), engine.GetBaselineActivityStatusRow());
  EXPECT_EQ(chart.category, chart_doughnut);
  ASSERT_EQ(chart.series.size(), 1u);
  EXPECT_EQ(chart.series[0].name, L"Activity Status");
  EXPECT_EQ(Values(chart.series[0]), (std::vector<double>{1, 1, 1}));
  EXPECT_TRUE(chart.show_data_labels);
  EXPECT_EQ(chart.legend_position, 4);
  EXPECT_FALSE(chart.flagged_empty);
  // Data labels show plain counts.
  EXPECT_EQ(chart.axis.LabelText(1234), L"1234");

  s.doc.task_list[0]->project_baseline.edit().status_code.code = 1;
  s.doc.task_list[1]->project_baseline.edit().status_code.code = 1;
  // The rows hold counts taken earlier, so the edited baselines reach the chart only after this
  // recount and another fill.
  engine.RecountAfterBaselineChange();
  FillGeneralCountsChart(chart, engine.GetActivityStatusRow(), engine.GetBaselineActivityStatusRow());
  EXPECT_EQ(chart.category, chart_doughnut_nested);
  ASSERT_EQ(chart.series.size(), 2u);
  // With two rings the baseline becomes series 0 and the current status moves to series 1. Both
  // baselines have code 1, hence the 2 in the first point.
  EXPECT_EQ(chart.series[0].name, L"Baseline Activity Status");
  EXPECT_EQ(chart.series[0].points[0].value, 2);
  EXPECT_EQ(chart.series[1].name, L"Activity Status");
  EXPECT_EQ(chart.series[0].category, chart_doughnut_nested);
}

TEST(CountCharts, CountPiesFollowTheirRowsAndFlagAScheduleWithoutRelationships) {
  ReportSchedule s;
  auto* a = s.Activity(L"A");
  auto* b = s.Activity(L"B");
  ReportEngine engine;
  engine.Build(s.doc, nullptr);
  ReportChart relationships;
  FillCountPieChart(relationships, engine.GetOpenRelationshipRow());
  EXPECT_EQ(relationships.category, chart_pie);
  ASSERT_EQ(relationships.series.size(), 1u);
  EXPECT_EQ(relationships.series[0].points.size(), 4u);
  // The row exists and gives four points, but without a link all of them are 0, which is enough to
  // raise the flag.
  EXPECT_TRUE(relationships.flagged_empty);
  EXPECT_TRUE(relationships.show_data_labels);
  EXPECT_NE(relationships.legend_position, kLegendNone);

  s.Link(a, b);
  // A second engine counts the schedule with its new link; the first one was built before the link
  // was added.
  ReportEngine linked;
  linked.Build(s.doc, nullptr);
  FillCountPieChart(relationships, linked.GetOpenRelationshipRow());
  EXPECT_EQ(Values(relationships.series[0]), (std::vector<double>{1, 0, 0, 0}));
  EXPECT_FALSE(relationships.flagged_empty);

  ReportChart constraints;
  FillCountPieChart(constraints, linked.GetConstraintTypeRow());
  EXPECT_EQ(constraints.series[0].points.size(), 9u);
  // No row: no points, shown as empty.
  FillCountPieChart(constraints, nullptr);
  EXPECT_TRUE(constraints.series.empty());
  EXPECT_TRUE(constraints.flagged_empty);
}

TEST(CountCharts, TilesTakeTheColumnsThatGiveTheLargestSquares) {
  struct Case {
    size_t count;
    FloatRect area;
    size_t columns;
  };
  // For 15 tiles in 1000 x 600 with gaps of 10, 5 columns leave (1000 - 40) / 5 = 192 across and
  // (600 - 20) / 3 = 193 down, so a side of 192. Four columns need four rows and reach only 142.
  for (const Case& c : {Case{15, {0, 0, 1000, 600}, 5}, Case{15, {0, 0, 600, 1000}, 3},
                        Case{15, {0, 0, 800, 800}, 4}, Case{4, {0, 0, 400, 100}, 4}, Case{1, {0, 0, 50, 80}, 1}}) {
    const std::vector<FloatRect> tiles = TileRects(c.count, c.area, 10);
    ASSERT_EQ(tiles.size(), c.count);
    // Counts the tiles that share the first tile's y, which works because tiles are laid out row
    // by row from the left.
    size_t columns = 0;
    while (columns < tiles.size() && tiles[columns].y == tiles[0].y) ++columns;
    EXPECT_EQ(columns, c.columns) << c.count << " in " << c.area.width << "x" << c.area.height;
    const FloatRect& last = tiles.back();
    EXPECT_LE(last.x + last.width, c.area.x + c.area.width + 0.01f);
    EXPECT_LE(last.y + last.height, c.area.y + c.area.height + 0.01f);
  }
  // Five columns in 530 give (530 - 40) / 5 = 98, so the step with the gap is 108. Tile 6 is the
  // second one in the second row, one step from the area's left edge at 10.
  EXPECT_EQ(TileRects(15, {10, 20, 530, 310}, 10)[6].x, 10 + 108.0f);
  EXPECT_TRUE(TileRects(0, {0, 0, 100, 100}, 4).empty());
  // An area without width yields no tiles at all, rather than three empty ones.
  EXPECT_TRUE(TileRects(3, {0, 0, 0, 100}, 4).empty());
}

TEST(CountCharts, InfoTipListsTheValues) {
  ReportChart chart;
  chart.title = L"Logic";
  auto& series = chart.AddSeries(L"Logic", chart_pie);
  series.points = {{L"Satisfy", 12}, {L"Fail", 3}};
  // With one series the title stands alone above the values. Once there are two, each series' name
  // precedes its own values, so "Logic" appears twice below: first as title, then as series name.
  EXPECT_EQ(ChartInfoTip(chart), L"Logic\nSatisfy: 12\nFail: 3");
  chart.AddSeries(L"Baseline", chart_pie).points = {{L"Done", 1}};
  EXPECT_EQ(ChartInfoTip(chart), L"Logic\nLogic\nSatisfy: 12\nFail: 3\nBaseline\nDone: 1");
}

}  // namespace
}  // namespace primavera::view
