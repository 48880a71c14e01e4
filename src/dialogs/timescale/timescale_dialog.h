#pragma once
// The Customize Timescale dialog: an options page (date or ordinal
// timescale, where weeks begin, the tiers, the ordinal unit) and a labels
// page (the label styles of ordinal years, quarters, months and weeks). The
// label lists are enabled when the user leaves the options page with the
// ordinal timescale chosen. A thin window over TimescaleModel: OK writes
// the options and then the labels, Cancel nothing.

#include <array>

#include "dialogs/model/timescale_model.h"
#include "uikit/dialog_kit.h"

class wxChoice;
class wxNotebook;
class wxRadioButton;

namespace primavera::view {
struct DateRange;
}

namespace primavera::dialogs {

class TimescaleDialog final : public uikit::KitDialog {
 public:
  enum : int {
    kTabs = 1250,
    kDatesRadio = 2265,
    kOrdinalRadio = 2266,
    kTypeList = 2267,
    kScaleList = 2268,
    kUnitList = 2270,
    kYearLabels = 2271,
  };

  TimescaleDialog(wxWindow* parent, view::DateRange* range);

  const TimescaleModel& Model() const { return model_; }
  wxNotebook* Tabs() const { return tabs_; }
  wxChoice* List(int id) const;
  // The user's choices, as the controls report them.
  void ChooseMode(bool dates);
  void ChooseType(int position);
  void ChooseScale(int position);
  void ChooseUnit(int position);
  void ChooseLabel(int list, int position);
  void ShowPage(int page);

 protected:
  bool Accept() override;

 private:
  void FillScales();
  void EnableLists();

  TimescaleModel model_;
  wxNotebook* tabs_ = nullptr;
  wxRadioButton* dates_ = nullptr;
  wxRadioButton* ordinal_ = nullptr;
  wxChoice* types_ = nullptr;
  wxChoice* scales_ = nullptr;
  wxChoice* units_ = nullptr;
  std::array<wxChoice*, 4> labels_{};
};

}  // namespace primavera::dialogs
