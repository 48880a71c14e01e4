/*
 * Derives a project's totals and percents from its WBS elements and activities. PostLoadXER stores
 * the unit sums and the other summaries first and only then computes its three percents, which
 * read their inputs back through GetFieldValue. ComputeEarnedValueTotals is a separate step that
 * sums over the activities and ends with the performance percent. Every percent goes through
 * PercentOf, so zero and non-finite cases come out the same way in each.
 */
#include "model/records/project_record.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "model/records/activity_record.h"
#include "model/records/wbs_record.h"

namespace primavera::model {

// The numerator is tested first, so 0 of 0 is a plain 0 while 5 of 0 is null; 30 of 120 gives 25.
s_percent Project::PercentOf(double numerator, double denominator) {
  constexpr double kNearZero = 0.001;
  if (!(std::fabs(numerator) >= kNearZero)) return s_percent(0);  // NaN counts as zero too
  s_percent percent(0);
  if (!(std::fabs(denominator) >= kNearZero)) {
    percent.is_null = true;
    return percent;
  }
  percent.value = numerator / denominator * 100;
  // An infinite numerator or an overflowing quotient passes both tests above and is caught here.
  if (!std::isfinite(percent.value)) {
    percent.value = 0;
    percent.is_null = true;
  }
  return percent;
}

void Project::PostLoadXER() {
  node_type.code = 2;
  node_type.is_null = false;
  RollUpWBSUnits();
  FillLoadSummaries();
  effort_complete_pct = ComputeUnitsPercentComplete();
  drtn_complete_pct = ComputeDurationPercentComplete();
  expense_complete_pct = ComputeExpensePercentComplete();
}

namespace {

// The sum of one WBS field over every element of the project; each element
// answers from its own activities, so together they give the project total.
double SumOverElements(const std::vector<WBSRecord*>& elements, uint32_t wbs_field_id) {
  double sum = 0;
  for (WBSRecord* element : elements)
    if (element != nullptr) sum += element->GetFieldValue(wbs_field_id)->as_double();
  return sum;
}

}  // namespace

double Project::SumWBSPlannedValueUnits() { return SumOverElements(wbs_elements, 523); }
double Project::SumWBSBudgetAtCompletionUnits() { return SumOverElements(wbs_elements, 509); }
double Project::SumWBSBudgetedUnits() { return SumOverElements(wbs_elements, 567); }

void Project::RollUpWBSUnits() {
  sched_work_qty = s_unit(SumWBSPlannedValueUnits(), Work);
  bac_work = s_unit(SumWBSBudgetAtCompletionUnits(), Work);
  target_work_qty = s_unit(SumWBSBudgetedUnits(), Work);
}

void Project::ComputeEarnedValueTotals() {
  double earned = 0, budget = 0;
  for (ActivityRecord* activity : activities) {
    if (activity == nullptr) continue;
    // The WBS ids of earned value cost and budget at completion, which
    // activities answer with their own values.
    earned += activity->GetFieldValue(516)->as_double();
    budget += activity->GetFieldValue(508)->as_double();
  }
  // The percent reads its inputs through GetFieldValue, not from these locals, so both members are
  // stored before it.
  bcwp = s_cost(earned);
  bac = s_cost(budget);
  perfm_complete_pct = ComputePerformancePercentComplete();
}

s_percent Project::ComputeUnitsPercentComplete() {
  // Both pairs are added before the division, which weights the parts: 30 + 10 of 100 + 60 is 25.
  return PercentOf(GetFieldValue(420)->as_double() + GetFieldValue(421)->as_double(),
                   GetFieldValue(424)->as_double() + GetFieldValue(425)->as_double());
}

s_percent Project::ComputePerformancePercentComplete() {
  return PercentOf(GetFieldValue(355)->as_double(), GetFieldValue(347)->as_double());
}

s_percent Project::ComputeDurationPercentComplete() {
  const double original = GetFieldValue(338)->as_double();
  // With 200 and 50 this is 150 / 200, or 75; a second value of 250 gives -25, as nothing limits
  // the range.
  return PercentOf(original - GetFieldValue(339)->as_double(), original);
}

s_percent Project::ComputeExpensePercentComplete() {
  return PercentOf(GetFieldValue(285)->as_double(), GetFieldValue(293)->as_double());
}

}  // namespace primavera::model
