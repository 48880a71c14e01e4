/*
 * Reduces the rows of a table band to single values: an earliest or latest date, a total, a common
 * calendar text, a percent or a working duration. The functions that take BandRows first drop the
 * rows IsEmptyBand rejects, so a band with nothing to show counts neither as a zero nor as a null.
 * The date searches hand back a pointer to a value held by a row, and CopyOf makes a separate copy
 * that can be altered. Nothing is kept between calls.
 */
#include "viewmodel/band_summaries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "catalog/field_descriptor.h"
#include "model/calendar_record.h"
#include "values/date_value.h"
#include "values/numeric_values.h"
#include "values/unit_values.h"
#include "viewmodel/row.h"

namespace primavera::view {

namespace {

constexpr int32_t kCalendarField = 139;
constexpr int32_t kActualStartMarker = 1;
constexpr int32_t kActualFinishMarker = 2;
// Finish-type dates: a member without one does not empty the band's latest.
constexpr int32_t kFinishFields[] = {66, 68, 70, 72, 73, 74, 76, 79, 81, 204, 693, 695};

value_ptr SharedNull() { return value_ptr(s_val::get_null_value()); }

}  // namespace

// The walk stops at the first ordinary row it meets, at any depth. A band holding two childless
// bands drains the list and is empty; one record inside either makes it false.
bool IsEmptyBand(const Row& row) {
  if (!row.IsGroupRow()) return false;
  // Without recursion: a band tree of any depth is walked.
  std::vector<const Row*> pending{&row};
  while (!pending.empty()) {
    const Row* next = pending.back();
    pending.pop_back();
    if (!next->IsGroupRow()) return false;
    for (const auto& child : next->children) pending.push_back(child.get());
  }
  return true;
}

bool IsAbsentValue(const s_val* value) { return !value || value == s_val::get_null_value() || value->is_null; }

const s_val* EarliestOfRows(const BandRows& rows, const FieldDescriptor& field) {
  if (field.value_type != ValueType::kDate) return s_val::get_null_value();
  const s_val* earliest = nullptr;
  for (const auto& row : rows) {
    if (IsEmptyBand(*row)) continue;
    const s_val* value = row->GetValue(field.field_code);
    if (!earliest || value->less(*earliest)) earliest = value;
  }
  return earliest ? earliest : s_val::get_null_value();
}

const s_val* LatestOfRows(const BandRows& rows, const FieldDescriptor& field) {
  if (field.value_type != ValueType::kDate) return s_val::get_null_value();
  const bool finish = std::find(std::begin(kFinishFields), std::end(kFinishFields), field.field_code) !=
                      std::end(kFinishFields);
  const s_val* latest = nullptr;
  for (const auto& row : rows) {
    if (IsEmptyBand(*row)) continue;
    const s_val* value = row->GetValue(field.field_code);
    if (!latest) {
      latest = value;
      continue;
    }
    // When exactly one side is null, the dated one wins: null, 10 May, null gives 10 May. For
    // other date fields the null ranks after every date and becomes the result.
    if (finish && value->is_null != latest->is_null) {
      if (latest->is_null) latest = value;
      continue;
    }
    if (!latest->greater(*value)) latest = value;
  }
  return latest ? latest : s_val::get_null_value();
}

double SumOfRows(const BandRows& rows, int32_t field_id) {
  double sum = 0;
  for (const auto& row : rows) {
    if (IsEmptyBand(*row)) continue;
    const s_val* value = row->GetValue(field_id);
    if (!IsAbsentValue(value)) sum += value->as_double();
  }
  return sum;
}

value_ptr TotalOfRows(const BandRows& rows, const FieldDescriptor& field) {
  switch (field.value_type) {
    case ValueType::kInt: {
      // Summed in 64 bits and clamped afterwards: two rows of 2,000,000,000 make 4,000,000,000,
      // which would overflow 32 bits and is given as 2,147,483,647.
      int64_t sum = 0;
      for (const auto& row : rows)
        if (!IsEmptyBand(*row)) sum += row->GetValue(field.field_id)->as_int();
      const auto clamped = static_cast<int32_t>(
          std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
      return value_ptr(new s_int(clamped));
    }
    case ValueType::kUnit:
    case ValueType::kCost: {
      // SumOfRows returns 0 both for no values and for values that cancel out; this flag keeps the
      // two apart, so a real zero stays a number.
      const bool any = std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
        return !IsEmptyBand(*row) && !IsAbsentValue(row->GetValue(field.field_id));
      });
      const double sum = SumOfRows(rows, field.field_id);
      if (field.value_type == ValueType::kUnit) return value_ptr(any ? new s_unit(sum, Work) : new s_unit());
      auto* cost = new s_cost(sum);
      cost->is_null = cost->is_blank = !any;
      return value_ptr(cost);
    }
    default: return SharedNull();
  }
}

value_ptr CopyOf(const s_val* value, bool clear_date_flags) {
  if (!value) return SharedNull();
  // Changes go to the clone, so the row's own value keeps its flag and marker.
  value_ptr copy(value->clone());
  if (clear_date_flags && copy->is_date()) {
    auto* date = static_cast<s_date*>(copy.get());
    date->is_blank = false;
    // An actual date stays marked actual ("A"), as in the WBS table; the
    // constraint marks belong to one activity.
    if (date->marker != kActualStartMarker && date->marker != kActualFinishMarker) date->marker = 0;
  }
  return copy;
}

std::wstring CommonCalendarText(const BandRows& rows) {
  std::wstring common;
  // A separate flag, because an empty first text is a real text: "" followed by "A" must count as
  // different.
  bool first = true;
  for (const auto& row : rows) {
    if (IsEmptyBand(*row)) continue;
    std::wstring text = row->GetValue(kCalendarField)->to_text();
    if (first) {
      common = std::move(text);
      first = false;
    } else if (text != common) {
      return {};
    }
  }
  return common;
}

value_ptr NullPercentValue() {
  auto* percent = new s_percent(0);
  percent->is_null = true;
  return value_ptr(percent);
}

// A ratio with a zero divisor reaches this as infinity or NaN and comes out null.
value_ptr PercentValue(double value) {
  if (!std::isfinite(value)) return NullPercentValue();
  return value_ptr(new s_percent(value));
}

value_ptr NullDuration() { return value_ptr(new s_dur()); }

value_ptr WorkingDuration(const model::CalendarRecord* calendar, int64_t start, int64_t end) {
  if (!calendar) return NullDuration();
  auto* duration = new s_dur(calendar->GetWorkingMinutes(s_date(start), s_date(end)) / 60.0);
  duration->set_calendar_factors(calendar->GetHourFactors());
  return value_ptr(duration);
}

}  // namespace primavera::view
