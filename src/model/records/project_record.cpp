#include "model/records/project_record.h"

#include <cmath>

namespace primavera::model {

s_percent Project::PercentOf(double numerator, double denominator) {
  constexpr double kNearZero = 0.001;
  if (!(std::fabs(numerator) >= kNearZero)) return s_percent(0);  // NaN counts as zero too
  s_percent percent(0);
  if (!(std::fabs(denominator) >= kNearZero)) {
    percent.is_null = true;
    return percent;
  }
  percent.value = numerator / denominator * 100;
  if (!std::isfinite(percent.value)) {
    percent.value = 0;
    percent.is_null = true;
  }
  return percent;
}

void Project::PostLoadXER() {}

}  // namespace primavera::model
