#pragma once
// The resource shifts viewer and the trace-logic legend: thin windows over
// ShiftsModel and TraceLegendModel. The viewer changes nothing; the legend
// sets the box style on OK only.

#include "dialogs/model/shifts_model.h"
#include "dialogs/model/trace_legend_model.h"
#include "uikit/dialog_kit.h"

class wxChoice;
class wxListBox;
class wxListCtrl;
class wxPanel;

namespace primavera::dialogs {

void RunResourceShiftsDialog(wxWindow* parent, const document::Document* document, float zoom);
bool RunTraceLogicLegend(wxWindow* parent, float zoom);

class ResourceShiftsDialog final : public uikit::KitDialog {
 public:
  enum : int { kShiftList = 1206, kPeriodList = 1207 };

  ResourceShiftsDialog(wxWindow* parent, const document::Document* document, float zoom);

  wxListBox* Shifts() const { return shifts_; }
  wxListCtrl* Periods() const { return periods_; }
  // The user picks an entry of the shift list.
  void SelectShift(int entry);

 private:
  void FillPeriods();

  ShiftsModel model_;
  wxListBox* shifts_ = nullptr;
  wxListCtrl* periods_ = nullptr;
};

class TraceLogicLegendDialog final : public uikit::KitDialog {
 public:
  enum : int { kStyleList = 1441, kPreview = 1442 };

  TraceLogicLegendDialog(wxWindow* parent, float zoom);

  wxChoice* Styles() const { return styles_; }
  const TraceLegendModel& Model() const { return model_; }
  // The user picks a style from the list.
  void SelectStyle(int style);

 protected:
  bool Accept() override;

 private:
  void OnPaintPreview();

  TraceLegendModel model_;
  wxChoice* styles_ = nullptr;
  wxPanel* preview_ = nullptr;
};

}  // namespace primavera::dialogs
