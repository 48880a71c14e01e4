/*
 * Looks up assessment criteria by number or id text and judges a value against a pass limit. A
 * criterion's number is its index in one constant table, which FindCriterionInfo guards with a
 * range check and CriterionFromIdText searches in the other direction. PassesLimit uses no table,
 * only the comparator code it is given.
 */
#include "reports/dcma14_criteria.h"

#include <cmath>

#include "reports/report_definition.h"

namespace primavera::reports {

namespace {

constexpr int32_t kActivityUnit = 300188;
constexpr int32_t kRelationshipUnit = 300189;
constexpr int32_t kDateUnit = 300335;
constexpr CriterionItems kActivities = CriterionItems::kActivities;
constexpr CriterionItems kRelationships = CriterionItems::kRelationships;

// The rows must stay in the order of the DCMA14Criterion values. Since criterion 9 takes two rows,
// id "8" stands at index 7 but "10" at index 10.
constexpr DCMA14CriterionInfo kCriteria[kDCMA14CriterionCount] = {
    {L"1", 300148, 300162, kActivityUnit, kActivities},
    {L"2", 300149, 300163, kRelationshipUnit, kRelationships},
    {L"3", 300150, 300164, kRelationshipUnit, kRelationships},
    {L"4", 300151, 300165, kRelationshipUnit, kRelationships},
    {L"5", 300152, 300166, kActivityUnit, kActivities},
    {L"6", 300153, 300167, kActivityUnit, kActivities},
    {L"7", 300154, 300168, kActivityUnit, kActivities},
    {L"8", 300155, 300169, kActivityUnit, kActivities},
    {L"9_1", 300156, 300170, kDateUnit, kActivities},
    {L"9_2", 300157, 300171, kDateUnit, kActivities},
    {L"10", 50745, 300172, kActivityUnit, kActivities},
    {L"11", 300158, 300173, kActivityUnit, kActivities},
    {L"12", 300159, 300174, kActivityUnit, CriterionItems::kNone},
    {L"13", 300160, 300175, kActivityUnit, CriterionItems::kNone},
    {L"14", 300161, 300176, kActivityUnit, CriterionItems::kNone},
};

constexpr double kTolerance = 0.005;

}  // namespace

const DCMA14CriterionInfo* FindCriterionInfo(int32_t criterion) {
  return criterion >= 0 && criterion < kDCMA14CriterionCount ? &kCriteria[criterion] : nullptr;
}

std::wstring CriterionIdText(int32_t criterion) {
  const DCMA14CriterionInfo* info = FindCriterionInfo(criterion);
  return info ? std::wstring(info->id) : std::wstring();
}

int32_t CriterionFromIdText(std::wstring_view id) {
  for (int32_t criterion = 0; criterion < kDCMA14CriterionCount; ++criterion)
    if (kCriteria[criterion].id == id) return criterion;
  return -1;
}

bool PassesLimit(double value, int32_t comparator, double limit) {
  const bool equal = std::fabs(value - limit) <= kTolerance;
  switch (comparator) {
    case limit_equal: return equal;
    case limit_greater: return value > limit;
    case limit_greater_equal: return equal || value > limit;
    case limit_less: return value < limit;
    case limit_less_equal: return equal || value < limit;
    default: return true;
  }
}

bool NeedsSchedulingRun(int32_t criterion) {
  return criterion == criterion_critical_path || criterion == criterion_cpli;
}

}  // namespace primavera::reports
