#pragma once
// The progress-update dialogs: adding or editing an activity with its
// relationships and assignments, the activity, resource and role pickers,
// the legend of the update colours and the settings. Thin windows over the
// models of dialogs/model/progress_update_models.h; OK applies the model,
// Cancel keeps nothing but what Delete and Restore did to an edited
// activity's relationships and assignments.

#include <memory>

#include "dialogs/model/progress_update_models.h"
#include "uikit/dialog_kit.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxTimePickerCtrl;
class wxNotebook;
class wxTextCtrl;

namespace primavera::uikit {
class KitGrid;
}

namespace primavera::dialogs {

// Each true when OK closed the dialog (and, for the add-activity dialog,
// the document and the store changed); the add-activity dialog also when
// Delete or Restore changed them before Cancel.
bool RunAddActivityDialog(wxWindow* parent, document::Document& document, progress::ProgressUpdateManager& store,
                          model::WBSRecord& wbs, model::ActivityRecord* activity);
bool RunUpdateLegendDialog(wxWindow* parent);
bool RunUpdateSettingsDialog(wxWindow* parent, const document::Document& document,
                             progress::ProgressUpdateManager& store);

class UpdatePickerDialog final : public uikit::KitDialog {
 public:
  UpdatePickerDialog(wxWindow* parent, const document::Document& document, UpdatePickerModel::Kind kind,
                     const model::Project* project, const model::ActivityRecord* left_out);
  UpdatePickerModel& Model() { return model_; }
  uikit::KitGrid* Grid() const { return grid_; }
  wxTextCtrl* Filter() const { return filter_; }

 protected:
  bool Accept() override;

 private:
  void Fill();
  UpdatePickerModel model_;
  uikit::KitGrid* grid_ = nullptr;
  wxTextCtrl* filter_ = nullptr;
};

class AddActivityDialog final : public uikit::KitDialog {
 public:
  AddActivityDialog(wxWindow* parent, document::Document& document, progress::ProgressUpdateManager& store,
                    model::WBSRecord& wbs, model::ActivityRecord* activity);
  AddActivityModel& Model() { return model_; }
  wxTextCtrl* ActivityId() const { return id_; }
  wxTextCtrl* ActivityName() const { return name_; }
  uikit::KitGrid* Grid(AddActivityModel::List list) const { return grids_[static_cast<int>(list)]; }
  // Each date: the title of the field it goes to, the day in the program's
  // date format (typed; a text that is no date of it reverts) and the time.
  struct DatePickers {
    wxTextCtrl* field = nullptr;
    wxTextCtrl* date = nullptr;
    wxTimePickerCtrl* time = nullptr;
  };
  const DatePickers& StartPickers() const { return start_; }
  const DatePickers& FinishPickers() const { return finish_; }
  // What picking the two dates does (kept within the project).
  void PickDates(const s_date& start, const s_date& finish);
  // The Add buttons: a picker, then what it returned added to the list.
  void Add(AddActivityModel::List list);
  void AddPicked(AddActivityModel::List list, const UpdatePickerModel::Row& row);
  void DeleteSelected(AddActivityModel::List list);
  void RestoreSelected(AddActivityModel::List list);
  // The Delete and Restore buttons of the list's grid.
  wxButton* DeleteButton(AddActivityModel::List list) const { return buttons_[static_cast<int>(list)][0]; }
  wxButton* RestoreButton(AddActivityModel::List list) const { return buttons_[static_cast<int>(list)][1]; }
  // A date typed into its field, as Enter or leaving the field takes it.
  void EnterDate(bool start, const std::wstring& text);

 protected:
  bool Accept() override;

 private:
  void Fill(AddActivityModel::List list);
  void UpdateButtons(AddActivityModel::List list);
  // The pickers show the model's dates.
  void ShowDates();
  void OnCellChanged(AddActivityModel::List list, int row, int column);

  document::Document& document_;
  AddActivityModel model_;
  wxTextCtrl* id_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  wxNotebook* tabs_ = nullptr;
  DatePickers start_, finish_;
  uikit::KitGrid* grids_[4] = {};
  wxButton* buttons_[4][2] = {};
};

class UpdateSettingsDialog final : public uikit::KitDialog {
 public:
  UpdateSettingsDialog(wxWindow* parent, const document::Document& document, progress::ProgressUpdateManager& store);
  UpdateSettingsModel& Model() { return model_; }
  wxTextCtrl* UserName() const { return user_; }
  wxCheckBox* InsertUser() const { return insert_; }
  wxCheckBox* UserInWorkbookName() const { return in_name_; }

 protected:
  bool Accept() override;

 private:
  UpdateSettingsModel model_;
  wxChoice* start_ = nullptr;
  wxChoice* finish_ = nullptr;
  wxTextCtrl* user_ = nullptr;
  wxCheckBox* insert_ = nullptr;
  wxCheckBox* in_name_ = nullptr;
};

}  // namespace primavera::dialogs
