#pragma once
// The modal list of the activities or relationships behind one DCMA 14
// criterion: the title and introduction lines above a read-only grid of
// the items, one row each, as the criterion's model lists them (a list of
// any length opens at once: only the rows in view are written out). Only OK
// closes it; nothing in it changes the schedule. A thin window over
// reports::DCMA14LogicDetails.

#include <cstdint>
#include <vector>

#include "reports/dcma14_details.h"
#include "uikit/dialog_kit.h"

class wxStaticText;
class DocumentContext;

namespace primavera::uikit {
class KitListGrid;
}

namespace primavera::dialogs {

class DCMA14DetailsDialog final : public uikit::KitDialog {
 public:
  enum : int { kTitleLine = 2300, kIntroduction = 2301 };

  // `context` may be null: the list is then empty and the widths unscaled.
  DCMA14DetailsDialog(wxWindow* parent, const DocumentContext* context, int32_t criterion);

  const reports::DCMA14LogicDetails& Model() const { return model_; }
  uikit::KitListGrid* Grid() const { return grid_; }
  wxStaticText* TitleLine() const { return title_; }
  wxStaticText* Introduction() const { return introduction_; }

 private:
  reports::DCMA14LogicDetails model_;
  // The rows of the list; their texts are made as they come into view.
  std::vector<reports::DCMA14LogicDetails::Item> items_;
  uikit::KitListGrid* grid_ = nullptr;
  wxStaticText* title_ = nullptr;
  wxStaticText* introduction_ = nullptr;
};

// Opens the list of a criterion (0 to 14) modally.
void RunDCMA14Details(wxWindow* parent, const DocumentContext* context, int32_t criterion);

}  // namespace primavera::dialogs
