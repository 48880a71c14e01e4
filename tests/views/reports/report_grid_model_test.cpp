// What the report table grid shows: columns and widths from the width
// fractions, bands and record rows, filters, data words, simple tables and
// the indicator pictures.

#include "views/reports/report_grid_model.h"

#include <gtest/gtest.h>

#include "reports/report_engine.h"
#include "reports/report_schedule.h"
#include "values/numeric_values.h"

namespace primavera::view {
namespace {

using reports::PrimaveraTableChart;
using testing::ReportSchedule;

class ReportGridModelTest : public ::testing::Test {
 protected:
  // Elements under the project's root element.
  model::WBSRecord* WBS(const std::wstring& name, int seq) {
    if (s_.project->root_wbs == nullptr) s_.project->root_wbs = s_.WBS(L"TOP", 0, nullptr);
    return s_.WBS(name, seq, s_.project->root_wbs);
  }
  model::ActivityRecord* ActivityIn(model::WBSRecord* wbs, const std::wstring& code) {
    return s_.ActivityIn(wbs, code);
  }
  std::unique_ptr<PrimaveraTableChart> Chart(int32_t hierarchy) {
    auto chart = PrimaveraTableChart::Create(&s_.doc);
    chart->record_kind = reports::object_activity;
    chart->AddColumn(L"Activity ID", 0.2, 131, ValueType::kString);
    chart->AddColumn(L"Activity Name", 0.3, 133, ValueType::kString);
    chart->AddColumn(L"Original Duration", 0.1, 171, ValueType::kDuration);
    chart->SetHierarchy(hierarchy);
    return chart;
  }
  ReportSchedule s_;
};

TEST_F(ReportGridModelTest, FlatGridListsRecordsWithFractionWidths) {
  model::WBSRecord* wbs = WBS(L"W1", 1);
  ActivityIn(wbs, L"A1");
  ActivityIn(wbs, L"A2");
  reports::ReportEngine engine;
  engine.Build(s_.doc, nullptr);
  auto chart = Chart(reports::hierarchy_none);
  chart->AddColumn(L"Hidden", 0.0, 133, ValueType::kString);
  engine.RebuildPrimaveraTable(chart.get());
  const ReportGrid grid = BuildPrimaveraGrid(*chart, 1000, 1.0f);
  // The column without width is left out; the others keep their fractions.
  ASSERT_EQ(grid.columns.size(), 3u);
  EXPECT_EQ(grid.columns[0].width, 200);
  EXPECT_EQ(grid.columns[1].width, 300);
  EXPECT_EQ(grid.columns[2].caption, L"Original Duration");
  ASSERT_EQ(grid.rows.size(), 2u);
  EXPECT_EQ(grid.Text(0, 0), L"A1");
  EXPECT_EQ(grid.Text(1, 1), L"Name of A2");
  EXPECT_FALSE(grid.rows[0].group);
  // A duration cell carries its value for the chart; texts carry none.
  EXPECT_EQ(grid.Data(0, 2).kind, GridItemData::kValue);
  EXPECT_NE(grid.Data(0, 2).value, nullptr);
  EXPECT_EQ(grid.Data(0, 0).kind, GridItemData::kNone);
  // At a DPI scale of 1.25 the widths grow with it.
  EXPECT_EQ(BuildPrimaveraGrid(*chart, 1000, 1.25f).columns[0].width, 250);
}

TEST_F(ReportGridModelTest, GroupedGridHasBandsWithEqualColumns) {
  model::WBSRecord* first = WBS(L"W1", 1);
  model::WBSRecord* second = WBS(L"W2", 2);
  ActivityIn(first, L"A1");
  ActivityIn(second, L"B1");
  reports::ReportEngine engine;
  engine.Build(s_.doc, nullptr);
  auto chart = Chart(reports::hierarchy_wbs);
  engine.RebuildPrimaveraTable(chart.get());
  const ReportGrid grid = BuildPrimaveraGrid(*chart, 900, 1.0f);
  ASSERT_EQ(grid.columns.size(), 3u);
  for (const ReportGridColumn& column : grid.columns) EXPECT_EQ(column.width, 300);
  // The root band, then each element's band with its activity a level deeper.
  ASSERT_EQ(grid.rows.size(), 5u);
  EXPECT_TRUE(grid.rows[0].group);
  EXPECT_EQ(grid.rows[0].level, 0);
  EXPECT_TRUE(grid.rows[1].group);
  EXPECT_EQ(grid.rows[1].level, 1);
  EXPECT_FALSE(grid.rows[2].group);
  EXPECT_EQ(grid.rows[2].level, 2);
  EXPECT_EQ(grid.Text(2, 0), L"A1");
  EXPECT_TRUE(grid.rows[3].group);
  EXPECT_EQ(grid.Text(4, 0), L"B1");
  // Bands carry no data words.
  for (size_t c = 0; c < grid.columns.size(); ++c) EXPECT_EQ(grid.Data(0, c).kind, GridItemData::kNone);
}

TEST_F(ReportGridModelTest, FilterMatchingNothingKeepsOnlyTheBands) {
  model::WBSRecord* wbs = WBS(L"W1", 1);
  ActivityIn(wbs, L"A1");
  reports::ReportEngine engine;
  engine.Build(s_.doc, nullptr);
  auto chart = Chart(reports::hierarchy_wbs);
  engine.RebuildPrimaveraTable(chart.get());
  // "All" over a selection without filters matches; "any" matches nothing.
  chart->filters = view::FilterSelection::Create(1);
  const ReportGrid grid = BuildPrimaveraGrid(*chart, 900, 1.0f);
  ASSERT_EQ(grid.rows.size(), 2u);
  EXPECT_TRUE(grid.rows[0].group);
  EXPECT_TRUE(grid.rows[1].group);
}

TEST(ReportGridLayoutTest, FractionsFillTheirShareAndTheLastColumnTakesTheRest) {
  reports::TableChart table;
  table.AddColumn(L"A", 0.2, 1, ValueType::kString);
  table.AddColumn(L"B", 0.25, 1, ValueType::kString);
  table.AddColumn(L"C", 0.15, 1, ValueType::kString);
  const std::vector<int32_t> widths = LayoutColumnWidths(table, 1001, 15);
  ASSERT_EQ(widths.size(), 3u);
  EXPECT_EQ(widths[0], 200);
  EXPECT_EQ(widths[1], 250);
  // 150.15: int(150.15 + 1 + 3 * 0.15).
  EXPECT_EQ(widths[2], 151);
  EXPECT_NEAR(widths[0] + widths[1] + widths[2], 0.6 * 1001, 2);
  // Narrow columns get the minimum; columns without width keep theirs.
  table.AddColumn(L"D", 0.0, 1, ValueType::kString);
  table.columns[0]->width = 0.01;
  const std::vector<int32_t> narrow = LayoutColumnWidths(table, 1000, 15);
  EXPECT_EQ(narrow[0], 15);
  EXPECT_EQ(narrow[3], 0);
  // No room at all gives nothing to set, and no division.
  for (int32_t width : LayoutColumnWidths(table, 0, 15)) EXPECT_EQ(width, 0);
}

TEST(ReportGridLayoutTest, DraggedWidthsBecomeFractions) {
  reports::TableChart table;
  table.AddColumn(L"A", 0.2, 1, ValueType::kString);
  table.AddColumn(L"B", 0.3, 1, ValueType::kString);
  WriteBackColumnWidths(table, {400, 300}, 1000);
  EXPECT_DOUBLE_EQ(table.columns[0]->width, 0.4);
  EXPECT_DOUBLE_EQ(table.columns[1]->width, 0.3);
  // A usable width of 0 stores nothing.
  WriteBackColumnWidths(table, {10, 10}, 0);
  EXPECT_DOUBLE_EQ(table.columns[0]->width, 0.4);
}

TEST(ReportGridLayoutTest, ScrollBarAllowanceOnlyWhenRowsOverflow) {
  EXPECT_EQ(ScrollBarAllowance(500, 22, 20, 10, 15, 1.0f), 0);
  EXPECT_EQ(ScrollBarAllowance(200, 22, 20, 10, 15, 1.0f), 15);
  EXPECT_EQ(ScrollBarAllowance(200, 22, 20, 10, 16, 1.25f), 20);
}

TEST(ReportGridSimpleTest, SimpleTableColumnsAreAHundredPixelsScaled) {
  reports::TableChart table(2);
  table.AddColumn(L"Item", 0.9, 1, ValueType::kString);
  table.AddColumn(L"Count", 0.0, 1, ValueType::kInt);
  const s_int four(4), seven(7);
  table.SetCell(0, 1, &four);  // only column 1: column 0 of row 0 stays empty
  table.SetCell(1, 0, &seven);
  const ReportGrid at96 = BuildSimpleGrid(table, 1.0f);
  ASSERT_EQ(at96.columns.size(), 2u);
  EXPECT_EQ(at96.columns[0].width, 100);
  EXPECT_EQ(at96.columns[1].width, 100);
  EXPECT_EQ(BuildSimpleGrid(table, 1.25f).columns[1].width, 125);
  ASSERT_EQ(at96.rows.size(), 2u);
  EXPECT_EQ(at96.Text(1, 0), L"7");
  EXPECT_EQ(at96.Data(1, 0).kind, GridItemData::kNone);
}

TEST(ReportGridIndicatorTest, ColourNamesInNineLanguagesExactly) {
  EXPECT_EQ(IndicatorBitmapOfText(L"Rojo"), 174);
  EXPECT_EQ(IndicatorBitmapOfText(L"UDF_G2"), 175);
  EXPECT_EQ(IndicatorBitmapOfText(L"Grün"), 176);
  EXPECT_EQ(IndicatorBitmapOfText(L"파랑"), 177);
  EXPECT_EQ(IndicatorBitmapOfText(L"rojo"), 0);
  EXPECT_EQ(IndicatorBitmapOfText(L""), 0);
}

}  // namespace
}  // namespace primavera::view
