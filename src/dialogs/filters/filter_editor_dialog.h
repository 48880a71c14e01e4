#pragma once
// The filter editor: the filter's name and its rows in the kit grid (join,
// parameter, test, value, high value), rows added and deleted, value
// pickers on a double click, and the refusals of OK shown in a label above
// the buttons. A thin window over FilterEditorModel: only OK changes the
// filter.

#include "dialogs/model/filter_editor_model.h"
#include "uikit/dialog_kit.h"
#include "uikit/kit_grid.h"

class DocumentContext;
class wxStaticText;
class wxTextCtrl;

namespace primavera::dialogs {

class FilterEditorDialog final : public uikit::KitDialog {
 public:
  enum : int { kNameEdit = 1520, kAddRow = 421, kDeleteRow = 422, kMessage = 1533 };
  // The grid's column of the field or group mode.
  static constexpr int kParameterCell = 1;

  FilterEditorDialog(wxWindow* parent, DocumentContext& context, view::FilterDefinition& filter,
                     view::FilterEditTable table, std::vector<std::wstring> other_names);
  // A stacked-histogram filter's definition.
  FilterEditorDialog(wxWindow* parent, DocumentContext& context, view::StackedFilter& entry,
                     std::vector<std::wstring> other_names);

  uikit::KitGrid* Grid() const { return grid_; }
  wxTextCtrl* NameEdit() const { return name_; }
  wxStaticText* Message() const { return message_; }
  const FilterEditorModel& Model() const { return model_; }

  void AddRow();
  void DeleteRow();

 protected:
  bool Accept() override;

 private:
  void Build();
  // Fills the grid from the model; `select` gets the cell cursor on `column`.
  void Fill(int select, int column);
  void OnCellChanged(wxCommandEvent& event);
  void OnDoubleClick(wxCommandEvent& event);

  DocumentContext& context_;
  FilterEditorModel model_;
  wxTextCtrl* name_ = nullptr;
  wxStaticText* message_ = nullptr;
  uikit::KitGrid* grid_ = nullptr;
};

}  // namespace primavera::dialogs
