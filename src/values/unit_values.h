#pragma once
// Work, quantities, rates, prices and durations: stored in hours (or plain
// units) and shown in the unit of time, decimals and labels in use. Each
// value knows the hours per day, week, month and year of its record's
// calendar so it converts with that calendar's figures.
//
// A schedule holds hundreds of thousands of these, so the factors and the
// unit label are shared: a value refers to one interned, immutable copy that
// lives to the end of the process (it can never dangle, whatever outlives a
// document).

#include <cstdint>
#include <string>
#include <string_view>

#include "values/numeric_values.h"

namespace primavera {

enum UnitDisplayKind : int32_t {
  Work = 0,             // hours, shown in unit_UnitOfTime units
  Quantity = 1,         // a count of `unit_label`, never converted
  WorkPerTime = 2,      // hours per hour, shown per duration_UnitOfTime unit
  QuantityPerTime = 3,  // quantity per hour, shown per duration_UnitOfTime unit
  PricePerHour = 4,     // money per hour
  PricePerUnit = 5,     // money per `unit_label`
  NotApplicable = 6,    // always "---"
};

// Hours in a day, week, month and year of a calendar.
struct HourFactors {
  double hours_per_day = 8;
  double hours_per_week = 40;
  double hours_per_month = 172;
  double hours_per_year = 2000;

  // Hours in one unit of time (codes 0 hour .. 4 year); 0 outside 0..4.
  double HoursIn(int32_t unit_of_time) const;
  bool operator==(const HourFactors&) const = default;
};

// The shared copies of factor sets and unit labels, by index (thread-safe;
// index 0 is the default set and the empty label, given without locking).
uint32_t InternHourFactorsIndex(const HourFactors& factors);
const HourFactors& HourFactorsAt(uint32_t index);
uint32_t InternUnitLabelIndex(std::wstring_view label);
const std::wstring& UnitLabelAt(uint32_t index);

// The translated letter of a unit of time ("h", "d", "w", "m", "y" in
// English); empty outside 0..4.
std::wstring GetUnitOfTimeAbbreviation(int32_t code);

class s_unit final : public s_value<s_unit> {
 public:
  // Null and blank.
  s_unit();
  s_unit(double v, int32_t kind);
  // Blank exactly when the text is empty.
  s_unit(std::wstring_view text, int32_t kind);

  double as_double() const { return value; }
  std::wstring to_text() const;
  PRIMAVERA_ORDERED_WITHIN_TOLERANCE(s_unit)

  // The display text without unit letters, labels or currency.
  std::wstring to_number_text() const;
  std::wstring format_hours(bool is_quantity, bool without_label) const;
  std::wstring format_units_per_time(bool without_label) const;
  std::wstring format_quantity_per_time(bool without_label) const;

  void set_unit_label(std::wstring_view label) { unit_label_ = InternUnitLabelIndex(label); }
  const std::wstring& unit_label() const;
  // Stores a number given in display units, converted back by the settings
  // in use; only `value` changes.
  void set_display_value(double number);

  // The calendar's figures; sets `calendar_factors_set`.
  void set_calendar_factors(const HourFactors& factors);
  const HourFactors& factors() const { return HourFactorsAt(factors_); }

  // Flags and kind first: they fit in the padding after the base's null flag.
  bool is_blank = false;
  bool calendar_factors_set = false;
  int32_t display_kind = Work;
  double value = 0.0;

 private:
  std::wstring price_digits() const;

  uint32_t factors_ = 0;
  uint32_t unit_label_ = 0;
};

class s_dur final : public s_value<s_dur> {
 public:
  // Null and blank.
  s_dur();
  explicit s_dur(double hours);

  double as_double() const { return value; }
  std::wstring to_text() const;
  // Blank durations order after all others.
  bool less(const s_val& o) const;
  bool less_equal(const s_val& o) const;
  bool greater(const s_val& o) const;
  bool greater_equal(const s_val& o) const;
  // The stored hours, exactly; the blank flag plays no part.
  bool equals(const s_val& o) const;
  bool not_equals(const s_val& o) const;

  std::wstring to_number_text() const;

  // The calendar's figures; sets `calendar_factors_set`.
  void set_calendar_factors(const HourFactors& factors);
  const HourFactors& factors() const { return HourFactorsAt(factors_); }

  bool is_blank = false;
  bool calendar_factors_set = false;

 private:
  uint32_t factors_ = 0;

 public:
  double value = 0.0;

 private:
  std::wstring format(bool with_letter) const;
};

}  // namespace primavera
