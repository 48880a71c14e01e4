/*
 * Counts the activities, relationships and constraints of a document and judges the DCMA 14
 * criteria from those counts. The constructor loads captions, blanks the counters, makes the
 * criterion results when a report is given, and then evaluates if the document has a project.
 * Evaluate gathers the activities in a parallel walk, one Tally per part, then walks the
 * relationships on the calling thread and writes everything into the existing counters and
 * results. What depends on baselines is stored by a separate step, so it can be refreshed alone.
 * The document and the report are held by reference and pointer and must outlive the metrics.
 */
#include "reports/schedule_metrics.h"

#include <algorithm>

#include "model/document.h"
#include "model/records.h"
#include "platform/parallel.h"
#include "reports/dcma14_tests.h"
#include "values/translator.h"

namespace primavera::reports {

namespace {

constexpr int32_t kTotalActivitiesText = 51039;
constexpr int32_t kActivityCaptionTexts[] = {300140, 300141, 300142};
constexpr int32_t kRelationshipCaptionTexts[] = {300143, 300144, 300145, 300146, 300147};
constexpr int32_t kConstraintCaptionTexts[] = {51506, 51500, 51501, 51502, 51647, 51503, 51504, 51505, 51648};
// Activities per part of the parallel walk.
constexpr size_t kActivitiesPerPart = 4096;

// Both flags are cleared so that a counter blanked earlier shows again, and a counted 0 reads as a
// real value.
void SetCount(s_long& counter, int64_t count) {
  counter.value = count;
  counter.is_null = false;
  counter.is_blank = false;
}

// The value is 0 as for an empty count, so only the flags tell "not counted" from "counted none".
void SetBlank(s_long& counter) {
  counter.value = 0;
  counter.is_null = true;
  counter.is_blank = true;
}

}  // namespace

// An empty population gives 0 instead of a division by zero. The result is not capped: 3 of 12
// gives 25, while 12 of 10 gives 120, which the BEI criterion can reach.
double PercentOf(int64_t count, int64_t population) {
  return population == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(population) * 100.0;
}

// --- DCMA14CriterionResult ---

std::unique_ptr<DCMA14CriterionResult> DCMA14CriterionResult::Create(int32_t criterion, std::wstring caption,
                                                                     const DCMA14CriterionLimit* limit) {
  auto result = std::make_unique<DCMA14CriterionResult>();
  result->criterion = criterion;
  result->id_text = s_string(CriterionIdText(criterion));
  result->caption = s_string(std::move(caption));
  // Kept as a pointer, not a copy, so a later change of the limit takes effect at the next
  // Evaluate.
  result->limit = limit;
  return result;
}

// Compares the stored value with the limit and does no counting. A criterion that was not
// evaluated gets a null verdict, so it reads as neither passed nor failed.
void DCMA14CriterionResult::Evaluate() {
  if (!evaluated) {
    passed.value = false;
    passed.is_null = true;
    return;
  }
  // A criterion without a limit passes.
  passed.value = limit == nullptr || PassesLimit(value.value, limit->comparator, limit->passing_limit);
  passed.is_null = false;
}

// Satisfying and failing need not add up to measured; for BEI they are drawn from different sets.
// The evaluated flag and the value must be set before the closing Evaluate, which reads both.
void DCMA14CriterionResult::SetCounts(int64_t satisfying, int64_t failing, int64_t measured, double percent) {
  evaluated = true;
  SetCount(satisfying_count, satisfying);
  SetCount(failing_count, failing);
  SetCount(population, measured);
  value.value = measured == 0 ? 0.0 : percent;
  value.is_null = false;
  value.is_blank = false;
  Evaluate();
}

void DCMA14CriterionResult::MarkNotEvaluated() {
  evaluated = false;
  SetBlank(satisfying_count);
  SetBlank(failing_count);
  SetBlank(population);
  value.value = 0.0;
  value.is_null = true;
  value.is_blank = true;
  // With the evaluated flag now false, this clears a verdict left by an earlier count.
  Evaluate();
}

// Returns the count that the percentage is built on: for the relationship type and BEI criteria
// that is the satisfying items, for the others the failing ones.
const s_long& DCMA14CriterionResult::GetDetailCount() const {
  return criterion == criterion_relationship || criterion == criterion_bei ? satisfying_count : failing_count;
}

// --- ScheduleMetrics ---

// What one walk over the activities counts; parts of the walk add theirs.
struct ScheduleMetrics::Tally {
  int64_t activities = 0;
  std::array<int64_t, 4> status{};           // by status code 1..3 at 1..3
  std::array<int64_t, 4> baseline_status{};  // likewise for BL Project Activity Status
  std::array<int64_t, 10> constraints{};     // by constraint code 1..9
  // Indexed directly by criterion. Slots of criteria that the activity walk does not judge, such
  // as leads, lags and BEI, stay 0 and are not read.
  std::array<int64_t, kDCMA14CriterionCount> failing{};
  int64_t forecast_dates = 0;
  int64_t actual_dates = 0;
  int64_t missed_population = 0;
  int64_t bei_due = 0;
  int64_t bei_due_open = 0;

  // A new field must be added here as well: the total starts from an empty Tally, so a field left
  // out would stay 0 however much the parts counted.
  void Add(const Tally& other) {
    activities += other.activities;
    for (size_t k = 0; k < status.size(); ++k) status[k] += other.status[k];
    for (size_t k = 0; k < baseline_status.size(); ++k) baseline_status[k] += other.baseline_status[k];
    for (size_t k = 0; k < constraints.size(); ++k) constraints[k] += other.constraints[k];
    for (size_t k = 0; k < failing.size(); ++k) failing[k] += other.failing[k];
    forecast_dates += other.forecast_dates;
    actual_dates += other.actual_dates;
    missed_population += other.missed_population;
    bei_due += other.bei_due;
    bei_due_open += other.bei_due_open;
  }

  // Runs on several parts at once, so it may change nothing but its own Tally.
  void Count(const model::ActivityRecord& activity) {
    ++activities;
    const ActivityFacts facts(activity);
    const int32_t code = activity.status_code.code;
    // An activity with a code outside 1 to 3 still counts in activities, so the three status
    // counts can add up to less than the total.
    if (code >= 1 && code <= 3) ++status[static_cast<size_t>(code)];
    // Relies on project_baseline being set for each activity.
    const int32_t baseline_code = activity.project_baseline->status_code.code;
    if (baseline_code >= 1 && baseline_code <= 3) ++baseline_status[static_cast<size_t>(baseline_code)];
    const int32_t constraint = activity.cstr_type.code;
    if (constraint >= 1 && constraint <= 9) ++constraints[static_cast<size_t>(constraint)];

    for (const int32_t criterion : {criterion_logic, criterion_hard_constraints, criterion_high_float,
                                    criterion_negative_float, criterion_high_duration, criterion_resources})
      if (facts.Fails(criterion)) ++failing[static_cast<size_t>(criterion)];
    // Adds what the facts return instead of counting by one: the population of the two date
    // criteria is a number of dates, not of activities.
    forecast_dates += facts.ForecastDates();
    failing[criterion_invalid_forecast_dates] += facts.InvalidForecastDates();
    actual_dates += facts.ActualDates();
    failing[criterion_invalid_actual_dates] += facts.InvalidActualDates();
    if (facts.InMissedPopulation()) {
      ++missed_population;
      // Tested only inside the population, so the missed count cannot exceed it and the satisfying
      // count derived from it cannot go negative.
      if (facts.Fails(criterion_missed_tasks)) ++failing[criterion_missed_tasks];
    }
    if (facts.BaselineDue()) {
      ++bei_due;
      if (!facts.Completed()) ++bei_due_open;
    }
  }
};

ScheduleMetrics::ScheduleMetrics(const document::Document& document, const DCMA14Report* dcma14)
    : document_(document) {
  activity_captions[0] = s_string(L"DCMA " + GetText(kTotalActivitiesText));
  for (size_t k = 0; k < 3; ++k) activity_captions[k + 1] = s_string(GetText(kActivityCaptionTexts[k]));
  for (size_t k = 0; k < relationship_captions.size(); ++k)
    relationship_captions[k] = s_string(GetText(kRelationshipCaptionTexts[k]));
  for (size_t k = 0; k < constraint_captions.size(); ++k)
    constraint_captions[k] = s_string(GetText(kConstraintCaptionTexts[k]));
  // Blanked first so that a document without projects, which skips the evaluation below, shows
  // blanks and not zeros.
  for (s_long& counter : activity_counters) SetBlank(counter);
  for (s_long& counter : relationship_counters) SetBlank(counter);
  for (s_long& counter : constraint_counters) SetBlank(counter);

  // Without a report there are no results: StoreCriterion then finds nothing to fill, and only the
  // plain counters get values.
  if (dcma14 != nullptr) {
    for (int32_t criterion = 0; criterion < kDCMA14CriterionCount; ++criterion) {
      const DCMA14CriterionLimit* limit = nullptr;
      for (const DCMA14CriterionLimit& candidate : dcma14->limits)
        if (candidate.criterion == criterion) {
          // The first limit for the criterion wins. The result keeps this address, so the report's
          // limits must stay in place while the metrics live.
          limit = &candidate;
          break;
        }
      const DCMA14CriterionInfo& info = *FindCriterionInfo(criterion);
      auto result = DCMA14CriterionResult::Create(criterion, GetText(info.caption_text), limit);
      result->SetDescription(GetText(info.description_text));
      results_.push_back(std::move(result));
    }
  }
  // Must follow the creation of the results, or their counts would be dropped.
  if (document_.GetProjectCount() != 0) Evaluate();
}

DCMA14CriterionResult* ScheduleMetrics::GetResult(int32_t criterion) const {
  for (const auto& result : results_)
    if (result->criterion == criterion) return result.get();
  return nullptr;
}

ScheduleMetrics::Tally ScheduleMetrics::CountActivities() const {
  const auto& activities = document_.task_list;
  // Rounds up so that a partial last part has its own Tally: 10000 activities make 3 parts, of
  // 4096, 4096 and 1808. No activities make no parts and an all-zero sum.
  const size_t parts = (activities.size() + kActivitiesPerPart - 1) / kActivitiesPerPart;
  std::vector<Tally> tallies(parts);
  platform::ParallelForRanges(activities.size(), kActivitiesPerPart, [&](size_t begin, size_t end) {
    // Finds the part from the start of the range, so ranges must begin at multiples of the part
    // size: a start of 8192 gives part 2. Each range writes to its own Tally, so no lock is
    // needed.
    Tally& tally = tallies[begin / kActivitiesPerPart];
    for (size_t k = begin; k < end; ++k) tally.Count(*activities[k]);
  });
  Tally sum;
  for (const Tally& tally : tallies) sum.Add(tally);
  return sum;
}

void ScheduleMetrics::StoreCriterion(int32_t criterion, int64_t satisfying, int64_t failing, int64_t measured,
                                     double percent) {
  if (DCMA14CriterionResult* result = GetResult(criterion)) result->SetCounts(satisfying, failing, measured, percent);
}

// Stores the results that change with the baselines: the baseline status counts, missed tasks and
// BEI. Both the full evaluation and the recount end here.
void ScheduleMetrics::StoreBaselineCounts(const Tally& tally) {
  SetCount(activity_counters[bl_completed], tally.baseline_status[1]);
  SetCount(activity_counters[bl_in_progress], tally.baseline_status[2]);
  SetCount(activity_counters[bl_not_started], tally.baseline_status[3]);
  // Sums the three known codes, so unlike the plain total it leaves out activities whose baseline
  // status is some other code.
  SetCount(activity_counters[bl_total], tally.baseline_status[1] + tally.baseline_status[2] + tally.baseline_status[3]);

  const int64_t missed = tally.failing[criterion_missed_tasks];
  StoreCriterion(criterion_missed_tasks, tally.missed_population - missed, missed, tally.missed_population,
                 PercentOf(missed, tally.missed_population));
  // Every completed activity counts toward the index, also one finished
  // ahead of its baseline; the failing items are the due ones still open.
  const int64_t done = tally.status[1];
  // With 12 completed, 10 due and 3 of those still open, this stores 12 satisfying, 3 failing and
  // 10 measured, at 120 percent. The reset for nothing due has to come after it, since storing
  // marks the criterion as evaluated.
  StoreCriterion(criterion_bei, done, tally.bei_due_open, tally.bei_due, PercentOf(done, tally.bei_due));
  // Nothing due by its baseline finish: there is no index to judge, neither
  // a failed 0 nor a pass.
  if (tally.bei_due == 0)
    if (DCMA14CriterionResult* result = GetResult(criterion_bei)) result->MarkNotEvaluated();
}

void ScheduleMetrics::Evaluate() {
  const Tally tally = CountActivities();
  const int64_t k = tally.activities;
  SetCount(activity_counters[total], k);
  SetCount(activity_counters[completed], tally.status[1]);
  SetCount(activity_counters[in_progress], tally.status[2]);
  SetCount(activity_counters[not_started], tally.status[3]);
  // Constraint codes start at 1 and the counters at 0, so code 1 goes to the first counter and
  // code 9 to the last.
  for (size_t code = 1; code <= 9; ++code) SetCount(constraint_counters[code - 1], tally.constraints[code]);

  int64_t leads = 0;
  int64_t lags = 0;
  std::array<int64_t, 4> by_type{};  // by type code 0 FF, 1 FS, 2 SF, 3 SS
  for (const auto& relationship : document_.taskpred_list) {
    const RelationshipFacts facts(*relationship);
    if (facts.IsLead()) ++leads;
    if (facts.IsLag()) ++lags;
    const int32_t type = relationship->pred_type.code;
    if (type >= 0 && type <= 3) ++by_type[static_cast<size_t>(type)];
  }
  // Takes in relationships of any type code, so it can exceed the sum of the four type counts.
  const int64_t l = static_cast<int64_t>(document_.taskpred_list.size());
  SetCount(relationship_counters[finish_to_start], by_type[1]);
  SetCount(relationship_counters[start_to_start], by_type[3]);
  SetCount(relationship_counters[finish_to_finish], by_type[0]);
  SetCount(relationship_counters[start_to_finish], by_type[2]);
  SetCount(relationship_counters[relationships_total], l);

  // These criteria share all activities as their population: 10 failing of 200 stores 190
  // satisfying and 5 percent.
  for (const int32_t criterion : {criterion_logic, criterion_hard_constraints, criterion_high_float,
                                  criterion_negative_float, criterion_high_duration, criterion_resources}) {
    const int64_t failing = tally.failing[static_cast<size_t>(criterion)];
    StoreCriterion(criterion, k - failing, failing, k, PercentOf(failing, k));
  }
  StoreCriterion(criterion_leads, l - leads, leads, l, PercentOf(leads, l));
  StoreCriterion(criterion_lags, l - lags, lags, l, PercentOf(lags, l));
  // Here the percentage is the share that satisfies, not the share that fails: 90 finish-to-start
  // of 100 stores 90 percent with 10 failing.
  StoreCriterion(criterion_relationship, by_type[1], l - by_type[1], l, PercentOf(by_type[1], l));
  const int64_t forecast = tally.failing[criterion_invalid_forecast_dates];
  StoreCriterion(criterion_invalid_forecast_dates, tally.forecast_dates - forecast, forecast, tally.forecast_dates,
                 PercentOf(forecast, tally.forecast_dates));
  const int64_t actual = tally.failing[criterion_invalid_actual_dates];
  StoreCriterion(criterion_invalid_actual_dates, tally.actual_dates - actual, actual, tally.actual_dates,
                 PercentOf(actual, tally.actual_dates));
  // Nothing is counted for these two here, so they show blanks and carry no verdict.
  for (const int32_t criterion : {criterion_critical_path, criterion_cpli})
    if (DCMA14CriterionResult* result = GetResult(criterion)) result->MarkNotEvaluated();
  StoreBaselineCounts(tally);
}

// Walks all activities again but stores just the baseline part, missed tasks included; the other
// counters and results keep their values. Without projects it returns early, so the blanks stay.
void ScheduleMetrics::RecountStatusAndCriterion14() {
  if (document_.GetProjectCount() == 0) return;
  StoreBaselineCounts(CountActivities());
}

// Applies the current limits to the values already counted, which is enough after a limit was
// changed. Criteria not evaluated keep their null verdict.
void ScheduleMetrics::JudgeAll() {
  for (const auto& result : results_) result->Evaluate();
}

}  // namespace primavera::reports
