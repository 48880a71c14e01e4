/*
 * Tests the report definitions on their own, then ReportEngine over a small schedule built by
 * hand. Build counts the document and lays out tables whose cells point at the counters and
 * results, which is why many checks compare addresses rather than text. RecountAfterBaselineChange
 * changes the numbers behind those same tables, another Build moves the engine to a new document,
 * and Clear empties it. Each engine test therefore adds its records first and builds afterwards.
 */
#include "reports/report_engine.h"

#include <gtest/gtest.h>

#include "reports/report_schedule.h"
#include "viewmodel/group_item.h"

namespace primavera::reports {
namespace {

using testing::ReportSchedule;

// Joins the captions without a separator, so one-letter captions spell out the column order.
std::wstring Captions(const TableChartBase& table) {
  std::wstring out;
  for (const auto& column : table.columns) out += column->caption;
  return out;
}

TEST(ReportDefinitionTest, MoveColumnPlacesBeforeTheTarget) {
  struct Case {
    size_t from;
    size_t to;
    const wchar_t* order;
  };
  // The target index is counted before the column is taken out: moving 0 to 2 puts A in front of C
  // and gives BACD, and 2 to 3 leaves C where it is. A target equal to the column count, as in 0
  // to 4, means the end. A source of 4 or a target of 5 lies outside the four columns and changes
  // nothing.
  const Case cases[] = {{2, 3, L"ABCD"}, {2, 2, L"ABCD"}, {0, 4, L"BCDA"}, {3, 1, L"ADBC"},
                        {0, 2, L"BACD"}, {4, 0, L"ABCD"}, {1, 5, L"ABCD"}, {3, 0, L"DABC"}};
  for (const Case& c : cases) {
    TableChart table;
    for (const wchar_t* caption : {L"A", L"B", L"C", L"D"}) table.AddColumn(caption, 0.25, 1, ValueType::kString);
    table.MoveColumn(c.from, c.to);
    EXPECT_EQ(Captions(table), c.order) << c.from << " to " << c.to;
  }
}

TEST(ReportDefinitionTest, HierarchyComesFromTheFirstGroupingLevel) {
  testing::TestDocument doc;
  auto chart = PrimaveraTableChart::Create(&doc);
  EXPECT_EQ(chart->GetHierarchy(), hierarchy_none);
  for (const int32_t hierarchy : {hierarchy_wbs, hierarchy_resource, hierarchy_project}) {
    chart->SetHierarchy(hierarchy);
    EXPECT_EQ(chart->GetHierarchy(), hierarchy);
  }
  // A value that is no known hierarchy clears the grouping levels instead of keeping the last one
  // set, here the project hierarchy.
  chart->SetHierarchy(7);
  EXPECT_EQ(chart->GetHierarchy(), hierarchy_none);
  EXPECT_TRUE(chart->group_sort_by->group_bys.empty());
}

TEST(ReportDefinitionTest, SetCellKeepsTheFirstValueAndIgnoresOutsideIndexes) {
  // Declared before the table, because its cells keep the addresses of these values.
  const s_int first(1);
  const s_int second(2);
  TableChart table(2);
  table.AddColumn(L"One", 0.5, 1, ValueType::kString);
  table.AddColumn(L"Two", 0.5, 1, ValueType::kString);
  table.SetCell(0, 0, &first);
  table.SetCell(0, 0, &second);
  // The table has two rows and two columns, so index 2 is one past the end on either side; neither
  // call may add a cell.
  table.SetCell(2, 0, &second);
  table.SetCell(0, 2, &second);
  table.SetCell(1, 1, &second);
  ASSERT_EQ(table.GetRow(0)->cells.size(), 1u);
  EXPECT_EQ(table.GetRow(0)->cells[0]->value, &first);
  // The text comes from the column's caption, not from the value, which would read 1.
  EXPECT_EQ(table.GetRow(0)->cells[0]->text, L"One");
  EXPECT_EQ(table.GetRow(1)->cells.size(), 1u);  // appended at the next free place
  EXPECT_EQ(table.GetRow(2), nullptr);
  table.ResetRows(3);
  EXPECT_EQ(table.rows.size(), 3u);
  EXPECT_TRUE(table.GetRow(0)->cells.empty());
  EXPECT_EQ(first.value, 1);  // cells never own what they show
}

class EngineTest : public ::testing::Test {
 protected:
  void Build() { engine_.Build(s_.doc, &limits_); }

  ReportSchedule s_;
  DCMA14Report limits_;
  // Declared last and so destroyed first, while the document and the limits handed to Build still
  // exist.
  ReportEngine engine_;
};

TEST_F(EngineTest, DCMA14TableShowsSatisfyingCountsForFourAndFourteen) {
  auto* a = s_.Activity(L"A");
  auto* b = s_.Activity(L"B");
  s_.Link(a, b);
  s_.Link(a, b, 8.0, 3);
  a->status_code.code = 1;
  ReportSchedule::SetBaselineFinish(a, s_date(2024, 5, 1));
  ReportSchedule::SetBaselineFinish(b, s_date(2024, 5, 1));
  Build();
  const TableChart& table = *engine_.GetDCMA14Table();
  EXPECT_EQ(Captions(table), L"IDMetricPercentDetailsPassed");
  ASSERT_EQ(table.rows.size(), 15u);
  const ScheduleMetrics& metrics = *engine_.GetMetrics();
  // Table rows and metric results run in the same criterion order, so one index serves both. The
  // address checks matter because a cell that held a copy would go stale after a recount.
  for (size_t i = 0; i < table.rows.size(); ++i) {
    const DCMA14CriterionResult& result = *metrics.GetResults()[i];
    const auto& cells = table.rows[i]->cells;
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0]->value, &result.id_text);
    EXPECT_EQ(cells[2]->value, &result.value);
    // Criteria 4 and 14 measure what is fulfilled, so their details show the satisfying count; the
    // others show the failing one.
    const bool satisfying = result.criterion == criterion_relationship || result.criterion == criterion_bei;
    EXPECT_EQ(cells[3]->value, satisfying ? &result.satisfying_count : &result.failing_count) << i;
    EXPECT_EQ(cells[4]->value, &result.passed);
    const ReportNamedRow* prerequisite = engine_.GetPrerequisiteRow(result.criterion);
    ASSERT_NE(prerequisite, nullptr);
    EXPECT_EQ(prerequisite->label, result.caption.to_text());
    EXPECT_EQ(prerequisite->row->cells[0]->value, &result.satisfying_count);
    EXPECT_EQ(prerequisite->row->cells[1]->value, &result.failing_count);
  }
  EXPECT_EQ(table.rows[3]->cells[3]->value->to_text(), L"1");   // one finish-to-start
  EXPECT_EQ(table.rows[14]->cells[3]->value->to_text(), L"1");  // one completed
}

TEST_F(EngineTest, CountTablesPointAtTheMetricsAndFollowARecount) {
  s_.Activity(L"A")->status_code.code = 1;
  s_.Activity(L"B")->status_code.code = 2;
  Build();
  const TableChart& general = *engine_.GetGeneralCounts();
  EXPECT_EQ(general.columns[0]->caption, L"General Counts");
  EXPECT_TRUE(general.columns[0]->locked);
  EXPECT_FALSE(general.columns[1]->locked);
  ASSERT_EQ(general.rows.size(), 4u);
  EXPECT_EQ(general.rows[0]->cells[0]->value->to_text(), L"DCMA Total Activities");
  EXPECT_EQ(general.rows[0]->cells[1]->value->to_text(), L"2");
  EXPECT_EQ(general.rows[1]->cells[1]->value->to_text(), L"1");

  // Both references are taken before the recount and read after it, so the recount has to keep the
  // table and row objects and change only the numbers they point at.
  const TableChart& baseline = *engine_.GetBaselineGeneralCounts();
  const ReportNamedRow& baseline_status = *engine_.GetBaselineActivityStatusRow();
  EXPECT_EQ(baseline.rows[1]->cells[1]->value->to_text(), L"0");
  s_.doc.task_list[0]->project_baseline.edit().status_code.code = 1;
  engine_.RecountAfterBaselineChange();
  EXPECT_EQ(baseline.rows[0]->cells[1]->value->to_text(), L"1");
  EXPECT_EQ(baseline.rows[1]->cells[1]->value->to_text(), L"1");
  EXPECT_EQ(baseline_status.row->cells[0]->value->to_text(), L"1");
  EXPECT_EQ(baseline_status.label, L"Baseline Activity Status");

  ASSERT_EQ(engine_.GetOpenRelationshipTable()->rows.size(), 5u);
  EXPECT_EQ(engine_.GetOpenRelationshipTable()->rows[4]->cells[0]->value->to_text(), L"Total Relationships");
  // Four cells against five table rows: the row has one cell fewer than the table, whose last line
  // is the total.
  EXPECT_EQ(engine_.GetOpenRelationshipRow()->row->cells.size(), 4u);
  ASSERT_EQ(engine_.GetConstraintTypeTable()->rows.size(), 9u);
  EXPECT_EQ(engine_.GetConstraintTypeTable()->rows[8]->cells[0]->value->to_text(), L"Mandatory Finish");
  EXPECT_EQ(engine_.GetConstraintTypeRow()->row->cells.size(), 9u);
}

TEST_F(EngineTest, WithoutDCMA14ReportTheTableAndMapAreEmpty) {
  s_.Activity(L"A");
  engine_.Build(s_.doc, nullptr);
  // The table object still exists without limits, only with no rows, so it can be read without a
  // null check. After Clear it is null instead.
  EXPECT_TRUE(engine_.GetDCMA14Table()->rows.empty());
  EXPECT_TRUE(engine_.GetPrerequisiteRows().empty());
  EXPECT_NE(engine_.GetGeneralCounts(), nullptr);
  EXPECT_NE(engine_.GetProjectUnitsChart(), nullptr);
}

TEST_F(EngineTest, WBSTablesFollowSequenceNumbersThenLoadOrder) {
  // Created out of order on purpose. B1 and B2 share the number 20, so only a sort that keeps the
  // load order of equals puts B1 first.
  for (const auto& [name, seq] : {std::pair{L"C", 30}, {L"A", 10}, {L"B1", 20}, {L"B2", 20}}) {
    model::WBSRecord* wbs = s_.doc.CreateWBS();
    wbs->wbs_name = s_string(name);
    wbs->seq_num = s_int(seq);
  }
  Build();
  const TableChart& costs = *engine_.GetWBSCostsTable();
  ASSERT_EQ(costs.rows.size(), 4u);
  std::wstring order;
  for (const auto& row : costs.rows) order += row->cells[1]->value->to_text() + L" ";
  EXPECT_EQ(order, L"A B1 B2 C ");
  EXPECT_EQ(costs.columns.size(), 6u);
  EXPECT_EQ(engine_.GetWBSUnitsTable()->columns.size(), 7u);
  EXPECT_EQ(engine_.GetWBSDurationTable()->rows[0]->cells.size(), 6u);
}

TEST_F(EngineTest, ClearLeavesAnEmptyEngineAndABuildReplacesTheFirst) {
  s_.Activity(L"A");
  Build();
  EXPECT_TRUE(engine_.IsBuilt());
  ReportSchedule other;
  other.Activity(L"X");
  other.Activity(L"Y");
  // Built without a Clear in between. The total of 2 counts only X and Y; an activity left over
  // from the first build would make it 3.
  engine_.Build(other.doc, &limits_);
  EXPECT_EQ(engine_.GetDocument(), &other.doc);
  EXPECT_EQ(engine_.GetGeneralCounts()->rows[0]->cells[1]->value->to_text(), L"2");
  engine_.Clear();
  EXPECT_FALSE(engine_.IsBuilt());
  EXPECT_EQ(engine_.GetDCMA14Table(), nullptr);
  EXPECT_TRUE(engine_.GetPrerequisiteRows().empty());
}

}  // namespace
}  // namespace primavera::reports
