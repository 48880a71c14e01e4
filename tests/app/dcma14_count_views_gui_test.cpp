// The DCMA 14 view and the three count views in the frame, on the demo
// schedule and the shared sample: the criteria table with its list buttons,
// units and verdicts filling its place beside fifteen tidy pies, the count
// grids bound to the engine's tables beside their charts, the general
// counts' doughnut turning nested after a baseline, the report text, and
// every view printed on one page. With PLANDECK_SHOT_DIR set the views are
// written there as PNGs.

#include <gtest/gtest.h>
#include <wx/clipbrd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/frame_test_environment.h"
#include "app/main_frame.h"
#include "model/document.h"
#include "model/records/activity_record.h"
#include "pdf_pages.h"
#include "reports/dcma14_grid.h"
#include "reports/report_engine.h"
#include "reports/views/count_report_views.h"
#include "reports/views/dcma14_view.h"
#include "reports/views/report_chart_control.h"
#include "reports/views/table_grid_control.h"
#include "settings/document_context.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "support/widget_shot.h"

namespace {

namespace fs = std::filesystem;
namespace reports = primavera::reports;
namespace view = primavera::view;
using primavera::testing::Settle;
using primavera::uikit::CellKind;

// Registered while the program's globals are initialised, so the environment exists before the
// first test runs. The tests ask it for a toolkit and skip when there is none or it is not ready.
const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();

// wxRect's right and bottom edges are inclusive, so a rectangle equal to the outer one still
// counts as inside. With an outer rectangle at x 0 and 100 wide, the right edge is 99: an inner
// one at x 40 passes at 60 wide and fails at 61.
bool Inside(const wxRect& inner, const wxRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.GetRight() <= outer.GetRight() &&
         inner.GetBottom() <= outer.GetBottom();
}

bool Ends(const std::wstring& text, const std::wstring& end) { return text.ends_with(end); }

// Each test opens the schedule named by its parameter in a frame of its own, already on the
// Reports category, and brings up a view with Show.
class CountViewsInFrame : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // A skip here leaves the frame unopened, but googletest still calls TearDown, which therefore
    // has to cope with a missing toolkit.
    if (environment.toolkit() == nullptr || !environment.toolkit()->IsReady())
      GTEST_SKIP() << "no display (run under xvfb-run)";
    // Only "demo" is told apart; any other parameter value opens the shared sample.
    const fs::path schedule = GetParam() == "demo" ? primavera::testing::DemoSchedule()
                                                   : primavera::testing::SamplesFolder() / "xer" / "sample-8.2.xer";
    if (!fs::exists(schedule)) GTEST_SKIP() << primavera::testing::MissingSamplesReason();
    ASSERT_TRUE(sample_frame.Open(schedule));
    frame = sample_frame.frame();
    frame->SelectCategory(primavera::app::kReportsCategory);
  }
  void TearDown() override {
    // The runners are set through the class, not through one frame, and the button test's lambdas
    // hold a reference to a vector local to that test. Clearing them here, even after a failed
    // assertion, keeps a later command from writing into a vector that is gone.
    for (int command = reports::kFirstCriterionCommand; command <= reports::kLastCriterionCommand; ++command)
      CMainFrame::SetReportCommandRunner(command, nullptr);
    sample_frame.Close(environment.toolkit() != nullptr && environment.toolkit()->IsReady());
  }
  // Returns null when the command did not run. Otherwise pending events are settled first, so that
  // callers measure a view that has been laid out.
  reports::PrimaveraReportsView* Show(int command) {
    if (!primavera::testing::RunFrameCommand(*frame, command)) return nullptr;
    Settle();
    return frame->GetTopPaneReportView();
  }
  void Shot(wxWindow& window, const std::string& name) {
    // An unset and an empty variable both mean no pictures. The parameter in the name keeps the
    // two schedules apart, as in "report-dcma14-demo.png".
    if (const char* folder = std::getenv("PLANDECK_SHOT_DIR"); folder != nullptr && *folder != '\0')
      primavera::testing::WriteWidgetPng(window, fs::path(folder) / (name + "-" + GetParam() + ".png"));
  }
  // The controls lie inside the view's body and the grid's columns fit it.
  static void ExpectLaidOut(const reports::PrimaveraReportsView& shown) {
    // A child's GetRect is relative to its parent, so the client area is taken with its origin at
    // 0, 0 to compare like with like.
    const wxRect client(wxPoint(0, 0), shown.GetClientSize());
    for (const reports::TableGridControl* grid : shown.GetGrids()) {
      EXPECT_TRUE(Inside(grid->GetRect(), client)) << shown.GetReportType();
      int columns = 0;
      for (int c = 0; c < grid->GetNumberCols(); ++c) columns += grid->GetColSize(c);
      // The last column may take the pixel that the shares' truncation drops.
      EXPECT_LE(columns, grid->GetSize().x + 1) << shown.GetReportType();
      // The columns must also use the width they have: in a client area 500 pixels wide they have
      // to add up to more than 450.
      EXPECT_GT(columns, grid->GetClientSize().x * 9 / 10) << shown.GetReportType();
    }
    for (const reports::ReportChartControl* chart : shown.GetCharts()) {
      EXPECT_TRUE(Inside(chart->GetRect(), client)) << shown.GetReportType();
      EXPECT_GT(chart->GetSize().x, 60);
      // Each chart is checked against each grid, since a view may hold several of both.
      for (const reports::TableGridControl* grid : shown.GetGrids())
        EXPECT_FALSE(chart->GetRect().Intersects(grid->GetRect())) << shown.GetReportType();
    }
  }

  // Taken from sample_frame, which opens and closes it; it stays null when SetUp skips.
  CMainFrame* frame = nullptr;
  primavera::testing::SampleFrame sample_frame;
};

TEST_P(CountViewsInFrame, DCMA14TableShowsUnitsButtonsAndVerdictsBesideFifteenPies) {
  // The cast gives null both when the command failed and when another kind of view came up, so one
  // assertion covers the two.
  auto* shown = dynamic_cast<reports::CDCMA14View*>(Show(2018));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetReportKind(), 0);
  EXPECT_EQ(shown->GetTitleText(), L"DCMA 14-Point Assessment");
  const primavera::uikit::KitGrid& grid = *shown->GetCriteriaGrid();
  ASSERT_EQ(grid.GetKitRowCount(), 15u);
  ASSERT_EQ(grid.GetNumberCols(), 5);
  EXPECT_EQ(grid.GetColLabelValue(3), "Details");
  EXPECT_TRUE(Ends(grid.GetKitCellText(3, 3), L" rel."));
  EXPECT_TRUE(Ends(grid.GetKitCellText(8, 3), L" dates"));
  // The ninth criterion takes two rows, which is why 14 points need 15 rows. Up to row 8 the
  // criterion number is the row plus one; from row 10 on it equals the row.
  EXPECT_EQ(grid.GetKitCellText(9, 0), L"9_2");
  EXPECT_TRUE(Ends(grid.GetKitCellText(9, 3), L" dates"));
  // The execution index counts completed activities, unless nothing is due
  // by its baseline finish.
  const bool bei_evaluated = grid.GetKitCellText(14, 3) != reports::kNoValueText;
  if (bei_evaluated) {
    EXPECT_TRUE(Ends(grid.GetKitCellText(14, 3), L" act."));
  }
  for (size_t row = 0; row < 15; ++row) {
    const CellKind kind = grid.GetKitRow(row).cells[3].kind;
    // Rows 0 to 11 carry a list button in the details column; the last three show their value as
    // plain text.
    EXPECT_EQ(kind, row < 12 ? CellKind::kButton : CellKind::kText) << row;
    const std::wstring verdict = grid.GetKitCellText(row, 4);
    // Critical path and its length index are not evaluated, and say so.
    if (row == 12 || row == 13 || (row == 14 && !bei_evaluated)) {
      EXPECT_EQ(verdict, L"Not evaluated") << row;
      EXPECT_EQ(grid.GetKitCellText(row, 2), reports::kNoValueText) << row;
    } else {
      EXPECT_TRUE(verdict == L"Yes" || verdict == L"No") << row;
    }
  }
  // The rows fill the table's place: no row is cut and no bar scrolls.
  const int rows_height = grid.GetColLabelSize() + 15 * grid.GetRowSize(0);
  EXPECT_LE(rows_height, grid.GetClientSize().y);
  // Together with the check above, this leaves less room than one more row would need, or exactly
  // that much. With a header of 20 and rows of 30 pixels the rows take 470, so the client height
  // must lie between 470 and 500.
  EXPECT_GE(rows_height + grid.GetRowSize(0), grid.GetClientSize().y);

  ASSERT_EQ(shown->GetCharts().size(), 15u);
  for (size_t c = 0; c < 15; ++c) {
    const view::ReportChart& chart = shown->GetCharts()[c]->GetChart();
    EXPECT_EQ(chart.category, view::chart_pie) << c;
    EXPECT_FALSE(chart.title.empty()) << c;
    ASSERT_EQ(chart.series.size(), 1u) << c;
    ASSERT_EQ(chart.series[0].points.size(), 2u) << c;
    // The flag has to agree with the sum both ways: values 0 and 0 must set it, 0 and 5 must not.
    EXPECT_EQ(chart.flagged_empty, chart.series[0].points[0].value + chart.series[0].points[1].value == 0) << c;
  }
  // The pies in rows of equal tiles.
  const wxRect first = shown->GetCharts()[0]->GetRect();
  for (const reports::ReportChartControl* chart : shown->GetCharts()) EXPECT_EQ(chart->GetSize(), first.GetSize());
  ExpectLaidOut(*shown);
  Shot(*shown, "report-dcma14");

  const std::wstring text = shown->GetReportText();
  EXPECT_TRUE(text.starts_with(L"ID\tMetric\tPercent\tDetails\tPassed\t\n1\t"));
  EXPECT_TRUE(text.ends_with(L"\n\n"));
  // Copy while the report is on screen puts that text on the clipboard.
  ASSERT_TRUE(primavera::testing::RunFrameCommand(*frame, 1157));
  // The clipboard belongs to the whole desktop and may not open or may hold no text for us; the
  // texts are compared only when the read succeeded.
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    const bool read = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    if (read) {
      EXPECT_EQ(data.GetText().ToStdWstring(), text);
    }
  }
}

// The Reports tab, clicked first after an open, shows the general counts.
TEST(ReportsTab, OpensOnActivityMetrics) {
  // This test does not use the fixture, so it checks for the toolkit, opens the demo and closes
  // the frame itself.
  if (environment.toolkit() == nullptr || !environment.toolkit()->IsReady())
    GTEST_SKIP() << "no display (run under xvfb-run)";
  primavera::testing::SampleFrame sample_frame;
  ASSERT_TRUE(sample_frame.Open(primavera::testing::DemoSchedule()));
  CMainFrame& frame = *sample_frame.frame();
  // The category is entered by a click on its tab and no report command is run, so the view found
  // afterwards is the one the tab itself brings up.
  ASSERT_TRUE(primavera::testing::ClickRibbonTab(frame, primavera::app::kReportsCategory));
  const reports::PrimaveraReportsView* shown = frame.GetTopPaneReportView();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->IsShown());
  EXPECT_EQ(shown->GetReportType(), reports::report_general_counts);
  EXPECT_TRUE(primavera::testing::FrameCommandState(frame, 2030).GetChecked());
  EXPECT_FALSE(primavera::testing::FrameCommandState(frame, 2018).GetChecked());
  sample_frame.Close(true);
}

TEST_P(CountViewsInFrame, DCMA14ButtonsSendTheirCriterionsListCommand) {
  auto* shown = dynamic_cast<reports::CDCMA14View*>(Show(2018));
  ASSERT_NE(shown, nullptr);
  // Collects the command ids in the order they arrive, in place of the lists they would open.
  std::vector<int> ran;
  for (int command = reports::kFirstCriterionCommand; command <= reports::kLastCriterionCommand; ++command)
    CMainFrame::SetReportCommandRunner(command, [&ran](CMainFrame&, int id) { ran.push_back(id); });
  primavera::uikit::KitGrid& grid = *shown->GetCriteriaGrid();
  // Row 3 is clicked before row 0 so that the expected ids also prove the order.
  grid.UserClick(3, 3);
  grid.UserClick(0, 3);
  // The count of criterion 12 is text; the id cell is no button either.
  grid.UserClick(12, 3);
  grid.UserClick(5, 0);
  // A button's command is 2283 plus its row: row 3 gives 2286 and row 0 gives 2283. The two clicks
  // on cells without a button must add nothing.
  EXPECT_EQ(ran, (std::vector<int>{2286, 2283}));
  EXPECT_TRUE(shown->RunListCommand(2294));
  // 2282 lies just below the command of row 0 and is refused, so 2294, that of the last button
  // row, stays the last id recorded.
  EXPECT_FALSE(shown->RunListCommand(2282));
  EXPECT_EQ(ran.back(), 2294);
}

TEST_P(CountViewsInFrame, CountViewsBindTheEngineTablesBesideTheirCharts) {
  reports::ReportEngine* engine = frame->GetReportEngine();
  ASSERT_NE(engine, nullptr);
  struct Case {
    int command;
    reports::FixedReportType type;
    // One table for each grid the view should show, in the order of its grids.
    std::vector<reports::TableChart*> tables;
    const char* shot;
  };
  const Case cases[] = {
      {2030, reports::report_general_counts, {engine->GetGeneralCounts(), engine->GetBaselineGeneralCounts()},
       "report-general-counts"},
      {2019, reports::report_open_relationship_counts, {engine->GetOpenRelationshipTable()},
       "report-open-relationship-counts"},
      {2020, reports::report_constraint_type_counts, {engine->GetConstraintTypeTable()},
       "report-constraint-type-counts"},
  };
  for (const Case& c : cases) {
    reports::PrimaveraReportsView* shown = Show(c.command);
    ASSERT_NE(shown, nullptr) << c.command;
    EXPECT_EQ(shown->GetReportKind(), c.type);
    EXPECT_FALSE(shown->GetTitleText().empty());
    ASSERT_EQ(shown->GetGrids().size(), c.tables.size());
    for (size_t g = 0; g < c.tables.size(); ++g) {
      const reports::TableGridControl& grid = *shown->GetGrids()[g];
      // Pointers are compared, not contents: the grid must be bound to the engine's own table, so
      // that a recount reaches it without a new binding.
      EXPECT_EQ(grid.GetBoundTable(), c.tables[g]) << c.command;
      EXPECT_EQ(static_cast<size_t>(grid.GetNumberRows()), c.tables[g]->rows.size()) << c.command;
      // Every row in sight.
      EXPECT_GE(grid.GetClientSize().y, grid.GetColLabelSize() + grid.GetNumberRows() * grid.GetRowSize(0));
    }
    ASSERT_EQ(shown->GetCharts().size(), 1u);
    const view::ReportChart& chart = shown->GetCharts()[0]->GetChart();
    EXPECT_TRUE(chart.show_data_labels);
    ASSERT_FALSE(chart.series.empty());
    double total = 0;
    // The last series is summed because a nested doughnut has the baseline's series in front of
    // it.
    for (const auto& point : chart.series.back().points) total += point.value;
    EXPECT_EQ(chart.flagged_empty, total == 0) << c.command;
    ExpectLaidOut(*shown);
    Shot(*shown, c.shot);
  }
}

TEST_P(CountViewsInFrame, GeneralCountsNestAfterABaselineWithStatuses) {
  reports::PrimaveraReportsView* shown = Show(2030);
  ASSERT_NE(shown, nullptr);
  // The reference is kept across both recounts, so the checks below also require the shown chart
  // to be updated in place.
  const view::ReportChart& chart = shown->GetCharts()[0]->GetChart();
  primavera::document::Document& document = *frame->GetContext()->GetDocument();
  // Whatever the file's baseline, none of its statuses at first.
  for (auto& activity : document.task_list) activity->project_baseline.edit().status_code.code = 0;
  // The status codes were written straight into the records, so the recount is asked for
  // explicitly before the chart is read.
  frame->RecountReportsAfterBaselineChange();
  EXPECT_EQ(chart.category, view::chart_doughnut);
  EXPECT_EQ(chart.series.size(), 1u);
  // Without activities the next loop would set no status and the chart would have no reason to
  // nest.
  ASSERT_FALSE(document.task_list.empty());
  for (auto& activity : document.task_list) activity->project_baseline.edit().status_code.code = 1;
  frame->RecountReportsAfterBaselineChange();
  EXPECT_EQ(chart.category, view::chart_doughnut_nested);
  ASSERT_EQ(chart.series.size(), 2u);
  EXPECT_EQ(chart.series[0].name, L"Baseline Activity Status");
  // The grid shows the new baseline counts through the counters it points at.
  const reports::TableGridControl& baseline = *shown->GetGrids()[1];
  // Every activity was given the same baseline status, so this one count must equal the number of
  // activities.
  EXPECT_EQ(baseline.GetKitCellText(0, 1), std::to_wstring(document.task_list.size()));
}

TEST_P(CountViewsInFrame, EachViewPrintsOnOnePage) {
  if (!primavera::testing::HavePoppler()) GTEST_SKIP() << "poppler-utils (pdftoppm) is not installed";
  for (int id : {2018, 2030, 2019, 2020}) {
    ASSERT_NE(Show(id), nullptr) << id;
    // A new folder for each report, so a PDF left by the previous one cannot be counted in its
    // place.
    primavera::testing::TempFolder folder;
    const fs::path pdf = folder.path() / "report.pdf";
    ASSERT_TRUE(frame->PrintToPdf(::platform::Utf8ToWide(pdf.string())).written) << id;
    EXPECT_EQ(primavera::testing::PdfPages(pdf), 1) << id;
    // Heading and table at least: a schedule without constraints has an empty pie.
    EXPECT_GT(primavera::testing::InkedShare(pdf, 1, "report-print-" + std::to_string(id) + "-" + GetParam()), 0.004)
        << id;
  }
}

// "demo" must match the text SetUp compares with. Both values also end up in the names of the
// pictures.
INSTANTIATE_TEST_SUITE_P(Schedules, CountViewsInFrame, ::testing::Values("demo", "sample82"));

}  // namespace
