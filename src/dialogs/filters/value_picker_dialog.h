#pragma once
// The value pickers of the filter editor: a search box over the kit grid
// of records (a tree or a flat list). OK or a double click takes the
// selected row; the opener reads the result either way.

#include "dialogs/model/value_picker_model.h"
#include "uikit/dialog_kit.h"
#include "uikit/kit_grid.h"

class DocumentContext;
class wxTextCtrl;

namespace primavera::dialogs {

class ValuePickerDialog final : public uikit::KitDialog {
 public:
  ValuePickerDialog(wxWindow* parent, const DocumentContext* context, const PickerRequest& request,
                    const std::wstring& current);

  uikit::KitGrid* Grid() const { return grid_; }
  wxTextCtrl* Search() const { return search_; }
  const ValuePickerModel& Model() const { return model_; }
  // What typing into the search box does.
  void SetSearch(const std::wstring& text);

 protected:
  bool Accept() override;

 private:
  void Fill();

  ValuePickerModel model_;
  wxTextCtrl* search_ = nullptr;
  uikit::KitGrid* grid_ = nullptr;
};

}  // namespace primavera::dialogs
