#pragma once
// The dialogs of the charts' own settings: the resource usage profile
// options, the stacked histogram options and its period values, and the
// linear schedule's codes. Each is a thin window over its model in
// dialogs/model: OK applies the model (or is refused in the dialog), Cancel
// leaves the layout and the document context as they were.

#include <array>
#include <map>
#include <memory>
#include <string>

#include "dialogs/model/linear_codes_model.h"
#include "dialogs/model/stacked_histogram_model.h"
#include "dialogs/model/usage_options_model.h"
#include "uikit/dialog_kit.h"
#include "uikit/kit_grid.h"

class DocumentContext;
class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxStaticText;

namespace primavera::dialogs {

class ShapeCombo;

class UsageOptionsDialog final : public uikit::KitDialog {
 public:
  enum : int {
    kUnits = 1614,
    kCosts = 1615,
    kFirstBar = 1606,
    kFirstCurve = 1610,
    kFirstColour = 1617,
    kOvertime = 1621,
    kLimit = 1622,
    kOverallocation = 1623,
    kLegend = 2091,
    kRefusal = 2007
  };

  UsageOptionsDialog(wxWindow* parent, DocumentContext* context);
  const UsageOptionsModel& Model() const { return model_; }
  wxCheckBox* Box(int id) const;
  wxStaticText* Refusal() const { return refusal_; }
  // What the controls do.
  void ChooseCosts(bool costs);
  void Tick(int id, bool ticked);
  void PickColour(size_t series);

 protected:
  bool Accept() override;

 private:
  void ShowEnabled();

  UsageOptionsModel model_;
  std::array<uikit::KitColourButton*, UsageOptionsModel::kSeries> colours_{};
  wxStaticText* refusal_ = nullptr;
};

class StackedOptionsDialog final : public uikit::KitDialog {
 public:
  enum : int {
    kUnits = 2327,
    kCosts = 2328,
    kShowOne = 2324,
    kShowTwo = 2325,
    kShowTotals = 2326,
    kNew = 1046,
    kDelete = 1047,
    kUp = 2336,
    kDown = 2335
  };

  StackedOptionsDialog(wxWindow* parent, DocumentContext* context);
  const StackedOptionsModel& Model() const { return model_; }
  uikit::KitGrid* Grid() const { return grid_; }
  wxButton* Button(int id) const;
  // What the buttons and cells do.
  void NewFilter();
  void DeleteSelected();
  void MoveUp();
  void MoveDown();
  void ChooseDisplay(int32_t display);
  void ChooseShow(int32_t show);

 protected:
  bool Accept() override;

 private:
  void Fill(int select);
  void OnCellChanged(wxCommandEvent& event);
  void OnCellAction(wxCommandEvent& event);
  void UpdateButtons();

  DocumentContext* context_;
  StackedOptionsModel model_;
  float zoom_ = 1;
  uikit::KitGrid* grid_ = nullptr;
};

class PeriodValuesDialog final : public uikit::KitDialog {
 public:
  PeriodValuesDialog(wxWindow* parent, DocumentContext* context, s_date period, std::map<std::wstring, float> values,
                     std::map<std::wstring, float> cumulative, float total, float cumulative_total);
  const PeriodValuesModel& Model() const { return model_; }
  uikit::KitGrid* Grid() const { return grid_; }

 private:
  PeriodValuesModel model_;
  uikit::KitGrid* grid_ = nullptr;
};

class LinearCodesDialog final : public uikit::KitDialog {
 public:
  enum : int { kMainColour = 2309, kBorderColour = 2310, kStartShape = 2313, kEndShape = 2314 };

  LinearCodesDialog(wxWindow* parent, DocumentContext* context);
  const LinearCodesModel& Model() const { return model_; }
  uikit::KitGrid* Grid() const { return grid_; }
  ShapeCombo* StartShape() const { return start_; }
  ShapeCombo* EndShape() const { return end_; }
  uikit::KitColourButton* BorderButton() const { return border_; }
  void PickMainColour();
  void PickBorderColour();

 protected:
  bool Accept() override;

 private:
  void Fill();
  void ShowSelected();
  void OnCellChanged(wxCommandEvent& event);

  LinearCodesModel model_;
  float zoom_ = 1;
  uikit::KitGrid* grid_ = nullptr;
  uikit::KitColourButton* main_ = nullptr;
  uikit::KitColourButton* border_ = nullptr;
  ShapeCombo* start_ = nullptr;
  ShapeCombo* end_ = nullptr;
};

// The ribbon's usage-options command: the usage profile's options, or the
// stacked histogram's when the layout shows that. True on OK.
bool RunUsageOptions(wxWindow* parent, DocumentContext* context);
bool RunLinearCodesDialog(wxWindow* parent, DocumentContext* context);

}  // namespace primavera::dialogs
