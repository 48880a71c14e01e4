/*
 * Decides whether a single activity or relationship meets the test of a DCMA 14 criterion.
 * ActivityFacts takes the data date and the baseline finish once, when constructed, and compares
 * against those copies; other fields are read from the record at each call. Both classes hold a
 * reference to their record, which must outlive them. Activity criteria go through Fails and
 * relationship criteria through Listed, and each answers false for the other's criteria.
 */
#include "reports/dcma14_tests.h"

#include "reports/dcma14_criteria.h"

namespace primavera::reports {

namespace {

constexpr double kHighDays = 44.0;
constexpr int32_t kCompleted = 1;
constexpr int32_t kMandatoryStart = 5;
constexpr int32_t kMandatoryFinish = 9;

// Longer than 44 working days of the activity's calendar; never without one.
bool AboveHighDays(const model::ActivityRecord& activity, double hours) {
  // With 8 hours a day the threshold is 44 * 8 = 352 hours; exactly 352 is not above it.
  return activity.calendar != nullptr && hours > kHighDays * activity.calendar->day_hr_cnt.value;
}

}  // namespace

ActivityFacts::ActivityFacts(const model::ActivityRecord& activity) : activity_(activity) {
  // Without a project the data date stays 0, and then no baseline finish after 1970 is due or
  // missed.
  if (activity.project != nullptr) data_date_ = SecondsOf(activity.project->last_recalc_date);
  const s_date& finish = activity.project_baseline->base_end_date;
  has_baseline_finish_ = !finish.is_null;
  baseline_finish_ = SecondsOf(finish);
}

bool ActivityFacts::Completed() const { return activity_.status_code.code == kCompleted; }

int32_t ActivityFacts::ForecastDates() const {
  int32_t count = 0;
  for (const s_date* date : {&activity_.early_start_date, &activity_.early_end_date, &activity_.late_start_date,
                             &activity_.late_end_date})
    if (!date->is_null) ++count;
  return count;
}

int32_t ActivityFacts::InvalidForecastDates() const {
  // Completion matters to this count only: ForecastDates still counts the dates of a completed
  // activity.
  if (Completed()) return 0;
  int32_t count = 0;
  for (const s_date* date : {&activity_.early_start_date, &activity_.early_end_date, &activity_.late_start_date,
                             &activity_.late_end_date})
    if (!date->is_null && date->seconds < data_date_) ++count;
  return count;
}

int32_t ActivityFacts::ActualDates() const {
  return (activity_.act_start_date.is_null ? 0 : 1) + (activity_.act_end_date.is_null ? 0 : 1);
}

int32_t ActivityFacts::InvalidActualDates() const {
  int32_t count = 0;
  for (const s_date* date : {&activity_.act_start_date, &activity_.act_end_date})
    if (!date->is_null && date->seconds > data_date_) ++count;
  return count;
}

// Strict, unlike BaselineDue: a baseline finish exactly at the data date is due but not yet in
// this population.
bool ActivityFacts::InMissedPopulation() const { return has_baseline_finish_ && baseline_finish_ < data_date_; }

bool ActivityFacts::BaselineDue() const { return has_baseline_finish_ && baseline_finish_ <= data_date_; }

bool ActivityFacts::Fails(int32_t criterion) const {
  switch (criterion) {
    // One empty side is enough, so the first and the last activity of a network are included.
    case criterion_logic: return activity_.predecessors.empty() || activity_.successors.empty();
    case criterion_hard_constraints: {
      const int32_t code = activity_.cstr_type.code;
      return code == kMandatoryStart || code == kMandatoryFinish;
    }
    case criterion_high_float: return AboveHighDays(activity_, activity_.total_float_hr_cnt.value);
    case criterion_negative_float: return activity_.total_float_hr_cnt.value < 0.0;
    case criterion_high_duration: return AboveHighDays(activity_, activity_.total_drtn_hr_cnt.value);
    case criterion_invalid_forecast_dates: return InvalidForecastDates() != 0;
    case criterion_invalid_actual_dates: return InvalidActualDates() != 0;
    case criterion_resources: return activity_.assignments.empty();
    // Due by the data date and not finished by the baseline finish: finished
    // late, or not finished at all.
    case criterion_missed_tasks: {
      const s_date& finished = activity_.act_end_date;
      // With the data date at 1000 and the baseline finish at 800, an actual finish of 900 or none
      // at all fails, while 800 is on time.
      return InMissedPopulation() && (finished.is_null || finished.seconds > baseline_finish_);
    }
    default: return false;
  }
}

bool RelationshipFacts::Listed(int32_t criterion) const {
  switch (criterion) {
    case criterion_leads: return IsLead();
    case criterion_lags: return IsLag();
    // The three tests are independent: a finish-to-start relationship with a lag of -8 is listed
    // both as a lead and here. A lag of zero is neither lead nor lag.
    case criterion_relationship: return IsFinishToStart();
    default: return false;
  }
}

}  // namespace primavera::reports
