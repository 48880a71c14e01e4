/*
 * Tests the counting and judging behind the DCMA 14 assessment. Constructing ScheduleMetrics
 * counts the whole document at once, giving plain status, relationship and constraint counters as
 * well as one result per criterion. Each result turns its counts into a percentage and compares
 * that with its limit from the report. RecountStatusAndCriterion14 and JudgeAll later update the
 * same result objects in place after a baseline or a limit has changed. The tests on limits and
 * results come first and need no document; the others build a small schedule with 1 June 2024 as
 * its data date.
 */
#include "reports/schedule_metrics.h"

#include <gtest/gtest.h>

#include <limits>

#include "reports/report_definition.h"
#include "reports/report_schedule.h"

namespace primavera::reports {
namespace {

using testing::ReportSchedule;

class MetricsTest : public ::testing::Test {
 protected:
  // Counts the schedule as it stands at the moment of the call, so records must be complete before
  // it. Each call replaces metrics_ and ends the life of every result reference taken earlier. For
  // a second criterion of the same count, tests ask metrics_ directly instead of calling this
  // again.
  const DCMA14CriterionResult& Evaluated(int32_t criterion) {
    metrics_ = std::make_unique<ScheduleMetrics>(s_.doc, &limits_);
    return *metrics_->GetResult(criterion);
  }

  ReportSchedule s_;
  DCMA14Report limits_;
  // Declared last so that it goes first; it works on the document and the limits above it.
  std::unique_ptr<ScheduleMetrics> metrics_;
};

TEST(DCMA14LimitsTest, NewReportHoldsTheDefaultRules) {
  struct Rule {
    const wchar_t* id;
    int32_t comparator;
    double limit;
  };
  // The list index is the criterion number. Criterion 9 is split in two, so the ids 1 to 8 sit one
  // place lower, at 0 to 7, 9_1 and 9_2 take 8 and 9, and from 10 on the id equals the index.
  const Rule rules[] = {{L"1", limit_less_equal, 5},   {L"2", limit_equal, 0},         {L"3", limit_less_equal, 5},
                        {L"4", limit_greater_equal, 90}, {L"5", limit_less_equal, 5},  {L"6", limit_less_equal, 5},
                        {L"7", limit_equal, 0},        {L"8", limit_less_equal, 5},    {L"9_1", limit_equal, 0},
                        {L"9_2", limit_equal, 0},      {L"10", limit_equal, 0},        {L"11", limit_less_equal, 5},
                        {L"12", limit_equal, 0},       {L"13", limit_greater_equal, 95}, {L"14", limit_greater_equal, 95}};
  const DCMA14Report report;
  ASSERT_EQ(report.limits.size(), std::size(rules));
  for (size_t k = 0; k < std::size(rules); ++k) {
    SCOPED_TRACE(rules[k].id);
    EXPECT_EQ(CriterionIdText(report.limits[k].criterion), rules[k].id);
    EXPECT_EQ(report.limits[k].comparator, rules[k].comparator);
    EXPECT_DOUBLE_EQ(report.limits[k].passing_limit, rules[k].limit);
  }
}

TEST(DCMA14LimitsTest, ComparatorsJudgeWithinHalfAHundredth) {
  struct Case {
    double value;
    int32_t comparator;
    double limit;
    bool passes;
  };
  // The tolerance is 0.005: against a limit of 5, 5.004 still counts as at most 5 and 5.006 does
  // not. The strict comparators reject the limit itself but accept a full hundredth beyond it. A
  // comparator outside the known ones, here 7 and -1, passes whatever the value.
  const Case cases[] = {
      {5.004, limit_less_equal, 5, true},    {5.006, limit_less_equal, 5, false},
      {4.996, limit_greater_equal, 5, true}, {4.994, limit_greater_equal, 5, false},
      {0.0, limit_equal, 0, true},           {0.0, limit_greater_equal, 90, false},
      {0.004, limit_equal, 0, true},         {0.006, limit_equal, 0, false},
      {5.0, limit_less, 5, false},           {4.99, limit_less, 5, true},
      {5.0, limit_greater, 5, false},        {5.01, limit_greater, 5, true},
      {100.0, 7, 0, true},                   {-3.0, -1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " comparator " << c.comparator << " limit " << c.limit);
    EXPECT_EQ(PassesLimit(c.value, c.comparator, c.limit), c.passes);
  }
}

TEST(DCMA14LimitsTest, CriterionIdTextsRoundTrip) {
  for (int32_t criterion = 0; criterion < kDCMA14CriterionCount; ++criterion)
    EXPECT_EQ(CriterionFromIdText(CriterionIdText(criterion)), criterion);
  // 15 and -1 lie just outside the valid range 0 to 14.
  EXPECT_EQ(CriterionIdText(15), L"");
  EXPECT_EQ(CriterionIdText(-1), L"");
  // Criterion 9 exists only as 9_1 and 9_2, so the bare number finds nothing.
  EXPECT_EQ(CriterionFromIdText(L"9"), -1);
  EXPECT_EQ(CriterionFromIdText(L""), -1);
}

TEST(DCMA14ResultTest, ResultWithoutLimitPasses) {
  auto result = DCMA14CriterionResult::Create(criterion_logic, L"Logic", nullptr);
  // Even 100 percent passes when no limit is bound, and the verdict counts as given, not as null.
  result->SetCounts(0, 10, 10, 100.0);
  EXPECT_TRUE(result->passed.value);
  EXPECT_FALSE(result->passed.is_null);
  EXPECT_EQ(DCMA14CriterionResult::Create(20, L"", nullptr)->id_text.to_text(), L"");
}

TEST(DCMA14ResultTest, CountsBeyondThirtyTwoBitsKeepTheirValue) {
  const DCMA14CriterionLimit limit{criterion_invalid_actual_dates, limit_equal, 0.0, false};
  auto result = DCMA14CriterionResult::Create(criterion_invalid_actual_dates, L"Invalid Actual Dates", &limit);
  // 6 times 2147483647 is 12884901882, far beyond 32 bits; half of it is 6442450941. The count and
  // its text must keep the full number, while as_int stops at the largest 32-bit value instead of
  // wrapping round.
  const int64_t dates = int64_t{6} * std::numeric_limits<int32_t>::max();
  result->SetCounts(dates / 2, dates / 2, dates, PercentOf(dates / 2, dates));
  EXPECT_EQ(result->population.value, dates);
  EXPECT_EQ(result->population.to_text(), std::to_wstring(dates));
  EXPECT_DOUBLE_EQ(result->value.value, 50.0);
  EXPECT_FALSE(result->passed.value);
  EXPECT_EQ(result->population.as_int(), std::numeric_limits<int32_t>::max());
}

TEST_F(MetricsTest, EmptyPopulationGivesZeroAndTheLimitsVerdict) {
  s_.Activity(L"A");
  // No relationships: leads (equals 0) pass, finish-to-start (at least 90) fails.
  const DCMA14CriterionResult& leads = Evaluated(criterion_leads);
  EXPECT_EQ(leads.population.value, 0);
  EXPECT_EQ(leads.failing_count.value, 0);
  EXPECT_EQ(leads.satisfying_count.value, 0);
  // Zero of zero is defined as 0 percent, so the limit has a real number to judge rather than the
  // result of dividing by zero.
  EXPECT_DOUBLE_EQ(leads.value.value, 0.0);
  EXPECT_TRUE(leads.passed.value);
  const DCMA14CriterionResult& fs = *metrics_->GetResult(criterion_relationship);
  EXPECT_DOUBLE_EQ(fs.value.value, 0.0);
  EXPECT_FALSE(fs.passed.value);
}

TEST_F(MetricsTest, HighFloatAndDurationAreAboveFortyFourWorkingDays) {
  // 44 days of 8 hours are 352 hours.
  s_.Activity(L"AT")->total_float_hr_cnt = s_dur(352.0);
  // 353 hours are 44.125 days of 8 hours, just above the limit, while AT with exactly 44 days is
  // not counted.
  s_.Activity(L"ABOVE")->total_float_hr_cnt = s_dur(353.0);
  // Without a calendar the hours cannot be turned into days, so even 5000 hours are not counted as
  // high.
  s_.Activity(L"NOCAL", false)->total_float_hr_cnt = s_dur(5000.0);
  // The helper gives each activity a float of 0 and a duration of 8 hours, so the float cases do
  // not touch the duration count, nor the other way round.
  s_.Activity(L"LONG")->total_drtn_hr_cnt = s_dur(353.0);
  s_.Activity(L"EXACT")->total_drtn_hr_cnt = s_dur(352.0);
  s_.Activity(L"LONG_NOCAL", false)->total_drtn_hr_cnt = s_dur(9000.0);
  const DCMA14CriterionResult& high_float = Evaluated(criterion_high_float);
  EXPECT_EQ(high_float.failing_count.value, 1);
  EXPECT_EQ(high_float.population.value, 6);  // those without a calendar stay in it
  const DCMA14CriterionResult& high_duration = *metrics_->GetResult(criterion_high_duration);
  EXPECT_EQ(high_duration.failing_count.value, 1);
  EXPECT_EQ(high_duration.population.value, 6);
}

TEST_F(MetricsTest, NegativeFloatNeedsNoCalendar) {
  // Only the sign matters here, so no hours per day are needed. A float of exactly 0 is not
  // negative, which leaves one of two activities, 50 percent.
  s_.Activity(L"A", false)->total_float_hr_cnt = s_dur(-1.0);
  s_.Activity(L"B")->total_float_hr_cnt = s_dur(0.0);
  const DCMA14CriterionResult& negative = Evaluated(criterion_negative_float);
  EXPECT_EQ(negative.failing_count.value, 1);
  EXPECT_DOUBLE_EQ(negative.value.value, 50.0);
  EXPECT_FALSE(negative.passed.value);
}

TEST_F(MetricsTest, RelationshipsByLagAndType) {
  auto* a = s_.Activity(L"A");
  auto* b = s_.Activity(L"B");
  s_.Link(a, b, 0.0);
  // Type 3 is start-to-start and type 0 finish-to-finish. Only the negative lag makes a lead and
  // only the positive one a lag, so each of those criteria finds one of the four links.
  s_.Link(a, b, -8.0, 3);
  s_.Link(a, b, 16.0, 0);
  s_.Link(a, b, 0.0, 9);  // no known type
  const DCMA14CriterionResult& leads = Evaluated(criterion_leads);
  EXPECT_EQ(leads.failing_count.value, 1);
  EXPECT_EQ(leads.population.value, 4);
  EXPECT_EQ(metrics_->GetResult(criterion_lags)->failing_count.value, 1);
  const DCMA14CriterionResult& fs = *metrics_->GetResult(criterion_relationship);
  EXPECT_EQ(fs.satisfying_count.value, 1);
  // The link of unknown type counts as not finish-to-start, hence 3 failing and 1 of 4, or 25
  // percent. It is also part of the total, so the four type counters add up to 3 while the total
  // is 4.
  EXPECT_EQ(fs.failing_count.value, 3);
  EXPECT_DOUBLE_EQ(fs.value.value, 25.0);
  EXPECT_EQ(metrics_->relationship_counters[ScheduleMetrics::finish_to_start].value, 1);
  EXPECT_EQ(metrics_->relationship_counters[ScheduleMetrics::start_to_start].value, 1);
  EXPECT_EQ(metrics_->relationship_counters[ScheduleMetrics::finish_to_finish].value, 1);
  EXPECT_EQ(metrics_->relationship_counters[ScheduleMetrics::start_to_finish].value, 0);
  EXPECT_EQ(metrics_->relationship_counters[ScheduleMetrics::relationships_total].value, 4);
}

TEST_F(MetricsTest, LogicFailsWithoutPredecessorOrSuccessor) {
  auto* a = s_.Activity(L"A");
  auto* b = s_.Activity(L"B");
  auto* c = s_.Activity(L"C");
  s_.Link(a, b);
  s_.Link(b, c);
  // Lacks both a predecessor and a successor but is counted once: with A and C that makes 3 of 4,
  // 75 percent. Only B has both.
  s_.Activity(L"ALONE");
  const DCMA14CriterionResult& logic = Evaluated(criterion_logic);
  EXPECT_EQ(logic.failing_count.value, 3);  // A has no predecessor, C no successor
  EXPECT_EQ(logic.satisfying_count.value, 1);
  EXPECT_DOUBLE_EQ(logic.value.value, 75.0);
}

TEST_F(MetricsTest, HardConstraintsAndResources) {
  // The constraint counters are indexed by type code minus one: code 5 is found at 4, code 9 at 8
  // and code 4 at 3. Of these three only the mandatory ones count as hard.
  s_.Activity(L"MS")->cstr_type.code = 5;
  s_.Activity(L"MF")->cstr_type.code = 9;
  s_.Activity(L"SNET")->cstr_type.code = 4;
  s_.Assign(s_.Activity(L"STAFFED"));
  const DCMA14CriterionResult& hard = Evaluated(criterion_hard_constraints);
  EXPECT_EQ(hard.failing_count.value, 2);
  // One of the four activities has an assignment, so three fail.
  EXPECT_EQ(metrics_->GetResult(criterion_resources)->failing_count.value, 3);
  EXPECT_EQ(metrics_->constraint_counters[4].value, 1);  // Mandatory Start
  EXPECT_EQ(metrics_->constraint_counters[8].value, 1);  // Mandatory Finish
  EXPECT_EQ(metrics_->constraint_counters[3].value, 1);  // Start On or After
}

TEST_F(MetricsTest, ForecastDatesOfCompletedActivitiesNeverFail) {
  auto* done = s_.Activity(L"DONE");
  done->status_code.code = 1;
  // Lies before the data date as well, but its activity is completed. It still adds to the
  // population, which is why the count below is 4 and not 3.
  done->early_end_date = s_date(2024, 1, 1);
  auto* open = s_.Activity(L"OPEN");
  open->early_start_date = s_date(2024, 1, 1);
  open->early_end_date = s_date(2024, 7, 1);
  open->late_start_date = s_date(2024, 5, 1);
  const DCMA14CriterionResult& forecast = Evaluated(criterion_invalid_forecast_dates);
  EXPECT_EQ(forecast.population.value, 4);  // dates, not activities
  // The open activity's dates of 1 January and 1 May lie before 1 June; 1 July does not. That is 2
  // of 4 dates.
  EXPECT_EQ(forecast.failing_count.value, 2);
  EXPECT_DOUBLE_EQ(forecast.value.value, 50.0);
}

TEST_F(MetricsTest, ActualDatesBeyondTheDataDateAreInvalid) {
  auto* a = s_.Activity(L"A");
  a->act_start_date = s_date(2024, 5, 1);
  a->act_end_date = s_date(2024, 7, 1);
  const DCMA14CriterionResult& actual = Evaluated(criterion_invalid_actual_dates);
  EXPECT_EQ(actual.population.value, 2);
  // Only the finish of 1 July lies after the data date; the start of 1 May is valid.
  EXPECT_EQ(actual.failing_count.value, 1);
  // Without a data date every actual date lies beyond it and no forecast date before it.
  s_.project->last_recalc_date = s_date();
  // With the data date of 1 June this date would be invalid, since the activity is not completed.
  a->early_start_date = s_date(2024, 1, 1);
  // This replaces the metrics, so the earlier reference must not be read from here on.
  const DCMA14CriterionResult& undated = Evaluated(criterion_invalid_actual_dates);
  EXPECT_EQ(undated.failing_count.value, 2);
  EXPECT_EQ(metrics_->GetResult(criterion_invalid_forecast_dates)->failing_count.value, 0);
}

TEST_F(MetricsTest, MissedTasksAreTheDueOnesFinishedLateOrNotFinished) {
  // Due before the data date (1 June): finished late, on time, not yet.
  auto* late = s_.Activity(L"LATE");
  ReportSchedule::SetBaselineFinish(late, s_date(2024, 3, 1));
  // The finish is what counts here: the status code stays at the helper's 3, not started, for
  // every activity in this test, and LATE and ONTIME are still taken as finished.
  late->act_end_date = s_date(2024, 3, 5);
  auto* on_time = s_.Activity(L"ONTIME");
  ReportSchedule::SetBaselineFinish(on_time, s_date(2024, 3, 1));
  on_time->act_end_date = s_date(2024, 2, 20);
  ReportSchedule::SetBaselineFinish(s_.Activity(L"OPEN"), s_date(2024, 4, 1));
  // Outside the population: due later, and without a baseline finish; both finished.
  auto* future = s_.Activity(L"FUTURE");
  ReportSchedule::SetBaselineFinish(future, s_date(2024, 9, 1));
  future->act_end_date = s_date(2024, 9, 5);
  s_.Activity(L"NOBL")->act_end_date = s_date(2024, 1, 5);
  // Open and not yet due: not in the population, not missed.
  ReportSchedule::SetBaselineFinish(s_.Activity(L"COMING"), s_date(2024, 7, 1));
  const DCMA14CriterionResult& missed = Evaluated(criterion_missed_tasks);
  // LATE, ONTIME and OPEN are due by 1 June. The other three stay out whether finished or not,
  // which keeps the missed count from growing past the population.
  EXPECT_EQ(missed.population.value, 3);
  // The late one and the open one.
  EXPECT_EQ(missed.failing_count.value, 2);
  EXPECT_EQ(missed.satisfying_count.value, 1);
  EXPECT_NEAR(missed.value.value, 200.0 / 3.0, 1e-9);
  EXPECT_FALSE(missed.passed.value);
}

TEST_F(MetricsTest, MissedTasksNeverExceedAHundredPercent) {
  // No baseline at all: nothing is due, nothing counts as missed.
  for (int k = 0; k < 3; ++k) s_.Activity(L"A" + std::to_wstring(k))->act_end_date = s_date(2024, 5, 1);
  const DCMA14CriterionResult& missed = Evaluated(criterion_missed_tasks);
  // The three finished activities have no baseline finish, so the population is empty and 0
  // percent meets the limit. Counting them as missed would give three of none.
  EXPECT_EQ(missed.population.value, 0);
  EXPECT_EQ(missed.failing_count.value, 0);
  EXPECT_DOUBLE_EQ(missed.value.value, 0.0);
  EXPECT_TRUE(missed.passed.value);
}

TEST_F(MetricsTest, BaselineExecutionIndexIsCompletedOverDue) {
  // Four due on or before the data date, three of them completed; one
  // completed ahead of a later baseline finish; one open and not yet due.
  for (int k = 0; k < 4; ++k) {
    auto* due = s_.Activity(L"DUE" + std::to_wstring(k));
    // The first one is due exactly on the data date and must still count as due. The last one, k
    // equal to 3, stays open.
    ReportSchedule::SetBaselineFinish(due, k == 0 ? s_date(2024, 6, 1) : s_date(2024, 5, 1));
    if (k != 3) due->status_code.code = 1;
  }
  auto* early = s_.Activity(L"EARLY");
  ReportSchedule::SetBaselineFinish(early, s_date(2024, 8, 1));
  early->status_code.code = 1;
  ReportSchedule::SetBaselineFinish(s_.Activity(L"LATER"), s_date(2024, 8, 1));
  const DCMA14CriterionResult& bei = Evaluated(criterion_bei);
  EXPECT_EQ(bei.population.value, 4);
  // Completed work counts whether it is due or not: three due ones and EARLY. Satisfying and
  // failing therefore add up to 5 and not to the population of 4, and the index is 4 of 4, 100
  // percent. With more work done early it could go beyond that.
  EXPECT_EQ(bei.satisfying_count.value, 4);
  EXPECT_EQ(bei.failing_count.value, 1);  // the due one still open
  EXPECT_DOUBLE_EQ(bei.value.value, 100.0);
  EXPECT_TRUE(bei.passed.value);
}

TEST_F(MetricsTest, BaselineExecutionIndexWithNothingDueIsNotEvaluated) {
  // Completed work, but no baseline finish on or before the data date.
  s_.Activity(L"DONE")->status_code.code = 1;
  ReportSchedule::SetBaselineFinish(s_.Activity(L"LATER"), s_date(2024, 8, 1));
  const DCMA14CriterionResult& bei = Evaluated(criterion_bei);
  // There is no number to judge, so the verdict is null and the value blank instead of a failed 0
  // percent.
  EXPECT_FALSE(bei.evaluated);
  EXPECT_TRUE(bei.passed.is_null);
  EXPECT_TRUE(bei.value.is_blank);
  // Its pie has nothing to split.
  EXPECT_EQ(bei.satisfying_count.as_int(), 0);
  EXPECT_EQ(bei.failing_count.as_int(), 0);
  // A baseline that makes one due evaluates it again.
  ReportSchedule::SetBaselineFinish(s_.Activity(L"DUE"), s_date(2024, 5, 1));
  // The recount updates the same result object, so the reference taken before it shows the new
  // numbers.
  metrics_->RecountStatusAndCriterion14();
  EXPECT_TRUE(bei.evaluated);
  EXPECT_EQ(bei.population.value, 1);
  EXPECT_FALSE(bei.passed.is_null);
  EXPECT_DOUBLE_EQ(bei.value.value, 100.0);  // one completed for one due
}

TEST_F(MetricsTest, BaselineExecutionIndexIsJudgedByTheUsersLimitAfterARecount) {
  auto* due = s_.Activity(L"DUE");
  ReportSchedule::SetBaselineFinish(due, s_date(2024, 5, 1));
  auto* done = s_.Activity(L"DONE");
  ReportSchedule::SetBaselineFinish(done, s_date(2024, 5, 1));
  done->status_code.code = 1;
  // Indexing by criterion works because a new report lists its limits in criterion order.
  limits_.limits[criterion_bei].passing_limit = 40.0;
  const DCMA14CriterionResult& bei = Evaluated(criterion_bei);
  // One of two due activities is completed, 50 percent against the lowered limit of 40. The
  // default of 95 would fail it.
  EXPECT_DOUBLE_EQ(bei.value.value, 50.0);
  EXPECT_TRUE(bei.passed.value);
  // The baseline moves: a third activity becomes due; 1 of 3 is under 40.
  ReportSchedule::SetBaselineFinish(s_.Activity(L"NEW"), s_date(2024, 4, 1));
  // One recount has to refresh count, percentage and verdict together: 1 of 3 is 33.3 percent and
  // now misses the limit of 40.
  metrics_->RecountStatusAndCriterion14();
  EXPECT_EQ(bei.population.value, 3);
  EXPECT_NEAR(bei.value.value, 100.0 / 3.0, 1e-9);
  EXPECT_FALSE(bei.passed.value);
  limits_.limits[criterion_bei].passing_limit = 30.0;
  // A changed limit needs only a new judgement, not a new count. The result reads the limit from
  // the report it was built with, so the edit above is seen and 33.3 passes against 30.
  metrics_->JudgeAll();
  EXPECT_TRUE(bei.passed.value);
}

TEST_F(MetricsTest, CriticalPathAndItsLengthIndexAreNotEvaluated) {
  s_.Activity(L"A");
  for (const int32_t criterion : {criterion_critical_path, criterion_cpli}) {
    const DCMA14CriterionResult& result = Evaluated(criterion);
    EXPECT_FALSE(result.evaluated);
    // The flag underneath reads false, so code that looks at the value without asking is_null
    // first would take an unevaluated criterion for a failed one.
    EXPECT_TRUE(result.passed.is_null);
    EXPECT_FALSE(result.passed.value);
    EXPECT_TRUE(result.value.is_blank);
    EXPECT_EQ(result.population.to_text(), L"");
    EXPECT_TRUE(NeedsSchedulingRun(criterion));
  }
}

TEST_F(MetricsTest, StatusCountersAndBaselineRecount) {
  // Status code 1 is completed and 2 in progress; C keeps the helper's 3, not started.
  s_.Activity(L"A")->status_code.code = 1;
  s_.Activity(L"B")->status_code.code = 2;
  s_.Activity(L"C");
  Evaluated(criterion_logic);
  EXPECT_EQ(metrics_->activity_counters[ScheduleMetrics::total].value, 3);
  EXPECT_EQ(metrics_->activity_counters[ScheduleMetrics::completed].value, 1);
  EXPECT_EQ(metrics_->activity_counters[ScheduleMetrics::in_progress].value, 1);
  EXPECT_EQ(metrics_->activity_counters[ScheduleMetrics::not_started].value, 1);
  // No activity has a baseline yet, so the baseline total is 0 although three activities exist.
  EXPECT_EQ(metrics_->activity_counters[ScheduleMetrics::bl_total].value, 0);
  EXPECT_EQ(metrics_->activity_captions[0].to_text(), L"DCMA Total Activities");
  s_.doc.task_list[0]->project_baseline.edit().status_code.code = 1;
  s_.doc.task_list[1]->project_baseline.edit().status_code.code = 3;
  metrics_->RecountStatusAndCriterion14();
  EXPECT_EQ(metrics_->activity_counters[ScheduleMetrics::bl_completed].value, 1);
  EXPECT_EQ(metrics_->activity_counters[ScheduleMetrics::bl_not_started].value, 1);
  // C still has no baseline and is left out, so the baseline total is 2 and not 3.
  EXPECT_EQ(metrics_->activity_counters[ScheduleMetrics::bl_total].value, 2);
}

TEST(MetricsWithoutReportTest, NoDCMA14ReportGivesNoResultsButCounters) {
  ReportSchedule s;
  s.Activity(L"A");
  const ScheduleMetrics metrics(s.doc, nullptr);
  // Without a report there are no criteria to judge, but the plain counters are still filled.
  EXPECT_TRUE(metrics.GetResults().empty());
  EXPECT_EQ(metrics.activity_counters[ScheduleMetrics::total].value, 1);
}

TEST(MetricsWithoutReportTest, DocumentWithoutProjectsIsNotEvaluated) {
  testing::UseEnglishTexts();
  testing::TestDocument doc;
  doc.CreateActivity();
  const DCMA14Report limits;
  const ScheduleMetrics metrics(doc, &limits);
  // Null and blank rather than 0 or 1: without a project the activity is not counted at all.
  EXPECT_TRUE(metrics.activity_counters[ScheduleMetrics::total].is_null);
  EXPECT_TRUE(metrics.activity_counters[ScheduleMetrics::total].is_blank);
  // The results exist even though nothing was counted, so code that walks all fifteen needs no
  // special case. The size is asserted because the next checks index into the list.
  ASSERT_EQ(metrics.GetResults().size(), 15u);
  EXPECT_FALSE(metrics.GetResults()[0]->passed.value);
  EXPECT_EQ(metrics.GetResults()[0]->population.value, 0);
}

TEST(MetricsWithoutReportTest, ResultsBindToTheirOwnLimitsInCriterionOrder) {
  ReportSchedule s;
  DCMA14Report limits;
  // A report listing its limits in another order still gives each result its own.
  std::swap(limits.limits[0], limits.limits[14]);
  const ScheduleMetrics metrics(s.doc, &limits);
  for (const auto& result : metrics.GetResults()) {
    // Asserted because the next line reads through the pointer.
    ASSERT_NE(result->limit, nullptr);
    EXPECT_EQ(result->limit->criterion, result->criterion);
  }
  // The results themselves stay in criterion order whatever the order of the limits; index 8 is
  // the first half of criterion 9.
  EXPECT_EQ(metrics.GetResults()[8]->id_text.to_text(), L"9_1");
  EXPECT_EQ(metrics.GetResults()[8]->caption.to_text(), L"Invalid Forecast Dates");
}

}  // namespace
}  // namespace primavera::reports
