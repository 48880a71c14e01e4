// The DCMA 14 criteria limits dialog in the main window on the demo and the
// shared sample: the grid shows every criterion's rule, a refused percent
// gives way to the limit the row keeps, the defaults button and Cancel
// change nothing, and OK writes the rules and judges the criteria again.
// With PLANDECK_SHOT_DIR set the dialog is also written there as a PNG.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/frame_test_environment.h"
#include "app/main_frame.h"
#include "dialogs/install.h"
#include "dialogs/reports/dcma14_limits_dialog.h"
#include "reports/report_engine.h"
#include "settings/document_context.h"
#include "support/samples.h"
#include "support/widget_shot.h"
#include "uikit/kit_grid.h"

namespace primavera::dialogs {
namespace {

namespace fs = std::filesystem;

const testing::FrameTestEnvironment& environment = testing::RegisterFrameTestEnvironment();

class DCMA14LimitsInFrame : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!environment.toolkit() || !environment.toolkit()->IsReady()) GTEST_SKIP() << "no display";
    const fs::path schedule =
        GetParam() == "demo" ? testing::DemoSchedule() : testing::SamplesFolder() / "xer" / "sample-8.2.xer";
    if (!fs::exists(schedule)) GTEST_SKIP() << testing::MissingSamplesReason();
    InstallDialogs();
    ASSERT_TRUE(frame_.Open(schedule));
    context_ = frame_.frame()->GetContext();
    ASSERT_NE(context_, nullptr);
    ASSERT_NE(frame_.frame()->GetReportEngine(), nullptr);
    metrics_ = frame_.frame()->GetReportEngine()->GetMetrics();
    report_ = context_->FindDCMA14Report();
    ASSERT_NE(report_, nullptr);
  }
  void TearDown() override { frame_.Close(environment.toolkit() && environment.toolkit()->IsReady()); }

  testing::SampleFrame frame_;
  DocumentContext* context_ = nullptr;
  reports::ScheduleMetrics* metrics_ = nullptr;
  reports::DCMA14Report* report_ = nullptr;
};

TEST_P(DCMA14LimitsInFrame, EditsReachTheReportOnlyOnOk) {
  const std::vector<reports::DCMA14CriterionLimit> before = report_->limits;
  {
    DCMA14LimitsDialog dialog(frame_.frame(), context_, metrics_);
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
    EXPECT_EQ(report_->limits[k].comparator, before[k].comparator) << k;
    EXPECT_DOUBLE_EQ(report_->limits[k].passing_limit, before[k].passing_limit) << k;
  }

  // Logic passes whatever its share once the rule asks for at least 0 %.
  DCMA14LimitsDialog dialog(frame_.frame(), context_, metrics_);
  dialog.Grid()->UserEditCell(0, 3, L"is greater than or equals");
  dialog.Grid()->UserEditCell(0, 4, L"0");
  dialog.PressOk();
  EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  EXPECT_EQ(report_->limits[0].comparator, reports::limit_greater_equal);
  EXPECT_DOUBLE_EQ(report_->limits[0].passing_limit, 0.0);
  EXPECT_TRUE(metrics_->GetResult(reports::criterion_logic)->passed.value);
  // The frame saves the reports into the data folder the next test reads.
  for (size_t k = 0; k < before.size(); ++k) report_->limits[k] = before[k];
}

INSTANTIATE_TEST_SUITE_P(Schedules, DCMA14LimitsInFrame, ::testing::Values("demo", "sample"),
                         [](const ::testing::TestParamInfo<std::string>& schedule) { return schedule.param; });

}  // namespace
}  // namespace primavera::dialogs
