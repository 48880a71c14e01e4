#pragma once
// Grouping intervals: for the value type of a grouping field, which
// interval choices the group dialog's "Group Interval" cell offers, which
// typed texts it takes, how a stored interval reads and how a text becomes
// the stored pair (date_unit, double_interval) the bands are formed from.
//
// date_unit: 0 one band per value, 1 numeric bands double_interval wide,
// 2 days, 3 weeks, 4 months, 5 quarters, 6 years.

#include <memory>
#include <string>

#include "catalog/field_descriptor.h"

namespace primavera::dialogs {

struct StoredInterval {
  int32_t date_unit = 0;
  double double_interval = 0.0;
};

class IntervalOptions {
 public:
  // The options of the field's value type; null for a type without
  // intervals (and for no field).
  static std::unique_ptr<IntervalOptions> Create(const FieldDescriptor* field);
  explicit IntervalOptions(ValueType type) : type_(type) {}

  ValueType Type() const { return type_; }
  // Dates pick from the fixed choices; the numbers are typed.
  bool IsChoiceList() const { return type_ == ValueType::kDate; }
  bool IsWholeNumber() const { return type_ == ValueType::kInt; }
  // 1 when the interval is typed as a number.
  int TypedEntry() const { return IsChoiceList() ? 0 : 1; }
  int GetChoiceCount() const { return IsChoiceList() ? 6 : 0; }
  std::wstring GetChoiceText(int index) const;
  // The text of an interval width; empty for dates.
  std::wstring FormatValue(double width) const;
  bool IsValidText(const std::wstring& text) const;

  // The display text of a stored interval.
  std::wstring GetText(const StoredInterval& interval) const;
  // Stores a valid text: the date kind, or the width and whether it bands.
  void ParseText(const std::wstring& text, StoredInterval& interval) const;

 private:
  ValueType type_;
};

// A text read as a decimal number from its start ("." the decimal point,
// an optional sign); reading stops at the first character that cannot go
// on; no number reads as 0.
double LeadingDecimal(const std::wstring& text);

}  // namespace primavera::dialogs
