// The activity, project and WBS report views in the main frame over their
// shipped definitions: each shows its table and a chart of the selected
// rows, selections of several ranges chart every row, the hierarchy
// commands regroup, the WBS views keep their row header and leave the
// table commands disabled, their caches follow the engine, a band row charts
// the series with nothing plotted, a column title too wide for its column
// ends in an ellipsis, and each view prints on one page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/frame_test_environment.h"
#include "app/main_frame.h"
#include "app/resource_strings.h"
#include "platform/config.h"
#include "platform/draw/recording_surface.h"
#include "pdf_pages.h"
#include "reports/report_engine.h"
#include "reports/views/fixed_report_family.h"
#include "reports/views/report_chart_control.h"
#include "reports/views/table_grid_control.h"
#include "support/grid_headers.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "support/widget_shot.h"
#include "texts/language_step.h"
#include "values/translator.h"

namespace {

namespace fs = std::filesystem;
using primavera::testing::ExpectHeadersFitTheirColumns;
using primavera::testing::Settle;
namespace reports = primavera::reports;

// Bound during static initialisation, so the environment is registered before main starts running
// tests. Its toolkit() can be null or not ready, which is why SetUp, TearDown and the German test
// ask for both before they touch a window.
const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();

// `id` is the menu command that brings up the view, `type` the report kind the view must then
// report, and `shot` the name used for failure traces, pictures and PDF files.
struct ViewCommand {
  int id;
  int32_t type;
  const char* shot;
};
// The test of the table commands compares `type` with the range from report_project_costs to
// report_project_units, so those three kinds must stay next to each other in their enumeration,
// with no other kind between them.
constexpr ViewCommand kViews[] = {
    {2064, reports::report_activity_status, "activity-status"},
    {2065, reports::report_activity_steps, "activity-steps"},
    {2094, reports::report_activity_units, "activity-units"},
    {2066, reports::report_wbs_costs, "wbs-costs"},
    {2462, reports::report_wbs_duration, "wbs-duration"},
    {2463, reports::report_wbs_units, "wbs-units"},
    {2464, reports::report_project_costs, "project-costs"},
    {2465, reports::report_project_duration, "project-duration"},
    {2466, reports::report_project_units, "project-units"},
};

fs::path DemoFile() { return fs::path(PLANDECK_DEMO_DIR) / "demo.xer"; }

fs::path SampleFile() { return primavera::testing::SamplesFolder() / "xer" / "sample-8.2.xer"; }

class FixedReportViewsTest : public ::testing::TestWithParam<const char*> {
 protected:
  // GTEST_SKIP and a failed ASSERT both return from here, and googletest then leaves out the test
  // body but still calls TearDown. The toolkit is checked before a file is opened, because opening
  // builds a real frame.
  void SetUp() override {
    if (environment.toolkit() == nullptr || !environment.toolkit()->IsReady())
      GTEST_SKIP() << "no display (run under xvfb-run)";
    // The parameter "demo" picks the demo file; another value falls through to the sample file, so
    // a third schedule needs its own branch here.
    const fs::path file = std::string(GetParam()) == "demo" ? DemoFile() : SampleFile();
    if (!fs::exists(file)) GTEST_SKIP() << file << " is not present";
    ASSERT_TRUE(sample_frame.Open(file));
    frame = sample_frame.frame();
    frame->SelectCategory(primavera::app::kReportsCategory);
  }
  // Runs after a skipped SetUp too, when there may be no toolkit, so Close is told whether one is
  // usable.
  void TearDown() override { sample_frame.Close(environment.toolkit() != nullptr && environment.toolkit()->IsReady()); }
  bool Run(int id) { return primavera::testing::RunFrameCommand(*frame, id); }
  wxUpdateUIEvent State(int id) { return primavera::testing::FrameCommandState(*frame, id); }
  // Runs the command, lets the pending events finish, then looks at what stands in the top pane.
  // The result is null when the command does not run or when the top pane holds some other kind of
  // view, so callers assert it before use.
  reports::FixedReportFamilyView* Show(int id) {
    if (!Run(id)) return nullptr;
    Settle();
    return dynamic_cast<reports::FixedReportFamilyView*>(frame->GetTopPaneReportView());
  }
  // Takes the first grid of the view, or null when the view has none.
  static reports::TableGridControl* GridOf(reports::FixedReportFamilyView& view) {
    return view.GetGrids().empty() ? nullptr : view.GetGrids().front();
  }
  // Hands on the control's own chart by reference, not a copy: the grand total test keeps this
  // reference and polls it while the chart is being refilled.
  static const primavera::view::ReportChart& ChartOf(reports::FixedReportFamilyView& view) {
    return view.GetChartControl()->GetChart();
  }
  // Pictures are written only when PLANDECK_SHOT_DIR is set and not empty; an ordinary run writes
  // none, and no expectation depends on them.
  static void Shot(wxWindow& window, const std::string& name) {
    if (const char* folder = std::getenv("PLANDECK_SHOT_DIR"); folder != nullptr && *folder != '\0')
      primavera::testing::WriteWidgetPng(window, fs::path(folder) / (name + ".png"));
  }

  // Borrowed from sample_frame once the file is open; it stays null when SetUp skips.
  CMainFrame* frame = nullptr;
  primavera::testing::SampleFrame sample_frame;
};

// One frame shows the nine views in turn, so the test also covers switching from one view to the
// next. The trace names the view in a failure message.
TEST_P(FixedReportViewsTest, EveryViewShowsItsTableAndAChartOfTheCurrentRow) {
  for (const ViewCommand& command : kViews) {
    SCOPED_TRACE(command.shot);
    reports::FixedReportFamilyView* view = Show(command.id);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetReportKind(), command.type);
    EXPECT_NE(view->GetReport(), nullptr);
    reports::TableGridControl* grid = GridOf(*view);
    ASSERT_NE(grid, nullptr);
    EXPECT_GT(grid->GetNumberRows(), 0);
    EXPECT_GT(grid->GetNumberCols(), 2);
    // The first row is selected: one point a series.
    const primavera::view::ReportChart& chart = ChartOf(*view);
    // Stops here on a wrong number of series, since an empty list would let the loop below pass
    // without checking a point.
    ASSERT_EQ(chart.series.size(), view->GetMember().series_count);
    for (const auto& series : chart.series) EXPECT_EQ(series.points.size(), 1u);
    EXPECT_FALSE(chart.title.empty());
    const bool wbs = view->GetMember().wbs;
    // The WBS tables keep the row header and stay out of the table commands.
    EXPECT_EQ(view->GetTableGrid() == nullptr, wbs);
    EXPECT_EQ(grid->GetRowLabelSize() > 0, wbs);
    if (wbs) {
      EXPECT_FALSE(State(2086).GetEnabled());
      EXPECT_FALSE(State(2085).GetEnabled());
      EXPECT_FALSE(State(2512).GetEnabled());
    }
    // Project tables take the grand totals.
    EXPECT_EQ(State(2512).GetEnabled(), command.type >= reports::report_project_costs &&
                                            command.type <= reports::report_project_units);
    // A dozen rows make a readable picture.
    grid->SelectBlock(0, 0, std::min(grid->GetNumberRows(), 12) - 1, grid->GetNumberCols() - 1, false);
    // No Settle stands between the selection and the picture, so the chart is filled directly
    // instead of waiting for the selection event.
    view->FillChart();
    Shot(*view, std::string("fixed-report-") + command.shot + "-" + GetParam());
  }
}

TEST_P(FixedReportViewsTest, SeveralRangesChartEveryRowRangeByRange) {
  for (int id : {2094, 2463}) {
    reports::FixedReportFamilyView* view = Show(id);
    ASSERT_NE(view, nullptr);
    reports::TableGridControl* grid = GridOf(*view);
    ASSERT_NE(grid, nullptr);
    const int count = grid->GetNumberRows();
    // With fewer than four rows the two ranges would overlap: of three rows, 1 to 2 and 0 to 1
    // share row 1, and four points could not be expected. The skip leaves the whole test,
    // including the view that has not been reached yet.
    if (count < 4) GTEST_SKIP() << "too few rows";
    // The last two rows, then the first two: charted top to bottom.
    grid->SelectBlock(count - 2, 0, count - 1, grid->GetNumberCols() - 1, false);
    // The last argument, true, adds this block to the one above; false would replace it. With ten
    // rows the selection is made as 8, 9, 0, 1 and the chart must give 0, 1, 8, 9.
    grid->SelectBlock(0, 0, 1, grid->GetNumberCols() - 1, true);
    Settle();
    view->FillChart();
    const primavera::view::ReportChart& chart = ChartOf(*view);
    ASSERT_FALSE(chart.series.empty());
    const auto& points = chart.series.front().points;
    // An assertion, because the loop below indexes four points without a further check.
    ASSERT_EQ(points.size(), 4u) << id;
    const int rows[] = {0, 1, count - 2, count - 1};
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(points[i].label, grid->GetKitCellText(static_cast<size_t>(rows[i]), 1)) << id << " point " << i;
  }
}

TEST_P(FixedReportViewsTest, HierarchyRegroupsAndOnlyTheStatusChartShowsBands) {
  for (int id : {2064, 2065}) {
    reports::FixedReportFamilyView* view = Show(id);
    ASSERT_NE(view, nullptr);
    reports::TableGridControl* grid = GridOf(*view);
    // The row count before grouping. Grouping must add band rows to it, and the last command of
    // the loop must bring back exactly this number.
    const int flat = grid->GetNumberRows();
    EXPECT_TRUE(State(2085).GetEnabled());
    ASSERT_TRUE(Run(2509));
    EXPECT_TRUE(State(2509).GetChecked());
    ASSERT_GT(grid->GetNumberRows(), flat);
    ASSERT_TRUE(grid->IsGroupRow(0));
    // Index of the last selected row, at most 11, so twelve rows are charted at most.
    const int last = std::min(grid->GetNumberRows(), 12) - 1;
    grid->SelectBlock(0, 0, last, grid->GetNumberCols() - 1, false);
    view->FillChart();
    int bands = 0;
    // Counts the band rows inside the selection, since the two charts treat them differently. If 3
    // of 12 selected rows are bands, the status chart (2064) has 12 points and the steps chart
    // (2065) has 12 - 3 = 9.
    for (int row = 0; row <= last; ++row) bands += grid->IsGroupRow(row) ? 1 : 0;
    const auto& points = ChartOf(*view).series.front().points;
    EXPECT_EQ(static_cast<int>(points.size()), id == 2064 ? last + 1 : last + 1 - bands);
    if (id == 2064) {
      // The band's title, which stands in its first column.
      EXPECT_EQ(points.front().label, grid->GetKitCellText(0, 0));
      // A band row is charted with a zero value, so it takes a place on the axis without a bar of
      // its own.
      EXPECT_EQ(points.front().value, 0.0);
      Shot(*view, std::string("fixed-report-status-by-wbs-") + GetParam());
    }
    // Back to the flat table through the same grid pointer, which therefore has to survive both
    // regroupings.
    ASSERT_TRUE(Run(2507));
    EXPECT_EQ(grid->GetNumberRows(), flat);
  }
}

TEST_P(FixedReportViewsTest, WbsCachesAreReadFromTheEngineAfterTheOpen) {
  reports::ReportEngine* engine = frame->GetReportEngine();
  ASSERT_NE(engine, nullptr);
  // This test shows none of the views, so it asks for the refresh itself before it compares the
  // caches with the engine's tables, one cached value for each table row.
  frame->RefreshWBSReportViews();
  auto* units = dynamic_cast<reports::CWBSUnitsView*>(frame->GetFixedReportView(reports::report_wbs_units));
  auto* durations = dynamic_cast<reports::CWBSDurationView*>(frame->GetFixedReportView(reports::report_wbs_duration));
  ASSERT_NE(units, nullptr);
  ASSERT_NE(durations, nullptr);
  EXPECT_EQ(units->GetCache().values.size(), engine->GetWBSUnitsTable()->rows.size());
  EXPECT_EQ(durations->GetCache().values.size(), engine->GetWBSDurationTable()->rows.size());
  EXPECT_GE(units->GetCache().unit_code, 0);
}

TEST_P(FixedReportViewsTest, EveryViewPrintsOnOnePage) {
  if (!primavera::testing::HavePoppler()) GTEST_SKIP() << "poppler-utils (pdftoppm) is not installed";
  primavera::testing::TempFolder folder;
  for (const ViewCommand& command : kViews) {
    SCOPED_TRACE(command.shot);
    // PrintToPdf takes no view, so the one to be printed has to be shown first.
    ASSERT_NE(Show(command.id), nullptr);
    const fs::path pdf = folder.path() / (std::string(command.shot) + ".pdf");
    ASSERT_TRUE(frame->PrintToPdf(::platform::Utf8ToWide(pdf.string())).written);
    EXPECT_EQ(primavera::testing::PdfPages(pdf), 1);
    // Not blank: a chart of zeros (no steps in the sample) leaves little ink.
    EXPECT_GT(primavera::testing::InkedShare(pdf, 1, std::string("fixed-report-print-") + command.shot + "-" +
                                                         GetParam()),
              0.004);
  }
}

// A band row has no values of its own: the grand total of a project report,
// selected, charts the series with nothing plotted, and the chart shows its
// title, its named value axis and the legend of its series.
TEST_P(FixedReportViewsTest, TheGrandTotalRowChartsItsSeriesWithNothingPlotted) {
  for (int id : {2464, 2465, 2466}) {
    SCOPED_TRACE(id);
    reports::FixedReportFamilyView* view = Show(id);
    ASSERT_NE(view, nullptr);
    reports::TableGridControl* grid = GridOf(*view);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(Run(2512));
    ASSERT_TRUE(State(2512).GetChecked());
    ASSERT_TRUE(grid->IsGroupRow(0));
    const primavera::view::ReportChart& chart = ChartOf(*view);
    // The refill comes through the event loop after the command, so the test waits for both the
    // current row and the number of series; checking at once could still see the chart of the
    // earlier selection.
    ASSERT_TRUE(primavera::testing::SettleUntil(
        [&] { return grid->GetCurrentRow() == 0 && chart.series.size() == view->GetMember().series_count; },
        "the chart of the grand total"));
    // The series themselves remain, which is what gives the legend its entries; only their points
    // are gone.
    for (const auto& series : chart.series) EXPECT_TRUE(series.points.empty());
    ::platform::draw::RecordingSurface surface;
    primavera::view::ViewCanvas canvas;
    {
      // The pass has a scope of its own so that it has ended before the recorded primitives are
      // read.
      primavera::view::ViewCanvas::Pass pass(canvas, surface);
      const wxSize size = view->GetChartControl()->GetClientSize();
      view->GetChartControl()->DrawInto(canvas, {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}, 1.0f);
    }
    std::vector<std::wstring> texts;
    for (const auto& drawn : surface.Primitives())
      if (drawn.kind == ::platform::draw::RecordedPrimitive::Kind::kText) texts.push_back(drawn.text);
    std::vector<std::wstring> expected{chart.title, chart.value_axis_name};
    for (const auto& series : chart.series) expected.push_back(series.name);
    // Whole strings are compared, so a title or legend entry drawn shortened or split over two
    // lines would count as not found. Other texts on the surface, and their order, do not matter.
    for (const std::wstring& text : expected)
      EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << ::platform::WideToUtf8(text);
    Shot(*view, std::string("fixed-report-grand-total-") + std::to_string(id) + "-" + GetParam());
    ASSERT_TRUE(Run(2512));
  }
}

TEST_P(FixedReportViewsTest, HeadersTooWideForTheirColumnsEndInAnEllipsis) {
  primavera::testing::TempFolder folder;
  // Sums the cut headers over the three views. The check is on the total, so a single view whose
  // titles fit does not fail the test.
  int cut = 0;
  for (int id : {2463, 2094, 2466}) {
    reports::FixedReportFamilyView* view = Show(id);
    ASSERT_NE(view, nullptr);
    reports::TableGridControl* grid = GridOf(*view);
    ASSERT_NE(grid, nullptr);
    cut += ExpectHeadersFitTheirColumns(*grid, folder.path(), std::to_string(id));
  }
  // "Variance - BL Project Labor Units" at least.
  EXPECT_GT(cut, 0);
}

// Runs the whole suite once with each schedule; the value also ends the picture names, which keeps
// the two runs apart.
INSTANTIATE_TEST_SUITE_P(Schedules, FixedReportViewsTest, ::testing::Values("demo", "sample"));

// German field titles are longer: the activity status table cuts its
// "Activity % Complete" at its end too.
TEST(FixedReportViewsInGerman, HeadersTooWideForTheirColumnsEndInAnEllipsis) {
  // This test stands outside the fixture because the language has to be set before a frame opens,
  // so it repeats the toolkit check from SetUp.
  if (environment.toolkit() == nullptr || !environment.toolkit()->IsReady())
    GTEST_SKIP() << "no display (run under xvfb-run)";
  primavera::testing::TempFolder folder;
  ::platform::ConfigStore store(folder.path() / "user.conf", folder.path() / "machine.conf");
  ::platform::ScopedConfigStore scoped(store);
  // Written while the scoped store is in place and before german.Open, so the frame comes up with
  // German already chosen.
  ASSERT_TRUE(store.Write(primavera::kProgramKey, L"Language", L"DEU"));
  // Puts English back from a destructor, so it also happens when an ASSERT returns early. Declared
  // after the scoped store and before the frame, it runs once the frame object is gone and while
  // the temporary store is still in force. Translator and resource strings are two separate
  // sources of text, and both outlive this test.
  struct English {
    ~English() {
      primavera::SelectInterfaceLanguage(primavera::Translator::GetInstance(), L"ENU", 0);
      primavera::app::LoadResourceStrings(L"ENU");
    }
  } english_afterwards;
  primavera::testing::SampleFrame german;
  ASSERT_TRUE(german.Open(DemoFile()));
  german.frame()->SelectCategory(primavera::app::kReportsCategory);
  Settle();
  ASSERT_TRUE(primavera::testing::RunFrameCommand(*german.frame(), 2064));
  Settle();
  auto* view = dynamic_cast<reports::FixedReportFamilyView*>(german.frame()->GetTopPaneReportView());
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->GetGrids().empty());
  EXPECT_GT(ExpectHeadersFitTheirColumns(*view->GetGrids().front(), folder.path(), "DEU 2064"), 0);
  german.Close(true);
}

}  // namespace
