// Document-wide questions that belong to no one record.

#include <algorithm>

#include "model/document.h"
#include "model/records.h"

namespace primavera::document {

namespace {

// The chosen project's date as a plain date: not null, not blank, no marker.
// `replaces` (current, candidate) says when a later project wins; ties keep
// the earlier one.
template <typename Field, typename Replaces>
s_date PickProjectDate(const std::vector<std::unique_ptr<model::Project>>& projects, Field field, Replaces replaces) {
  // `front()` below needs at least one project; with none the answer is a default-built date.
  if (projects.empty()) return s_date();
  // Points into the project's record, so `field` must return a reference to a member. That is why
  // the callers' lambdas spell out `const s_date&`: returning by value would leave this pointing
  // at a dead temporary.
  const s_date* chosen = &field(*projects.front());
  for (const auto& project : projects)
    if (replaces(*chosen, field(*project))) chosen = &field(*project);
  return s_date(chosen->as_time());
}

}  // namespace

s_date Document::GetEarliestProjectStart() const {
  // A later project wins only if its start is strictly less: of starts 10, 5, 5 the second
  // project's is taken.
  return PickProjectDate(project_list, [](const model::Project& p) -> const s_date& { return p.plan_start_date; },
                         [](const s_date& current, const s_date& other) { return other.less(current); });
}

s_date Document::GetLatestProjectFinish() const {
  // The operands of `less` are swapped against the earliest-date queries, which turns the minimum
  // into a maximum.
  return PickProjectDate(project_list, [](const model::Project& p) -> const s_date& { return p.scd_end_date; },
                         [](const s_date& current, const s_date& other) { return current.less(other); });
}

s_date Document::GetEarliestDataDate() const {
  return PickProjectDate(project_list, [](const model::Project& p) -> const s_date& { return p.last_recalc_date; },
                         [](const s_date& current, const s_date& other) { return other.less(current); });
}

// A matching label is not enough: all three types must exist and have the expected data type, so a
// start position stored as text gives false. The null tests come first, because the codes are read
// through those pointers.
bool Document::HasLinearSchedulingUDFs() const {
  constexpr int32_t kText = 2, kFloatTwoDecimals = 3;
  const model::UDFTypeRecord* shape = FindUDFTypeByLabel(L"LINEAR_SHAPE_CODE");
  const model::UDFTypeRecord* start = FindUDFTypeByLabel(L"LINEAR_START_POSITION");
  const model::UDFTypeRecord* end = FindUDFTypeByLabel(L"LINEAR_END_POSITION");
  return shape && start && end && shape->logical_data_type.code == kText &&
         start->logical_data_type.code == kFloatTwoDecimals && end->logical_data_type.code == kFloatTwoDecimals;
}

bool Document::CompareFinancialPeriodsByStart(const model::FinancialPeriodRecord& a,
                                              const model::FinancialPeriodRecord& b) {
  // Periods without a usable start (empty display) go first.
  s_date first = a.start_date, second = b.start_date;
  // Cleared on the local copies, so the records keep their own flags and a blank mark plays no
  // part in the order.
  first.is_blank = second.is_blank = false;
  const bool first_shown = first.seconds > 0 && !first.is_null;
  const bool second_shown = second.seconds > 0 && !second.is_null;
  // Exactly one start is usable here. With `a` at 0 seconds and `b` at 86400 this returns true and
  // `a` goes first; swapped, it returns false, so the order is consistent both ways.
  if (first_shown != second_shown) return !first_shown;
  return first.less(second);
}

void Document::SortFinancialPeriods() {
  // Stable, so periods that compare equal keep their load order. Only the owning pointers move;
  // the records stay at their addresses, and raw pointers to them remain valid.
  std::stable_sort(findates_list.begin(), findates_list.end(),
                   [](const auto& a, const auto& b) { return CompareFinancialPeriodsByStart(*a, *b); });
}

}  // namespace primavera::document
