#pragma once
// The group dialog and the sort dialog: thin windows over GroupSortModel
// and SortModel, each a kit grid with its buttons. OK writes the layout's
// levels or keys; Cancel leaves the layout as it was.

#include "dialogs/model/group_sort_model.h"
#include "dialogs/model/sort_model.h"
#include "uikit/dialog_kit.h"
#include "uikit/kit_grid.h"

class wxButton;
class wxCheckBox;

namespace primavera::dialogs {

bool RunGroupAndSortDialog(wxWindow* parent, const DocumentContext* context, GroupingTable table);
bool RunSortDialog(wxWindow* parent, const DocumentContext* context, GroupingTable table);

class GroupAndSortDialog final : public uikit::KitDialog {
 public:
  enum : int { kUseTitle = 1522, kShowCode = 1523, kShowName = 1524, kHideEmpty = 1543, kDeleteButton = 424 };

  GroupAndSortDialog(wxWindow* parent, const DocumentContext* context, GroupingTable table);

  const GroupSortModel& Model() const { return model_; }
  uikit::KitGrid* Grid() const { return grid_; }
  wxCheckBox* Check(int id) const;
  wxButton* DeleteButton() const { return delete_; }
  // A click on one of the four check boxes, or on Delete.
  void ClickCheck(int id);
  void DeleteLevel();

 protected:
  bool Accept() override;

 private:
  void Fill();
  void ShowCurrentLevel();
  void OnCellChanged(wxCommandEvent& event);

  GroupSortModel model_;
  uikit::KitGrid* grid_ = nullptr;
  wxButton* delete_ = nullptr;
};

class SortDialog final : public uikit::KitDialog {
 public:
  enum : int { kAddButton = 1571, kDeleteButton = 1572 };

  SortDialog(wxWindow* parent, const DocumentContext* context, GroupingTable table);

  const SortModel& Model() const { return model_; }
  uikit::KitGrid* Grid() const { return grid_; }
  void AddRow();
  void DeleteRow();

 protected:
  bool Accept() override;

 private:
  void Fill();
  void OnCellChanged(wxCommandEvent& event);

  SortModel model_;
  uikit::KitGrid* grid_ = nullptr;
};

}  // namespace primavera::dialogs
