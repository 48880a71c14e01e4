#pragma once
// The DCMA 14 criteria limits: a grid of the fifteen criteria whose Pass If
// and Percent cells the user edits, and a button that resets every rule to
// its default. OK writes the rules into the context's DCMA 14 report and
// judges the criteria again; Cancel changes nothing. A thin window over
// DCMA14LimitsModel.

#include "dialogs/model/dcma14_limits_model.h"
#include "uikit/dialog_kit.h"

class DocumentContext;
class wxCommandEvent;

namespace primavera::reports {
class ScheduleMetrics;
}
namespace primavera::uikit {
class KitGrid;
}

namespace primavera::dialogs {

class DCMA14LimitsDialog final : public uikit::KitDialog {
 public:
  enum : int { kDefaultsButton = 1044 };

  // `context` and `metrics` may be null: the grid is then empty.
  DCMA14LimitsDialog(wxWindow* parent, DocumentContext* context, reports::ScheduleMetrics* metrics);

  const DCMA14LimitsModel& Model() const { return model_; }
  uikit::KitGrid* Grid() const { return grid_; }
  // What the defaults button does.
  void PressDefaults();

 private:
  bool Accept() override;
  void Fill();
  void OnCellChanged(wxCommandEvent& event);

  DCMA14LimitsModel model_;
  uikit::KitGrid* grid_ = nullptr;
};

// Runs the dialog modally; true when it was confirmed.
bool RunDCMA14Limits(wxWindow* parent, DocumentContext* context, reports::ScheduleMetrics* metrics);

}  // namespace primavera::dialogs
