#pragma once
// The column choosers and the Edit column dialog: thin windows over
// ColumnChooserModel and EditColumnModel. The chooser shows the fields it
// can add in collapsible groups (a tree, several may be selected) beside
// the columns in their order; every button changes the layout at once and
// OK and Cancel only close. The groups the user opened stay open across an Add,
// and the list keeps its place; Remove, Up and Down show the groups open at
// the last Add and the list from the top.

#include <set>
#include <vector>

#include "dialogs/model/column_chooser_model.h"
#include "dialogs/model/edit_column_model.h"
#include "uikit/dialog_kit.h"

class wxButton;
class wxChoice;
class wxListCtrl;
class wxSpinButton;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeItemId;

namespace primavera::dialogs {

// Always true: whichever way it closed, the layout holds what the buttons did.
bool RunColumnChooser(wxWindow* parent, const DocumentContext& context, ChooserKind kind,
                      view::Layout* layout = nullptr);

class ColumnsDialog final : public uikit::KitDialog {
 public:
  enum : int {
    kAvailableList = 1271,
    kChosenList = 1272,
    kAddButton = 1097,
    kRemoveButton = 1098,
    kUpButton = 1099,
    kDownButton = 1100,
  };
  // The Edit column button's id of each chooser.
  static int EditButtonId(ChooserKind kind);

  // `layout` for the main-table chooser; the others find theirs.
  ColumnsDialog(wxWindow* parent, const DocumentContext& context, ChooserKind kind, view::Layout* layout);

  ColumnChooserModel& Model() { return model_; }
  wxTreeCtrl* Available() const { return available_; }
  wxListCtrl* Chosen() const { return chosen_; }
  wxButton* Button(int id) const;

  // Selection as the user's hands make it (tests).
  bool SelectAvailableField(int32_t field_id);
  void SelectChosen(const std::vector<size_t>& items);
  std::vector<size_t> SelectedChosen() const;
  // The buttons' work, as a click does it.
  void AddSelected();
  void RemoveSelected();
  void MoveUp();
  void MoveDown();
  void EditColumn();

 private:
  void Fill();
  void UpdateButtons();
  void RememberExpandedGroups();
  void Move(bool down);

  const DocumentContext& context_;
  ColumnChooserModel model_;
  wxTreeCtrl* available_ = nullptr;
  wxListCtrl* chosen_ = nullptr;
  std::set<ColumnGroup> expanded_;
  bool filling_ = false;
};

// True when OK wrote the column.
bool RunEditColumn(wxWindow* parent, const DocumentContext* context, view::LayoutColumn* column,
                   FieldTableKind table_kind);

class EditColumnDialog final : public uikit::KitDialog {
 public:
  enum : int {
    kCaption = 2255,
    kTitleEdit = 2256,
    kWidthSpin = 2257,
    kWidthEdit = 2258,
    kAlignmentList = 2259,
    kDefaultButton = 2260,
  };

  EditColumnDialog(wxWindow* parent, const DocumentContext* context, view::LayoutColumn* column,
                   FieldTableKind table_kind);

  wxTextCtrl* TitleEdit() const { return title_; }
  wxTextCtrl* WidthEdit() const { return width_; }
  wxChoice* AlignmentList() const { return alignment_; }
  void PressDefault();

 protected:
  bool Accept() override;

 private:
  void ShowModel();

  const DocumentContext* context_;
  EditColumnModel model_;
  wxStaticText* caption_ = nullptr;
  wxTextCtrl* title_ = nullptr;
  wxTextCtrl* width_ = nullptr;
  wxSpinButton* spin_ = nullptr;
  wxChoice* alignment_ = nullptr;
};

}  // namespace primavera::dialogs
