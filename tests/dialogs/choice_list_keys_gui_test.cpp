// The filter editor's Parameter list under the keyboard and mouse the X
// server delivers (not events made up in the test): a field name typed with
// Shift for its capitals picks that field, and Esc after Esc has closed the
// dropped-down list closes the editor as Cancel does; Esc after letters typed
// into a closed cell takes them back.

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/uiaction.h>

#include "dialog_frame_fixture.h"
#include "support/x_typing.h"
#include "texts/language_step.h"
#include "values/translator.h"

namespace primavera::dialogs {
namespace {

using testing::SettleUntil;

class ChoiceListKeysInFrame : public FrameDialogTest {
 protected:
  static wxComboBox* OpenCombo(uikit::KitGrid& grid) {
    if (!grid.IsCellEditControlShown()) return nullptr;
    wxGridCellEditor* editor = grid.GetCellEditor(grid.GetGridCursorRow(), grid.GetGridCursorCol());
    auto* combo = dynamic_cast<wxComboBox*>(editor->GetControl());
    editor->DecRef();
    return combo;
  }
  static wxPoint CellCentre(uikit::KitGrid& grid, int row, int col) {
    const wxRect cell = grid.CellToRect(row, col);
    const wxPoint in_window = grid.CalcScrolledPosition(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
    return grid.GetGridWindow()->ClientToScreen(in_window);
  }
  // The editor raised and a click on the new row's Parameter cell, so the
  // keys go to the dialog under the pointer; false when it never came.
  static bool ClickNewRowsParameterCell(FilterEditorDialog& editor, wxUIActionSimulator& user) {
    uikit::KitGrid& grid = *editor.Grid();
    editor.Raise();
    if (!SettleUntil([&] { return editor.IsShownOnScreen(); }, "the editor on screen")) return false;
    user.MouseMove(CellCentre(grid, 1, FilterEditorDialog::kParameterCell));
    Settle();
    user.MouseClick();
    return SettleUntil([&] { return grid.GetGridCursorRow() == 1; }, "the cell cursor on the new row");
  }
};

TEST_P(ChoiceListKeysInFrame, TypingWithShiftPicksTheFieldAndEscAfterTheListClosesTheEditor) {
  const size_t filters_before = Context().activity_filters.size();
  EXPECT_TRUE(DriveNewFilterEditor([&](FilterEditorDialog& editor) {
    uikit::KitGrid& grid = *editor.Grid();
    wxUIActionSimulator user;
    ASSERT_TRUE(ClickNewRowsParameterCell(editor, user)) << "the new row's Parameter cell clicked";
    user.Text("Activity Name");
    ASSERT_TRUE(SettleUntil([&] { return OpenCombo(grid) != nullptr; }, "the list open")) << "the first letter opens the list";
    SettleUntil([&] {
      wxComboBox* typed_into = OpenCombo(grid);
      return typed_into != nullptr && typed_into->GetValue() == "Activity Name";
    }, "the typed name in the list");
    wxComboBox* combo = OpenCombo(grid);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetValue().ToStdWstring(), L"Activity Name") << "Shift before each capital";

    // The list dropped down by a click on its button, then Esc twice.
    bool dropped = false;
    bool closed_up = false;
    combo->Bind(wxEVT_COMBOBOX_DROPDOWN, [&](wxCommandEvent& event) {
      dropped = true;
      event.Skip();
    });
    combo->Bind(wxEVT_COMBOBOX_CLOSEUP, [&](wxCommandEvent& event) {
      closed_up = true;
      event.Skip();
    });
    const wxRect box = combo->GetScreenRect();
    user.MouseMove(wxPoint(box.GetRight() - box.height / 2, box.y + box.height / 2));
    Settle();
    user.MouseClick();
    ASSERT_TRUE(SettleUntil([&] { return dropped; }, "the list dropped down")) << "the list drops down";
    Settle();
    user.Char(WXK_ESCAPE);
    ASSERT_TRUE(SettleUntil([&] { return closed_up && !grid.IsCellEditControlShown(); }, "the list and its editor closed"));
    Settle();
    EXPECT_TRUE(editor.IsShown()) << "the first Esc closes only the list";
    EXPECT_EQ(editor.Model().GridRow(1).cells[1].text, L"Activity Name");

    user.Char(WXK_ESCAPE);
    EXPECT_TRUE(SettleUntil([&] { return !editor.IsShown(); }, "the editor closed")) << "the second Esc closes the editor";
    EXPECT_EQ(editor.GetReturnCode(), wxID_CANCEL);
    if (editor.IsShown()) editor.PressCancel();
  }));
  EXPECT_EQ(Context().activity_filters.size(), filters_before);
}

// Letters typed into a closed cell open its list on what they spell, in
// the interface language (a Russian title typed in small letters); Esc then
// takes that back: the cell and the row hold what they held before, and the
// next Esc closes the editor as Cancel does.
TEST_P(ChoiceListKeysInFrame, EscAfterTypingIntoAClosedCellRestoresItAndTheNextEscCancels) {
  const struct {
    const wchar_t* language;
    const wchar_t* typed;
    const wchar_t* picked;
  } cases[] = {{L"ENU", L"Tot", L"Total Float"}, {L"RUS", L"название о", L"Название операции"}};
  struct English {
    ~English() { SelectInterfaceLanguage(Translator::GetInstance(), L"ENU", 0); }
  } english_afterwards;
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.language));
    // The field titles are taken in the interface language as the schedule opens.
    SelectInterfaceLanguage(Translator::GetInstance(), c.language, 0);
    ASSERT_TRUE(frame_->OpenFile(platform::Utf8ToWide(ScheduleOf(GetParam()).string())));
    Settle();
    const size_t filters_before = Context().activity_filters.size();
    EXPECT_TRUE(DriveNewFilterEditor([&](FilterEditorDialog& editor) {
      uikit::KitGrid& grid = *editor.Grid();
      wxUIActionSimulator user;
      ASSERT_TRUE(ClickNewRowsParameterCell(editor, user)) << "the new row's Parameter cell clicked";
      const EditorGridRow before = editor.Model().GridRow(1);

      testing::XTyping keyboard;
      ASSERT_TRUE(keyboard.Type(c.typed, [] { Settle(); }));
      ASSERT_TRUE(SettleUntil([&] {
        wxComboBox* combo = OpenCombo(grid);
        return combo != nullptr && combo->GetValue().ToStdWstring() == c.picked;
      }, "the typed pick in the list")) << "typing opens the list on what it spells";

      user.Char(WXK_ESCAPE);
      ASSERT_TRUE(SettleUntil([&] { return !grid.IsCellEditControlShown(); }, "the cell's editor closed"))
          << "Esc closes the cell's editor";
      EXPECT_TRUE(editor.IsShown()) << "the first Esc closes only the cell's editor";
      EXPECT_EQ(editor.Model().GridRow(1).cells[1].text, before.cells[1].text) << "the Parameter cell as it was";
      EXPECT_EQ(editor.Model().GridRow(1).cells[2].text, before.cells[2].text) << "the Is cell as it was";
      EXPECT_EQ(grid.GetCellValue(1, FilterEditorDialog::kParameterCell).ToStdWstring(), before.cells[1].text);

      user.Char(WXK_ESCAPE);
      EXPECT_TRUE(SettleUntil([&] { return !editor.IsShown(); }, "the editor closed"))
          << "the second Esc closes the editor";
      EXPECT_EQ(editor.GetReturnCode(), wxID_CANCEL);
      if (editor.IsShown()) editor.PressCancel();
    }));
    EXPECT_EQ(Context().activity_filters.size(), filters_before);
  }
}

// The keys do not depend on the schedule: the demo alone.
INSTANTIATE_TEST_SUITE_P(Schedules, ChoiceListKeysInFrame, ::testing::Values("demo"),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
}  // namespace primavera::dialogs
