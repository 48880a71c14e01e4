/*
 * Turns stored grouping intervals into cell texts and typed texts back into intervals, by the
 * value type of the field. Create gives no options for types that cannot be gathered in intervals.
 * A text is meant to pass IsValidText before ParseText stores it, since ParseText refuses nothing
 * and reads a text without a leading number as 0. GetText goes the other way, from the stored pair
 * to the text.
 */
#include "dialogs/model/interval_options.h"

#include <algorithm>
#include <cmath>

#include "values/display_settings.h"
#include "values/numeric_values.h"
#include "values/translator.h"
#include "values/unit_values.h"

namespace primavera::dialogs {

namespace {

constexpr int32_t kNoneText = 2447;
// "Day", "Week", "Month", "Quarter", "Year": date_unit 2 to 6.
constexpr int32_t kDateUnitTexts[] = {100050, 100051, 100052, 100053, 100054};

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool OnlyDigitsAndPoints(const std::wstring& text, bool points) {
  return std::all_of(text.begin(), text.end(), [points](wchar_t c) { return IsDigit(c) || (points && c == L'.'); });
}

// Signed digits in which, from the first character of `separators` on,
// those characters are passed over; at most one ".".
bool IsSignedNumber(const std::wstring& text, std::wstring_view separators, bool commas) {
  // Two decimal points are refused here, because the loop passes over every point that is a
  // separator: "1.2.3" fails while "-1.25" passes.
  if (std::count(text.begin(), text.end(), L'.') > 1) return false;
  if (!commas && text.find(L',') != std::wstring::npos) return false;
  bool separated = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (i == 0 && (c == L'-' || c == L'+')) continue;
    if (separators.find(c) != std::wstring_view::npos) {
      separated = true;
      continue;
    }
    if (separated && (c == L',' || c == L'.')) continue;
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Hours of one unit of time: 0 hour, 1 day, 2 week, 3 month, 4 year.
double HoursOfUnit(int unit) {
  constexpr double kHours[] = {1, 8, 40, 172, 2000};
  // An unknown unit counts as hours, so the width is then stored as typed.
  return unit >= 0 && unit < 5 ? kHours[unit] : 1;
}

}  // namespace

double LeadingDecimal(const std::wstring& text) {
  size_t at = 0;
  double sign = 1;
  if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) sign = text[at++] == L'-' ? -1 : 1;
  double value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) value = value * 10 + (text[at] - L'0');
  if (at < text.size() && text[at] == L'.') {
    double scale = 0.1;
    for (++at; at < text.size() && IsDigit(text[at]); ++at, scale /= 10) value += (text[at] - L'0') * scale;
  }
  return sign * value;
}

std::unique_ptr<IntervalOptions> IntervalOptions::Create(const FieldDescriptor* field) {
  if (!field) return nullptr;
  switch (field->value_type) {
    case ValueType::kInt:
    case ValueType::kDouble:
    case ValueType::kCost:
    case ValueType::kUnit:
    case ValueType::kDate:
    case ValueType::kDuration:
    case ValueType::kPercent: return std::make_unique<IntervalOptions>(field->value_type);
    default: return nullptr;
  }
}

std::wstring IntervalOptions::GetChoiceText(int index) const {
  if (!IsChoiceList() || index < 0 || index >= GetChoiceCount()) return {};
  // Choice 0 is "none" and choice n stands for date_unit n + 1, since unit 1 is kept for typed
  // widths: choice 3 is "Month", which is unit 4.
  return ::primavera::GetText(index == 0 ? kNoneText : kDateUnitTexts[index - 1]);
}

std::wstring IntervalOptions::FormatValue(double width) const {
  switch (type_) {
    case ValueType::kInt: return std::to_wstring(static_cast<long long>(std::trunc(width)));
    case ValueType::kDouble: return s_double(width).to_text();
    case ValueType::kCost: return s_cost(width).to_text();
    case ValueType::kUnit: return s_unit(width, Work).to_text();
    case ValueType::kDuration: return s_dur(width).to_text();
    case ValueType::kPercent: return s_percent(width).to_text();
    default: return {};
  }
}

bool IntervalOptions::IsValidText(const std::wstring& text) const {
  // An emptied cell is valid: for the typed kinds ParseText reads it as 0, which means one band
  // per value.
  if (text.empty()) return true;
  switch (type_) {
    case ValueType::kInt: return OnlyDigitsAndPoints(text, false);
    case ValueType::kDouble:
    case ValueType::kUnit:
    case ValueType::kDuration: return OnlyDigitsAndPoints(text, true);
    case ValueType::kCost: return IsSignedNumber(text, L",.", true);
    case ValueType::kPercent: return IsSignedNumber(text, L"%.", false);
    default: return true;
  }
}

std::wstring IntervalOptions::GetText(const StoredInterval& interval) const {
  // The unit decides before the width, so a width left in double_interval beside unit 0 is not
  // shown.
  if (interval.date_unit == 0) return ::primavera::GetText(kNoneText);
  if (interval.date_unit == 1) return FormatValue(interval.double_interval);
  if (interval.date_unit >= 2 && interval.date_unit <= 6) return ::primavera::GetText(kDateUnitTexts[interval.date_unit - 2]);
  return {};
}

void IntervalOptions::ParseText(const std::wstring& text, StoredInterval& interval) const {
  if (IsChoiceList()) {
    // Compared in the order Day, Month, Quarter, Week, Year: the last equal one counts.
    interval.date_unit = 0;
    constexpr struct {
      int32_t text_id;
      int32_t unit;
    } kOrder[] = {{100050, 2}, {100052, 4}, {100053, 5}, {100051, 3}, {100054, 6}};
    // A text equal to none of them leaves unit 0. For dates the stored width is not touched.
    for (const auto& entry : kOrder)
      if (text == ::primavera::GetText(entry.text_id)) interval.date_unit = entry.unit;
    return;
  }
  const double number = LeadingDecimal(text);
  if (IsWholeNumber()) interval.date_unit = static_cast<long long>(number) > 0 ? 1 : 0;
  double width = number;
  // Durations and units are stored in hours: with days as the unit of time, a typed "2" becomes 2
  // * 8 = 16.
  if (type_ == ValueType::kDuration) width *= HoursOfUnit(SettingsInUse().duration_UnitOfTime);
  if (type_ == ValueType::kUnit) width *= HoursOfUnit(SettingsInUse().unit_UnitOfTime);
  interval.double_interval = width;
  // Zero or less means one band per value: a cost of "-5" stores the width -5 but unit 0, so no
  // numeric bands are formed from it.
  if (!IsWholeNumber()) interval.date_unit = number > 0 ? 1 : 0;
}

}  // namespace primavera::dialogs
