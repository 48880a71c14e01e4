// The dialogs in the main window on a real schedule: each opened the way
// the user opens it, driven through its controls, OK checked for what it
// changed and Cancel for changing nothing. With PLANDECK_SHOT_DIR set each
// dialog is also written there as a PNG.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>

#include "dialog_frame_fixture.h"
#include "app/frame_test_environment.h"
#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "dialogs/filters/auto_filter_popup.h"
#include "dialogs/filters/filter_editor_dialog.h"
#include "dialogs/filters/filters_dialog.h"
#include "dialogs/filters/value_picker_dialog.h"
#include "dialogs/find/find_dialog.h"
#include "dialogs/install.h"
#include "settings/document_context.h"
#include "support/samples.h"
#include "support/widget_shot.h"
#include "uikit/dialog_kit.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "views/tables/view.h"

namespace primavera::dialogs {
namespace {

using testing::Settle;

class DialogsInFrame : public FrameDialogTest {
 protected:
  size_t VisibleActivityRows() {
    size_t count = 0;
    const view::RowList* rows = frame_->GetActivityTable()->GetVisibleRows();
    for (size_t i = 0; i < rows->GetRowCount(); ++i) count += rows->GetRow(i)->IsActivityRow() ? 1 : 0;
    return count;
  }
  static int RowOfName(uikit::KitGrid& grid, const std::wstring& name) {
    for (size_t i = 0; i < grid.GetKitRowCount(); ++i)
      if (grid.GetKitCellText(i, 1) == name) return static_cast<int>(i);
    return -1;
  }
};

TEST_P(DialogsInFrame, FiltersOkAppliesTheTickedFilterAndCancelChangesNothing) {
  view::FilterDefinition* critical = Context().FindActivityFilterById(L"-1");
  ASSERT_NE(critical, nullptr);
  const size_t filters_before = Context().activity_filters.size();
  const view::FilterSelection* selection_before = ActivityLayout().GetFilters();
  const size_t rows_before = VisibleActivityRows();

  // Cancel after ticking, choosing "any" and making a filter.
  Drive([&](wxDialog& dialog) {
    if (auto* filters = dynamic_cast<FiltersDialog*>(&dialog)) {
      filters->Grid()->UserToggleCheck(static_cast<size_t>(RowOfName(*filters->Grid(), L"Critical")), 0);
      filters->AnyRadio()->SetValue(true);
      filters->NewFilter();
      EXPECT_GE(RowOfName(*filters->Grid(), L"Untitled Filter"), 0);
      filters->PressCancel();
    } else if (auto* editor = dynamic_cast<FilterEditorDialog*>(&dialog)) {
      editor->Grid()->UserEditCell(1, 1, L"Activity Name");
      editor->Grid()->UserEditCell(1, 3, L"a");
      editor->PressOk();
    }
  });
  Command(1269);
  EXPECT_EQ(Context().activity_filters.size(), filters_before);
  EXPECT_EQ(ActivityLayout().GetFilters(), selection_before);
  EXPECT_EQ(VisibleActivityRows(), rows_before);

  // OK with Critical ticked.
  Drive([&](wxDialog& dialog) {
    auto* filters = dynamic_cast<FiltersDialog*>(&dialog);
    ASSERT_NE(filters, nullptr);
    // The frame's earlier tests may have left ticks in the saved layout.
    filters->ClearTicks();
    filters->Grid()->UserToggleCheck(static_cast<size_t>(RowOfName(*filters->Grid(), L"Critical")), 0);
    EXPECT_TRUE(filters->Button(FiltersDialog::kClearButton)->IsEnabled());
    Shot(dialog, "filters-dialog.png");
    filters->PressOk();
  });
  Command(1269);
  ASSERT_NE(ActivityLayout().GetFilters(), nullptr);
  EXPECT_EQ(ActivityLayout().GetFilters()->filters, std::vector<view::FilterDefinition*>{critical});
  EXPECT_LE(VisibleActivityRows(), rows_before);
  EXPECT_TRUE(messages_.empty());
}

TEST_P(DialogsInFrame, ANewFilterFromTheEditorJoinsTheListAtOk) {
  const size_t filters_before = Context().activity_filters.size();
  std::wstring proposed;
  Drive([&](wxDialog& dialog) {
    if (auto* filters = dynamic_cast<FiltersDialog*>(&dialog)) {
      filters->ClearTicks();
      proposed = filters->Model().MakeNewFilterName();
      filters->NewFilter();
      const int row = RowOfName(*filters->Grid(), proposed);
      ASSERT_GE(row, 0);
      filters->Grid()->UserToggleCheck(static_cast<size_t>(row), 0);
      filters->PressOk();
    } else if (auto* editor = dynamic_cast<FilterEditorDialog*>(&dialog)) {
      // OK on an empty name is refused in the dialog's own label.
      EXPECT_EQ(editor->NameEdit()->GetValue().ToStdWstring(), proposed);
      editor->NameEdit()->SetValue(wxString());
      editor->PressOk();
      EXPECT_TRUE(editor->Message()->IsShown());
      EXPECT_EQ(editor->Message()->GetLabel().ToStdWstring(), uikit::NumberedString(kMsgFilterNameEmpty));
      editor->NameEdit()->SetValue(proposed);
      editor->Grid()->UserEditCell(1, 1, L"Activity Name");
      editor->Grid()->UserEditCell(1, 2, L"contains");
      editor->Grid()->UserEditCell(1, 3, L"a");
      editor->AddRow();
      Shot(dialog, "filter-editor.png");
      editor->DeleteRow();
      editor->PressOk();
    }
  });
  Command(1269);
  ASSERT_EQ(Context().activity_filters.size(), filters_before + 1);
  view::FilterDefinition* made = Context().activity_filters.back().get();
  EXPECT_EQ(made->GetName(), proposed);
  ASSERT_NE(made->GetRoot(), nullptr);
  ASSERT_EQ(made->GetRoot()->GetChildCount(), 1u);
  EXPECT_EQ(made->GetRoot()->GetChild(0)->AsEntry()->GetKey(), 133);
  EXPECT_EQ(ActivityLayout().GetFilters()->filters, std::vector<view::FilterDefinition*>{made});
}

TEST_P(DialogsInFrame, PickersFillTheValueCellAndCancelKeepsTheFilterList) {
  const size_t filters_before = Context().activity_filters.size();
  std::wstring picked_wbs;
  Drive([&](wxDialog& dialog) {
    if (auto* filters = dynamic_cast<FiltersDialog*>(&dialog)) {
      filters->NewFilter();
      filters->PressCancel();
    } else if (auto* editor = dynamic_cast<FilterEditorDialog*>(&dialog)) {
      for (const wchar_t* field : {L"WBS", L"Primary Resource"}) {
        editor->Grid()->UserEditCell(1, 1, field);
        editor->Grid()->UserDoubleClick(1, 3);
      }
      picked_wbs = editor->Grid()->GetKitCellText(1, 3);
      Shot(dialog, "filter-editor-picked.png");
      editor->PressCancel();
    } else if (auto* picker = dynamic_cast<ValuePickerDialog*>(&dialog)) {
      ASSERT_GT(picker->Grid()->GetKitRowCount(), 0u);
      const bool wbs = picker->Grid()->GetNumberCols() == 2;
      Shot(dialog, wbs ? "wbs-picker.png" : "resource-picker.png");
      picker->Grid()->SelectKitRow(static_cast<int>(picker->Grid()->GetKitRowCount()) - 1);
      picker->PressOk();
    }
  });
  Command(1269);
  EXPECT_FALSE(picked_wbs.empty());
  EXPECT_EQ(picked_wbs.find(L'.'), std::wstring::npos) << "the resource ID alone";
  EXPECT_EQ(Context().activity_filters.size(), filters_before);
}

app::PrimaveraView* TablePane(::CMainFrame& frame) { return dynamic_cast<app::PrimaveraView*>(frame.GetPane(0)); }

AutoFilterPopup* OpenPopup(app::PrimaveraView& pane, int32_t field) {
  pane.OpenAutoFilterPopup(field, wxPoint(60, 5));
  for (wxWindow* child : pane.GetChildren())
    if (auto* popup = dynamic_cast<AutoFilterPopup*>(child)) return popup;
  return nullptr;
}

TEST_P(DialogsInFrame, TheAutoFilterDropDownFiltersTheColumnAtOkOnly) {
  Command(1320);  // the header filter buttons on
  app::PrimaveraView* pane = TablePane(*frame_);
  ASSERT_NE(pane, nullptr);
  const size_t rows_before = VisibleActivityRows();
  const size_t autos_before = ActivityLayout().GetAutoFilters() ? ActivityLayout().GetAutoFilters()->filters.size() : 0;

  AutoFilterPopup* popup = OpenPopup(*pane, 133);
  ASSERT_NE(popup, nullptr);
  ASSERT_GT(popup->Model().Items().size(), 2u);
  popup->ClickItem(0, false);
  popup->ClickItem(1, false);
  popup->PressCancel();
  Settle(50);
  EXPECT_EQ(ActivityLayout().GetAutoFilters() ? ActivityLayout().GetAutoFilters()->filters.size() : 0, autos_before);
  EXPECT_EQ(VisibleActivityRows(), rows_before);

  popup = OpenPopup(*pane, 133);
  ASSERT_NE(popup, nullptr);
  popup->ClickItem(1, false);
  Shot(*popup, "auto-filter.png");
  popup->PressOk();
  Settle(50);
  ASSERT_NE(ActivityLayout().GetAutoFilters(), nullptr);
  const view::FilterDefinition* column = ActivityLayout().GetAutoFilters()->filters.back();
  EXPECT_EQ(column->GetId(), L"-9999");
  EXPECT_EQ(column->GetName(), L"Activity Name");
  EXPECT_LT(VisibleActivityRows(), rows_before);
}

TEST_P(DialogsInFrame, FindSelectsTheNextMatchAndSaysWhenThereIsNone) {
  Command(1264);
  auto* find = dynamic_cast<FindDialog*>(frame_->GetFindDialog());
  ASSERT_NE(find, nullptr);
  find->TextEdit()->SetValue(L"e");
  Shot(*find, "find-dialog.png");
  const view::RowList* rows = frame_->GetActivityTable()->GetVisibleRows();
  size_t matches = 0;
  for (size_t i = 0; i < rows->GetRowCount(); ++i)
    matches += TextMatches(L"e", rows->GetRow(i)->GetValue(133)->to_text(), false, false) ? 1 : 0;
  ASSERT_GT(matches, 0u);
  find->PressOk();
  view::Row* first = frame_->GetActivityTable()->GetSelectedRow();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(TextMatches(L"e", first->GetValue(133)->to_text(), false, false));
  // From the last row there is nothing further: no wrap-around, the message once.
  first->selected = false;
  view::Row* last = rows->GetRow(rows->GetRowCount() - 1);
  last->selected = true;
  find->PressOk();
  EXPECT_EQ(messages_, std::vector<int32_t>{kMsgNothingFound});
  EXPECT_EQ(frame_->GetActivityTable()->GetSelectedRow(), last);
  find->PressCancel();
  Settle(100);
  EXPECT_EQ(frame_->GetFindDialog(), nullptr);
  EXPECT_EQ(ProgramFindSettings().tables[0].field_id, 133);
}

INSTANTIATE_TEST_SUITE_P(Schedules, DialogsInFrame, ::testing::Values("demo", "sample"),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
}  // namespace primavera::dialogs
