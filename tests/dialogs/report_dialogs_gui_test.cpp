// The report filters dialog on a real schedule, driven through its
// controls: ticks, the prompted values, all/any, Clear, OK and Cancel; the
// chart of the report it filters, and the ribbon buttons after their
// dialogs close.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/uiaction.h>

#include "dialog_frame_fixture.h"
#include "dialogs/filters/filter_dialogs.h"
#include "dialogs/filters/filters_dialog.h"
#include "reports/report_definition.h"
#include "reports/views/fixed_report_family.h"
#include "reports/views/primavera_reports_view.h"
#include "reports/views/report_chart_control.h"
#include "reports/views/table_grid_control.h"
#include "values/translator.h"

namespace primavera::dialogs {
namespace {

using testing::SettleUntil;

class ReportDialogsInFrame : public FrameDialogTest {
 protected:
  static int RowOfName(uikit::KitGrid& grid, const std::wstring& name) {
    for (size_t i = 0; i < grid.GetKitRowCount(); ++i)
      if (grid.GetKitCellText(i, 1) == name) return static_cast<int>(i);
    return -1;
  }
  // The report's Filters with these filters ticked (and no others), OK.
  void FilterReportOnScreen(const std::vector<const view::FilterDefinition*>& ticked) {
    Drive([ticked](wxDialog& dialog) {
      auto* filters = dynamic_cast<ReportsFiltersDialog*>(&dialog);
      ASSERT_NE(filters, nullptr);
      filters->ClearTicks();
      uikit::KitGrid& kit = *filters->Grid();
      for (const view::FilterDefinition* filter : ticked) {
        const int row = RowOfName(kit, filter->GetName());
        ASSERT_GE(row, 0) << platform::WideToUtf8(filter->GetName());
        kit.UserToggleCheck(static_cast<size_t>(row), 0);
      }
      filters->PressOk();
    });
    Command(2086);
    Settle();
  }
  // The button bar of the ribbon's shown page that holds the command.
  wxRibbonButtonBar* RibbonBarOf(int id) {
    wxRibbonPage* page = frame_->GetRibbon()->GetPage(frame_->GetRibbon()->GetActivePage());
    for (wxWindow* panel : page->GetChildren())
      for (wxWindow* child : panel->GetChildren())
        if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child); bar != nullptr && bar->GetItemById(id) != nullptr)
          return bar;
    return nullptr;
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

// The chart plots the table's selected rows: a filter that leaves the table
// without rows leaves the chart without points (it kept charting the row
// clicked before).
TEST_P(ReportDialogsInFrame, AChartKeepsNoRowThatAFilterTookAway) {
  frame_->SelectCategory(app::kReportsCategory);
  Settle();
  Command(2064);
  Settle();
  auto* view = dynamic_cast<reports::FixedReportFamilyView*>(frame_->GetTopPaneReportView());
  ASSERT_NE(view, nullptr);
  reports::TableGridControl* grid = view->GetTableGrid();
  ASSERT_NE(grid, nullptr);
  const view::ReportChart& chart = view->GetChartControl()->GetChart();
  const view::FilterDefinition* in_progress = Context().FindActivityFilterById(L"-6");
  const view::FilterDefinition* completed = Context().FindActivityFilterById(L"-7");
  ASSERT_NE(in_progress, nullptr);
  ASSERT_NE(completed, nullptr);
  const auto points = [&chart] {
    size_t count = 0;
    for (const auto& series : chart.series) count += series.points.size();
    return count;
  };

  FilterReportOnScreen({in_progress});
  if (grid->GetNumberRows() == 0) GTEST_SKIP() << "no activity in progress";
  // The last row, as a click picks it.
  const int clicked = grid->GetNumberRows() - 1;
  grid->SelectKitRow(clicked);
  const std::wstring name = grid->GetKitCellText(static_cast<size_t>(clicked), 1);
  ASSERT_TRUE(SettleUntil(
      [&] { return points() == 1 && !chart.series.empty() && chart.series[0].points[0].label == name; },
      "the chart of the clicked row"));
  // Ctrl and a click take the row out of the selection; the chart keeps the
  // current row.
  grid->DeselectRow(clicked);
  Settle();
  ASSERT_EQ(points(), 1u);

  // In progress and completed at once: no activity is both.
  FilterReportOnScreen({in_progress, completed});
  EXPECT_EQ(grid->GetNumberRows(), 0);
  EXPECT_TRUE(SettleUntil([&] { return points() == 0; }, "the chart without the rows the filter took"));
  ASSERT_EQ(chart.series.size(), 1u) << "the chart keeps its series";

  // Without filters the rows come back, and the chart plots the first.
  FilterReportOnScreen({});
  ASSERT_GT(grid->GetNumberRows(), 0);
  EXPECT_TRUE(SettleUntil([&] { return points() == 1; }, "the chart of the first row again"));
}

// A ribbon button shows itself pressed (a toggle, on) while the pointer is
// on it; the dialog its click opens takes the pointer away without the
// button hearing of it. After the dialog the button looks as its state
// says, not pressed: here no filter is on.
TEST_P(ReportDialogsInFrame, RibbonButtonsLookUnpressedAfterTheirDialogs) {
  const struct {
    int category;
    int shown;  // a command that shows the view first; 0 for none
    int button;
    bool clear_and_ok;  // else Cancel
  } cases[] = {
      {app::kReportsCategory, 2065, 2086, true},
      {app::kProjectsCategory, 0, 2445, false},
      {app::kActivitiesCategory, 0, 1269, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    frame_->SelectCategory(c.category);
    Settle();
    if (c.shown != 0) {
      Command(c.shown);
      Settle();
    }
    // The pointer lies over the panes, off the ribbon, as after a move
    // into the dialog and out of it.
    const wxRect panes = frame_->GetPane(0)->GetScreenRect();
    const wxPoint away(panes.x + panes.width / 2, panes.y + panes.height / 2);
    wxUIActionSimulator user;
    user.MouseMove(away);
    ASSERT_TRUE(SettleUntil([&] { return wxGetMousePosition() == away; }, "the pointer over the panes"));

    wxRibbonButtonBar* bar = RibbonBarOf(c.button);
    ASSERT_NE(bar, nullptr);
    auto* panel = dynamic_cast<wxRibbonPanel*>(bar->GetParent());
    ASSERT_NE(panel, nullptr);
    const wxRect rect = bar->GetItemRect(c.button);
    const wxPoint middle(rect.x + rect.width / 2, rect.y + rect.height / 2);
    // The pointer comes onto the button and clicks it.
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    enter.SetPosition(middle);
    enter.SetEventObject(bar);
    bar->ProcessWindowEvent(enter);
    int opened = 0;
    Drive([&](wxDialog& dialog) {
      ++opened;
      // The button looks pressed while the dialog is up.
      EXPECT_NE(bar->GetHoveredItem(), nullptr);
      if (c.clear_and_ok) {
        auto* filters = dynamic_cast<ReportsFiltersDialog*>(&dialog);
        ASSERT_NE(filters, nullptr);
        filters->ClearTicks();
        filters->PressOk();
      } else {
        auto* kit = dynamic_cast<uikit::KitDialog*>(&dialog);
        ASSERT_NE(kit, nullptr);
        kit->PressCancel();
      }
    });
    testing::ClickRibbonAt(*bar, middle);
    ASSERT_TRUE(SettleUntil([&] { return opened == 1; }, "the button's dialog"));
    Settle();
    uikit::SetModalDriver(nullptr);
    EXPECT_FALSE(testing::FrameCommandState(*frame_, c.button).GetChecked()) << "no filter is on";
    EXPECT_EQ(bar->GetHoveredItem(), nullptr) << "the button looks pressed";
    EXPECT_EQ(bar->GetActiveItem(), nullptr);
    EXPECT_FALSE(panel->IsHovered()) << "the panel looks hovered";
  }
}

INSTANTIATE_TEST_SUITE_P(Schedules, ReportDialogsInFrame, ::testing::Values("demo", "sample"),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
}  // namespace primavera::dialogs
