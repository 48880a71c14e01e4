// The report filters dialog on a real schedule, driven through its
// controls: ticks, the prompted values, all/any, Clear, OK and Cancel.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobut.h>

#include "dialog_frame_fixture.h"
#include "dialogs/filters/filter_dialogs.h"
#include "dialogs/filters/filters_dialog.h"
#include "reports/report_definition.h"
#include "reports/views/primavera_reports_view.h"
#include "reports/views/table_grid_control.h"
#include "values/translator.h"

namespace primavera::dialogs {
namespace {

class ReportDialogsInFrame : public FrameDialogTest {
 protected:
  static int RowOfName(uikit::KitGrid& grid, const std::wstring& name) {
    for (size_t i = 0; i < grid.GetKitRowCount(); ++i)
      if (grid.GetKitCellText(i, 1) == name) return static_cast<int>(i);
    return -1;
  }
};

TEST_P(ReportDialogsInFrame, ReportFiltersOkGivesTheTableItsFiltersAndCancelChangesNothing) {
  auto table = reports::PrimaveraTableChart::Create(Context().GetDocument());
  view::FilterDefinition* critical = Context().FindActivityFilterById(L"-1");
  view::FilterDefinition* offset = Context().FindActivityFilterById(L"-49");
  ASSERT_NE(critical, nullptr);
  ASSERT_NE(offset, nullptr);
  const std::wstring offset_number = offset->extra_text_1;

  // Cancel after ticking two rows, changing a value and choosing "any".
  Drive([&](wxDialog& dialog) {
    auto* filters = dynamic_cast<ReportsFiltersDialog*>(&dialog);
    ASSERT_NE(filters, nullptr);
    uikit::KitGrid& grid = *filters->Grid();
    EXPECT_EQ(filters->Button(FiltersDialog::kModifyButton), nullptr);
    EXPECT_FALSE(filters->Button(FiltersDialog::kClearButton)->IsEnabled());
    grid.UserToggleCheck(static_cast<size_t>(RowOfName(grid, critical->GetName())), 0);
    const size_t row = static_cast<size_t>(RowOfName(grid, offset->GetName()));
    grid.UserEditCell(row, 3, L"11");
    grid.UserToggleCheck(row, 0);
    EXPECT_TRUE(filters->Button(FiltersDialog::kClearButton)->IsEnabled());
    filters->AnyRadio()->SetValue(true);
    filters->PressCancel();
  });
  EXPECT_FALSE(RunReportsFiltersDialog(frame_, Context(), *table));
  EXPECT_EQ(table->filters, nullptr);
  EXPECT_EQ(offset->extra_text_1, offset_number);

  // OK with Critical and the data-date offset of 5 weeks, any of them.
  Drive([&](wxDialog& dialog) {
    auto* filters = dynamic_cast<ReportsFiltersDialog*>(&dialog);
    ASSERT_NE(filters, nullptr);
    uikit::KitGrid& grid = *filters->Grid();
    grid.UserToggleCheck(static_cast<size_t>(RowOfName(grid, critical->GetName())), 0);
    const size_t row = static_cast<size_t>(RowOfName(grid, offset->GetName()));
    grid.UserEditCell(row, 3, L"5");
    grid.UserEditCell(row, 4, GetText(1456));
    grid.UserToggleCheck(row, 0);
    filters->AnyRadio()->SetValue(true);
    Shot(dialog, "report-filters.png");
    filters->PressOk();
  });
  EXPECT_TRUE(RunReportsFiltersDialog(frame_, Context(), *table));
  ASSERT_NE(table->filters, nullptr);
  EXPECT_EQ(table->filters->combine_mode, view::kCombineAny);
  ASSERT_EQ(table->filters->filters.size(), 2u);
  EXPECT_EQ(offset->GetRoot()->GetChild(0)->AsEntry()->first_argument_text, L"DD+5W");
  EXPECT_EQ(FormatFilterSummary(table->filters.get()),
            L"Any of the filters:" + table->filters->filters[0]->GetName() + L";" +
                table->filters->filters[1]->GetName() + L";");

  // Reopened: both ticked; Clear unticks them and OK on "all" empties it.
  Drive([&](wxDialog& dialog) {
    auto* filters = dynamic_cast<ReportsFiltersDialog*>(&dialog);
    ASSERT_NE(filters, nullptr);
    EXPECT_TRUE(filters->AnyRadio()->GetValue());
    EXPECT_EQ(filters->Grid()->GetKitCellText(static_cast<size_t>(RowOfName(*filters->Grid(), critical->GetName())), 0),
              L"1");
    filters->ClearTicks();
    EXPECT_FALSE(filters->Button(FiltersDialog::kClearButton)->IsEnabled());
    dynamic_cast<wxRadioButton*>(filters->FindWindow(FiltersDialog::kAllRadio))->SetValue(true);
    filters->PressOk();
  });
  EXPECT_TRUE(RunReportsFiltersDialog(frame_, Context(), *table));
  EXPECT_EQ(FormatFilterSummary(table->filters.get()), L"All of the filters: ");
  EXPECT_TRUE(messages_.empty());
}

// The Reports ribbon's Filters: the dialog for the activity report on
// screen; OK filters its table, and the grid shows the filtered rows.
TEST_P(ReportDialogsInFrame, TheFiltersCommandFiltersTheActivityReportOnScreen) {
  frame_->SelectCategory(app::kReportsCategory);
  Settle();
  Command(2064);
  Settle();
  const reports::PrimaveraReportsView* shown = frame_->GetTopPaneReportView();
  ASSERT_NE(shown, nullptr);
  reports::TableGridControl* grid = shown->GetTableGrid();
  ASSERT_NE(grid, nullptr);
  reports::PrimaveraTableChart* table = grid->GetPrimaveraTable();
  ASSERT_NE(table, nullptr);
  const wxUpdateUIEvent state = testing::FrameCommandState(*frame_, 2086);
  ASSERT_TRUE(state.GetEnabled());
  EXPECT_FALSE(state.GetChecked());
  const int rows = grid->GetNumberRows();
  view::FilterDefinition* critical = Context().FindActivityFilterById(L"-1");
  ASSERT_NE(critical, nullptr);
  int opened = 0;
  Drive([&](wxDialog& dialog) {
    auto* filters = dynamic_cast<ReportsFiltersDialog*>(&dialog);
    ASSERT_NE(filters, nullptr);
    ++opened;
    uikit::KitGrid& kit = *filters->Grid();
    kit.UserToggleCheck(static_cast<size_t>(RowOfName(kit, critical->GetName())), 0);
    filters->PressOk();
  });
  Command(2086);
  Settle();
  EXPECT_EQ(opened, 1);
  ASSERT_NE(table->filters, nullptr);
  ASSERT_EQ(table->filters->filters.size(), 1u);
  EXPECT_EQ(table->filters->filters[0], critical);
  EXPECT_TRUE(testing::FrameCommandState(*frame_, 2086).GetChecked());
  // Only the critical activities are left (the schedules have others).
  EXPECT_LT(grid->GetNumberRows(), rows);
  EXPECT_GT(grid->GetNumberRows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Schedules, ReportDialogsInFrame, ::testing::Values("demo", "sample"),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
}  // namespace primavera::dialogs
