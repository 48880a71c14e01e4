// The custom report view's layout without a window: the sections of a
// report placed by their percentages, filled from the engine, and the row
// heights of its printed tables.

#include <gtest/gtest.h>

#include "reports/custom_report_layout.h"
#include "reports/report_engine.h"
#include "reports/report_schedule.h"

namespace primavera::reports {
namespace {

using testing::ReportSchedule;

std::unique_ptr<ReportSection> Section(int32_t kind, ReportRect rect, document::Document* document) {
  auto section = std::make_unique<ReportSection>();
  section->kind = kind;
  section->rect = std::make_unique<ReportRect>(rect);
  if (kind == prim_table || kind == chart) section->primavera_table = PrimaveraTableChart::Create(document);
  if (kind == simple_table || kind == simple_chart) section->table = std::make_unique<TableChart>();
  return section;
}

// Layout 6: two tables on the left, a chart on the right.
std::unique_ptr<Report> TwoTablesAndAChart(document::Document* document) {
  auto report = Report::Create();
  report->SetName(L"Mine");
  report->view_type = 6;
  report->AddSection(Section(prim_table, {5, 12, 40, 30}, document));
  report->AddSection(Section(prim_table, {5, 50, 40, 30}, document));
  report->AddSection(Section(chart, {55, 10, 40, 80}, document));
  return report;
}

TEST(CustomReportLayoutTest, LayoutSixPlacesTwoGridsLeftAndAChartRight) {
  auto report = TwoTablesAndAChart(nullptr);
  CustomReportLayout layout;
  layout.SetReport(report.get());
  layout.CreateSections({0, 0, 1000, 800});
  ASSERT_EQ(layout.Sections().size(), 3u);
  const struct {
    SectionControl control;
    PixelRect rect;
  } expected[] = {{SectionControl::kGrid, {50, 96, 400, 240}},
                  {SectionControl::kGrid, {50, 400, 400, 240}},
                  {SectionControl::kChart, {550, 80, 400, 640}}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(layout.Sections()[i].control, expected[i].control) << i;
    EXPECT_EQ(layout.Sections()[i].rect, expected[i].rect) << i;
  }

  // Resized: every section keeps its fractions, truncated; a zero size is
  // passed over.
  layout.LayoutSections({10, 20, 333, 501});
  EXPECT_EQ(layout.Sections()[2].rect, (PixelRect{10 + 183, 20 + 50, 133, 400}));
  layout.LayoutSections({0, 0, 0, 0});
  EXPECT_EQ(layout.Sections()[2].rect, (PixelRect{10 + 183, 20 + 50, 133, 400}));
}

TEST(CustomReportLayoutTest, TheTitleIsTheNameWhenTheReportWasSet) {
  auto report = TwoTablesAndAChart(nullptr);
  CustomReportLayout layout;
  layout.SetReport(report.get());
  report->SetName(L"Renamed");
  EXPECT_EQ(layout.GetTitle(), L"Mine");
  layout.SetReport(report.get());
  EXPECT_EQ(layout.GetTitle(), L"Renamed");
  // Without a report nothing is made.
  layout.SetReport(nullptr);
  layout.CreateSections({0, 0, 100, 100});
  EXPECT_TRUE(layout.Sections().empty());
}

TEST(CustomReportLayoutTest, FillingBuildsTablesAndActivityChartsAnewFromTheEngine) {
  ReportSchedule s;
  model::WBSRecord* top = s.doc.CreateWBS();
  top->project = s.project;
  s.project->root_wbs = top;
  for (const wchar_t* code : {L"B", L"A"}) {
    model::ActivityRecord* activity = s.Activity(code);
    activity->wbs = top;
    top->AddActivity(activity);
  }
  DCMA14Report limits;
  ReportEngine engine;
  engine.Build(s.doc, &limits);
  auto report = TwoTablesAndAChart(&s.doc);
  report->sections[0]->primavera_table->SetHierarchy(hierarchy_wbs);
  auto simple = Section(simple_table, {0, 0, 10, 10}, &s.doc);
  simple->table->ResetRows(5);
  report->AddSection(std::move(simple));
  CustomReportLayout layout;
  layout.SetReport(report.get());
  layout.CreateSections({0, 0, 800, 600});

  // No engine: the rows stay as they were.
  layout.FillSections(nullptr);
  EXPECT_TRUE(report->sections[2]->primavera_table->root_row->children.empty());

  for (int pass = 0; pass < 2; ++pass) {
    layout.FillSections(&engine);
    // Grouped by WBS: one band holding both activities.
    const auto& grouped = report->sections[0]->primavera_table->root_row->children;
    ASSERT_EQ(grouped.size(), 1u);
    EXPECT_TRUE(grouped[0]->IsGroupRow());
    EXPECT_EQ(grouped[0]->children.size(), 2u);
    // Flat: the two activities.
    EXPECT_EQ(report->sections[1]->primavera_table->root_row->children.size(), 2u);
    // The chart follows the WBS tree without a grouping of its own, its
    // activities by Activity ID.
    const auto& charted = report->sections[2]->primavera_table->root_row->children;
    ASSERT_EQ(charted.size(), 1u);
    ASSERT_EQ(charted[0]->children.size(), 2u);
    EXPECT_EQ(charted[0]->children[0]->GetActivity()->task_code.to_text(), L"A");
    // A simple table is not filled.
    EXPECT_EQ(report->sections[3]->table->rows.size(), 5u);
  }
}

TEST(CustomReportLayoutTest, ChartsOverOtherRecordsKeepTheirRows) {
  ReportSchedule s;
  s.Activity(L"A");
  DCMA14Report limits;
  ReportEngine engine;
  engine.Build(s.doc, &limits);
  auto report = Report::Create();
  report->AddSection(Section(chart, {0, 0, 100, 100}, &s.doc));
  PrimaveraTableChart& projects = *report->sections[0]->primavera_table;
  projects.record_kind = object_project;
  projects.root_row->AddChild(ReportRow::Create());
  CustomReportLayout layout;
  layout.SetReport(report.get());
  layout.CreateSections({0, 0, 100, 100});
  layout.FillSections(&engine);
  EXPECT_EQ(projects.root_row->children.size(), 1u);
}

TEST(CustomReportLayoutTest, ATableWithUnderSevenPixelsARowIsTooSmallToPrint) {
  const struct {
    double height;
    size_t rows;
    bool too_small;
  } cases[] = {{600.0, 100, true}, {600.0, 85, false}, {600.9, 86, true}, {600.0, 0, false}, {6.0, 1, true}};
  for (const auto& c : cases) EXPECT_EQ(PrintedRowsTooSmall(c.height, c.rows), c.too_small) << c.rows;
}

}  // namespace
}  // namespace primavera::reports
