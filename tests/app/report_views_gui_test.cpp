// The Reports category of the main frame: the fixed report views made,
// bound, rebound and shown one at a time in the top-left pane, the
// category shown for schedules and hidden for spreadsheet exports, and the
// commands of its ribbon page. Views are plugged in through the factory.

#include <gtest/gtest.h>

#include <wx/ribbon/bar.h>

#include <cstdlib>
#include <filesystem>

#include "app/frame_test_environment.h"
#include "app/main_frame.h"
#include "reports/report_engine.h"
#include "reports/views/fixed_report_views.h"
#include "reports/views/report_chart_control.h"
#include "reports/views/table_grid_control.h"
#include "settings/document_context.h"
#include "pdf_pages.h"
#include "support/temp_folder.h"
#include "support/widget_shot.h"

namespace {

namespace fs = std::filesystem;
using primavera::testing::Settle;
namespace reports = primavera::reports;

const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();

fs::path Demo(const char* name) { return fs::path(PLANDECK_DEMO_DIR) / name; }

// A table of the engine's WBS costs with a chart of its first rows.
class WbsCostsSampleView : public reports::PrimaveraReportsView {
 public:
  WbsCostsSampleView() : PrimaveraReportsView(reports::report_wbs_costs) {}
  void InitControls() override {
    SetHeadingTexts(L"WBS Costs", L"The costs of every WBS element of the open schedule.");
    grid_ = MakeGrid();
    chart_ = MakeChart();
    SetArrangement(Arrangement::kGridAboveChart, 0.5f);
  }
  void RefreshContent() override {
    ++refreshes;
    reports::ReportEngine* engine = GetEngine();
    if (engine == nullptr) return;
    grid_->SetSimpleTable(engine->GetWBSCostsTable());
    auto& chart = chart_->GetChart();
    chart.RemoveAllSeries();
    chart.title = L"WBS Costs";
    auto& series = chart.AddSeries(L"Costs", primavera::view::chart_column);
    for (int row = 0; row < grid_->GetNumberRows() && row < 8; ++row)
      series.points.push_back({grid_->GetKitCellText(static_cast<size_t>(row), 1), 1000.0 * (row + 1)});
    chart_->Redraw();
    LayoutControls();
  }
  reports::TableGridControl* GetTableGrid() const override { return grid_; }
  int refreshes = 0;

 private:
  reports::TableGridControl* grid_ = nullptr;
  reports::ReportChartControl* chart_ = nullptr;
};

// The engine's activity status table with two columns, for the table
// commands (the view classes take their columns from the report definition).
class StatusSampleView : public reports::PrimaveraReportsView {
 public:
  StatusSampleView() : PrimaveraReportsView(reports::report_activity_status) {}
  void InitControls() override { grid_ = MakeGrid(); }
  void RefreshContent() override {
    reports::ReportEngine* engine = GetEngine();
    if (engine == nullptr) return;
    reports::PrimaveraTableChart* table = engine->GetActivityStatusChart();
    if (table->columns.empty()) {
      table->AddColumn(L"Activity ID", 0.3, 131, primavera::ValueType::kString);
      table->AddColumn(L"Activity Name", 0.6, 133, primavera::ValueType::kString);
    }
    engine->RebuildPrimaveraTable(table);
    grid_->SetTable(table);
  }
  reports::TableGridControl* GetTableGrid() const override { return grid_; }

 private:
  reports::TableGridControl* grid_ = nullptr;
};

class ReportViewsFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (environment.toolkit() == nullptr || !environment.toolkit()->IsReady())
      GTEST_SKIP() << "no display (run under xvfb-run)";
    reports::SetFixedReportViewMaker(reports::report_wbs_costs, []() -> reports::PrimaveraReportsView* {
      return new WbsCostsSampleView();
    });
    reports::SetFixedReportViewMaker(reports::report_activity_status, []() -> reports::PrimaveraReportsView* {
      return new StatusSampleView();
    });
    // A report whose slot stays empty.
    reports::SetFixedReportViewMaker(reports::report_dcma14, []() -> reports::PrimaveraReportsView* { return nullptr; });
    ASSERT_TRUE(sample_frame.Open(Demo("demo.xer")));
    frame = sample_frame.frame();
  }
  void TearDown() override {
    sample_frame.Close(environment.toolkit() != nullptr && environment.toolkit()->IsReady());
    reports::SetFixedReportViewMaker(reports::report_wbs_costs, nullptr);
    reports::SetFixedReportViewMaker(reports::report_activity_status, nullptr);
    reports::SetFixedReportViewMaker(reports::report_dcma14, nullptr);
  }
  bool Run(int id) { return primavera::testing::RunFrameCommand(*frame, id); }
  wxUpdateUIEvent State(int id) { return primavera::testing::FrameCommandState(*frame, id); }
  bool ReportsPageShown() const {
    for (size_t page = 0; page < frame->GetRibbon()->GetPageCount(); ++page)
      if (frame->GetRibbon()->GetPage(page)->GetLabel() == "Reports") return frame->GetRibbon()->IsPageShown(page);
    return false;
  }
  bool Open(const char* name) {
    const bool opened = frame->OpenFile(::platform::Utf8ToWide(Demo(name).string()));
    Settle();
    return opened;
  }

  CMainFrame* frame = nullptr;
  primavera::testing::SampleFrame sample_frame;
};

TEST_F(ReportViewsFrameTest, FixedReportCommandShowsItsViewOverThePane) {
  EXPECT_TRUE(ReportsPageShown());
  frame->SelectCategory(primavera::app::kReportsCategory);
  ASSERT_TRUE(Run(2066));
  Settle();
  reports::PrimaveraReportsView* shown = frame->GetTopPaneReportView();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetReportType(), reports::report_wbs_costs);
  EXPECT_TRUE(shown->IsShown());
  EXPECT_EQ(shown->GetSize(), frame->GetPane(0)->GetClientSize());
  EXPECT_EQ(frame->GetCurrentReportType(), reports::report_wbs_costs);
  // Filled from the engine on first showing: one row per WBS element.
  auto* view = static_cast<WbsCostsSampleView*>(shown);
  EXPECT_EQ(view->refreshes, 1);
  ASSERT_NE(view->GetTableGrid(), nullptr);
  EXPECT_GT(view->GetTableGrid()->GetNumberRows(), 0);
  EXPECT_TRUE(State(2066).GetChecked());
  EXPECT_FALSE(State(2018).GetChecked());
  // Grand totals and the DCMA limits belong to other reports.
  EXPECT_FALSE(State(2512).GetEnabled());
  EXPECT_FALSE(State(2280).GetEnabled());
  if (const char* folder = std::getenv("PLANDECK_SHOT_DIR"); folder != nullptr && *folder != '\0')
    primavera::testing::WriteWidgetPng(*shown, fs::path(folder) / "report-wbs-costs-demo.png");

  // A report without a view class leaves the current report as it was.
  EXPECT_FALSE(frame->ShowFixedReport(reports::report_dcma14));
  EXPECT_EQ(frame->GetCurrentReportType(), reports::report_wbs_costs);

  // Another category hides it; coming back shows it again without a refill.
  frame->SelectCategory(primavera::app::kActivitiesCategory);
  EXPECT_FALSE(shown->IsShown());
  EXPECT_EQ(frame->GetTopPaneReportView(), nullptr);
  frame->SelectCategory(primavera::app::kReportsCategory);
  EXPECT_EQ(frame->GetTopPaneReportView(), shown);
  EXPECT_EQ(view->refreshes, 1);
}

TEST_F(ReportViewsFrameTest, ViewsAreReboundForASecondScheduleAndRemadeAfterASpreadsheet) {
  reports::PrimaveraReportsView* first = frame->GetFixedReportView(reports::report_wbs_costs);
  ASSERT_NE(first, nullptr);
  // Slots without a view class stay empty.
  EXPECT_EQ(frame->GetFixedReportView(reports::report_dcma14), nullptr);
  ASSERT_TRUE(Open("demo.xml"));
  EXPECT_EQ(frame->GetFixedReportView(reports::report_wbs_costs), first);
  frame->SelectCategory(primavera::app::kReportsCategory);
  ASSERT_TRUE(Run(2066));

  // A spreadsheet export has no reports: the category goes, Activities shows.
  ASSERT_TRUE(Open("demo.xls"));
  EXPECT_FALSE(ReportsPageShown());
  EXPECT_EQ(frame->GetRecordedCategory(), primavera::app::kActivitiesCategory);
  EXPECT_EQ(frame->GetTopPaneReportView(), nullptr);
  EXPECT_EQ(first->GetReport(), nullptr);

  ASSERT_TRUE(Open("demo.xer"));
  EXPECT_TRUE(ReportsPageShown());
  EXPECT_NE(frame->GetFixedReportView(reports::report_wbs_costs), nullptr);
}

TEST_F(ReportViewsFrameTest, HierarchyCommandsRegroupTheStatusTable) {
  frame->SelectCategory(primavera::app::kReportsCategory);
  ASSERT_TRUE(Run(2064));
  reports::PrimaveraReportsView* shown = frame->GetTopPaneReportView();
  ASSERT_NE(shown, nullptr);
  reports::TableGridControl* grid = shown->GetTableGrid();
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->GetPrimaveraTable(), nullptr);
  EXPECT_TRUE(State(2085).GetEnabled());
  const int flat_rows = grid->GetNumberRows();
  EXPECT_GT(flat_rows, 0);
  ASSERT_TRUE(Run(2509));
  EXPECT_EQ(grid->GetPrimaveraTable()->GetHierarchy(), reports::hierarchy_wbs);
  EXPECT_TRUE(State(2509).GetChecked());
  EXPECT_FALSE(State(2507).GetChecked());
  // The bands come on top of the activities.
  EXPECT_GT(grid->GetNumberRows(), flat_rows);
  EXPECT_TRUE(grid->IsGroupRow(0));
  ASSERT_TRUE(Run(2507));
  EXPECT_EQ(grid->GetNumberRows(), flat_rows);
  // Grand totals are for the project reports.
  EXPECT_FALSE(State(2512).GetEnabled());
  if (const char* folder = std::getenv("PLANDECK_SHOT_DIR"); folder != nullptr && *folder != '\0') {
    ASSERT_TRUE(Run(2509));
    Settle();
    primavera::testing::WriteWidgetPng(*shown, fs::path(folder) / "report-status-by-wbs-demo.png");
  }
}

// A schedule dropped on the window opens over the report on screen: the
// report shows the new schedule's rows at once.
TEST_F(ReportViewsFrameTest, AScheduleOpenedOverAShownReportShowsItsRows) {
  frame->SelectCategory(primavera::app::kReportsCategory);
  for (int id : {2066, 2064}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(Run(id));
    Settle();
    const int32_t type = frame->GetTopPaneReportView()->GetReportType();
    ASSERT_TRUE(Open("demo.xer"));
    ASSERT_EQ(frame->GetRecordedCategory(), primavera::app::kReportsCategory);
    reports::PrimaveraReportsView* shown = frame->GetTopPaneReportView();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetReportType(), type);
    reports::TableGridControl* grid = shown->GetTableGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_GT(grid->GetNumberRows(), 0);
    for (const reports::ReportChartControl* chart : shown->GetCharts()) EXPECT_FALSE(chart->GetChart().IsEmpty());
  }
}

TEST_F(ReportViewsFrameTest, AReportPrintsOnOnePage) {
  if (!primavera::testing::HavePoppler()) GTEST_SKIP() << "poppler-utils (pdftoppm) is not installed";
  frame->SelectCategory(primavera::app::kReportsCategory);
  for (int id : {2066, 2064}) {
    ASSERT_TRUE(Run(id));
    Settle();
    primavera::testing::TempFolder folder;
    const fs::path pdf = folder.path() / "report.pdf";
    const primavera::app::PdfResult result = frame->PrintToPdf(::platform::Utf8ToWide(pdf.string()));
    ASSERT_TRUE(result.written) << id;
    // However many rows the table has.
    EXPECT_EQ(primavera::testing::PdfPages(pdf), 1) << id;
    EXPECT_GT(primavera::testing::InkedShare(pdf, 1, "report-print-" + std::to_string(id)), 0.01) << id;
  }
}

TEST_F(ReportViewsFrameTest, ReportCommandsWithoutTheirDialogsStayDisabled) {
  frame->SelectCategory(primavera::app::kReportsCategory);
  for (int id : {2095, 2097, 2086, 2280}) EXPECT_FALSE(State(id).GetEnabled()) << id;
  // The Custom menu's items are the frame's own.
  EXPECT_TRUE(State(2122).GetEnabled());
  int ran = 0;
  CMainFrame::SetReportCommandRunner(2095, [&ran](CMainFrame&, int command) { ran = command; });
  EXPECT_TRUE(Run(2095));
  EXPECT_EQ(ran, 2095);
  CMainFrame::SetReportCommandRunner(2095, nullptr);
}

}  // namespace
