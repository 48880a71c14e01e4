/*
 * Formats the numbers of a chart's value axis and decides when they are shown in millions. The
 * update methods set the millions flag from a list of values or a WBS row; the chart then divides
 * by GetDisplayDivisor and LabelText turns each result into text. That text passes through fixed
 * formatting, then digit grouping, and last gets its unit letter or currency symbol.
 */
#include "views/reports/chart_axis.h"

#include <algorithm>
#include <limits>

#include "reports/report_definition.h"
#include "values/display_settings.h"
#include "values/number_text.h"
#include "values/unit_values.h"

namespace primavera::view {
namespace {

// Compared strictly, so exactly 10,000,000 is still labelled in full.
constexpr double kMillionsLimit = 10'000'000.0;

// An unknown code falls back to code 0 so that the label keeps a unit, whereas
// GetUnitOfTimeCaption answers one with an empty text.
std::wstring UnitLetter(int32_t code) {
  if (code < 0 || code > 4) code = 0;
  return GetUnitOfTimeAbbreviation(code);
}

int32_t DigitsOfCode(int32_t decimals) { return decimals == 1 ? 0 : decimals == 2 ? 1 : 2; }

std::wstring Format(double x, int32_t decimals, bool millions) {
  // Without the C library's "%f": GTK sets the user's numeric locale, and a
  // French desktop would write "35,13" beside the "." of every other figure.
  return FormatFixed(x, DigitsOfCode(decimals)) + (millions ? L" M" : L"");
}

}  // namespace

std::wstring GroupDigits(const std::wstring& text, const std::wstring& group_symbol) {
  const size_t point = text.find(L'.');
  if (point == std::wstring::npos || group_symbol.empty()) return text;
  std::wstring grouped = text;
  // Works leftwards from the point, so an insertion does not shift the positions still to visit.
  // With a comma, 1234567.50 becomes 1234,567.50 and then 1,234,567.50.
  for (size_t position = point; position > 3;) {
    position -= 3;
    const wchar_t before = grouped[position - 1];
    // Stops at a minus sign, so -123.00 does not become -,123.00.
    if (before < L'0' || before > L'9') break;
    grouped.insert(position, group_symbol);
  }
  return grouped;
}

int32_t ChartCustomAxis::LabelDigits() const {
  const DisplaySettings& settings = SettingsInUse();
  if (value_kind == kKindUnits) return DigitsOfCode(settings.unit_Decimals);
  if (value_kind == kKindDuration) return DigitsOfCode(settings.duration_Decimals);
  return DigitsOfCode(decimals);
}

std::wstring ChartCustomAxis::LabelText(double x) const {
  int32_t code = decimals;
  const DisplaySettings& settings = SettingsInUse();
  int32_t unit = 0;
  bool show_label = false;
  if (value_kind == kKindUnits) {
    code = settings.unit_Decimals;
    unit = settings.unit_UnitOfTime;
    show_label = settings.unit_ShowDurationLabel;
  } else if (value_kind == kKindDuration) {
    code = settings.duration_Decimals;
    unit = settings.duration_UnitOfTime;
    show_label = settings.duration_ShowDurationLabel;
  }
  const CurrencyTexts& money = CostDisplaySymbols();
  const std::wstring text = GroupDigits(Format(x, code, millions), money.digit_group_symbol);
  if (show_label) return text + UnitLetter(unit);
  if (value_kind == kKindCost) return money.currency_symbol + text;
  return text;
}

void ChartCustomAxis::UpdateMillionsFromValues(const std::vector<double>& values) {
  // For an empty range minmax_element returns the end iterator, which must not be dereferenced.
  if (values.empty()) {
    millions = false;
    return;
  }
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  millions = *high > kMillionsLimit || *low < -kMillionsLimit;
}

void ChartCustomAxis::UpdateMillionsFromRow(const reports::ReportRow* row) {
  std::vector<double> values;
  if (row != nullptr)
    for (size_t i = 2; i < row->cells.size(); ++i)
      if (const s_val* value = row->cells[i]->value) values.push_back(value->as_double());
  UpdateMillionsFromValues(values);
}

std::wstring GetUnitOfTimeCaption(int32_t code, const std::function<std::wstring(int32_t)>& strings) {
  static constexpr int32_t kCaptions[5] = {253, 251, 250, 249, 260};
  return code >= 0 && code <= 4 && strings ? strings(kCaptions[code]) : std::wstring();
}

}  // namespace primavera::view
