// The DCMA 14 dialogs on the demo and the shared sample. The failing-item
// list: the grid shows exactly the rows of the criterion's list text, under
// its columns, title and introduction, and only OK closes it. The criteria
// limits: the grid shows every rule, a refused percent gives way to the
// limit the row keeps, the defaults button and Cancel change nothing, OK
// writes the rules and judges the criteria again. With PLANDECK_SHOT_DIR set
// the dialogs are also written there as PNGs.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_test_environment.h"
#include "dialogs/install.h"
#include "dialogs/reports/dcma14_details_dialog.h"
#include "dialogs/reports/dcma14_limits_dialog.h"
#include "reports/report_engine.h"
#include "reports/views/dcma14_view.h"
#include "reports/views/table_grid_control.h"
#include "settings/document_context.h"
#include "support/samples.h"
#include "support/widget_shot.h"
#include "uikit/kit_grid.h"
#include "uikit/kit_list_grid.h"

namespace primavera::dialogs {
namespace {

namespace fs = std::filesystem;

const testing::FrameTestEnvironment& environment = testing::RegisterFrameTestEnvironment();

std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::wistringstream in(text);
  for (std::wstring line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class DCMA14DialogsInFrame : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!environment.toolkit() || !environment.toolkit()->IsReady()) GTEST_SKIP() << "no display";
    const fs::path schedule =
        GetParam() == "demo" ? testing::DemoSchedule() : testing::SamplesFolder() / "xer" / "sample-8.2.xer";
    if (!fs::exists(schedule)) GTEST_SKIP() << testing::MissingSamplesReason();
    InstallDialogs();
    ASSERT_TRUE(frame_.Open(schedule));
  }
  void TearDown() override {
    uikit::SetModalDriver(nullptr);
    frame_.Close(environment.toolkit() && environment.toolkit()->IsReady());
  }

  testing::SampleFrame frame_;
};

TEST_P(DCMA14DialogsInFrame, TheGridShowsTheCriterionsListUnderItsTitle) {
  const DocumentContext* context = frame_.frame()->GetContext();
  ASSERT_NE(context, nullptr);
  size_t listed = 0;
  for (int32_t criterion = 0; criterion <= 14; ++criterion) {
    DCMA14DetailsDialog dialog(frame_.frame(), context, criterion);
    const reports::DCMA14LogicDetails& model = dialog.Model();
    EXPECT_EQ(dialog.TitleLine()->GetLabel().ToStdWstring(), model.GetTitle()) << criterion;
    EXPECT_EQ(dialog.Introduction()->GetLabel().ToStdWstring(), model.GetIntroduction()) << criterion;
    uikit::KitListGrid& grid = *dialog.Grid();
    ASSERT_EQ(static_cast<size_t>(grid.GetNumberCols()), model.GetColumns().size()) << criterion;
    EXPECT_EQ(grid.GetNumberCols(), model.ListsRelationships() ? 6 : 5) << criterion;
    for (size_t column = 0; column < model.GetColumns().size(); ++column)
      EXPECT_EQ(grid.GetColLabelValue(static_cast<int>(column)).ToStdWstring(), model.GetColumns()[column].title);
    // Row by row what the report text lists.
    const std::vector<std::wstring> lines = Lines(model.GetListText());
    ASSERT_EQ(grid.GetListRowCount(), lines.size()) << criterion;
    for (size_t row = 0; row < lines.size(); ++row) {
      std::wstring joined;
      for (size_t column = 0; column < model.GetColumns().size(); ++column)
        joined += (column ? L"\t" : L"") + grid.GetListCellText(row, column);
      EXPECT_EQ(joined, lines[row]) << criterion << " row " << row;
    }
    if (criterion >= 12) {
      EXPECT_EQ(grid.GetListRowCount(), 0u) << criterion;
    }
    // A long name ends in an ellipsis in its own column, never over the next one.
    if (grid.GetListRowCount() > 0) {
      const wxGridFitMode fit = grid.GetCellFitMode(0, 2);
      EXPECT_FALSE(fit.IsOverflow()) << criterion;
      EXPECT_EQ(fit.GetEllipsizeMode(), wxELLIPSIZE_END) << criterion;
    }
    EXPECT_FALSE(dialog.GetCancelButton()->IsShown());
    listed += grid.GetListRowCount();
    if (const char* folder = std::getenv("PLANDECK_SHOT_DIR"); folder && *folder && (criterion == 0 || criterion == 3))
      testing::WriteWidgetPng(dialog, fs::path(folder) / (GetParam() + "-dcma14-" + std::to_string(criterion) + ".png"));
    dialog.PressOk();
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  }
  EXPECT_GT(listed, 0u);

  // Without a schedule the list is empty.
  DCMA14DetailsDialog empty(frame_.frame(), nullptr, 1);
  EXPECT_EQ(empty.Grid()->GetListRowCount(), 0u);
}

TEST_P(DCMA14DialogsInFrame, LimitEditsReachTheReportOnlyOnOk) {
  DocumentContext* context = frame_.frame()->GetContext();
  ASSERT_NE(context, nullptr);
  ASSERT_NE(frame_.frame()->GetReportEngine(), nullptr);
  reports::ScheduleMetrics* metrics = frame_.frame()->GetReportEngine()->GetMetrics();
  reports::DCMA14Report* report = context->FindDCMA14Report();
  ASSERT_NE(report, nullptr);
  const std::vector<reports::DCMA14CriterionLimit> before = report->limits;
  {
    DCMA14LimitsDialog dialog(frame_.frame(), context, metrics);
    uikit::KitGrid& grid = *dialog.Grid();
    ASSERT_EQ(grid.GetKitRowCount(), 15u);
    ASSERT_EQ(grid.GetNumberCols(), 5);
    EXPECT_EQ(grid.GetColLabelValue(3).ToStdWstring(), L"Pass If");
    EXPECT_EQ(grid.GetKitCellText(0, 0), L"1");
    EXPECT_EQ(grid.GetKitCellText(0, 3), L"is less than or equals");
    EXPECT_EQ(grid.GetKitCellText(0, 4), L"5.00%");
    EXPECT_EQ(grid.GetKitRow(0).cells[3].choices.size(), 5u);

    grid.UserEditCell(0, 4, L"150");
    EXPECT_EQ(grid.GetKitCellText(0, 4), L"100.00%");
    grid.UserEditCell(1, 4, L"5,5");
    EXPECT_EQ(grid.GetKitCellText(1, 4), L"0.00%");  // refused: the row's limit again
    grid.UserEditCell(2, 3, L"is greater than");
    dialog.PressDefaults();
    EXPECT_EQ(grid.GetKitCellText(0, 4), L"5.00%");
    EXPECT_EQ(grid.GetKitCellText(2, 3), L"is less than or equals");
    if (const char* folder = std::getenv("PLANDECK_SHOT_DIR"); folder && *folder)
      testing::WriteWidgetPng(dialog, fs::path(folder) / (GetParam() + "-dcma14-limits.png"));
    grid.UserEditCell(4, 4, L"7.5%");
    dialog.PressCancel();
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
  }
  for (size_t k = 0; k < before.size(); ++k) {
    EXPECT_EQ(report->limits[k].comparator, before[k].comparator) << k;
    EXPECT_DOUBLE_EQ(report->limits[k].passing_limit, before[k].passing_limit) << k;
  }

  // Logic passes whatever its share once the rule asks for at least 0 %.
  DCMA14LimitsDialog dialog(frame_.frame(), context, metrics);
  dialog.Grid()->UserEditCell(0, 3, L"is greater than or equals");
  dialog.Grid()->UserEditCell(0, 4, L"0");
  dialog.PressOk();
  EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  EXPECT_EQ(report->limits[0].comparator, reports::limit_greater_equal);
  EXPECT_DOUBLE_EQ(report->limits[0].passing_limit, 0.0);
  EXPECT_TRUE(metrics->GetResult(reports::criterion_logic)->passed.value);
  // The frame saves the reports into the data folder the next test reads.
  for (size_t k = 0; k < before.size(); ++k) report->limits[k] = before[k];
}

// The DCMA 14 view's buttons open the list of their row's criterion; after
// the limits dialog the view shows the criteria judged again.
TEST_P(DCMA14DialogsInFrame, TheViewsButtonsOpenTheListsAndTheLimitsRefreshTheView) {
  CMainFrame& frame = *frame_.frame();
  frame.SelectCategory(app::kReportsCategory);
  ASSERT_TRUE(testing::RunFrameCommand(frame, 2018));
  auto* shown = dynamic_cast<reports::CDCMA14View*>(frame.GetTopPaneReportView());
  ASSERT_NE(shown, nullptr);
  std::vector<std::wstring> titles;
  uikit::SetModalDriver([&titles](wxDialog& dialog) {
    if (auto* list = dynamic_cast<DCMA14DetailsDialog*>(&dialog)) titles.push_back(list->Model().GetTitle());
    return wxID_OK;
  });
  primavera::uikit::KitGrid& grid = *shown->GetCriteriaGrid();
  grid.UserClick(3, 3);
  grid.UserClick(11, 3);
  EXPECT_EQ(titles, (std::vector<std::wstring>{
                        reports::DCMA14LogicDetails(nullptr, reports::criterion_relationship).GetTitle(),
                        reports::DCMA14LogicDetails(nullptr, reports::criterion_missed_tasks).GetTitle()}));

  reports::DCMA14Report* report = frame.GetContext()->FindDCMA14Report();
  ASSERT_NE(report, nullptr);
  const std::vector<reports::DCMA14CriterionLimit> before = report->limits;
  // Logic passes whatever its share once the rule asks for at least 0 %.
  uikit::SetModalDriver([](wxDialog& dialog) {
    auto* limits = dynamic_cast<DCMA14LimitsDialog*>(&dialog);
    if (limits == nullptr) return wxID_CANCEL;
    limits->Grid()->UserEditCell(0, 3, L"is greater than or equals");
    limits->Grid()->UserEditCell(0, 4, L"0");
    limits->PressOk();
    return wxID_OK;
  });
  EXPECT_TRUE(testing::RunFrameCommand(frame, 2280));
  uikit::SetModalDriver(nullptr);
  EXPECT_EQ(grid.GetKitCellText(0, 4), L"Yes");
  for (size_t k = 0; k < before.size(); ++k) report->limits[k] = before[k];
}

INSTANTIATE_TEST_SUITE_P(Schedules, DCMA14DialogsInFrame, ::testing::Values("demo", "sample"),
                         [](const ::testing::TestParamInfo<std::string>& schedule) { return schedule.param; });

}  // namespace
}  // namespace primavera::dialogs
