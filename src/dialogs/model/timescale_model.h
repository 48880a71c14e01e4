#pragma once
// The Customize Timescale dialog's model: the options page (date or ordinal
// timescale, where weeks begin, the pair of tiers of the date timescale, the
// ordinal unit) and the labels page (how ordinal years, quarters, months and
// weeks are labelled), over a layout's DateRange. Nothing is written before
// Apply: the options first, the label styles second.
//
// Threads: UI thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/model/numbered_text.h"

namespace primavera::view {
struct DateRange;
}

namespace primavera::dialogs {

class TimescaleModel {
 public:
  // `range` may be null: the pages then show nothing and Apply writes nothing.
  TimescaleModel(view::DateRange* range, NumberedText texts);

  bool HasRange() const { return range_ != nullptr; }

  // --- Options page ---
  bool DateMode() const { return date_mode_; }
  // The radios: dates (true) or ordinal (false). Ordinal enables the label
  // lists the next time the options page is left.
  void SetDateMode(bool dates);
  bool LabelListsEnabled() const { return label_lists_; }

  std::vector<std::wstring> TypeTexts() const;
  int TypePosition() const { return type_position_; }
  void ChooseType(int position);

  std::vector<std::wstring> DateScaleTexts() const;
  // -1 when the list holds no position of the current scale.
  int DateScalePosition() const { return scale_position_; }
  void ChooseDateScale(int position);

  std::vector<std::wstring> OrdinalUnitTexts() const;
  int OrdinalUnitPosition() const { return unit_position_; }
  void ChooseOrdinalUnit(int position);

  // --- Labels page: 0 years, 1 quarters, 2 months, 3 weeks ---
  std::vector<std::wstring> LabelTexts(int list) const;
  int LabelPosition(int list) const { return label_positions_[static_cast<size_t>(list)]; }
  void ChooseLabel(int list, int position);

  // The codes of the date-scale list of a timescale type, in list order.
  static const std::vector<int32_t>& DateScaleCodes(int32_t type);

  // OK.
  void Apply();

 private:
  view::DateRange* range_;
  NumberedText texts_;
  bool date_mode_ = true;
  bool label_lists_ = false;
  int type_position_ = -1;
  int scale_position_ = -1;
  int unit_position_ = -1;
  std::array<int, 4> label_positions_{-1, -1, -1, -1};
  int32_t current_type_ = 0;
  int32_t current_scale_ = 4;
};

}  // namespace primavera::dialogs
