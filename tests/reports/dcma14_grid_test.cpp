// The DCMA 14 view's table: counts with their unit words, the list buttons
// of criteria 1 to 11, the verdicts, and the widths and heights the window
// lays the table out with.

#include "reports/dcma14_grid.h"

#include <gtest/gtest.h>

#include "reports/report_engine.h"
#include "reports/report_schedule.h"
#include "values/display_settings.h"

namespace primavera::reports {
namespace {

using testing::ReportSchedule;

TEST(DCMA14Grid, RowsShowCountsUnitsButtonsAndVerdicts) {
  ScopedDisplaySettings settings;
  ReportSchedule s;
  auto* a = s.Activity(L"A");
  auto* b = s.Activity(L"B");
  auto* c = s.Activity(L"C");
  a->status_code.code = 1;
  c->status_code.code = 1;
  s.Link(a, b);
  s.Link(b, c, 8.0, 3);  // start-to-start with a lag
  ReportSchedule::SetBaselineFinish(a, s_date(2024, 3, 1));  // due by the data date
  const DCMA14Report limits;
  ReportEngine engine;
  engine.Build(s.doc, &limits);

  const DCMA14Grid grid = BuildDCMA14Grid(engine);
  EXPECT_EQ(grid.titles, (std::vector<std::wstring>{L"ID", L"Metric", L"Percent", L"Details", L"Passed"}));
  ASSERT_EQ(grid.rows.size(), 15u);
  const DCMA14GridRow& logic = grid.rows[0];
  EXPECT_EQ(logic.id, L"1");
  EXPECT_EQ(logic.metric, L"Logic");
  EXPECT_EQ(logic.percent, L"66.67");
  EXPECT_EQ(logic.details, L"2 act.");
  EXPECT_EQ(logic.verdict, DCMA14Verdict::kFailed);
  EXPECT_EQ(logic.command, 2283);
  // Leads: none, yet the button stays.
  EXPECT_EQ(grid.rows[1].details, L"0 rel.");
  EXPECT_EQ(grid.rows[1].command, 2284);
  EXPECT_EQ(grid.rows[1].verdict, DCMA14Verdict::kPassed);
  // Relationship: the finish-to-start count.
  EXPECT_EQ(grid.rows[3].id, L"4");
  EXPECT_EQ(grid.rows[3].details, L"1 rel.");
  EXPECT_EQ(grid.rows[3].command, 2286);
  EXPECT_EQ(grid.rows[8].details.substr(grid.rows[8].details.find(L' ')), L" dates");
  EXPECT_EQ(grid.rows[9].id, L"9_2");
  EXPECT_EQ(grid.rows[11].command, 2294);
  for (size_t row = 12; row < 15; ++row) EXPECT_EQ(grid.rows[row].command, 0) << row;
  // Critical path and CPLI are not evaluated, and say so rather than stay
  // blank; BEI shows the completed count.
  for (size_t row = 12; row < 14; ++row) {
    EXPECT_EQ(grid.rows[row].percent, kNoValueText) << row;
    EXPECT_EQ(grid.rows[row].details, kNoValueText) << row;
    EXPECT_EQ(grid.rows[row].verdict, DCMA14Verdict::kNotEvaluated) << row;
  }
  EXPECT_EQ(grid.rows[14].id, L"14");
  EXPECT_EQ(grid.rows[14].details, L"2 act.");
  EXPECT_EQ(grid.rows[14].verdict, DCMA14Verdict::kPassed);

  // With nothing due by its baseline finish the index is not evaluated
  // either: no failed 0.00 beside completed work.
  ReportSchedule::SetBaselineFinish(a, s_date(2024, 9, 1));
  engine.RecountAfterBaselineChange();
  const DCMA14GridRow bei = BuildDCMA14Grid(engine).rows[14];
  EXPECT_EQ(bei.percent, kNoValueText);
  EXPECT_EQ(bei.verdict, DCMA14Verdict::kNotEvaluated);

  EXPECT_TRUE(BuildDCMA14Grid(ReportEngine()).rows.empty());
  ReportEngine without_report;
  without_report.Build(s.doc, nullptr);
  const DCMA14Grid header_only = BuildDCMA14Grid(without_report);
  EXPECT_EQ(header_only.titles.size(), 5u);
  EXPECT_TRUE(header_only.rows.empty());
}

TEST(DCMA14Grid, CommandsMapToCriteria) {
  EXPECT_EQ(CriterionOfCommand(2283), 0);
  EXPECT_EQ(CriterionOfCommand(2294), 11);
  EXPECT_EQ(CriterionOfCommand(2297), 14);
  EXPECT_EQ(CriterionOfCommand(2282), -1);
  EXPECT_EQ(CriterionOfCommand(2298), -1);
}

TEST(DCMA14Grid, ColumnsShareTheWidthAndRowsTheHeight) {
  EXPECT_EQ(DCMA14ColumnWidths(600, 20), (std::array<int, 5>{60, 240, 90, 120, 90}));
  EXPECT_EQ(DCMA14ColumnWidths(200, 30), (std::array<int, 5>{30, 80, 30, 40, 30}));
  EXPECT_EQ(DCMA14ColumnWidths(-40, 10), (std::array<int, 5>{10, 10, 10, 10, 10}));
  EXPECT_EQ(DCMA14RowHeight(400, 25, 15, 18), 25);
  EXPECT_EQ(DCMA14RowHeight(400, 25, 0, 18), 18);  // no rows: nothing to share
  EXPECT_EQ(DCMA14RowHeight(10, 25, 15, 18), 1);
}

}  // namespace
}  // namespace primavera::reports
