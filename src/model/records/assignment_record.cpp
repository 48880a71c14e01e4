#include "model/records/assignment_record.h"

namespace primavera::model {

namespace {

std::array<s_unit, 7> ZeroUnits() {
  std::array<s_unit, 7> units;
  units.fill(s_unit(0.0, Work));
  return units;
}

}  // namespace

AssignmentPeriodValues::AssignmentPeriodValues() : period_units(ZeroUnits()), cumulative_units(ZeroUnits()) {}

AssignmentRecord::AssignmentRecord() = default;

AssignmentRecord::~AssignmentRecord() = default;

AssignmentPeriodValues& AssignmentRecord::GetPeriodValues() {
  if (!period_values_) period_values_ = std::make_unique<AssignmentPeriodValues>();
  return *period_values_;
}

void AssignmentRecord::PostLoadXER() {}

}  // namespace primavera::model
