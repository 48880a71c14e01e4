#pragma once
// The Gantt bar styles dialog: the bar grid (display, name, timescale, start
// and finish fields, filter, sample) with add, delete, move and default-bars
// buttons, the selected bar's shapes and colours, row position, summary and
// collapsed flags, and its label grid. A thin window over BarStylesModel:
// OK applies the model, Cancel drops it (the default bars, given to the
// layout at once, stay).

#include <array>

#include "dialogs/model/bar_styles_model.h"
#include "uikit/dialog_kit.h"
#include "uikit/kit_grid.h"

class wxButton;
class wxCheckBox;
class wxSpinCtrl;
class DocumentContext;

namespace primavera::dialogs {

class ShapeCombo;

class BarStylesDialog final : public uikit::KitDialog {
 public:
  // Control ids of the dialog's template.
  enum : int {
    kStartShape = 1444,
    kMiddleShape = 1445,
    kEndShape = 1446,
    kStartColour = 1447,
    kMiddleColour = 1448,
    kEndColour = 1449,
    kRowPosition = 1604,
    kSummary = 1605,
    kCollapsed = 2006,
    kAddBar = 1599,
    kDeleteBar = 1600,
    kMoveUp = 1601,
    kMoveDown = 1602,
    kAddLabel = 1481,
    kDeleteLabel = 1482,
    kDefaultBars = 1483,
  };

  BarStylesDialog(wxWindow* parent, DocumentContext* context);

  uikit::KitGrid* BarGrid() const { return bars_; }
  uikit::KitGrid* LabelGrid() const { return labels_; }
  const BarStylesModel& Model() const { return model_; }
  ShapeCombo* Shape(BarStylesModel::Part part) const { return shapes_[part]; }
  uikit::KitColourButton* ColourButton(BarStylesModel::Part part) const { return colours_[part]; }
  wxSpinCtrl* RowPosition() const { return row_; }
  wxCheckBox* SummaryBox() const { return summary_; }

  // The buttons' work, as a click does it.
  void AddBar();
  void DeleteBar();
  void MoveUp();
  void MoveDown();
  void DefaultBars();
  void AddLabel();
  void DeleteLabel();
  void PickColour(BarStylesModel::Part part);
  void ChooseShape(BarStylesModel::Part part, int position);
  void EnterRowPosition(const std::wstring& text);
  void SetSummary(bool summary);

 protected:
  bool Accept() override;

 private:
  void FillBars(int select);
  void FillLabels(int select);
  void ShowSelected();
  void OnBarCellChanged(wxCommandEvent& event);
  void OnBarDoubleClick(wxCommandEvent& event);
  void OnLabelCellChanged(wxCommandEvent& event);

  DocumentContext* context_;
  BarStylesModel model_;
  float zoom_ = 1;
  uikit::KitGrid* bars_ = nullptr;
  uikit::KitGrid* labels_ = nullptr;
  std::array<ShapeCombo*, 3> shapes_{};
  std::array<uikit::KitColourButton*, 3> colours_{};
  wxSpinCtrl* row_ = nullptr;
  wxCheckBox* summary_ = nullptr;
  wxCheckBox* collapsed_ = nullptr;
};

// Runs the dialog on the context's current activity layout; true on OK, or
// when the layout took its default bars before Cancel.
bool RunBarStylesDialog(wxWindow* parent, DocumentContext* context);

}  // namespace primavera::dialogs
