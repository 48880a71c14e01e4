#pragma once
// The value axis of the report charts: labels in the program's units of time,
// its currency and, for large values, in millions.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace primavera::reports {
class ReportRow;
}

namespace primavera::view {

struct ChartCustomAxis {
  // 1 no decimals, 2 one decimal, any other two decimals. Units and
  // durations take theirs from the display settings.
  int32_t decimals = 3;
  // The labels show the value in millions; the chart then hands the axis
  // its values already divided (GetDisplayDivisor).
  bool millions = false;
  // Value type of the charted values: 4 cost, 5 units, 7 duration; others plain.
  static constexpr int32_t kKindPlain = 0, kKindCost = 4, kKindUnits = 5, kKindDuration = 7;
  int32_t value_kind = kKindCost;

  std::wstring LabelText(double x) const;
  // The digits after the point the labels show (0, 1 or 2): ticks closer
  // than one unit of the last digit would read alike.
  int32_t LabelDigits() const;
  double GetDisplayDivisor() const { return millions ? 1'000'000.0 : 1.0; }

  // Millions when a value passes 10,000,000 either way: over the cells of a
  // WBS table row from the third on, or over any list of values.
  void UpdateMillionsFromRow(const reports::ReportRow* row);
  void UpdateMillionsFromValues(const std::vector<double>& values);
};

// "1234.50" with the digit grouping symbol before every third digit left of
// the point; a text without a point is left as it is.
std::wstring GroupDigits(const std::wstring& text, const std::wstring& group_symbol);

// The caption of a unit of time for axis names: the numbered string 253,
// 251, 250, 249 or 260 for codes 0 to 4; empty for any other code.
std::wstring GetUnitOfTimeCaption(int32_t code, const std::function<std::wstring(int32_t)>& strings);

}  // namespace primavera::view
