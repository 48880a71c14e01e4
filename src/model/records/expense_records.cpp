#include "model/records/expense_records.h"

#include <cmath>

namespace primavera::model {

namespace {

// A quotient that stays a finite number whatever the operands.
double SafeQuotient(double numerator, double denominator) {
  if (denominator == 0.0) return 0.0;
  const double quotient = numerator / denominator;
  return std::isfinite(quotient) ? quotient : 0.0;
}

s_double FiniteNumber(double value) { return s_double(std::isfinite(value) ? value : 0.0); }

}  // namespace

ExpenseRecord::ExpenseRecord() {
  cost_load_type.is_null = true;
  expense_complete.is_null = true;
  over_budget_flag.is_null = true;
}

void ExpenseRecord::ComputeDerivedValues() {
  const double actual = act_cost.value;
  const double remaining = remain_cost.value;
  const double at_completion = actual + remaining;

  // Nothing spent is 0 %; so is a negative remaining cost that cancels the
  // actual cost, which would otherwise divide by zero.
  expense_complete = s_percent(actual < 0.001 ? 0.0 : SafeQuotient(actual * 100.0, at_completion));
  over_budget_flag = s_bool(at_completion > target_cost.value);
  total_cost = s_cost(std::isfinite(at_completion) ? at_completion : 0.0);

  if (cost_per_qty.value != 0.0) {
    act_units = FiniteNumber(SafeQuotient(actual, cost_per_qty.value));
    remain_units = FiniteNumber(SafeQuotient(remaining, cost_per_qty.value));
  } else {
    act_units = FiniteNumber(target_qty.value);
    remain_units = FiniteNumber(target_qty.value);
  }
  at_completion_units = FiniteNumber(act_units.value + remain_units.value);
  row_count = s_int(1);
}

}  // namespace primavera::model
