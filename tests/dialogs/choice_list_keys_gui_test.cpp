// The filter editor's Parameter list under the keyboard and mouse the X
// server delivers (not events made up in the test): a field name typed with
// Shift for its capitals picks that field, and Esc after Esc has closed the
// dropped-down list closes the editor as Cancel does.

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/uiaction.h>

#include "dialog_frame_fixture.h"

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
};

TEST_P(ChoiceListKeysInFrame, TypingWithShiftPicksTheFieldAndEscAfterTheListClosesTheEditor) {
  const size_t filters_before = Context().activity_filters.size();
  EXPECT_TRUE(DriveNewFilterEditor([&](FilterEditorDialog& editor) {
    uikit::KitGrid& grid = *editor.Grid();
    editor.Raise();
    ASSERT_TRUE(SettleUntil([&] { return editor.IsShownOnScreen(); }, "the editor on screen"));
    wxUIActionSimulator user;

    // The pointer over the new row's Parameter cell: a click selects it and
    // the keys go to the dialog under it.
    user.MouseMove(CellCentre(grid, 1, FilterEditorDialog::kParameterCell));
    Settle();
    user.MouseClick();
    ASSERT_TRUE(SettleUntil([&] { return grid.GetGridCursorRow() == 1; }, "the cell cursor on the new row"));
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

// The keys do not depend on the schedule: the demo alone.
INSTANTIATE_TEST_SUITE_P(Schedules, ChoiceListKeysInFrame, ::testing::Values("demo"),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
}  // namespace primavera::dialogs
