// What an assignment and a resource derive after an XER load, and the
// assignment's field values by id.

#include <gtest/gtest.h>

#include "model/records.h"
#include "platform/clock.h"
#include "support/date_settings.h"

namespace primavera::model {
namespace {

using testing::At;

s_date D(int y, int m, int d, int h = 0, int min = 0) { return s_date(At(y, m, d, h, min)); }

enum Status { kComplete = 1, kActive = 2, kNotStarted = 3 };
// Resource type code that makes an assignment's amounts quantities with a unit of measure instead
// of hours of work.
constexpr int32_t kMaterial = 2;

// Holds one assignment linked to an activity, a project and a calendar. GoogleTest builds a new
// fixture for each test, so changes made by one test do not reach the next.
class AssignmentPostLoad : public ::testing::Test {
 protected:
  AssignmentPostLoad() {
    // Weekday 1 is Sunday, so 2 to 6 are Monday to Friday. The periods are minutes of the day: 480
    // to 720 and 780 to 1020 are 08:00 to 12:00 and 13:00 to 17:00, 8 hours in total.
    for (int k = 2; k <= 6; ++k) {
      calendar_.GetWeekday(k)->AddWorkPeriod(s_hour(480u), s_hour(720u));
      calendar_.GetWeekday(k)->AddWorkPeriod(s_hour(780u), s_hour(1020u));
    }
    // Comes after the work periods have been added, because the durations below are measured on
    // the prepared calendar.
    calendar_.PrepareWorkingTime();
    // The project's recalculation date is what the assignment takes over as its data date.
    project_.last_recalc_date = D(2024, 1, 10, 12);
    activity_.project = &project_;
    // Clears the null mark alone. The tests that depend on the status set its code themselves.
    activity_.status_code.is_null = false;
    a_.activity = &activity_;
    a_.calendar = &calendar_;
    // Planned Monday 8 08:00 to Friday 12 January 17:00; remaining from
    // Wednesday 10 at 13:00 to Friday 19 at 12:00.
    a_.target_start_date = D(2024, 1, 8, 8);
    a_.target_end_date = D(2024, 1, 12, 17);
    a_.act_start_date = D(2024, 1, 8, 8);
    a_.act_end_date = D(2024, 1, 11, 12);
    a_.restart_date = D(2024, 1, 10, 13);
    a_.reend_date = D(2024, 1, 19, 12);
    // Actual work is 4 + 1 = 5 units and remaining work 15, so the total is 20 and the percent
    // complete 25.
    a_.act_reg_qty = s_unit(4, Work);
    a_.act_ot_qty = s_unit(1, Work);
    a_.remain_qty = s_unit(15, Work);
    a_.act_reg_cost = s_cost(40);
    a_.act_ot_cost = s_cost(15);
    a_.remain_cost = s_cost(150);
  }

  CalendarRecord calendar_;
  Project project_;
  ActivityRecord activity_;
  AssignmentRecord a_;
};

TEST_F(AssignmentPostLoad, DatesAndDurationsFollowTheActivityStatus) {
  struct Case {
    Status status;
    s_date start, end;
    double actual_hours, remaining_hours;
  } cases[] = {
      // Remaining: Wed 13:00-17:00, Thu, Fri, Mon-Thu, Fri 08:00-12:00 = 4 + 16 + 32 + 4 = 56 hours.
      {kNotStarted, D(2024, 1, 8, 8), D(2024, 1, 12, 17), 0, 56},
      // In progress: actual to the data date (Mon 08:00 to Wed 12:00), not to the remaining finish.
      {kActive, D(2024, 1, 8, 8), D(2024, 1, 19, 12), 20, 56},
      // Complete: no remaining duration even though the remaining dates differ.
      {kComplete, D(2024, 1, 8, 8), D(2024, 1, 11, 12), 28, 0},
  };
  for (const Case& c : cases) {
    activity_.status_code.code = c.status;
    a_.PostLoadXER();
    EXPECT_EQ(a_.start_date.seconds, c.start.seconds) << c.status;
    EXPECT_EQ(a_.end_date.seconds, c.end.seconds) << c.status;
    // Monday to Friday at 8 hours are 40, whatever the status, since planned dates do not depend
    // on progress.
    EXPECT_DOUBLE_EQ(a_.target_drtn_hr_cnt.value, 40);
    // For the active case this is 8 + 8 + 4 = 20 hours up to Wednesday noon. For the complete case
    // it is three full days and Thursday morning, 24 + 4 = 28, because the actual finish then
    // takes the place of the data date.
    EXPECT_DOUBLE_EQ(a_.act_drtn_hr_cnt.value, c.actual_hours) << c.status;
    EXPECT_DOUBLE_EQ(a_.remain_drtn_hr_cnt.value, c.remaining_hours) << c.status;
    EXPECT_DOUBLE_EQ(a_.total_drtn_hr_cnt.value, c.actual_hours + c.remaining_hours);
    EXPECT_FALSE(a_.remain_drtn_hr_cnt.is_null || a_.remain_drtn_hr_cnt.is_blank);
    // The same assignment is loaded again for the next status, so results of this round are
    // cleared to keep them from standing in for values that the next load should derive.
    a_.act_drtn_hr_cnt = s_dur(0.0);
    a_.remaining_late_finish = s_date();
  }
}

TEST_F(AssignmentPostLoad, RemainingLateFinishIsTheLateStartMovedByTheRemainingDuration) {
  activity_.status_code.code = kActive;
  a_.rem_late_start_date = D(2024, 1, 15, 8);
  // Deliberately far from the expected result: with a late start and a calendar, the stored late
  // end must not be used.
  a_.rem_late_end_date = D(2024, 3, 1, 17);
  a_.PostLoadXER();
  // 56 working hours from Monday 15 08:00: seven days, Tuesday 23 at 17:00.
  EXPECT_EQ(a_.remaining_late_finish.seconds, At(2024, 1, 23, 17));
  EXPECT_FALSE(a_.remaining_late_finish.is_null);
}

// With no calendar there is nothing to measure durations on. The late finish then comes from the
// stored late end, or from the remaining finish while the late end is null, as in the first load.
TEST_F(AssignmentPostLoad, WithoutACalendarDurationsStayZeroAndTheLateFinishIsCopied) {
  a_.calendar = nullptr;
  activity_.status_code.code = kActive;
  a_.PostLoadXER();
  EXPECT_EQ(a_.target_drtn_hr_cnt.value, 0);
  EXPECT_EQ(a_.remain_drtn_hr_cnt.value, 0);
  EXPECT_EQ(a_.act_drtn_hr_cnt.value, 0);
  EXPECT_EQ(a_.remaining_late_finish.seconds, a_.reend_date.seconds);
  a_.rem_late_end_date = D(2024, 2, 1, 17);
  // Emptied so that the second load has to derive the late finish again and cannot pass with the
  // value of the first.
  a_.remaining_late_finish = s_date();
  a_.PostLoadXER();
  EXPECT_EQ(a_.remaining_late_finish.seconds, At(2024, 2, 1, 17));
}

TEST_F(AssignmentPostLoad, SumsPercentCompleteAndTheDataDate) {
  activity_.status_code.code = kActive;
  a_.PostLoadXER();
  EXPECT_DOUBLE_EQ(a_.act_qty.value, 5);
  EXPECT_DOUBLE_EQ(a_.total_qty.value, 20);
  EXPECT_DOUBLE_EQ(a_.act_cost.value, 55);
  EXPECT_DOUBLE_EQ(a_.total_cost.value, 205);
  EXPECT_FALSE(a_.effort_complete_pct.is_null);
  EXPECT_DOUBLE_EQ(a_.effort_complete_pct.value, 25);
  EXPECT_EQ(a_.data_date.seconds, At(2024, 1, 10, 12));
  EXPECT_FALSE(a_.data_date.is_null || a_.data_date.is_blank);

  // With total units of 0 the percent becomes null instead of a division by zero. The costs are
  // still there, so the percent rests on units and not on cost.
  a_.act_reg_qty = s_unit(0, Work), a_.act_ot_qty = s_unit(0, Work), a_.remain_qty = s_unit(0, Work);
  a_.PostLoadXER();
  EXPECT_TRUE(a_.effort_complete_pct.is_null);
}

// Goes through the sources of the display kind in turn: a material resource without and with a
// unit of measure, a role, and a resource that is not material. The same assignment is reloaded,
// so each load must replace the kinds set by the one before.
TEST_F(AssignmentPostLoad, TextsKindsAndLabelsComeFromTheResourceAndRole) {
  ResourceRecord resource;
  resource.rsrc_short_name = s_string(L"CR1");
  resource.rsrc_name = s_string(L"Crane");
  resource.rsrc_type.code = kMaterial;
  UnitOfMeasureRecord tonnes;
  tonnes.unit_abbrev = s_string(L"t");
  a_.resource = &resource;
  a_.PostLoadXER();
  EXPECT_EQ(a_.resource_id_name.to_text(), L"CR1.Crane");
  EXPECT_EQ(a_.target_qty.display_kind, Quantity);
  EXPECT_EQ(a_.target_qty.unit_label(), L"");
  EXPECT_EQ(a_.target_qty_per_hr.display_kind, QuantityPerTime);
  EXPECT_EQ(a_.cost_per_qty.display_kind, PricePerUnit);

  resource.unit_of_measure = &tonnes;
  a_.PostLoadXER();
  EXPECT_EQ(a_.total_qty.unit_label(), L"t");
  EXPECT_EQ(a_.remain_qty_per_hr.unit_label(), L"t");

  RoleRecord role;
  // The resource is still linked here, but for a material assignment with a role the amounts have
  // no meaningful kind, and this wins over the resource's type.
  a_.role = &role;
  a_.rsrc_type.code = kMaterial;
  a_.PostLoadXER();
  EXPECT_EQ(a_.act_qty.display_kind, NotApplicable);
  EXPECT_EQ(a_.cost_per_qty.display_kind, NotApplicable);

  a_.role = nullptr;
  // The assignment's own type code is still material at this point. The work kinds expected below
  // show that without a role the linked resource's type decides.
  resource.rsrc_type.code = 0;
  a_.PostLoadXER();
  EXPECT_EQ(a_.target_qty_per_hr.display_kind, WorkPerTime);
  EXPECT_EQ(a_.cost_per_qty.display_kind, PricePerHour);
}

TEST_F(AssignmentPostLoad, RemainingLagIsMeasuredOnTheResourceCalendar) {
  ResourceRecord resource;
  resource.calendar = &calendar_;
  a_.resource = &resource;
  activity_.restart_date = D(2024, 1, 9, 8);
  a_.PostLoadXER();
  // From Tuesday 08:00, the activity's remaining start, to Wednesday 13:00, the assignment's, are
  // 8 hours on Tuesday and 4 on Wednesday morning.
  EXPECT_DOUBLE_EQ(a_.relag_drtn_hr_cnt.value, 8 + 4);
}

TEST_F(AssignmentPostLoad, AManualCurveGetsItsTextAndBuckets) {
  a_.manual_curve = true;
  // Pieces are parted by semicolons and read as amount:length in hours. Bucket starts run on from
  // the previous end, so 10:8;30:16 gives the ranges 0 to 8 and 8 to 24.
  a_.target_crv = s_string(L"10:8;30:16");
  a_.remain_crv = s_string(L"5;2:");
  a_.PostLoadXER();
  EXPECT_EQ(a_.curve_text.to_text(), L"Manual");
  const auto& planned = a_.curve_buckets->planned;
  ASSERT_EQ(planned.size(), 2u);
  EXPECT_EQ(planned[0].start, 0);
  EXPECT_EQ(planned[0].end, 8);
  EXPECT_EQ(planned[0].amount, 10);
  EXPECT_EQ(planned[1].start, 8);
  EXPECT_EQ(planned[1].end, 24);
  EXPECT_EQ(planned[1].length, 16);
  EXPECT_EQ(planned[1].amount, 30);
  // A piece without ":" is amount and length at once; an empty length is 0.
  const auto& remaining = a_.curve_buckets->remaining;
  ASSERT_EQ(remaining.size(), 2u);
  EXPECT_EQ(remaining[0].length, 5);
  EXPECT_EQ(remaining[0].amount, 5);
  EXPECT_EQ(remaining[1].start, 5);
  EXPECT_EQ(remaining[1].length, 0);
  EXPECT_EQ(remaining[1].amount, 2);
  EXPECT_TRUE(a_.curve_buckets->actual.empty());
  // Loading again does not double the buckets.
  a_.PostLoadXER();
  EXPECT_EQ(a_.curve_buckets->planned.size(), 2u);
}

TEST_F(AssignmentPostLoad, FieldValuesReadThroughTheLinkedRecords) {
  activity_.task_code = s_string(L"A100");
  ResourceRecord resource;
  resource.rsrc_name = s_string(L"Crane");
  a_.resource = &resource;
  a_.curve = nullptr;
  a_.PostLoadXER();
  EXPECT_EQ(a_.GetFieldValue(668)->to_text(), L"A100");
  EXPECT_EQ(a_.GetFieldValue(729)->to_text(), L"Crane");
  // The assignment's own values are answered by address, without a copy, unlike the texts above
  // that are checked for content.
  EXPECT_EQ(a_.GetFieldValue(744), &a_.target_qty);
  EXPECT_EQ(a_.GetFieldValue(691), &a_.target_end_date);
  // These ids have no value in this setup. The answer is the shared null value and not a null
  // pointer, so a caller can use the result without a check.
  for (uint32_t id : {674u, 711u, 716u, 719u, 722u, 728u, 733u, 734u, 5'000'012u, 3'000'001u})
    EXPECT_EQ(a_.GetFieldValue(id), s_val::get_null_value()) << id;
  a_.activity = nullptr;
  // Ids that are read through the activity, such as 668 which gave A100 above, must fall back to
  // the null value once that link is gone.
  for (uint32_t id : {668u, 669u, 687u, 688u, 704u, 707u, 724u})
    EXPECT_EQ(a_.GetFieldValue(id), s_val::get_null_value()) << id;
}

TEST(ResourcePostLoad, RolesRatesAndFeedback) {
  // Pins the present to 15 June 2025. The current rate depends on today's date: the 2025 rate is
  // the latest that has already started, the one from 2030 lies ahead.
  platform::FixedClock clock(At(2025, 6, 15, 12, 0));
  platform::ScopedClock scoped(clock);
  ResourceRecord resource;
  resource.rsrc_type.code = kMaterial;
  UnitOfMeasureRecord tonnes;
  tonnes.unit_abbrev = s_string(L"t");
  resource.unit_of_measure = &tonnes;
  ResourceRateRecord old_rate, current_rate, future_rate;
  old_rate.start_date = D(2020, 1, 1);
  current_rate.start_date = D(2025, 1, 1);
  future_rate.start_date = D(2030, 1, 1);
  for (ResourceRateRecord* rate : {&old_rate, &current_rate, &future_rate}) resource.AddRate(rate);
  ResourceRoleRecord engineer, surveyor;
  engineer.role_short_name = s_string(L"ENG"), engineer.role_name = s_string(L"Engineer");
  surveyor.role_short_name = s_string(L"SUR"), surveyor.role_name = s_string(L"Surveyor");
  resource.AddResourceRole(&engineer);
  resource.AddResourceRole(&surveyor);
  ActivityRecord activity;
  ActivityFeedbackRecord feedback;
  feedback.entries.push_back(std::make_unique<ActivityFeedbackEntry>(feedback));
  activity.feedback = &feedback;
  AssignmentRecord first, second, without_activity;
  first.activity = second.activity = &activity;
  // The third assignment has no activity and must be passed over when feedback entries are
  // collected.
  for (AssignmentRecord* a : {&first, &second, &without_activity}) resource.AddAssignment(a);

  resource.PostLoadXER();
  EXPECT_EQ(resource.current_rate, &current_rate);
  EXPECT_EQ(current_rate.cost_per_qty3.display_kind, PricePerUnit);
  EXPECT_EQ(current_rate.cost_per_qty3.unit_label(), L"t");
  EXPECT_EQ(current_rate.max_qty_per_hr.display_kind, QuantityPerTime);
  // Kinds are set on the current rate, so the older rate keeps the default it was created with.
  EXPECT_EQ(old_rate.max_qty_per_hr.display_kind, Work);
  EXPECT_EQ(resource.def_qty_per_hr.display_kind, QuantityPerTime);
  EXPECT_EQ(resource.role_code_list.to_text(), L"ENG, SUR");
  EXPECT_EQ(resource.role_list.to_text(), L"Engineer, Surveyor");
  // An activity with two assignments of the resource gives its entries twice.
  EXPECT_EQ(resource.feedback_entries.size(), 2u);

  resource.rsrc_type.code = 0;
  resource.PostLoadXER();
  EXPECT_EQ(current_rate.cost_per_qty.display_kind, PricePerHour);
  // The feedback list is rebuilt by the second load. Appending to the old list would give 4
  // entries.
  EXPECT_EQ(resource.feedback_entries.size(), 2u);
}

}  // namespace
}  // namespace primavera::model
