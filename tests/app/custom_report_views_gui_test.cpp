// The custom report views of the main frame on a real schedule: a report of
// a table section and a chart section, written into the data folder as the
// wizard writes it, read at the open, shown by its item of the Custom menu,
// filled from the engine, rebound for the next schedule, printed on one
// page, and removed with its report.

#include <gtest/gtest.h>

#include <wx/ribbon/bar.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/frame_test_environment.h"
#include "app/main_frame.h"
#include "app/ribbon_lists.h"
#include "pdf_pages.h"
#include "platform/files.h"
#include "reports/views/primavera_custom_reports_view.h"
#include "reports/views/report_chart_control.h"
#include "reports/views/table_grid_control.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "support/custom_report_definition.h"
#include "support/temp_folder.h"
#include "support/widget_shot.h"
#include "views/reports/report_chart.h"

namespace {

namespace fs = std::filesystem;
using primavera::testing::Settle;
namespace reports = primavera::reports;

const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();

fs::path ScheduleOf(const std::string& name) {
  return name == "demo" ? primavera::testing::DemoSchedule()
                        : primavera::testing::SamplesFolder() / "xer" / "sample-8.2.xer";
}

constexpr const wchar_t* kReportName = L"Durations by WBS";

class CustomReportViewsTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (environment.toolkit() == nullptr || !environment.toolkit()->IsReady())
      GTEST_SKIP() << "no display (run under xvfb-run)";
    if (!fs::exists(ScheduleOf(GetParam()))) GTEST_SKIP() << primavera::testing::MissingSamplesReason();
    ASSERT_TRUE(sample_frame.Open(ScheduleOf(GetParam())));
    frame = sample_frame.frame();
    // The definition joins the data folder; the next open reads it.
    const fs::path file =
        ::platform::PathFromWide(primavera::settings::GetDataFolderPath() + L"Reports/CUSTOM/" + kReportName + L".xml");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << primavera::testing::TableAndChartReport(::platform::WideToUtf8(kReportName));
    ASSERT_TRUE(frame->OpenFile(::platform::Utf8ToWide(ScheduleOf(GetParam()).string())));
    Settle();
  }
  void TearDown() override {
    fs::remove(::platform::PathFromWide(primavera::settings::GetDataFolderPath() + L"Reports/CUSTOM/" + kReportName +
                                        L".xml"));
    sample_frame.Close(environment.toolkit() != nullptr && environment.toolkit()->IsReady());
  }
  bool Run(int id) {
    wxUpdateUIEvent state(id);
    frame->ProcessWindowEvent(state);
    wxCommandEvent command(wxEVT_MENU, id);
    frame->ProcessWindowEvent(command);
    return frame->GetLastRoutedCommand() == id && (!state.GetSetEnabled() || state.GetEnabled());
  }
  wxUpdateUIEvent State(int id) {
    wxUpdateUIEvent state(id);
    frame->ProcessWindowEvent(state);
    return state;
  }
  int ItemOf(const std::wstring& name) const {
    for (const primavera::app::MenuEntry& entry : frame->GetRuntimeMenu(primavera::app::kCustomReportsButton))
      if (entry.caption == name) return entry.id;
    return -1;
  }
  void Shot(wxWindow& window, const std::string& name) {
    if (const char* folder = std::getenv("PLANDECK_SHOT_DIR"); folder != nullptr && *folder != '\0')
      primavera::testing::WriteWidgetPng(window, fs::path(folder) / (name + "-" + GetParam() + ".png"));
  }

  CMainFrame* frame = nullptr;
  primavera::testing::SampleFrame sample_frame;
};

TEST_P(CustomReportViewsTest, TheCustomMenuShowsTheReportWithItsTableAndChartFilled) {
  frame->SelectCategory(primavera::app::kReportsCategory);
  const int item = ItemOf(kReportName);
  ASSERT_GE(item, primavera::app::kCustomReportIds.first);
  ASSERT_TRUE(Run(item));
  Settle();
  reports::PrimaveraCustomReportsView* view = frame->GetShownCustomReportView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsShown());
  EXPECT_EQ(frame->GetTopPaneReportView(), nullptr);
  EXPECT_TRUE(State(item).GetChecked());
  EXPECT_FALSE(State(2066).GetChecked());
  // Filters and the hierarchy belong to the fixed reports.
  EXPECT_FALSE(State(2086).GetEnabled());
  EXPECT_FALSE(State(2085).GetEnabled());

  ASSERT_EQ(view->GetGrids().size(), 1u);
  ASSERT_EQ(view->GetCharts().size(), 1u);
  reports::TableGridControl& grid = *view->GetGrids()[0];
  EXPECT_GT(grid.GetNumberRows(), 1);
  EXPECT_TRUE(grid.IsGroupRow(0));
  EXPECT_EQ(grid.GetNumberCols(), 4);
  // Each section at its percentages of the view.
  const wxSize client = view->GetClientSize();
  EXPECT_EQ(grid.GetRect(), wxRect(client.x * 5 / 100, client.y * 12 / 100, client.x * 40 / 100, client.y * 70 / 100));
  reports::ReportChartControl& chart = *view->GetCharts()[0];
  EXPECT_EQ(chart.GetRect().x, client.x * 55 / 100);
  const primavera::view::ReportChart& data = chart.GetChart();
  ASSERT_EQ(data.series.size(), 2u);
  EXPECT_EQ(data.category, primavera::view::chart_column);
  EXPECT_FALSE(data.series[0].points.empty());
  EXPECT_LE(data.series[0].points.size(), 100u);
  // The value axis follows the durations, not a fixed range.
  EXPECT_FALSE(data.fixed_maximum.has_value());
  Shot(*view, "custom-report");

  // Resized: the sections keep their percentages.
  frame->SetSize(wxSize(1300, 900));
  Settle();
  const wxSize smaller = view->GetClientSize();
  EXPECT_EQ(grid.GetRect().width, smaller.x * 40 / 100);
}

TEST_P(CustomReportViewsTest, TheReportPrintsOnOnePage) {
  if (!primavera::testing::HavePoppler()) GTEST_SKIP() << "poppler-utils (pdftoppm) is not installed";
  frame->SelectCategory(primavera::app::kReportsCategory);
  ASSERT_TRUE(Run(ItemOf(kReportName)));
  Settle();
  primavera::testing::TempFolder folder;
  const fs::path pdf = folder.path() / "custom.pdf";
  const primavera::app::PdfResult result = frame->PrintToPdf(::platform::Utf8ToWide(pdf.string()));
  ASSERT_TRUE(result.written);
  EXPECT_EQ(primavera::testing::PdfPages(pdf), 1);
  EXPECT_GT(primavera::testing::InkedShare(pdf, 1, "custom-report-print-" + GetParam()), 0.01);
  // The demo's 1538 activities leave less than 7 pixels a row to the printed
  // table, the sample's 25 do not: the warning comes once before printing,
  // or not at all.
  const auto& said = frame->GetLastPrintMessages();
  EXPECT_EQ(std::count_if(said.begin(), said.end(), [](const auto& message) { return message.id == 549; }),
            GetParam() == "demo" ? 1 : 0);
}

TEST_P(CustomReportViewsTest, ViewsAreReboundByNameAndGoWithTheirReport) {
  reports::PrimaveraCustomReportsView* view = frame->FindCustomReportView(kReportName);
  ASSERT_NE(view, nullptr);
  reports::Report* first = view->GetReport();
  ASSERT_NE(first, nullptr);
  // The same kind of schedule again: the window stays, bound to the new
  // context's report of that name.
  ASSERT_TRUE(frame->OpenFile(::platform::Utf8ToWide(ScheduleOf(GetParam()).string())));
  Settle();
  EXPECT_EQ(frame->FindCustomReportView(kReportName), view);
  ASSERT_NE(view->GetReport(), nullptr);
  EXPECT_EQ(view->GetReport()->GetName(), kReportName);
  const reports::Report* held = nullptr;
  for (const auto& report : frame->GetContext()->custom_reports)
    if (report->GetName() == kReportName && held == nullptr) held = report.get();
  EXPECT_EQ(view->GetReport(), held);

  // Shown, then deleted: the general counts take its place.
  frame->SelectCategory(primavera::app::kReportsCategory);
  ASSERT_TRUE(frame->ShowCustomReport(kReportName, true));
  frame->DeleteCustomReportView(kReportName);
  EXPECT_EQ(frame->FindCustomReportView(kReportName), nullptr);
  EXPECT_EQ(frame->GetShownCustomReportView(), nullptr);
  EXPECT_FALSE(frame->ShowCustomReport(kReportName, true));
}

INSTANTIATE_TEST_SUITE_P(Schedules, CustomReportViewsTest, ::testing::Values("demo", "sample"),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
