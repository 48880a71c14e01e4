// The dialogs in the main window on a real schedule: each opened the way
// the user opens it, driven through its controls, OK checked for what it
// changed and Cancel for changing nothing. With PLANDECK_SHOT_DIR set each
// dialog is also written there as a PNG.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/dcclient.h>
#include <wx/notebook.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <tuple>

#include "dialog_frame_fixture.h"
#include "app/frame_test_environment.h"
#include "app/activity_commands.h"
#include "app/main_frame.h"
#include "app/pane_factory.h"
#include "app/ribbon_lists.h"
#include "app/pane/primavera_view.h"
#include "dialogs/columns/column_dialogs.h"
#include "dialogs/filters/auto_filter_popup.h"
#include "dialogs/filters/filter_editor_dialog.h"
#include "dialogs/filters/filters_dialog.h"
#include "dialogs/filters/value_picker_dialog.h"
#include "dialogs/find/find_dialog.h"
#include "dialogs/grouping/grouping_dialogs.h"
#include "dialogs/model/model_texts.h"
#include "dialogs/viewsettings/view_settings_dialogs.h"
#include "dialogs/install.h"
#include "settings/app_settings.h"
#include "settings/document_context.h"
#include "support/samples.h"
#include "support/widget_shot.h"
#include "uikit/dialog_kit.h"
#include "catalog/field_catalog.h"
#include "model/document.h"
#include "viewmodel/filters.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "values/display_settings.h"
#include "values/translator.h"
#include "values/typed_date.h"
#include "views/details/detail_view.h"
#include "views/print/print_job.h"
#include "views/tables/view.h"

namespace primavera::dialogs {
namespace {

using testing::Settle;

// Tests here share one pattern: Drive takes a handler that works the modal dialogs, Command then
// issues the menu command by its id, and the results are checked after it returns. A dialog opened
// from within another reaches the same handler, so handlers that meet several kinds tell them
// apart with dynamic_cast. Drive therefore has to come before the Command it serves.
class DialogsInFrame : public FrameDialogTest {
 protected:
  // Every header title is whole: its column is at least as wide as it.
  static void ExpectHeadersFit(wxGrid& grid) {
    // Text is measured in the label font on the label window itself; the DC's own default font
    // could give other widths than the drawn headers have.
    wxClientDC dc(grid.GetGridColLabelWindow());
    dc.SetFont(grid.GetLabelFont());
    // The comparison is strict, so a column exactly as wide as its title fails too.
    for (int c = 0; c < grid.GetNumberCols(); ++c)
      EXPECT_GT(grid.GetColSize(c), dc.GetTextExtent(grid.GetColLabelValue(c)).x) << grid.GetColLabelValue(c);
  }
  // Looks in column 1, where the filter list has its names, and returns the first match or -1.
  // Callers that cast the result to size_t presume the name is in the list, as -1 would become a
  // huge row index.
  static int RowOfName(uikit::KitGrid& grid, const std::wstring& name) {
    for (size_t i = 0; i < grid.GetKitRowCount(); ++i)
      if (grid.GetKitCellText(i, 1) == name) return static_cast<int>(i);
    return -1;
  }
};

// Runs the dialog twice. A made filter enters the context as soon as its editor closes with OK, so
// it outlives Cancel in the list, while ticks and the any/all choice belong to the dialog until
// its own OK.
TEST_P(DialogsInFrame, FiltersOkAppliesTheTickedFilterAndCancelKeepsOnlyTheNewFilter) {
  // Filter definitions are compared by address below, so this pointer is what the layout's
  // selection has to hold after OK.
  view::FilterDefinition* critical = Context().FindActivityFilterById(L"-1");
  ASSERT_NE(critical, nullptr);
  const size_t filters_before = Context().activity_filters.size();
  // The selection object itself is remembered, and it may be null. After Cancel the layout must
  // still hold the same pointer, not an equal copy.
  const view::FilterSelection* selection_before = ActivityLayout().GetFilters();
  const size_t rows_before = VisibleActivityRows();

  // Cancel after ticking, choosing "any" and making a filter.
  Drive([&](wxDialog& dialog) {
    // NewFilter opens the editor, which comes back into this handler through the other branch. By
    // the time NewFilter returns the editor has closed, so the row lookup just after it can
    // already expect the new name.
    if (auto* filters = dynamic_cast<FiltersDialog*>(&dialog)) {
      filters->Grid()->UserToggleCheck(static_cast<size_t>(RowOfName(*filters->Grid(), L"Critical")), 0);
      filters->AnyRadio()->SetValue(true);
      filters->NewFilter();
      EXPECT_GE(RowOfName(*filters->Grid(), L"Untitled Filter"), 0);
      filters->PressCancel();
    } else if (auto* editor = dynamic_cast<FilterEditorDialog*>(&dialog)) {
      // In the editor's grid row 1 is the first criterion: cell 1 takes the field, cell 2 the test
      // and cell 3 the value. The test is left as the editor sets it.
      editor->Grid()->UserEditCell(1, 1, L"Activity Name");
      editor->Grid()->UserEditCell(1, 3, L"a");
      editor->PressOk();
    }
  });
  Command(1269);
  // The new filter was the context's at once; the ticks and "any" went.
  ASSERT_EQ(Context().activity_filters.size(), filters_before + 1);
  EXPECT_EQ(Context().activity_filters.back()->GetName(), L"Untitled Filter");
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
  // An exact one-element list, so a tick left over from an earlier selection would fail here as
  // well as a missing Critical.
  EXPECT_EQ(ActivityLayout().GetFilters()->filters, std::vector<view::FilterDefinition*>{critical});
  // Less or equal, since a schedule whose visible activities all pass the filter keeps its row
  // count.
  EXPECT_LE(VisibleActivityRows(), rows_before);
  EXPECT_TRUE(messages_.empty());
}

// Follows one filter from its proposed name through a refused OK to the layout's selection, where
// the made definition has to be the same object as the context's last one.
TEST_P(DialogsInFrame, ANewFilterFromTheEditorJoinsTheListAtOk) {
  const size_t filters_before = Context().activity_filters.size();
  std::wstring proposed;
  Drive([&](wxDialog& dialog) {
    if (auto* filters = dynamic_cast<FiltersDialog*>(&dialog)) {
      filters->ClearTicks();
      // The name is read before NewFilter because the editor branch runs inside that call and
      // compares its name box with it.
      proposed = filters->Model().MakeNewFilterName();
      filters->NewFilter();
      const int row = RowOfName(*filters->Grid(), proposed);
      ASSERT_GE(row, 0);
      filters->Grid()->UserToggleCheck(static_cast<size_t>(row), 0);
      filters->PressOk();
    } else if (auto* editor = dynamic_cast<FilterEditorDialog*>(&dialog)) {
      // OK on an empty name is refused in the dialog's own label.
      EXPECT_EQ(editor->NameEdit()->GetValue().ToStdWstring(), proposed);
      // The refused OK leaves the editor open: the edits that follow go to the same dialog, and
      // its second OK is the one that closes it.
      editor->NameEdit()->SetValue(wxString());
      editor->PressOk();
      EXPECT_TRUE(editor->Message()->IsShown());
      EXPECT_EQ(editor->Message()->GetLabel().ToStdWstring(), uikit::NumberedString(kMsgFilterNameEmpty));
      editor->NameEdit()->SetValue(proposed);
      editor->Grid()->UserEditCell(1, 1, L"Activity Name");
      editor->Grid()->UserEditCell(1, 2, L"contains");
      editor->Grid()->UserEditCell(1, 3, L"a");
      editor->AddRow();
      ExpectHeadersFit(*editor->Grid());
      Shot(dialog, "filter-editor.png");
      // Takes away the row added just for the header check and the picture, so the finished filter
      // has the single child asserted below.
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
  // The typed title "Activity Name" is stored as the field's id, 133, so the filter does not
  // depend on the displayed text.
  EXPECT_EQ(made->GetRoot()->GetChild(0)->AsEntry()->GetKey(), 133);
  EXPECT_EQ(ActivityLayout().GetFilters()->filters, std::vector<view::FilterDefinition*>{made});
}

// The editor's grid as the hands meet it: a new row's Parameter cell takes
// the letters typed into it, its list opens with nothing picked, the test
// cell opens on one click after the field is chosen, and Esc over an open
// list closes the list, not the editor.
TEST_P(DialogsInFrame, TheFilterEditorsListsTakeTypingOneClickAndEscape) {
  // Sends a key straight to the target's event handler, with no need for keyboard focus.
  // ProcessEvent is synchronous, so its effect on the control can be checked in the next line.
  // Both the key code and the Unicode character are filled in, as a handler may read either.
  const auto send_key = [](wxWindow& target, wxEventType type, int code, wxChar unicode) {
    wxKeyEvent key(type);
    key.m_keyCode = code;
    key.m_uniChar = unicode;
    key.SetEventObject(&target);
    target.GetEventHandler()->ProcessEvent(key);
  };
  // Clicks the middle of a cell. CellToRect gives positions in the whole grid, so they are
  // converted to the scrolled window's coordinates before the press and release are sent; Settle
  // then lets the events that the click queued run.
  const auto click = [](uikit::KitGrid& grid, int row, int col) {
    const wxRect cell = grid.CellToRect(row, col);
    const wxPoint at = grid.CalcScrolledPosition(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent mouse(type);
      mouse.SetPosition(at);
      mouse.SetLeftDown(type == wxEVT_LEFT_DOWN);
      mouse.SetEventObject(grid.GetGridWindow());
      grid.GetGridWindow()->GetEventHandler()->ProcessEvent(mouse);
    }
    Settle();
  };
  // Gives the drop-down of the open cell, or null if no cell is being edited or its editor is not
  // a combo box. Fetch it again after closing and reopening a cell, since the control belongs to
  // that cell's editor.
  const auto combo_of = [](uikit::KitGrid& grid) -> wxComboBox* {
    if (!grid.IsCellEditControlShown()) return nullptr;
    wxGridCellEditor* editor = grid.GetCellEditor(grid.GetGridCursorRow(), grid.GetGridCursorCol());
    auto* combo = dynamic_cast<wxComboBox*>(editor->GetControl());
    // GetCellEditor hands out a counted reference, and leaving out DecRef would leak the editor.
    editor->DecRef();
    return combo;
  };
  // Case is ignored, and the first match in list order wins, as it should for typed letters. An
  // empty result means no match and is asserted against before use.
  const auto first_starting = [](const std::vector<std::wstring>& choices, const std::wstring& prefix) {
    for (const std::wstring& choice : choices)
      if (wxString(choice).Lower().StartsWith(wxString(prefix).Lower())) return choice;
    return std::wstring();
  };
  EXPECT_TRUE(DriveNewFilterEditor([&](FilterEditorDialog& dialog) {
    FilterEditorDialog* editor = &dialog;
    uikit::KitGrid& grid = *editor->Grid();
    ASSERT_EQ(grid.GetGridCursorRow(), 1);
    EXPECT_EQ(grid.GetGridCursorCol(), FilterEditorDialog::kParameterCell) << "typing goes into the Parameter cell";

    // An empty cell's list opens with nothing picked; closed again, the row
    // is still a criterion row.
    grid.EnableCellEditControl();
    // The list is opened and closed with nothing chosen. That must neither write a field into the
    // cell nor turn the row into a group.
    wxComboBox* combo = combo_of(grid);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetSelection(), wxNOT_FOUND);
    grid.DisableCellEditControl();
    Settle();
    EXPECT_EQ(editor->Model().GridRow(1).cells[1].text, L"");
    EXPECT_EQ(editor->Model().Rows().GetRow(1)->is_group, false);

    // "a", then "c": the first letter opens the list at a field that starts
    // with it, the second narrows it.
    const std::vector<std::wstring> fields = editor->Model().GridRow(1).cells[1].choices;
    // Expected values come from the cell's own choices, so the test follows the field list instead
    // of fixed titles. The two may be the same field, if the first one under "a" also starts with
    // "ac".
    const std::wstring by_a = first_starting(fields, L"a");
    const std::wstring by_ac = first_starting(fields, L"ac");
    ASSERT_FALSE(by_a.empty());
    ASSERT_FALSE(by_ac.empty());
    // The first letter goes to the grid's window because no editor is open yet; the second goes to
    // the combo box that the first one opened.
    send_key(*grid.GetGridWindow(), wxEVT_CHAR, 'A', L'a');
    combo = combo_of(grid);
    ASSERT_NE(combo, nullptr) << "the typed letter opens the cell";
    EXPECT_EQ(combo->GetValue().ToStdWstring(), by_a);
    send_key(*combo, wxEVT_KEY_DOWN, 'C', L'C');
    EXPECT_EQ(combo->GetValue().ToStdWstring(), by_ac);
    // Closing the edit control is what writes the narrowed choice into the model, which is checked
    // after the queued events have run.
    grid.DisableCellEditControl();
    Settle();
    EXPECT_EQ(editor->Model().GridRow(1).cells[1].text, by_ac);

    // The field chosen: one click opens the test's list.
    ASSERT_EQ(grid.GetGridCursorCol(), 2);
    // Choosing the field has already moved the cursor to cell 2, so this click falls on the
    // current cell and a single one has to open it.
    click(grid, 1, 2);
    combo = combo_of(grid);
    ASSERT_NE(combo, nullptr) << "one click opens the test";

    // Esc over the open list closes the list; the editor stays.
    send_key(*combo, wxEVT_CHAR_HOOK, WXK_ESCAPE, WXK_ESCAPE);
    Settle();
    EXPECT_FALSE(grid.IsCellEditControlShown());
    EXPECT_TRUE(dialog.IsShown());
    // A wxDialog's return code stays 0 until something ends the dialog, so another value here
    // would show that Esc had reached the editor as a cancel.
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    EXPECT_EQ(editor->Model().GridRow(1).cells[1].text, by_ac);
    editor->PressCancel();
  }));
}

// Three dialogs deep: the filter list opens the editor, and a double click on the editor's value
// cell opens a picker. OK in the picker fills the cell, yet cancelling the editor leaves the
// context's filter list as long as it was.
TEST_P(DialogsInFrame, PickersFillTheValueCellAndCancelKeepsTheFilterList) {
  const size_t filters_before = Context().activity_filters.size();
  std::wstring picked_wbs;
  Drive([&](wxDialog& dialog) {
    if (auto* filters = dynamic_cast<FiltersDialog*>(&dialog)) {
      filters->NewFilter();
      filters->PressCancel();
    } else if (auto* editor = dynamic_cast<FilterEditorDialog*>(&dialog)) {
      for (const wchar_t* field : {L"WBS", L"Primary Resource"}) {
        // Both fields are put into the same row one after the other. The second pass replaces the
        // first, so the text read after the loop is the picked resource, whatever the variable is
        // called.
        editor->Grid()->UserEditCell(1, 1, field);
        editor->Grid()->UserDoubleClick(1, 3);
      }
      picked_wbs = editor->Grid()->GetKitCellText(1, 3);
      Shot(dialog, "filter-editor-picked.png");
      editor->PressCancel();
    } else if (auto* picker = dynamic_cast<ValuePickerDialog*>(&dialog)) {
      // The picker takes its last row below, and with an empty grid that index would be -1.
      ASSERT_GT(picker->Grid()->GetKitRowCount(), 0u);
      // The pickers are of one class; two columns mark the WBS one, which here decides just the
      // picture's file name.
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

// Pane 0 holds the activity table; the result is null if some other kind of pane is there.
app::PrimaveraView* TablePane(::CMainFrame& frame) { return dynamic_cast<app::PrimaveraView*>(frame.GetPane(0)); }

// The popup is found among the pane's children after opening. The first one found is returned, so
// an earlier popup has to be gone before another is opened, hence the Settle after each press of
// OK or Cancel.
AutoFilterPopup* OpenPopup(app::PrimaveraView& pane, int32_t field) {
  pane.OpenAutoFilterPopup(field, wxPoint(60, 5));
  for (wxWindow* child : pane.GetChildren())
    if (auto* popup = dynamic_cast<AutoFilterPopup*>(child)) return popup;
  return nullptr;
}

// The popup is not modal, so it is worked directly without Drive. It is opened twice on field 133,
// the activity name: once to be cancelled and once to be accepted.
TEST_P(DialogsInFrame, TheAutoFilterDropDownFiltersTheColumnAtOkOnly) {
  Command(1320);  // the header filter buttons on
  app::PrimaveraView* pane = TablePane(*frame_);
  ASSERT_NE(pane, nullptr);
  const size_t rows_before = VisibleActivityRows();
  // A layout without an auto-filter selection has a null pointer, which counts as zero filters
  // here and in the check after Cancel.
  const size_t autos_before = ActivityLayout().GetAutoFilters() ? ActivityLayout().GetAutoFilters()->filters.size() : 0;

  AutoFilterPopup* popup = OpenPopup(*pane, 133);
  ASSERT_NE(popup, nullptr);
  // Items 0 and 1 are clicked below, and a third has to exist so that choosing one of them can
  // leave rows out.
  ASSERT_GT(popup->Model().Items().size(), 2u);
  popup->ClickItem(0, false);
  popup->ClickItem(1, false);
  popup->PressCancel();
  Settle();
  EXPECT_EQ(ActivityLayout().GetAutoFilters() ? ActivityLayout().GetAutoFilters()->filters.size() : 0, autos_before);
  EXPECT_EQ(VisibleActivityRows(), rows_before);

  popup = OpenPopup(*pane, 133);
  ASSERT_NE(popup, nullptr);
  popup->ClickItem(1, false);
  Shot(*popup, "auto-filter.png");
  popup->PressOk();
  Settle();
  ASSERT_NE(ActivityLayout().GetAutoFilters(), nullptr);
  // The column's filter is taken from the end of the list. It has the fixed id -9999 and the
  // column's title as its name.
  const view::FilterDefinition* column = ActivityLayout().GetAutoFilters()->filters.back();
  EXPECT_EQ(column->GetId(), L"-9999");
  EXPECT_EQ(column->GetName(), L"Activity Name");
  // Strictly fewer rows, unlike the test of the Critical filter: one name was ticked out of more
  // than two items.
  EXPECT_LT(VisibleActivityRows(), rows_before);
}

// Find is modeless: Command returns with the dialog open, the frame hands it out, and it stays
// open over several searches until Cancel.
TEST_P(DialogsInFrame, FindSelectsTheNextMatchAndSaysWhenThereIsNone) {
  Command(1264);
  auto* find = dynamic_cast<FindDialog*>(frame_->GetFindDialog());
  ASSERT_NE(find, nullptr);
  find->TextEdit()->SetValue(L"e");
  Shot(*find, "find-dialog.png");
  // The expected matches are counted over the visible rows with the dialog's own TextMatches, so
  // the schedule is known to hold at least one before Find is pressed.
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
  // The selection is moved by setting the rows' flags. The found row's flag was cleared first, as
  // GetSelectedRow returns a single row and could otherwise still give the old one.
  view::Row* last = rows->GetRow(rows->GetRowCount() - 1);
  last->selected = true;
  find->PressOk();
  // The exact list proves two things: the first search, which found a row, gave no message, and
  // the second gave one.
  EXPECT_EQ(messages_, std::vector<int32_t>{kMsgNothingFound});
  EXPECT_EQ(frame_->GetActivityTable()->GetSelectedRow(), last);
  find->PressCancel();
  // The frame's pointer to the dialog is checked for null after the queued events have run, not
  // straight after Cancel.
  Settle();
  EXPECT_EQ(frame_->GetFindDialog(), nullptr);
  // The searched field outlives the dialog in the program-wide find settings, where table 0 holds
  // the activity name.
  EXPECT_EQ(ProgramFindSettings().tables[0].field_id, 133);
}


// --- Column choosers, group and sort, shifts, the legend ---

bool CommandEnabled(::CMainFrame& frame, int id) {
  // Asks the command table's update handler for the state, as the frame would when refreshing its
  // menus, without needing a menu on screen.
  const app::CommandEntry* entry = app::FindCommand(id);
  wxUpdateUIEvent state(id);
  if (entry != nullptr && entry->update != nullptr) (frame.*entry->update)(state);
  // GetSetEnabled is true once a handler has called Enable. A handler that did not, a command
  // without a handler and an id not in the table all count as enabled.
  return !state.GetSetEnabled() || state.GetEnabled();
}

// The bottom row open with the view of `value` (kBottomDetails, ...) in it.
void ShowBottomView(::CMainFrame& frame, int value) {
  // The open command goes out just when the bottom pane is missing, hidden or of zero height; a
  // row that is already open is left alone.
  if (frame.GetPane(2) == nullptr || !frame.GetPane(2)->IsShown() || frame.GetPane(2)->GetSize().y == 0) {
    wxCommandEvent open(wxEVT_MENU, 1404);
    frame.ProcessWindowEvent(open);
    Settle();
  }
  wxCommandEvent pick(wxEVT_MENU, 1405);
  // The event carries the position in the combo's list, not the value, so the value is looked up
  // first.
  pick.SetInt(app::FindComboValue(frame.GetRuntimeCombo(1405), value));
  frame.ProcessWindowEvent(pick);
  Settle();
}

// The first field the chooser offers, and its id.
int32_t FirstOffered(ColumnsDialog& chooser) {
  // Looks no further than the first group. The result is 0 if there are no groups or if that first
  // one is empty.
  const auto& groups = chooser.Model().Groups();
  return groups.empty() || groups.front().items.empty() ? 0 : groups.front().items.front().field->field_id;
}

// Unlike the filter list, this chooser works on the live layout: the column count rises while the
// dialog is still open, and Cancel takes nothing back.
TEST_P(DialogsInFrame, TheActivityColumnChooserChangesTheLayoutAtOnceAndCancelKeepsIt) {
  view::Layout& layout = ActivityLayout();
  ASSERT_TRUE(CommandEnabled(*frame_, 1118));
  const size_t count = layout.GetColumnCount();
  const int32_t first_field = layout.GetColumn(0)->field_id;
  const int32_t second_field = layout.GetColumn(1)->field_id;

  // Cancel after adding, moving and removing: each took effect at once.
  int32_t kept = 0;
  Drive([&](wxDialog& dialog) {
    // Casting to a reference throws std::bad_cast if some other dialog opens, so no null check is
    // needed where one kind is expected.
    auto& chooser = dynamic_cast<ColumnsDialog&>(dialog);
    kept = FirstOffered(chooser);
    ASSERT_TRUE(chooser.SelectAvailableField(kept));
    EXPECT_TRUE(chooser.Button(ColumnsDialog::kAddButton)->IsEnabled());
    chooser.AddSelected();
    EXPECT_EQ(layout.GetColumnCount(), count + 1);
    chooser.SelectChosen({0});
    EXPECT_FALSE(chooser.Button(ColumnsDialog::kUpButton)->IsEnabled());
    // The selection moves with the column, so the removal below takes the original first one. With
    // columns A, B, C and K added, A moves down to give B, A, and removing it leaves B in front,
    // which is what the checks after Cancel look for.
    chooser.MoveDown();
    EXPECT_EQ(layout.GetColumn(1)->field_id, first_field);
    chooser.RemoveSelected();
    chooser.PressCancel();
  });
  Command(1118);
  // One column added and one removed give the old count again, so the three checks by field are
  // what show the changes stayed.
  EXPECT_EQ(layout.GetColumnCount(), count);
  EXPECT_EQ(layout.GetColumn(0)->field_id, second_field);
  EXPECT_EQ(layout.FindColumn(first_field), nullptr);
  EXPECT_NE(layout.FindColumn(kept), nullptr);

  // OK: a new column, moved up once and edited.
  int32_t added = 0;
  Drive([&](wxDialog& dialog) {
    // EditColumn on the chooser opens this second dialog, so the handler is entered again while
    // the chooser waits.
    if (auto* edit = dynamic_cast<EditColumnDialog*>(&dialog)) {
      Shot(dialog, "edit-column.png");
      edit->TitleEdit()->SetValue("Mine");
      edit->WidthEdit()->SetValue("1600");  // above the largest: kept as the layout files keep it
      edit->AlignmentList()->SetSelection(2);
      edit->PressOk();
      return;
    }
    auto& chooser = dynamic_cast<ColumnsDialog&>(dialog);
    added = FirstOffered(chooser);
    ASSERT_TRUE(chooser.SelectAvailableField(added));
    chooser.AddSelected();
    // A new column goes to the end and is then moved up once. With 10 columns before, it is added
    // at index 10 and ends at 9, which is the count - 1 checked after OK.
    const size_t last = chooser.Chosen()->GetItemCount() - 1;
    chooser.SelectChosen({last});
    chooser.MoveUp();
    EXPECT_EQ(chooser.SelectedChosen(), std::vector<size_t>{last - 1});
    chooser.EditColumn();
    EXPECT_TRUE(chooser.Chosen()->GetItemText(static_cast<long>(last - 1)).StartsWith("Mine ( "));
    Shot(dialog, "column-chooser.png");
    chooser.PressOk();
  });
  Command(1118);
  ASSERT_EQ(layout.GetColumnCount(), count + 1);
  const view::LayoutColumn* column = layout.FindColumn(added);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column, layout.GetColumn(count - 1));
  EXPECT_TRUE(column->use_title);
  EXPECT_EQ(column->title, L"Mine");
  // 1600 was typed and 150 is what the layout holds.
  EXPECT_FLOAT_EQ(column->width, 150.0f);
  EXPECT_EQ(column->alignment, 2);
}

// Each case opens one chooser, adds a field and checks that its own list grew by one while the
// successor columns kept their number. The spreadsheet chooser follows separately, for its rule
// about the last field.
TEST_P(DialogsInFrame, SubTableChoosersEditTheirOwnLists) {
  view::Layout& layout = ActivityLayout();
  // One chooser with what it needs on screen. The count function reads the length of the list it
  // edits; kind is used when the chooser is opened directly instead of by its command.
  struct Case {
    int command;
    ChooserKind kind;
    int bottom_choice;
    int32_t section;  // the detail section shown
    size_t (*count)(view::Layout&);
    const char* shot;
  };
  const Case cases[] = {
      {1119, ChooserKind::kPredecessors, app::kBottomDetails, 83079, [](view::Layout& l) { return l.GetTaskPredColumnCount(); }, "predecessor-columns.png"},
      {1290, ChooserKind::kExpenses, app::kBottomDetails, 104083, [](view::Layout& l) { return l.GetProjCostColumnCount(); }, "expense-columns.png"},
      {1576, ChooserKind::kUsageResources, app::kBottomUsageProfile, 0, [](view::Layout& l) { return l.GetTaskRsrcFilterView()->by_resource->columns.size(); },
       "usage-resource-columns.png"},
  };
  for (const Case& c : cases) {
    ShowBottomView(*frame_, c.bottom_choice);
    // The sub-table choosers need their section on screen.
    view::View* shown = app::HostedView(frame_->GetPane(2));
    auto* detail = shown != nullptr && shown->IsActivityDetailView() ? dynamic_cast<view::DetailView*>(shown) : nullptr;
    if (detail != nullptr) {
      // The other section is shown first and the command must be disabled there, so that the
      // enabled state seen later is due to the section. For 83079 the other one is 104083, and the
      // reverse.
      detail->SetCurrentSection(GetText(c.section == 83079 ? 104083 : 83079));
      EXPECT_FALSE(CommandEnabled(*frame_, c.command)) << c.command;
      detail->SetCurrentSection(GetText(c.section));
    }
    const bool usage_shown = shown != nullptr && shown->IsResourceUsageProfileViewByResource();
    // Until the view is built in its pane the chooser is opened as the command opens it.
    const bool by_command = c.section == 0 ? usage_shown : detail != nullptr;
    if (by_command) {
      EXPECT_TRUE(CommandEnabled(*frame_, c.command)) << c.command;
    }
    const size_t before = c.count(layout);
    // The control value: adding a column to another list must leave the successor list alone.
    const size_t successors = layout.GetTaskSuccColumnCount();
    Drive([&](wxDialog& dialog) {
      auto& chooser = dynamic_cast<ColumnsDialog&>(dialog);
      // The edit button is there for the predecessor and expense choosers and missing for the
      // usage resources, command 1576.
      EXPECT_EQ(chooser.Button(ColumnsDialog::EditButtonId(chooser.Model().Kind())) != nullptr, c.command != 1576);
      ASSERT_TRUE(chooser.SelectAvailableField(FirstOffered(chooser))) << c.command;
      chooser.AddSelected();
      Shot(dialog, c.shot);
      chooser.PressOk();
    });
    if (by_command) {
      Command(c.command);
    } else {
      // The direct call opens the same chooser, so the handler set by Drive serves both ways.
      RunColumnChooser(frame_, Context(), c.kind);
    }
    EXPECT_EQ(c.count(layout), before + 1) << c.command;
    EXPECT_EQ(layout.GetTaskSuccColumnCount(), successors) << c.command;
  }
  // The spreadsheet chooser keeps its last field.
  view::Layout* assignments = Context().GetCurrentAssignmentLayout();
  ASSERT_NE(assignments, nullptr);
  const size_t fields = assignments->GetDateGridColumnCount();
  Drive([&](wxDialog& dialog) {
    auto& chooser = dynamic_cast<ColumnsDialog&>(dialog);
    // The list of indexes is built anew at each call, because the loop below may add rows.
    auto all = [&chooser] {
      std::vector<size_t> items;
      for (long i = 0; i < chooser.Chosen()->GetItemCount(); ++i) items.push_back(static_cast<size_t>(i));
      return items;
    };
    // At least two fields are needed, so that selecting one still leaves another. If nothing more
    // can be selected, the ASSERT returns from the handler, which also ends the loop.
    while (chooser.Chosen()->GetItemCount() < 2) {
      ASSERT_TRUE(chooser.SelectAvailableField(FirstOffered(chooser)));
      chooser.AddSelected();
    }
    chooser.SelectChosen({0});
    EXPECT_TRUE(chooser.Button(ColumnsDialog::kRemoveButton)->IsEnabled());
    chooser.SelectChosen(all());
    EXPECT_FALSE(chooser.Button(ColumnsDialog::kRemoveButton)->IsEnabled()) << "not every field";
    Shot(dialog, "spreadsheet-columns.png");
    chooser.PressOk();
  });
  Command(1281);
  // The loop above tops up a short list and leaves a longer one: from 0 or 1 fields it becomes 2,
  // and 5 stay 5.
  EXPECT_EQ(assignments->GetDateGridColumnCount(), std::max<size_t>(fields, 2));
}

// Checks the grid's unfolding of a hierarchy field, the date interval, and the way twenty grid
// rows fold back into one stored level.
TEST_P(DialogsInFrame, GroupingByWBSWithADateIntervalReachesTheTable) {
  // Kept as a reference through both runs, so the dialog's OK has to write into this same object
  // for the checks at the end to see it.
  view::GroupSortBy& grouping = *ActivityLayout().GetGroupSortBy();
  const size_t levels_before = grouping.group_bys.size();
  ASSERT_TRUE(CommandEnabled(*frame_, 1528));
  const FieldCatalog& catalog = *Context().GetDocument()->field_catalog;
  // The grid takes field titles, while the layout stores ids, so titles are looked up in the
  // document's catalogue: 153 is WBS.
  const std::wstring wbs = catalog.FindField(153)->title;
  std::wstring date_title;
  int32_t date_field = 0;
  for (const FieldDescriptor& field : catalog.Fields(CatalogTable::kActivity))
    if (field.available && field.value_type == ValueType::kDate && date_field == 0) {
      // The zero test in the condition makes the first available date field win and stops later
      // ones from replacing it.
      date_field = field.field_id;
      date_title = field.title;
    }
  ASSERT_NE(date_field, 0);

  // Cancel changes nothing.
  Drive([&](wxDialog& dialog) {
    auto& group = dynamic_cast<GroupAndSortDialog&>(dialog);
    group.Grid()->UserEditCell(0, 0, wbs);
    group.PressCancel();
  });
  Command(1528);
  EXPECT_EQ(grouping.group_bys.size(), levels_before);

  Drive([&](wxDialog& dialog) {
    auto& group = dynamic_cast<GroupAndSortDialog&>(dialog);
    uikit::KitGrid& grid = *group.Grid();
    // Clear what the layout groups by, then WBS unfolds over all twenty rows.
    while (group.Model().Levels().size() > 0) grid.UserEditCell(0, 0, L"<None>");
    grid.UserEditCell(0, 0, wbs);
    ASSERT_EQ(grid.GetKitRowCount(), 20u);
    EXPECT_EQ(grid.GetKitCellText(19, 0), wbs + L" level 20");
    // A deepest level of 2 shrinks the twenty WBS rows to rows 0 and 1, which is why the date
    // field goes into row 2 next.
    grid.UserEditCell(0, 2, L"2");
    grid.UserEditCell(2, 0, date_title);
    grid.SelectKitRow(2);
    // The hide-empty box is off limits while the selected row is the date level.
    EXPECT_FALSE(group.Check(GroupAndSortDialog::kHideEmpty)->IsEnabled());
    grid.UserEditCell(2, 3, L"Week");
    EXPECT_EQ(grid.GetKitCellText(2, 3), L"Week");
    grid.SelectKitRow(0);
    EXPECT_TRUE(group.DeleteButton()->IsEnabled());
    // Clicking the name box must leave the code box ticked. The stored level has show_code_value 0
    // for this state.
    group.ClickCheck(GroupAndSortDialog::kShowName);
    EXPECT_TRUE(group.Check(GroupAndSortDialog::kShowCode)->GetValue());
    ExpectHeadersFit(grid);
    Shot(dialog, "group-and-sort.png");
    group.PressOk();
  });
  Command(1528);
  // The WBS rows are stored as one level with max_level 2, so with the date there are two entries,
  // not three.
  ASSERT_EQ(grouping.group_bys.size(), 2u);
  EXPECT_EQ(grouping.group_bys[0]->field_id, 153);
  EXPECT_EQ(grouping.group_bys[0]->max_level, 2);
  EXPECT_EQ(grouping.group_bys[0]->show_code_value, 0);
  EXPECT_EQ(grouping.group_bys[1]->field_id, date_field);
  // The interval is stored as a number, and the text "Week" becomes 3.
  EXPECT_EQ(grouping.group_bys[1]->date_unit, 3);
  EXPECT_TRUE(frame_->GetActivityTable()->GetVisibleRows()->GetRow(0)->IsGroupRow());
}

// Edits stay in the dialog until OK, after which the table has to be in the new order without any
// further command.
TEST_P(DialogsInFrame, SortKeysAreWrittenAtOkAndTheRowsSortedAgain) {
  view::GroupSortBy& grouping = *ActivityLayout().GetGroupSortBy();
  // Emptied first, so that the row added in the dialog is row 0 and the empty list after Cancel
  // means that nothing was written.
  grouping.ClearSortBys();
  ASSERT_TRUE(CommandEnabled(*frame_, 1573));
  const std::wstring name = Context().GetDocument()->field_catalog->FindField(135)->title;
  Drive([&](wxDialog& dialog) {
    auto& sort = dynamic_cast<SortDialog&>(dialog);
    sort.AddRow();
    sort.Grid()->UserEditCell(0, 0, name);
    sort.PressCancel();
  });
  Command(1573);
  EXPECT_TRUE(grouping.sort_bys.empty());

  Drive([&](wxDialog& dialog) {
    auto& sort = dynamic_cast<SortDialog&>(dialog);
    sort.AddRow();
    sort.Grid()->UserEditCell(0, 0, name);
    // Cell 1 is the order, chosen by its displayed text; it is stored as type 1, which the row
    // check below expects to be descending.
    sort.Grid()->UserEditCell(0, 1, uikit::NumberedString(470));
    sort.AddRow();  // left empty: dropped
    Shot(dialog, "sort-dialog.png");
    sort.PressOk();
  });
  Command(1573);
  ASSERT_EQ(grouping.sort_bys.size(), 1u);
  EXPECT_EQ(grouping.sort_bys[0]->field_id, 135);
  EXPECT_EQ(grouping.sort_bys[0]->type, 1);
  // Within each band the table shows the activities by name, descending.
  const view::RowList* rows = frame_->GetActivityTable()->GetVisibleRows();
  // Counts the pairs compared, so that a table with no two neighbouring activities cannot pass
  // with nothing checked.
  size_t compared = 0;
  for (size_t i = 1; i < rows->GetRowCount(); ++i) {
    view::Row* above = rows->GetRow(i - 1);
    view::Row* row = rows->GetRow(i);
    // Sorting works inside a band, so a pair with a group row in it says nothing about the order.
    if (!above->IsActivityRow() || !row->IsActivityRow()) continue;
    // Equal names are allowed, as the upper one just must not be less. "Beta" above "alpha"
    // passes, and "alpha" above "Beta" fails.
    EXPECT_FALSE(LessIgnoringCase(above->GetValue(135)->to_text(), row->GetValue(135)->to_text())) << i;
    ++compared;
  }
  EXPECT_GT(compared, 0u);
}

TEST_P(DialogsInFrame, TheLegendSetsTheBoxStyleAtOkOnly) {
  // Declared before the first write, because the test changes program-wide settings that other
  // tests in the process also read.
  settings::ScopedAppSettings pinned;
  settings::GetAppSettings().TraceLogicBoxStyle = 3;
  // The trace-logic view in the bottom row.
  ShowBottomView(*frame_, app::kBottomTraceLogic);
  ASSERT_TRUE(CommandEnabled(*frame_, 1440));
  Drive([&](wxDialog& dialog) {
    auto& legend = dynamic_cast<TraceLogicLegendDialog&>(dialog);
    // The list opens on the stored style. Index and stored value are the same number, so picking
    // entry 5 is later read back as 5.
    EXPECT_EQ(legend.Styles()->GetSelection(), 3);
    legend.SelectStyle(5);
    legend.PressCancel();
  });
  Command(1440);
  EXPECT_EQ(settings::GetAppSettings().TraceLogicBoxStyle, 3);
  Drive([&](wxDialog& dialog) {
    auto& legend = dynamic_cast<TraceLogicLegendDialog&>(dialog);
    Shot(dialog, "trace-legend-durations.png");
    legend.SelectStyle(5);
    Shot(dialog, "trace-legend-resources.png");
    legend.PressOk();
  });
  Command(1440);
  EXPECT_EQ(settings::GetAppSettings().TraceLogicBoxStyle, 5);
}

// Runs the dialog on two documents: the fixture's schedule, where nothing is picked and no periods
// are listed, and a file whose shift periods are known.
TEST_P(DialogsInFrame, ResourceShiftsListPeriodsOfTheChosenShift) {
  frame_->SelectCategory(app::kResourcesCategory);
  Settle();
  ASSERT_TRUE(CommandEnabled(*frame_, 1205));
  Drive([&](wxDialog& dialog) {
    auto& shifts = dynamic_cast<ResourceShiftsDialog&>(dialog);
    EXPECT_EQ(shifts.Shifts()->GetCount(), Context().GetDocument()->shift_list.size());
    EXPECT_EQ(shifts.Periods()->GetItemCount(), 0);
    shifts.PressOk();
  });
  Command(1205);
  // A schedule with shifts: the periods of the one picked.
  ASSERT_TRUE(frame_->OpenFile(platform::Utf8ToWide((testing::FixturesFolder() / "dialog_records.xer").string())));
  // The category is chosen again for the newly opened document, as it was before the command's
  // state was checked above.
  frame_->SelectCategory(app::kResourcesCategory);
  Settle();
  Drive([&](wxDialog& dialog) {
    auto& shifts = dynamic_cast<ResourceShiftsDialog&>(dialog);
    ASSERT_EQ(shifts.Shifts()->GetCount(), 3u);
    shifts.SelectShift(0);
    // Rows and columns count from zero: the second period has 08:00 in column 1, and the third has
    // 8 in column 2. The figures come from the opened file, so they change with it.
    ASSERT_EQ(shifts.Periods()->GetItemCount(), 3);
    EXPECT_EQ(shifts.Periods()->GetItemText(1, 1), "08:00");
    EXPECT_EQ(shifts.Periods()->GetItemText(2, 2), "8");
    Shot(dialog, "resource-shifts.png");
    shifts.PressCancel();
  });
  Command(1205);
}

// Runs each test of the fixture once per schedule and appends its name, as in
// Schedules/DialogsInFrame.SomeTest/demo, so names are limited to letters, digits and underscores.
// GoogleTest expands the list when it starts, so the tests defined further down are included.
INSTANTIATE_TEST_SUITE_P(Schedules, DialogsInFrame, ::testing::Values("demo", "sample"),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
}  // namespace primavera::dialogs

namespace primavera::dialogs {
namespace {

// The page setup is read through one pointer before and after both runs: Cancel must leave its
// scale alone, and OK must write the typed one.
TEST_P(DialogsInFrame, PrintSettingsWriteThePageSetupOnlyOnOk) {
  view::PageSetup* setup = ActivityLayout().GetPageSetup();
  ASSERT_NE(setup, nullptr);
  ASSERT_TRUE(CommandEnabled(*frame_, 57606));
  const float scale = setup->scale;
  // Control 1100 takes the scale in percent. The ASSERT leaves just this helper, so the handler
  // still goes on to close the dialog if the box is missing.
  const auto type_scale = [](wxDialog& dialog, const wchar_t* text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1100));
    ASSERT_NE(edit, nullptr);
    edit->SetValue(text);
  };
  Drive([&](wxDialog& dialog) {
    // Each tab as it shows, the previews of the margins and bands painted.
    if (auto* tabs = dynamic_cast<wxNotebook*>(dialog.FindWindow(1250)))
      for (size_t tab = 0; tab < tabs->GetPageCount(); ++tab) {
        tabs->SetSelection(tab);
        // Update paints the newly chosen tab at once, so the picture does not show the one before
        // it.
        dialog.Update();
        Shot(dialog, "print-settings-" + std::to_string(tab) + ".png");
      }
    type_scale(dialog, L"40");
    dynamic_cast<uikit::KitDialog&>(dialog).PressCancel();
  });
  Command(57606);
  EXPECT_FLOAT_EQ(setup->scale, scale) << "Cancel changes nothing";
  Drive([&](wxDialog& dialog) {
    type_scale(dialog, L"40");
    dynamic_cast<uikit::KitDialog&>(dialog).PressOk();
  });
  Command(57606);
  // 40 percent is stored as the factor 0.4.
  EXPECT_FLOAT_EQ(setup->scale, 0.4f);
  // The frame outlives a single test, so the old scale is put back for those that follow.
  setup->scale = scale;
}

// The From and To dates read as the program shows dates (dd-Mon-yy by
// default), not in the desktop's format; a day typed so is what OK keeps.
TEST_P(DialogsInFrame, PrintSettingsDatesReadAsTheProgramShowsDates) {
  view::PageSetup* setup = ActivityLayout().GetPageSetup();
  ASSERT_NE(setup, nullptr);
  // Both dates are saved, although just From is changed, and both are put back at the end.
  const s_date saved_start = setup->start_date, saved_end = setup->end_date;
  s_date typed;
  Drive([&](wxDialog& dialog) {
    auto* from = dynamic_cast<wxComboCtrl*>(dialog.FindWindow(1167));
    auto* to = dynamic_cast<wxComboCtrl*>(dialog.FindWindow(1215));
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    for (const wxComboCtrl* field : {from, to}) {
      // IsValidDateText reads the text by the display settings in use, so a date in the desktop's
      // format is caught here or by the search for a slash.
      EXPECT_TRUE(IsValidDateText(field->GetValue().ToStdWstring())) << field->GetValue();
      EXPECT_EQ(field->GetValue().Find('/'), wxNOT_FOUND) << field->GetValue();
    }
    const s_date shown(from->GetValue().ToStdWstring(), s_date::kDisplayForm);
    // One day after the date shown, so an OK that kept the old value cannot pass.
    typed = s_date(shown.get_year(), shown.get_month(), shown.get_day() + 1);
    from->SetValue(wxString(typed.to_text()));
    // SetValue puts in the text, and the Enter event stands for the user confirming it. The box
    // must then still show the same text, now as the program writes it.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, 1167);
    enter.SetEventObject(from);
    from->ProcessWindowEvent(enter);
    EXPECT_EQ(from->GetValue(), wxString(typed.to_text()));
    Shot(dialog, "print-settings-dates.png");
    dynamic_cast<uikit::KitDialog&>(dialog).PressOk();
  });
  Command(57606);
  EXPECT_TRUE(messages_.empty());
  // Year, month and day are compared one by one, so the time of day stored with the date plays no
  // part.
  EXPECT_EQ(setup->start_date.get_year(), typed.get_year());
  EXPECT_EQ(setup->start_date.get_month(), typed.get_month());
  EXPECT_EQ(setup->start_date.get_day(), typed.get_day());
  setup->start_date = saved_start;
  setup->end_date = saved_end;
}

// The From and To boxes show the day alone, whole, in English and Russian
// and in the date forms of the Date Format options that show times and
// long days: the time of day is in the box beside each.
TEST_P(DialogsInFrame, PrintSettingsShowEachDayWholeInEveryDateForm) {
  // A named set of changes to the display settings. The first changes nothing, so it shows the
  // dates in the settings the test begins with.
  struct Form {
    const char* name;
    void (*set)(DisplaySettings&);
  } forms[] = {
      {"the default", [](DisplaySettings&) {}},
      {"24-hour, four-digit year, /",
       [](DisplaySettings& s) {
         s.dateFormat_TimeFormat = 1;
         s.dateFormat_FourDigitYear = true;
         s.dateFormat_MonthName = false;
         s.dateFormat_DateSeparator = L"/";
       }},
      {"12-hour, month first, month names, four-digit year",
       [](DisplaySettings& s) {
         s.dateFormat_TimeFormat = 0;
         s.dateFormat_DateFormat = 0;
         s.dateFormat_FourDigitYear = true;
         s.dateFormat_DateSeparator = L".";
       }},
      {"24-hour without minutes, year first, no leading zeroes",
       [](DisplaySettings& s) {
         s.dateFormat_TimeFormat = 1;
         s.dateFormat_ShowMinutes = false;
         s.dateFormat_DateFormat = 2;
         s.dateFormat_LeadingZeroes = false;
       }},
  };
  // The destructor puts the translator and the resource strings back to English however the test
  // is left, so a Russian interface does not carry over into later tests.
  struct English {
    ~English() {
      SelectInterfaceLanguage(Translator::GetInstance(), L"ENU", 0);
      app::LoadResourceStrings(L"ENU");
    }
  } english;
  for (const wchar_t* language : {L"ENU", L"RUS"}) {
    SelectInterfaceLanguage(Translator::GetInstance(), language, 0);
    app::LoadResourceStrings(language);
    for (const Form& form : forms) {
      SCOPED_TRACE(std::string(form.name) + (language[0] == L'R' ? ", Russian" : ", English"));
      // One scope for each form, created inside the loop, as every form is meant to build on the
      // default settings and not on the form before it.
      const ScopedDisplaySettings scoped;
      form.set(SettingsInUse());
      // The same form with the time left out, which is the way the boxes are expected to write
      // their day.
      DisplaySettings day_only = SettingsInUse();
      day_only.dateFormat_TimeFormat = 2;
      bool driven = false;
      Drive([&](wxDialog& dialog) {
        // The text box's width is compared below, so the dialog has to be shown and laid out
        // first.
        dialog.Show();
        Settle();
        for (const int id : {1167, 1215}) {
          auto* box = dynamic_cast<wxComboCtrl*>(dialog.FindWindow(id));
          ASSERT_NE(box, nullptr) << id;
          wxTextCtrl* text = box->GetTextCtrl();
          ASSERT_NE(text, nullptr) << id;
          const std::wstring shown = box->GetValue().ToStdWstring();
          // The day as the settings write it without a time.
          const DisplaySettings full = SettingsInUse();
          // Parsing and writing both follow the settings in use, so they are swapped for these two
          // calls and put back before any check. Written again, the text must match: "05-Mar-24"
          // does, while "05-Mar-24 08:00" would be refused or come back without its time.
          SettingsInUse() = day_only;
          const bool day_alone = IsValidDateText(shown);
          const std::wstring again = s_date(shown, s_date::kDisplayForm).to_text();
          SettingsInUse() = full;
          EXPECT_TRUE(day_alone) << id << " shows " << box->GetValue();
          EXPECT_EQ(again, shown) << id;
          // GetSizeFromTextSize adds the control's own borders and margins to the text's width, so
          // the comparison is with what the whole box needs.
          EXPECT_LE(text->GetSizeFromTextSize(text->GetTextExtent(box->GetValue())).x, text->GetSize().x)
              << id << " cuts " << box->GetValue();
        }
        // Set after the loop over both boxes, so it stays false if the dialog did not open or an
        // ASSERT ended the handler early.
        driven = true;
        // The pointer difference is the form's index, 0 to 3, so the third form in Russian goes to
        // print-settings-dates-rus-2.png.
        Shot(dialog, std::string("print-settings-dates-") + (language[0] == L'R' ? "rus-" : "enu-") +
                         std::to_string(&form - forms) + ".png");
        dynamic_cast<uikit::KitDialog&>(dialog).PressCancel();
      });
      Command(57606);
      // The handler refers to locals of this pass, such as day_only and driven, so it is removed
      // before they go out of scope.
      uikit::SetModalDriver(nullptr);
      EXPECT_TRUE(driven);
    }
  }
}

// Print Settings, Fit to pages 2 x 4, OK: the fixed scale is cleared, the
// choice is there on reopening, and the printout shrinks to at most two
// pages across and four down.
TEST_P(DialogsInFrame, FitToPagesChosenInPrintSettingsIsKeptAndPrinted) {
  // The fit shrinks a printout larger than it: the sample's fits already.
  if (GetParam() != "demo") GTEST_SKIP() << "the sample prints on fewer pages than a 2 x 4 fit holds";
  view::PageSetup* setup = ActivityLayout().GetPageSetup();
  ASSERT_NE(setup, nullptr);
  // Copies of the five fields, in the order in which std::tie writes them back at the end.
  const auto saved = std::tuple{setup->use_scale, setup->scale, setup->use_fit_to, setup->fit_to_x, setup->fit_to_y};
  setup->use_scale = true;
  setup->scale = 1.0f;
  setup->use_fit_to = false;
  const int32_t at_full_scale = frame_->DrawPrintPreviewPage(1, false).max_page;
  // 2 x 4 pages hold 8, so a printout of 8 or fewer could already fit and would show no shrinking.
  ASSERT_GT(at_full_scale, 8);
  // An ASSERT cannot be used in a lambda that returns a value, so a missing box is reported here
  // and the pointer is returned for the caller to test.
  const auto box = [](wxDialog& dialog, int id) {
    auto* check = dynamic_cast<wxCheckBox*>(dialog.FindWindow(id));
    EXPECT_NE(check, nullptr) << id;
    return check;
  };
  Drive([&](wxDialog& dialog) {
    wxCheckBox* fit = box(dialog, 1249);
    ASSERT_NE(fit, nullptr);
    // A click as GTK delivers it: the box toggles, then says so.
    fit->SetValue(true);
    wxCommandEvent clicked(wxEVT_CHECKBOX, 1249);
    clicked.SetEventObject(fit);
    clicked.SetInt(1);
    fit->ProcessWindowEvent(clicked);
    // The two ways of scaling exclude each other: ticking the fit clears the scale box 1248,
    // disables its percentage and enables the two page counts.
    EXPECT_FALSE(box(dialog, 1248)->GetValue());
    EXPECT_FALSE(dialog.FindWindow(1100)->IsEnabled());
    // 1101 is the number of pages across and 1102 the number down, stored as fit_to_x 2 and
    // fit_to_y 4.
    for (const auto& [id, text] : {std::pair{1101, L"2"}, std::pair{1102, L"4"}}) {
      auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
      ASSERT_NE(edit, nullptr);
      EXPECT_TRUE(edit->IsEnabled());
      edit->SetValue(text);
    }
    Shot(dialog, "print-settings-fit.png");
    dynamic_cast<uikit::KitDialog&>(dialog).PressOk();
  });
  Command(57606);
  EXPECT_FALSE(setup->use_scale);
  EXPECT_TRUE(setup->use_fit_to);
  EXPECT_EQ(setup->fit_to_x, 2);
  EXPECT_EQ(setup->fit_to_y, 4);
  Drive([&](wxDialog& dialog) {
    EXPECT_TRUE(box(dialog, 1249)->GetValue());
    EXPECT_FALSE(box(dialog, 1248)->GetValue());
    dynamic_cast<uikit::KitDialog&>(dialog).PressCancel();
  });
  Command(57606);

  const app::PdfPaper paper = app::PaperOf(frame_->GetPrintData());
  // Prints through the job itself, not the preview. The dates are prepared before Begin, and the
  // grid is read between Begin and End, while the job is open.
  view::PrintJob job(frame_->MakePrintArrangement());
  job.PrepareDates();
  const view::PrintPages::Begun begun =
      job.Begin(static_cast<int32_t>(paper.width * 96), static_cast<int32_t>(paper.height * 96), paper.width,
                paper.height);
  const view::PrintGrid grid = job.Grid();
  job.End();
  // The chosen numbers are upper limits, so a printout that needs fewer pages in one direction
  // also passes.
  EXPECT_LE(grid.page_columns, 2);
  EXPECT_LE(grid.page_rows, 4);
  // The preview and the job lay out the pages separately and must come to the same number, which
  // also has to be below the one at full scale.
  const int32_t fitted = frame_->DrawPrintPreviewPage(1, false).max_page;
  EXPECT_EQ(fitted, begun.max_page);
  EXPECT_LT(fitted, at_full_scale);
  std::tie(setup->use_scale, setup->scale, setup->use_fit_to, setup->fit_to_x, setup->fit_to_y) = saved;
}

}  // namespace
}  // namespace primavera::dialogs
