#include "model/records/activity_record.h"

#include <cmath>

#include "model/records/step_record.h"

namespace primavera::model {

void ActivityRecord::DeriveStepValues() {
  double total = 0;
  for (const ActivityStepRecord* step : steps) total += step->proc_wt.is_null ? 0.0 : step->proc_wt.value;
  // A weight that does not parse to a finite number must not spread NaN or
  // infinity into every share.
  const bool divisible = total > 0 && std::isfinite(total);
  int32_t complete = 0, active = 0, not_started = 0;
  for (ActivityStepRecord* step : steps) {
    const double weight = step->proc_wt.is_null ? 0.0 : step->proc_wt.value;
    // A weight near the edge of a double is finite, its hundredfold not:
    // then the share is taken first.
    double percent = divisible ? weight * 100 / total : 0.0;
    if (!std::isfinite(percent)) percent = weight / total * 100;
    step->weight_percent = s_double(std::isfinite(percent) ? percent : 0.0);
    if (step->complete_flag.value)
      ++complete;
    else if (step->complete_pct.value > 0)
      ++active;
    else
      ++not_started;
  }
  step_cnt = s_int(static_cast<int32_t>(steps.size()));
  step_complete_cnt = s_int(complete);
  step_active_cnt = s_int(active);
  step_notstarted_cnt = s_int(not_started);
}

double ActivityRecord::GetStepsPercentComplete() const {
  double sum = 0;
  for (const ActivityStepRecord* step : steps) sum += step->weight_percent.value * step->complete_pct.value / 100;
  return sum;
}

}  // namespace primavera::model
