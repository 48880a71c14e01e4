/*
 * Holds the choices of a dialog as list positions and turns them into the codes stored in a
 * DateRange. The constructor copies the stored values into positions, with -1 for a value its list
 * does not hold. The Choose methods change only these copies, and choosing a type also moves the
 * scale so that it stays within the type's code list. Apply turns the positions back into codes
 * and writes them to the range.
 */
#include "dialogs/model/timescale_model.h"

#include <algorithm>
#include <utility>

#include "viewmodel/layout_settings.h"

namespace primavera::dialogs {
namespace {

constexpr int32_t kTypeTexts[] = {616, 617};
constexpr int32_t kUnitTexts[] = {260, 248, 249, 250};
// The first of the three texts of each label list.
constexpr int32_t kLabelTexts[] = {587, 590, 593, 596};

// Gives the text number of a date-scale code. There is no code 7, and an unknown code gives 0.
int32_t ScaleText(int32_t code) {
  switch (code) {
    case 1: return 272;
    case 2: return 273;
    case 3: return 274;
    case 4: return 275;
    case 5: return 276;
    case 6: return 277;
    case 8: return 278;
    case 9: return 455;
    case 10: return 456;
    case 11: return 457;
    case 12: return 458;
    default: return 0;
  }
}

int PositionOf(const std::vector<int32_t>& codes, int32_t code) {
  const auto found = std::find(codes.begin(), codes.end(), code);
  return found == codes.end() ? -1 : static_cast<int>(found - codes.begin());
}

int LabelPositionOf(int32_t value) { return value >= 1 && value <= 3 ? value - 1 : -1; }

}  // namespace

// The lists are static, so the returned reference stays valid. Positions are not codes: in the
// full list code 8 sits at position 6, because 7 is absent.
const std::vector<int32_t>& TimescaleModel::DateScaleCodes(int32_t type) {
  static const std::vector<int32_t> kWeekBased{4, 5, 6};
  static const std::vector<int32_t> kAll{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12};
  return type == 1 ? kWeekBased : kAll;
}

// With a null range the member defaults stay, so every position is -1.
TimescaleModel::TimescaleModel(view::DateRange* range, NumberedText texts) : range_(range), texts_(std::move(texts)) {
  if (!range_) return;
  date_mode_ = range_->show_primary_dates;
  label_lists_ = !date_mode_;
  current_type_ = range_->timescale_type;
  current_scale_ = range_->date_scale;
  type_position_ = current_type_ == 0 || current_type_ == 1 ? current_type_ : -1;
  scale_position_ = PositionOf(DateScaleCodes(current_type_), current_scale_);
  // A week-based list shows a stored 1, 2 or 3 at its own position.
  if (current_type_ == 1 && current_scale_ >= 1 && current_scale_ <= 3) scale_position_ = current_scale_ - 1;
  // Stored units run from 1 to 4 and positions from 0 to 3, so a stored 3 selects position 2.
  unit_position_ = range_->ordinal_unit >= 1 && range_->ordinal_unit <= 4 ? range_->ordinal_unit - 1 : -1;
  label_positions_ = {LabelPositionOf(range_->YearLabel), LabelPositionOf(range_->QuarterLabel),
                      LabelPositionOf(range_->MonthLabel), LabelPositionOf(range_->WeekLabel)};
}

void TimescaleModel::SetDateMode(bool dates) {
  date_mode_ = dates;
  label_lists_ = !dates;
}

std::vector<std::wstring> TimescaleModel::TypeTexts() const {
  return {TextOf(texts_, kTypeTexts[0]), TextOf(texts_, kTypeTexts[1])};
}

void TimescaleModel::ChooseType(int position) {
  if (position == 1) {
    current_type_ = 1;
    // The week-based list holds only 4 to 6, so a scale of 9 becomes 4 here, while 5 is kept.
    if (current_scale_ < 4 || current_scale_ > 6) current_scale_ = 4;
  } else if (position == 0) {
    current_type_ = 0;
  } else {
    return;
  }
  type_position_ = position;
  // The same code has another position in each list: 5 is at 1 in the week-based list and at 4 in
  // the full one.
  scale_position_ = PositionOf(DateScaleCodes(current_type_), current_scale_);
}

std::vector<std::wstring> TimescaleModel::DateScaleTexts() const {
  std::vector<std::wstring> texts;
  for (int32_t code : DateScaleCodes(current_type_)) texts.push_back(TextOf(texts_, ScaleText(code)));
  return texts;
}

void TimescaleModel::ChooseDateScale(int position) {
  const auto& codes = DateScaleCodes(current_type_);
  // The negative test must come before the cast, which would turn -1 into a huge index.
  if (position < 0 || static_cast<size_t>(position) >= codes.size()) return;
  scale_position_ = position;
  current_scale_ = codes[static_cast<size_t>(position)];
}

std::vector<std::wstring> TimescaleModel::OrdinalUnitTexts() const {
  std::vector<std::wstring> texts;
  for (int32_t id : kUnitTexts) texts.push_back(TextOf(texts_, id));
  return texts;
}

void TimescaleModel::ChooseOrdinalUnit(int position) {
  if (position >= 0 && position < 4) unit_position_ = position;
}

std::vector<std::wstring> TimescaleModel::LabelTexts(int list) const {
  if (list < 0 || list > 3) return {};
  const int32_t first = kLabelTexts[list];
  return {TextOf(texts_, first), TextOf(texts_, first + 1), TextOf(texts_, first + 2)};
}

void TimescaleModel::ChooseLabel(int list, int position) {
  if (list >= 0 && list < 4 && position >= 0 && position < 3) label_positions_[static_cast<size_t>(list)] = position;
}

// Writes only the fields of the chosen mode, leaving those of the other mode as stored; label
// styles are written in both. A position of -1 keeps the stored value.
void TimescaleModel::Apply() {
  if (!range_) return;
  if (!date_mode_) {
    range_->show_primary_dates = false;
    if (unit_position_ >= 0) range_->ordinal_unit = unit_position_ + 1;
  } else {
    range_->show_primary_dates = true;
    if (type_position_ == 0 || type_position_ == 1) range_->timescale_type = type_position_;
    // Looked up after the type is written, so that the position is read against the list of the
    // type now stored.
    const auto& codes = DateScaleCodes(range_->timescale_type);
    if (scale_position_ >= 0 && static_cast<size_t>(scale_position_) < codes.size())
      range_->date_scale = codes[static_cast<size_t>(scale_position_)];
  }
  // Same order as label_positions_: years, quarters, months, weeks.
  int32_t* labels[] = {&range_->YearLabel, &range_->QuarterLabel, &range_->MonthLabel, &range_->WeekLabel};
  for (size_t i = 0; i < 4; ++i)
    if (label_positions_[i] >= 0) *labels[i] = label_positions_[i] + 1;
}

}  // namespace primavera::dialogs
