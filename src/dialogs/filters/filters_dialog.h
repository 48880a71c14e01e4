#pragma once
// The Filters dialog: the filter list of the current table in the kit grid
// (grouped by kind, a check box per filter, the prompted values of the
// built-in filters in cells 2 to 4), all/any, and the buttons that clear
// the ticks and make, edit and delete filters. A thin window over
// FiltersModel: new, edited and deleted filters are the context's at once;
// OK applies the ticks, Cancel drops them.
//
// ReportsFiltersDialog is the same list for the activity filters of one
// report table or chart, with only the Clear button: OK gives the table its
// new selection.

#include <memory>

#include "dialogs/model/filters_model.h"
#include "uikit/dialog_kit.h"
#include "uikit/kit_grid.h"

class wxButton;
class wxRadioButton;

namespace primavera::dialogs {

class FiltersDialog : public uikit::KitDialog {
 public:
  // Control ids of the dialog's template.
  enum : int { kAllRadio = 1266, kAnyRadio = 1267, kClearButton = 3, kModifyButton = 4, kNewButton = 5, kDeleteButton = 6 };

  FiltersDialog(wxWindow* parent, DocumentContext& context, FilterListKind kind, view::GanttBar* bar,
                FiltersModel::HeldElsewhere held = {});

  uikit::KitGrid* Grid() const { return grid_; }
  const FiltersModel& Model() const { return model_; }
  wxButton* Button(int id) const;
  wxRadioButton* AnyRadio() const { return any_; }

  // The buttons' work, as a click does it.
  void ClearTicks();
  void ModifySelected();
  void NewFilter();
  void DeleteSelected();

 protected:
  FiltersDialog(wxWindow* parent, DocumentContext& context, reports::PrimaveraTableChart& table);
  bool Accept() override;

 private:
  void Build(bool edits_filters);
  void Fill();
  void UpdateButtons();
  void OnCellChanged(wxCommandEvent& event);
  void OnDoubleClick(wxCommandEvent& event);
  void Edit(view::FilterDefinition& filter);
  std::vector<std::wstring> FilterNames() const;

  DocumentContext& context_;
  FiltersModel model_;
  uikit::KitGrid* grid_ = nullptr;
  wxRadioButton* all_ = nullptr;
  wxRadioButton* any_ = nullptr;
};

class ReportsFiltersDialog final : public FiltersDialog {
 public:
  ReportsFiltersDialog(wxWindow* parent, DocumentContext& context, reports::PrimaveraTableChart& table)
      : FiltersDialog(parent, context, table) {}
};

}  // namespace primavera::dialogs
