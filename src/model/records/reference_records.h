#pragma once
// Reference data that resources and assignments point to: shifts and their
// periods, resource curves, units of measure and currencies (SHIFT, SHIFTPER,
// RSRCCURVDATA, UMEASURE, CURRTYPE).

#include <array>
#include <vector>

#include "model/record_base.h"

namespace primavera::model {

class ShiftPeriodRecord;

class ShiftRecord {
 public:
  virtual ~ShiftRecord() = default;

  void AddPeriod(ShiftPeriodRecord* period) { periods.push_back(period); }

  s_unsigned_long shift_id = NullId();
  s_string shift_name;
  // Ordered by start hour once the shifts are linked; not owned.
  std::vector<ShiftPeriodRecord*> periods;
};

class ShiftPeriodRecord {
 public:
  virtual ~ShiftPeriodRecord() = default;

  s_unsigned_long shift_period_id = NullId();
  s_unsigned_long shift_id = NullId();
  s_hour shift_start_hr_num = NullHour();
  // Whole hours to the next period's start, set when the shifts are linked.
  s_int period_hours;
  ShiftRecord* shift = nullptr;

 private:
  static s_hour NullHour() {
    s_hour h;
    h.is_null = true;
    return h;
  }
};

class ResourceCurveRecord {
 public:
  virtual ~ResourceCurveRecord() = default;

  s_unsigned_long curv_id = NullId();
  s_bool default_flag;
  s_string curv_name;
  // The distribution over an assignment's duration in 20 equal steps.
  std::array<s_double, 21> pct_usage = MakeUsage();

  // A copy of point `index`; a plain 0 past the last point.
  s_double GetUsagePercent(uint32_t index) const { return index < pct_usage.size() ? pct_usage[index] : s_double(0); }

 private:
  static std::array<s_double, 21> MakeUsage() {
    std::array<s_double, 21> usage;
    usage.fill(NullNumber());
    return usage;
  }
};

class UnitOfMeasureRecord {
 public:
  virtual ~UnitOfMeasureRecord() = default;

  s_unsigned_long unit_id = NullId();
  s_int seq_num = NullInteger();
  s_string unit_name;
  s_string unit_abbrev;
};

class CurrencyRecord {
 public:
  virtual ~CurrencyRecord() = default;

  s_unsigned_long curr_id = NullId();
  s_int decimal_digit_cnt = NullInteger();
  s_string curr_symbol;
  s_string decimal_symbol;
  s_string digit_group_symbol;
  s_string pos_curr_fmt_type;
  s_string neg_curr_fmt_type;
  s_string curr_type;
  s_string curr_short_name;
  s_int group_digit_cnt{3};
  s_double base_exch_rate = NullNumber();
};

}  // namespace primavera::model
