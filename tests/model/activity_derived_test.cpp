// What an activity derives after loading, its values by field id and its
// earned value, on small in-memory records.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "catalog/builtin_fields.h"
#include "model/document.h"
#include "model/records.h"
#include "values/display_settings.h"
#include "support/test_document.h"

namespace primavera::model {
namespace {

using testing::TestDocument;

// 2024-01-08 is a Monday; the week works 08:00-12:00 and 13:00-17:00.
s_date At(int day, int hour = 0) { return s_date(2024, 1, day, hour, 0); }

// Weekdays count from Sunday as 1, so 2 to 6 are Monday to Friday. Hours are given as minutes of
// the day: 480 is 08:00, 720 is 12:00, 780 is 13:00 and 1020 is 17:00. That makes 8 hours a day
// and 40 a week, the figures behind the durations expected below.
void StandardWeek(CalendarRecord& c) {
  for (int weekday = 2; weekday <= 6; ++weekday) {
    c.GetWeekday(weekday)->AddWorkPeriod(s_hour(480), s_hour(720));
    c.GetWeekday(weekday)->AddWorkPeriod(s_hour(780), s_hour(1020));
  }
  // Comes after the periods are added, since it prepares the working time from them.
  c.PrepareWorkingTime();
}

constexpr int kComplete = 1, kInProgress = 2, kNotStarted = 3;

// One activity of one project on a standard week, data date Monday 15 January.
struct Schedule {
  // The activity holds pointers to the other members of the same object, so a Schedule is built in
  // place and must not be copied or moved: the copy's activity would still point into the first
  // one. A test that needs an activity without a calendar or a project clears the pointer before
  // PostLoadXER.
  Schedule() {
    StandardWeek(calendar);
    project.last_recalc_date = At(15);
    project.critical_drtn_hr_cnt = s_dur(0);
    activity.project = &project;
    activity.calendar = &calendar;
    activity.wbs = &wbs;
    activity.task_code = s_string(L"A100");
  }
  // Clears the null flag along with setting the code, as a status read from a file would be. A
  // test that does not call this leaves the activity without one of the three known statuses.
  void Status(int code) { activity.status_code.code = code, activity.status_code.is_null = false; }
  void Type(int code) { activity.task_type.code = code; }

  Project project;
  CalendarRecord calendar;
  WBSRecord wbs;
  ActivityRecord activity;
};

struct DateCase {
  const char* name;
  int status;
  int constraint;
  // When false, the remaining start is left unset, and the early start has to take its place.
  bool with_restart;
  s_date act_start, restart;
  int64_t start_seconds;
  // The markers tell where a shown date comes from: 0 is a plain date, 1 an actual start, 2 an
  // actual finish, 3 a constrained start and 4 a constrained finish. An actual date wins over a
  // constraint.
  int start_marker, end_marker;
  // The progress date of a started activity is its remaining start, held back to the data date:
  // with a remaining start on the 16th and the data date on the 15th it is the 15th. If the actual
  // start itself lies after the data date, the remaining start stands. A complete activity has its
  // actual finish here, and one not started has 0.
  int64_t progress_seconds;
};

TEST(ActivityPostLoad, ShownDatesMarkersAndProgressByStatusAndConstraint) {
  const DateCase cases[] = {
      {"not started shows its remaining start", kNotStarted, 0, true, s_date(), At(16, 8), At(16, 8).seconds, 0, 0, 0},
      {"not started without remaining start shows its early start", kNotStarted, 0, false, s_date(), s_date(),
       At(17, 8).seconds, 0, 0, 0},
      {"complete shows actuals", kComplete, 0, true, At(8, 8), At(16, 8), At(8, 8).seconds, 1, 2, At(12, 17).seconds},
      {"in progress is bounded by the data date", kInProgress, 0, true, At(8, 8), At(16, 8), At(8, 8).seconds, 1, 0,
       At(15).seconds},
      {"in progress starting after the data date keeps its remaining start", kInProgress, 0, true, At(16, 8),
       At(17, 8), At(16, 8).seconds, 1, 0, At(17, 8).seconds},
      {"start constraint marks the start", kNotStarted, 2, true, s_date(), At(16, 8), At(16, 8).seconds, 3, 0, 0},
      {"finish constraint marks the finish", kNotStarted, 6, true, s_date(), At(16, 8), At(16, 8).seconds, 0, 4, 0},
      {"an actual start is not marked as constrained", kInProgress, 2, true, At(8, 8), At(16, 8), At(8, 8).seconds, 1,
       0, At(15).seconds},
      {"an actual finish is not marked as constrained", kComplete, 9, true, At(8, 8), s_date(), At(8, 8).seconds, 1, 2,
       At(12, 17).seconds},
  };
  for (const DateCase& c : cases) {
    Schedule s;
    s.Status(c.status);
    s.activity.cstr_type.code = c.constraint;
    s.activity.act_start_date = c.act_start;
    // Set in each case, also where the activity is not complete, to show that an actual finish
    // counts by status and not by being present. The expected finish below is this date for a
    // complete activity and the remaining finish, the 19th, for the others.
    s.activity.act_end_date = At(12, 17);
    s.activity.early_start_date = At(17, 8);
    if (c.with_restart) s.activity.restart_date = c.restart;
    s.activity.reend_date = At(19, 17);
    s.activity.PostLoadXER();
    const ActivityRecord& a = s.activity;
    EXPECT_EQ(a.start_date.seconds, c.start_seconds) << c.name;
    EXPECT_FALSE(a.start_date.is_null) << c.name;
    EXPECT_EQ(a.start_date.marker, c.start_marker) << c.name;
    EXPECT_EQ(a.end_date.seconds, (c.status == kComplete ? At(12, 17) : At(19, 17)).seconds) << c.name;
    EXPECT_EQ(a.end_date.marker, c.end_marker) << c.name;
    EXPECT_EQ(a.act_progress_date.seconds, c.progress_seconds) << c.name;
    EXPECT_EQ(a.act_progress_date.marker, 0) << c.name;
    // The three counts are 0 or 1 and add up to 1, so sums over many activities count each one
    // under a single status.
    EXPECT_EQ(a.complete_cnt.value + a.active_cnt.value + a.notstarted_cnt.value, 1) << c.name;
    EXPECT_EQ(a.complete_cnt.value, c.status == kComplete ? 1 : 0) << c.name;
    if (c.status == kNotStarted) {
      // Deriving also writes back: where the remaining start was missing, restart_date itself now
      // holds the early start, the 17th.
      EXPECT_EQ(a.restart_date.seconds, c.start_seconds) << c.name;
    }
  }
}

TEST(ActivityPostLoad, MilestonesShowOneSideAndKeepTheValues) {
  // Type 3 is a start milestone and type 4 a finish milestone. The first blanks its finish dates
  // and the second its start dates, in the current, late and baseline dates alike.
  for (const int type : {3, 4}) {
    Schedule s;
    s.Status(kNotStarted);
    s.Type(type);
    s.activity.restart_date = At(16, 8);
    s.activity.reend_date = At(16, 8);
    s.activity.late_end_date = At(18, 17);
    s.activity.late_start_date = At(18, 17);
    s.activity.project_baseline.edit().base_end_date = At(10, 8);
    s.activity.project_baseline.edit().base_start_date = At(10, 8);
    s.activity.PostLoadXER();
    const ActivityRecord& a = s.activity;
    const bool start_milestone = type == 3;
    EXPECT_EQ(a.end_date.is_blank, start_milestone);
    EXPECT_EQ(a.late_end_date.is_blank, start_milestone);
    EXPECT_EQ(a.project_baseline->base_end_date.is_blank, start_milestone);
    EXPECT_EQ(a.start_date.is_blank, !start_milestone);
    EXPECT_EQ(a.late_start_date.is_blank, !start_milestone);
    EXPECT_EQ(a.project_baseline->base_start_date.is_blank, !start_milestone);
    // Blank hides a date from display but does not clear it. Both sides keep their seconds, so
    // code that calculates with the dates can still use the hidden one.
    EXPECT_EQ(a.end_date.seconds, At(16, 8).seconds);
    EXPECT_EQ(a.start_date.seconds, At(16, 8).seconds);
    EXPECT_FALSE(a.primary_baseline.allocated());  // unfilled slots stay shared
  }
}

TEST(ActivityPostLoad, WBSSummaryTakesTheMissingPlannedEnd) {
  Schedule s;
  // Type 5 is a WBS summary. With a planned finish but no planned start, the start takes the
  // finish, and the remaining start follows it.
  s.Type(5);
  s.activity.target_end_date = At(19, 17);
  s.activity.PostLoadXER();
  EXPECT_EQ(s.activity.target_start_date.seconds, At(19, 17).seconds);
  EXPECT_EQ(s.activity.restart_date.seconds, At(19, 17).seconds);

  // With neither planned date on the activity, the project's planned start and finish fill in, and
  // the remaining finish is filled from the same source.
  Schedule both_missing;
  both_missing.Type(5);
  both_missing.project.plan_start_date = At(8, 8);
  both_missing.project.plan_end_date = At(26, 17);
  both_missing.activity.PostLoadXER();
  EXPECT_EQ(both_missing.activity.target_start_date.seconds, At(8, 8).seconds);
  EXPECT_EQ(both_missing.activity.reend_date.seconds, At(26, 17).seconds);
}

TEST(ActivityPostLoad, DurationsOnTheCalendarLessSuspension) {
  Schedule s;
  s.Status(kInProgress);
  s.activity.act_start_date = At(8, 8);
  s.activity.restart_date = s_date(2024, 1, 12, 13, 0);  // before the data date: the progress date
  s.activity.reend_date = At(19, 17);                    // two weeks: 80 hours
  s.activity.suspend_date = At(9, 8);
  s.activity.resume_date = At(12, 8);  // three days suspended, resumed before the progress date
  s.activity.PostLoadXER();
  // From Monday the 8th at 08:00 to Friday the 19th at 17:00 are ten working days, 80 hours. The
  // suspension from the 9th to the 12th, both at 08:00, takes out three days, 24 hours.
  EXPECT_DOUBLE_EQ(s.activity.total_drtn_hr_cnt.value, 80 - 24);
  // The actual duration ends at the progress date, Friday the 12th at 13:00: four full days and
  // the four hours of the morning make 36, less the same 24 hours of suspension.
  EXPECT_DOUBLE_EQ(s.activity.act_drtn_hr_cnt.value, 36 - 24);
  EXPECT_FALSE(s.activity.act_drtn_hr_cnt.is_null || s.activity.act_drtn_hr_cnt.is_blank);

  // Suspended at its progress date: whole hours from the start to the suspension.
  Schedule suspended;
  suspended.Status(kInProgress);
  suspended.activity.act_start_date = At(8, 8);
  suspended.activity.restart_date = At(10, 8);
  suspended.activity.reend_date = At(19, 17);
  suspended.activity.suspend_date = s_date(2024, 1, 9, 10, 30);
  suspended.activity.PostLoadXER();
  // The work from Monday 08:00 to Tuesday 10:30 is 8 + 2.5 hours, and the half hour is dropped.
  // The activity was not resumed, so the time between the suspension and the progress date on the
  // 10th does not count.
  EXPECT_DOUBLE_EQ(suspended.activity.act_drtn_hr_cnt.value, 10);
}

TEST(ActivityPostLoad, WithoutACalendarDurationsStayZeroAndNoEarnedValueButCriticalIsSet) {
  Schedule s;
  // Working hours cannot be counted without a calendar, so the durations are a plain 0, not null,
  // and the earned value is not computed at all. The critical flag needs just the float and the
  // threshold, so it has to be set on this path too.
  s.activity.calendar = nullptr;
  s.Status(kNotStarted);
  s.activity.restart_date = At(16, 8);
  s.activity.reend_date = At(19, 17);
  s.activity.total_float_hr_cnt = s_dur(0);
  s.activity.PostLoadXER();
  EXPECT_EQ(s.activity.total_drtn_hr_cnt.value, 0);
  EXPECT_FALSE(s.activity.total_drtn_hr_cnt.is_null);
  EXPECT_TRUE(s.activity.bcws.is_null);
  EXPECT_TRUE(s.activity.cpi.is_null);
  EXPECT_TRUE(s.activity.critical_flag.value);
}

struct CriticalCase {
  const char* name;
  int type, status;
  // NaN cannot be a real float here, so it stands for leaving the field unset. The loop tests for
  // it with std::isnan because NaN does not compare equal to itself.
  double float_hours;  // NaN: blank
  double threshold;
  bool with_project;
  bool critical;
};

TEST(ActivityPostLoad, CriticalByTotalFloatAgainstTheProjectThreshold) {
  const double kBlank = NAN;
  // An activity is critical when its total float is at or below the project's threshold: 8 against
  // 8 is critical, 8.5 is not. Level of effort, complete activities and a blank float are not
  // critical whatever the threshold.
  const CriticalCase cases[] = {
      {"float at the threshold", 0, kNotStarted, 8, 8, true, true},
      {"float above the threshold", 0, kInProgress, 8.5, 8, true, false},
      {"negative float", 0, kInProgress, -16, 0, true, true},
      {"level of effort", 2, kNotStarted, 0, 8, true, false},
      {"complete", 0, kComplete, 0, 8, true, false},
      {"blank float", 0, kNotStarted, kBlank, 8, true, false},
      {"no project counts a threshold of 0", 0, kNotStarted, 0, 0, false, true},
  };
  for (const CriticalCase& c : cases) {
    Schedule s;
    s.Type(c.type);
    s.Status(c.status);
    if (!std::isnan(c.float_hours)) s.activity.total_float_hr_cnt = s_dur(c.float_hours);
    s.project.critical_drtn_hr_cnt = s_dur(c.threshold);
    // Cleared after the threshold was written, so the activity can no longer reach it and is
    // measured against 0.
    if (!c.with_project) s.activity.project = nullptr;
    s.activity.PostLoadXER();
    EXPECT_EQ(s.activity.critical_flag.value, c.critical) << c.name;
    // The flag has a definite answer even where the float is blank: false, not null.
    EXPECT_FALSE(s.activity.critical_flag.is_null) << c.name;
  }
}

TEST(ActivityPostLoad, ResourceRoleAndRelationshipTexts) {
  // Ann has an e-mail address and Bob has none, so the address list must skip him without leaving
  // a separator. Bob has a short name, which the primary resource text puts before his name with a
  // dot.
  ResourceRecord ann, bob;
  ann.rsrc_name = s_string(L"Ann");
  ann.email_addr = s_string(L"ann@example.org");
  bob.rsrc_name = s_string(L"Bob");
  bob.rsrc_short_name = s_string(L"B1");
  RoleRecord crane;
  crane.role_name = s_string(L"Crane");
  crane.role_short_name = s_string(L"CR");

  struct RoleCase {
    const char* name;
    RoleRecord* first;
    RoleRecord* second;
    std::wstring roles, role_codes;
  };
  // The role texts are compared exactly, with their separators and blanks: two roles join as
  // "Crane,Crane", while the resource names join with a comma and a blank. A change to how the
  // lists are joined shows up here.
  const RoleCase cases[] = {
      {"role on the second only", nullptr, &crane, L"Crane", L"CR"},
      {"role on the first only", &crane, nullptr, L"Crane, ", L"CR, "},
      {"roles on both", &crane, &crane, L"Crane,Crane", L"CR,CR"},
      {"no roles", nullptr, nullptr, L" ", L" "},
  };
  for (const RoleCase& c : cases) {
    Schedule s;
    AssignmentRecord first, second;
    first.resource = &ann, first.role = c.first;
    second.resource = &bob, second.role = c.second;
    s.activity.AddAssignment(&first);
    s.activity.AddAssignment(&second);
    s.activity.primary_resource = &bob;
    s.activity.PostLoadXER();
    EXPECT_EQ(s.activity.resource_list.text, L"Ann, Bob") << c.name;
    EXPECT_FALSE(s.activity.resource_list.is_null) << c.name;
    EXPECT_EQ(s.activity.resource_email_list.text, L"ann@example.org") << c.name;
    EXPECT_EQ(s.activity.role_list.text, c.roles) << c.name;
    EXPECT_EQ(s.activity.role_code_list.text, c.role_codes) << c.name;
    EXPECT_EQ(s.activity.primary_resource_text.text, L"B1.Bob") << c.name;
    EXPECT_EQ(s.activity.taskrsrc_cnt.value, 2) << c.name;
  }

  Schedule s;
  ActivityRecord a100, a200, succ;
  a100.task_code = s_string(L"A100");
  a200.task_code = s_string(L"A200");
  succ.task_code = s_string(L"S1");
  // The relationship named outside has no predecessor record and stands between the two that have
  // one, so the expected "A100, A200" also shows that the gap leaves no empty entry or double
  // separator.
  RelationshipRecord r1, r2, r3, outside;
  r1.predecessor = &a100;
  r2.predecessor = &a200;
  r2.lag_hr_cnt = s_dur(8);
  // A predecessor that is not in the file has no id and is left out.
  s.activity.AddPredecessor(&r1);
  s.activity.AddPredecessor(&outside);
  s.activity.AddPredecessor(&r2);
  r3.successor = &succ;
  s.activity.AddSuccessor(&r3);
  s.activity.PostLoadXER();
  // Built when first asked for, as a view asks.
  const auto text = [](ActivityRecord& a, uint32_t id) { return static_cast<const s_string*>(a.GetFieldValue(id)); };
  // Field 160 lists the activity IDs of the predecessors and 165 those of the successors, in the
  // order they were added.
  EXPECT_EQ(text(s.activity, 160)->text, L"A100, A200");
  EXPECT_EQ(text(s.activity, 165)->text, L"S1");
  EXPECT_TRUE(s.activity.GetFieldValue(268)->as_bool());
  EXPECT_FALSE(s.activity.GetFieldValue(268)->is_null);

  Schedule none;
  none.activity.PostLoadXER();
  // Nothing to list gives a null text, while the flag in field 268 and the assignment count still
  // have real values, false and 0.
  EXPECT_TRUE(none.activity.resource_list.is_null);
  EXPECT_TRUE(none.activity.GetFieldValue(160)->is_null);
  EXPECT_FALSE(none.activity.GetFieldValue(268)->as_bool());
  EXPECT_EQ(none.activity.taskrsrc_cnt.value, 0);
}

// The relationship texts are built by whichever reader comes first; loads
// read fields from several threads.
TEST(ActivityPostLoad, RelationshipTextsReadFromSeveralThreadsAreBuiltOnce) {
  Schedule s;
  ActivityRecord other;
  other.task_code = s_string(L"P1");
  RelationshipRecord before, after;
  before.predecessor = &other;
  after.successor = &other;
  s.activity.AddPredecessor(&before);
  s.activity.AddSuccessor(&after);
  s.activity.PostLoadXER();
  // Sized before the threads start, so each thread writes to a string of its own and the vector
  // does not move. The strings are compared after all threads have been joined.
  std::vector<std::wstring> seen(8);
  std::vector<std::thread> readers;
  for (size_t k = 0; k < seen.size(); ++k)
    readers.emplace_back([&, k] { seen[k] = s.activity.GetFieldValue(k % 2 ? 160 : 165)->to_text(); });
  for (std::thread& reader : readers) reader.join();
  // Both lists hold the same single activity, so either field must read P1 in each thread. A list
  // built twice would show it twice, and one read while half built would be empty or cut.
  for (const std::wstring& text : seen) EXPECT_EQ(text, L"P1");
  EXPECT_EQ(s.activity.GetFieldValue(160)->to_text(), L"P1");
}

TEST(ActivityPostLoad, CostsFromUnitsOrAssignmentsAndAtCompletionByStatus) {
  // Without assignments the units are priced by the project.
  Schedule priced;
  priced.Status(kNotStarted);
  // Every unit costs 50, so 10 budgeted labor units make 500 and the 2 actual nonlabor units make
  // 100.
  priced.project.def_cost_per_qty = s_double(50);
  priced.activity.target_work_qty = s_unit(10, Work);
  priced.activity.remain_work_qty = s_unit(10, Work);
  priced.activity.act_equip_qty = s_unit(2, Work);
  priced.activity.PostLoadXER();
  EXPECT_DOUBLE_EQ(priced.activity.target_work_cost.value, 500);
  EXPECT_DOUBLE_EQ(priced.activity.act_equip_cost.value, 100);
  // Not started, the cost at completion is budget plus actual: 500 + 0 for labor and 0 + 100 for
  // nonlabor.
  EXPECT_DOUBLE_EQ(priced.activity.total_work_cost.value, 500);  // budget + actual
  EXPECT_DOUBLE_EQ(priced.activity.total_equip_cost.value, 100);
  EXPECT_DOUBLE_EQ(priced.activity.target_mat_cost.value, 0);
  EXPECT_DOUBLE_EQ(priced.activity.total_work_qty.value, 10);

  // The cost at completion depends on the status. Complete takes the actual cost, 30 + 10 = 40 for
  // labor. Not started takes budget plus actual, 100 + 40 = 140. In progress takes actual plus
  // remaining, 40 + 70 = 110. A status that is none of these gives 0. Material follows the same
  // rule with 20, 5 and 15.
  struct StatusCase {
    int status;
    double total_work, total_mat;
  };
  // Labor: budget 100, actual 30 + 10, remaining 70. Material: 20, 5, 15.
  for (const StatusCase c : {StatusCase{kComplete, 40, 5}, StatusCase{kNotStarted, 140, 25},
                             StatusCase{kInProgress, 110, 20}, StatusCase{0, 0, 0}}) {
    Schedule s;
    s.Status(c.status);
    s.project.def_cost_per_qty = s_double(50);
    // Pricing by units is decided for each kind of cost. Labor and material have assignments and
    // use their costs, while nonlabor has none, so its 2 units are priced at 50 each, giving 100.
    s.activity.act_equip_qty = s_unit(2, Work);  // no nonlabor assignment: priced
    AssignmentRecord labor, material;
    labor.target_cost = s_cost(100), labor.act_reg_cost = s_cost(30), labor.act_ot_cost = s_cost(10);
    labor.remain_cost = s_cost(70);
    // Type code 2 makes this a material assignment. The other assignment keeps its default type
    // and counts as labor.
    material.rsrc_type.code = 2;
    material.target_cost = s_cost(20), material.act_reg_cost = s_cost(5), material.remain_cost = s_cost(15);
    ExpenseRecord expense;
    expense.target_cost = s_cost(7), expense.act_cost = s_cost(3), expense.remain_cost = s_cost(4);
    s.activity.AddAssignment(&labor);
    s.activity.AddAssignment(&material);
    s.activity.AddExpense(&expense);
    s.activity.PostLoadXER();
    const ActivityRecord& a = s.activity;
    EXPECT_DOUBLE_EQ(a.act_work_cost.value, 40) << c.status;
    EXPECT_DOUBLE_EQ(a.act_equip_cost.value, 100) << c.status;
    EXPECT_DOUBLE_EQ(a.total_work_cost.value, c.total_work) << c.status;
    EXPECT_DOUBLE_EQ(a.total_mat_cost.value, c.total_mat) << c.status;
    // The expense total does not follow the status: it is actual plus remaining, 3 + 4, in all
    // four cases.
    EXPECT_DOUBLE_EQ(a.total_expense_cost.value, 7) << c.status;
    // The sums are written out in the order labor, material, nonlabor, expense, so a part that is
    // missing or counted twice can be seen from the difference.
    EXPECT_DOUBLE_EQ(a.target_cost.value, 100 + 20 + 0 + 7) << c.status;
    EXPECT_DOUBLE_EQ(a.act_cost.value, 40 + 5 + 100 + 3) << c.status;
    EXPECT_DOUBLE_EQ(a.remain_cost.value, 70 + 15 + 0 + 4) << c.status;
    EXPECT_DOUBLE_EQ(a.total_cost.value, a.total_work_cost.value + a.total_mat_cost.value +
                                             a.total_equip_cost.value + 7)
        << c.status;
    EXPECT_NEAR(a.expense_complete_pct.value, 3.0 / 7 * 100, 1e-9) << c.status;
  }

  Schedule no_expense;
  no_expense.activity.PostLoadXER();
  // Without expenses the division would be 0 by 0. The percent is a plain 0 instead, and not null.
  EXPECT_EQ(no_expense.activity.expense_complete_pct.value, 0);
  EXPECT_FALSE(no_expense.activity.expense_complete_pct.is_null);
}

struct PercentCase {
  const char* name;
  // The kind of percent is 1 for physical, 2 for duration and 3 for units. It decides which of the
  // other three percents the activity's own percent follows.
  int type, status, pct_type;
  bool step_flag;
  double complete, drtn, effort, phys;
};

TEST(ActivityPostLoad, PercentsCompleteByKindMilestoneAndStepSetting) {
  // Original 40 h, remaining 10 h; units 30 done of 40; physical 20 %; steps
  // weighted 1 and 3, the heavier half done: 37.5 %.
  const PercentCase cases[] = {
      {"by duration", 0, kInProgress, 2, false, 75, 75, 75, 20},
      {"by units", 0, kInProgress, 3, false, 75, 75, 75, 20},
      {"physical", 0, kInProgress, 1, false, 20, 75, 75, 20},
      {"physical from steps when not started", 0, kNotStarted, 1, true, 37.5, 75, 75, 37.5},
      {"physical complete with steps", 0, kComplete, 1, true, 100, 75, 100, 100},
      {"complete by units keeps the steps", 0, kComplete, 3, true, 100, 75, 100, 37.5},
      {"milestone not started", 3, kNotStarted, 2, false, 0, 0, 0, 0},
      {"milestone complete", 4, kComplete, 1, false, 100, 100, 0, 100},
      {"milestone with steps", 3, kInProgress, 1, true, 37.5, 100, 0, 37.5},
      {"unknown kind", 0, kInProgress, 0, false, 0, 75, 75, 20},
  };
  for (const PercentCase& c : cases) {
    Schedule s;
    s.Type(c.type);
    s.Status(c.status);
    s.activity.complete_pct_type.code = c.pct_type;
    // With this flag the physical percent comes from the steps and replaces the 20 entered below.
    // Without it the steps are still attached but leave the 20 alone.
    s.project.step_complete_flag = s_bool(c.step_flag);
    // Duration percent is (40 - 10) / 40 = 75. Units percent is the actual labor and nonlabor
    // units over actual plus remaining, (20 + 10) / (30 + 10), also 75. A milestone ignores both
    // fractions.
    s.activity.target_drtn_hr_cnt = s_dur(40);
    s.activity.remain_drtn_hr_cnt = s_dur(10);
    s.activity.act_work_qty = s_unit(20, Work);
    s.activity.act_equip_qty = s_unit(10, Work);
    s.activity.remain_work_qty = s_unit(10, Work);
    s.activity.phys_complete_pct = s_percent(20);
    ActivityStepRecord light, heavy;
    light.proc_wt = s_double(1);
    heavy.proc_wt = s_double(3);
    // Weighted, the steps give (1 × 0 + 3 × 50) / 4 = 37.5. The light step's share of the total
    // weight is 1 / 4, the 25 checked below.
    heavy.complete_pct = s_percent(50);
    s.activity.AddStep(&light);
    s.activity.AddStep(&heavy);
    s.activity.PostLoadXER();
    EXPECT_DOUBLE_EQ(s.activity.complete_pct.value, c.complete) << c.name;
    EXPECT_DOUBLE_EQ(s.activity.drtn_complete_pct.value, c.drtn) << c.name;
    EXPECT_DOUBLE_EQ(s.activity.effort_complete_pct.value, c.effort) << c.name;
    EXPECT_DOUBLE_EQ(s.activity.phys_complete_pct.value, c.phys) << c.name;
    EXPECT_FALSE(s.activity.complete_pct.is_null) << c.name;
    EXPECT_DOUBLE_EQ(light.weight_percent.value, 25) << c.name;
    EXPECT_EQ(s.activity.step_active_cnt.value, 1) << c.name;
  }
}

// An activity of no duration, or without units, gives no fraction to count:
// complete it is all done, on every kind of percent; otherwise nothing.
TEST(ActivityPostLoad, ACompletedActivityWithoutDurationOrUnitsIsAllDone) {
  const struct {
    const char* name;
    int status, pct_type;
    double complete, drtn, effort;
  } cases[] = {
      {"complete by duration", kComplete, 2, 100, 100, 100},
      {"complete by units", kComplete, 3, 100, 100, 100},
      {"in progress by duration", kInProgress, 2, 0, 0, 0},
      {"not started by units", kNotStarted, 3, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Schedule s;
    s.Type(0);
    s.Status(c.status);
    s.activity.complete_pct_type.code = c.pct_type;
    // Original duration 0 and no units would make each fraction 0 by 0. The status decides
    // instead: 100 for a complete activity and 0 for the others.
    s.activity.target_drtn_hr_cnt = s_dur(0);
    s.activity.remain_drtn_hr_cnt = s_dur(0);
    s.activity.PostLoadXER();
    EXPECT_DOUBLE_EQ(s.activity.complete_pct.value, c.complete) << c.name;
    EXPECT_DOUBLE_EQ(s.activity.drtn_complete_pct.value, c.drtn) << c.name;
    EXPECT_DOUBLE_EQ(s.activity.effort_complete_pct.value, c.effort) << c.name;
    // "Activity % Complete" as the tables and reports show it.
    EXPECT_EQ(s.activity.GetFieldValue(174)->to_text(), c.complete == 100 ? L"100%" : L"0%") << c.name;
  }
}

TEST(ActivityPostLoad, PerformancePercentByTheWBSTechnique) {
  struct Case {
    const char* name;
    // The code in the WBS element says how progress is earned: 5 is 50/50, 4 is 0/100, 1 the
    // activity's percent, 6 the custom percent and 3 the WBS milestones. With 0 the performance
    // percent stays as it was.
    int technique, status;
    double expected;
    bool is_null;
  };
  const Case cases[] = {
      {"50/50 in progress", 5, kInProgress, 50, false},
      {"50/50 complete", 5, kComplete, 100, false},
      {"0/100 in progress", 4, kInProgress, 0, false},
      {"activity percent", 1, kInProgress, 75, false},
      {"custom percent in progress", 6, kInProgress, 33, false},
      {"WBS milestones by weight", 3, kInProgress, 25, false},
      {"no technique leaves it", 0, kInProgress, 0, false},
  };
  for (const Case& c : cases) {
    Schedule s;
    s.Status(c.status);
    // Gives (40 - 10) / 40 = 75, the percent expected when the technique follows the activity.
    s.activity.target_drtn_hr_cnt = s_dur(40);
    s.activity.remain_drtn_hr_cnt = s_dur(10);
    s.wbs.ev_compute_type.code = c.technique;
    s.wbs.ev_user_pct = s_percent(33);
    WBSStepRecord done, open;
    // Milestones count by weight, not by number: one of two is reached, but it weighs 1 out of 1 +
    // 3, hence 25 and not 50.
    done.step_wt = s_double(1);
    done.complete_flag = s_bool(true);
    open.step_wt = s_double(3);
    s.wbs.AddStep(&done);
    s.wbs.AddStep(&open);
    s.activity.PostLoadXER();
    EXPECT_DOUBLE_EQ(s.activity.perfm_complete_pct.value, c.expected) << c.name;
    EXPECT_EQ(s.activity.perfm_complete_pct.is_null, c.is_null) << c.name;
  }
  // WBS milestones that weigh nothing give 0, not NaN.
  Schedule s;
  s.wbs.ev_compute_type.code = 3;
  WBSStepRecord weightless;
  weightless.complete_flag = s_bool(true);
  s.wbs.AddStep(&weightless);
  s.activity.PostLoadXER();
  EXPECT_EQ(s.activity.perfm_complete_pct.value, 0);
}

TEST(ActivityEarnedValue, ToCompletePerformanceIndex) {
  struct Case {
    double bac, bcwp, eac, acwp;
    double expected;
    bool is_null;
  };
  // The index is the work left over the money left, (bac - bcwp) / (eac - acwp): 600 / 600 = 1 and
  // 600 / 1200 = 0.5. In the first case both differences are 0, and the work left decides, so the
  // answer is 0 and not null. With work left but no money, the result is null and blank.
  const Case cases[] = {
      {1000, 1000, 1200, 1200, 0, false},  // nothing left to earn
      {1000, 400, 700, 700, 0, true},      // nothing left to spend: no index
      {1000, 400, 1100, 500, 1, false},
      {1000, 400, 1500, 300, 0.5, false},
  };
  for (const Case& c : cases) {
    const s_double tcpi = ActivityRecord::ToCompletePerformanceIndex(c.bac, c.bcwp, c.eac, c.acwp);
    EXPECT_DOUBLE_EQ(tcpi.value, c.expected);
    EXPECT_EQ(tcpi.is_null, c.is_null);
    EXPECT_EQ(tcpi.is_blank, c.is_null);
  }
}

// Fills the four costs whose sum becomes the budget at completion. All four have to be set, a zero
// included: with one missing the budget is not taken from the baseline, as a later test shows.
// Calling edit() gives the activity a baseline record of its own to write to.
void SetBaselineCosts(ActivityRecord& a, double work, double equip, double expense, double mat) {
  ActivityBaseline& b = a.project_baseline.edit();
  b.base_work_cost = s_cost(work), b.base_equip_cost = s_cost(equip);
  b.base_expense_cost = s_cost(expense), b.base_mat_cost = s_cost(mat);
}

TEST(ActivityEarnedValue, FinishedBaselineIsFullyPlanned) {
  Schedule s;
  SetBaselineCosts(s.activity, 600, 200, 100, 100);
  s.activity.project_baseline.edit().base_start_date = At(8, 8);
  s.activity.project_baseline.edit().base_end_date = At(12, 17);
  s.activity.project_baseline.edit().base_work_qty = s_unit(40, Work);
  // ComputeEarnedValue is called alone here, so the performance percent and the actual cost, which
  // PostLoadXER would derive first, are set by hand.
  s.activity.perfm_complete_pct = s_percent(40);
  s.activity.act_cost = s_cost(500);
  s.activity.act_work_qty = s_unit(20, Work);
  s.activity.ComputeEarnedValue();
  const ActivityRecord& a = s.activity;
  // The budget is 600 + 200 + 100 + 100, and 40 percent of it is earned, 400. The baseline ends on
  // the 12th, before the data date, so the whole 1000 was planned.
  EXPECT_DOUBLE_EQ(a.bac.value, 1000);
  EXPECT_DOUBLE_EQ(a.bcwp.value, 400);
  EXPECT_DOUBLE_EQ(a.sched_complete_pct.value, 100);
  EXPECT_DOUBLE_EQ(a.bcws.value, 1000);
  EXPECT_DOUBLE_EQ(a.acwp.value, 500);
  // Earned over actual, 400 / 500. The estimate at completion is the actual cost plus the work
  // still to earn, 500 + (1000 - 400) = 1100, which leaves 600 to spend and a variance of 1000 -
  // 1100 = -100.
  EXPECT_DOUBLE_EQ(a.cpi.value, 0.8);
  EXPECT_DOUBLE_EQ(a.eac.value, 1100);
  EXPECT_DOUBLE_EQ(a.etc.value, 600);
  EXPECT_DOUBLE_EQ(a.sv.value, -600);
  EXPECT_DOUBLE_EQ(a.svi.value, -0.6);
  EXPECT_DOUBLE_EQ(a.vac.value, -100);
  EXPECT_DOUBLE_EQ(a.tcpi.value, 1);
  EXPECT_DOUBLE_EQ(a.sched_work_qty.value, 40);
  // The labor units repeat the calculation without prices: 40 planned units at 40 percent earn 16.
  // Then 16 / 20 is 0.8, 20 + (40 - 16) is 44, and 16 / 40 is 0.4.
  EXPECT_DOUBLE_EQ(a.perfm_work_qty.value, 16);
  EXPECT_DOUBLE_EQ(a.cpi_work.value, 0.8);
  EXPECT_DOUBLE_EQ(a.eac_work.value, 44);
  EXPECT_DOUBLE_EQ(a.spi_work.value, 0.4);
  EXPECT_FALSE(a.sched_work_qty.is_null || a.sched_work_qty.is_blank);
  // The actual labor units took the calendar's factors on the way.
  EXPECT_TRUE(a.act_work_qty.calendar_factors_set);
}

// Values at the edge of a double (an XER may hold 1e308) make sums and
// products of infinity; no percent or index divides into one, and none shows
// NaN or infinity.
TEST(ActivityEarnedValue, ValuesAtTheEdgeOfADoubleGiveNoNaNOrInfinity) {
  for (const double edge : {1e308, -1e308, 1.7976931348623157e308}) {
    Schedule s;
    s.Status(kInProgress);
    s.activity.complete_pct_type.code = 3;
    // Four costs of 1e308 add up to more than a double can hold, about 1.8e308, so the budget
    // becomes infinite. Infinity divided by infinity is NaN, which an ordinary test against zero
    // does not catch.
    SetBaselineCosts(s.activity, edge, edge, edge, edge);
    s.activity.project_baseline.edit().base_start_date = At(8, 8);
    s.activity.project_baseline.edit().base_end_date = At(19, 17);
    s.activity.project_baseline.edit().base_work_qty = s_unit(edge, Work);
    s.activity.target_drtn_hr_cnt = s_dur(edge);
    // The opposite sign makes original less remaining overflow as well: edge - (-edge) is twice
    // the edge.
    s.activity.remain_drtn_hr_cnt = s_dur(-edge);
    s.activity.act_work_qty = s_unit(edge, Work);
    s.activity.act_equip_qty = s_unit(edge, Work);
    s.activity.remain_work_qty = s_unit(edge, Work);
    s.activity.phys_complete_pct = s_percent(edge);
    s.activity.act_cost = s_cost(edge);
    s.activity.PostLoadXER();
    const ActivityRecord& a = s.activity;
    // Percents and indexes are listed, not the costs themselves: a sum of such costs may be
    // infinite, but what is divided from it must stay finite.
    const std::pair<const char*, double> values[] = {
        {"complete", a.complete_pct.value},     {"duration", a.drtn_complete_pct.value},
        {"units", a.effort_complete_pct.value}, {"physical", a.phys_complete_pct.value},
        {"scheduled", a.sched_complete_pct.value}, {"cpi", a.cpi.value},
        {"spi", a.spi.value},                   {"cvi", a.cvi.value},
        {"svi", a.svi.value},                   {"tcpi", a.tcpi.value},
        {"cpi work", a.cpi_work.value},         {"spi work", a.spi_work.value},
        {"cvi work", a.cvi_work.value},         {"svi work", a.svi_work.value},
    };
    for (const auto& [name, value] : values) EXPECT_TRUE(std::isfinite(value)) << name << " at " << edge;
  }
}

TEST(ActivityEarnedValue, PartlyElapsedMilestonesAndMissingBaselines) {
  // Half of a two-week baseline lies before the data date.
  Schedule half;
  SetBaselineCosts(half.activity, 1000, 0, 0, 0);
  half.activity.project_baseline.edit().base_start_date = At(8, 8);
  half.activity.project_baseline.edit().base_end_date = At(19, 17);
  half.activity.ComputeEarnedValue();
  // The baseline has ten working days, the 8th to the 19th. Five of them lie before the data date,
  // the 15th at 00:00, so 40 of 80 hours have passed.
  EXPECT_DOUBLE_EQ(half.activity.sched_complete_pct.value, 50);
  EXPECT_DOUBLE_EQ(half.activity.bcws.value, 500);

  // A start milestone whose baseline start is after the data date.
  Schedule milestone;
  milestone.Type(3);
  // A milestone has no duration to divide by, so it counts whole or not at all. Its date, the
  // 16th, is after the data date, which gives a real 0 and not null.
  milestone.activity.project_baseline.edit().base_start_date = At(16, 8);
  milestone.activity.ComputeEarnedValue();
  EXPECT_EQ(milestone.activity.sched_complete_pct.value, 0);
  EXPECT_FALSE(milestone.activity.sched_complete_pct.is_null);

  // One baseline cost missing: the budget keeps its value and nothing is
  // earned from it; the quotients stay 0 rather than dividing by zero.
  Schedule missing;
  // The 250 must survive: with three of the four baseline costs unset, the 900 is not taken as the
  // budget. The earned value is then 50 percent of 250, 125, and the quotient of 125 by no actual
  // cost is 0.
  missing.activity.bac = s_cost(250);
  missing.activity.project_baseline.edit().base_work_cost = s_cost(900);
  missing.activity.perfm_complete_pct = s_percent(50);
  missing.activity.ComputeEarnedValue();
  EXPECT_DOUBLE_EQ(missing.activity.bac.value, 250);
  EXPECT_DOUBLE_EQ(missing.activity.bcwp.value, 125);
  EXPECT_EQ(missing.activity.cpi.value, 0);
  EXPECT_EQ(missing.activity.spi.value, 0);
  EXPECT_EQ(missing.activity.cpi_work.value, 0);
  EXPECT_EQ(missing.activity.svi_work.value, 0);
  EXPECT_FALSE(std::isnan(missing.activity.cvi.value));

  Schedule without_bac;
  without_bac.activity.ComputeEarnedValue();
  // Without any budget the values that depend on it stay null, but the actual cost does not need
  // one and is still filled.
  EXPECT_TRUE(without_bac.activity.bac.is_null);
  EXPECT_TRUE(without_bac.activity.bcwp.is_null);
  EXPECT_FALSE(without_bac.activity.acwp.is_null);
}

// --- Values by field id ---

bool ClassFits(const s_val& v, ValueType type) {
  // Checks that a value is of the class its catalogue row promises. A wrong class matters to
  // callers that cast by kind, as the tests below do.
  switch (type) {
    case ValueType::kDate: return v.is_date();
    case ValueType::kCost: return v.is_cost();
    case ValueType::kUnit: return v.is_unit();
    case ValueType::kDuration: return v.is_duration();
    case ValueType::kPercent: return v.is_percent();
    case ValueType::kString: return v.is_string();
    case ValueType::kInt: return v.is_int();
    case ValueType::kDouble: return v.is_double();
    default:  // flags and enumerations answer none of the tests
      return !v.is_date() && !v.is_cost() && !v.is_unit() && !v.is_duration() && !v.is_percent() &&
             !v.is_string() && !v.is_int() && !v.is_double();
  }
}

TEST(ActivityFieldValues, EveryCatalogueIdAnswersItsOwnValueOfTheCataloguesKind) {
  Schedule s;
  ActivityNoteRecord note;
  WBSRecord root;
  s.activity.note = &note;
  s.project.root_wbs = &root;
  // The four slots are filled so that each has its own record. Unfilled slots stay shared, and the
  // check below wants a different address for each id.
  s.activity.project_baseline.edit();
  s.activity.primary_baseline.edit();
  s.activity.secondary_baseline.edit();
  s.activity.tertiary_baseline.edit();
  // These ids are in the catalogue, but the activity answers them with the shared null value. They
  // are listed so that any other id that falls back to it fails the test.
  const std::set<int32_t> answered_empty = {66, 67, 146, 154, 157, 158, 159, 161, 166, 205};
  std::map<const s_val*, int32_t> seen;
  for (const BuiltinFieldRow& row : BuiltinFieldRows(CatalogTable::kActivity)) {
    if (row.field_id < 7 || row.field_id > 268) continue;
    const s_val* v = s.activity.GetFieldValue(static_cast<uint32_t>(row.field_id));
    ASSERT_NE(v, nullptr);
    if (answered_empty.count(row.field_id)) {
      EXPECT_EQ(v, s_val::get_null_value()) << row.field_id;
      continue;
    }
    EXPECT_NE(v, s_val::get_null_value()) << row.field_id;
    EXPECT_TRUE(ClassFits(*v, row.value_type)) << "field " << row.field_id;
    // Keyed by address, so two ids wired to the same member collide. The map keeps the first id,
    // which the message names beside the second.
    const auto [it, fresh] = seen.emplace(v, row.field_id);
    EXPECT_TRUE(fresh) << row.field_id << " answers the value of " << it->second;
  }
  // Different addresses and fitting kinds would not notice two ids of the same kind being swapped,
  // so a few are tied to their members directly.
  EXPECT_EQ(s.activity.GetFieldValue(131), &s.activity.task_code);
  EXPECT_EQ(s.activity.GetFieldValue(73), &s.activity.end_date);
  EXPECT_EQ(s.activity.GetFieldValue(204), &s.activity.act_progress_date);
}

TEST(ActivityFieldValues, OtherTablesIdsAnswerTheActivitysOwn) {
  Schedule s;
  s.activity.project_baseline.edit();
  s.activity.primary_baseline.edit();
  s.activity.secondary_baseline.edit();
  s.activity.tertiary_baseline.edit();
  const std::pair<uint32_t, uint32_t> same[] = {
      {476, 64},  {477, 65},  {480, 206}, {481, 207}, {482, 229}, {483, 230}, {484, 252},
      {485, 253}, {486, 260}, {487, 261}, {488, 73},  {491, 76},  {492, 77},  {493, 79},
      {494, 80},  {495, 85},  {508, 103}, {516, 111}, {576, 204},
  };
  // Compares addresses, not contents: both ids must reach the same member, or two equal but
  // separate values would pass.
  for (const auto& [other, own] : same) EXPECT_EQ(s.activity.GetFieldValue(other), s.activity.GetFieldValue(own)) << other;
  EXPECT_EQ(s.activity.GetFieldValue(584), &s.activity.resource_email_list);
  // Tries the ids next to the known ranges, the starts of the user ranges, and 9 + 0x7fffffff,
  // which is 2147483656 and would turn negative in a signed 32-bit integer. Each must give the
  // shared null value, not a null pointer, since callers use the result without a check.
  for (const uint32_t id : {0u, 6u, 269u, 585u, 1'000'000u, 4'000'003u, 5'000'000u, 9u + 0x7fffffffu})
    EXPECT_EQ(s.activity.GetFieldValue(id), s_val::get_null_value()) << id;
}

TEST(ActivityFieldValues, LinkedRecordsOrTheNullValue) {
  Schedule s;
  ActivityNoteRecord note;
  note.task_notes = s_string(L"bring the crane");
  WBSRecord root;
  root.wbs_name = s_string(L"Tower");
  s.project.proj_short_name = s_string(L"TWR");
  s.project.root_wbs = &root;
  s.calendar.clndr_name = s_string(L"Five days");
  s.wbs.wbs_name = s_string(L"Core");
  s.wbs.wbs_concat_name = s_string(L"TWR.CORE");
  s.wbs.wbs_path = s_string(L"CORE");
  s.activity.note = &note;
  const std::pair<uint32_t, const s_val*> linked[] = {
      {130, &note.task_notes},   {139, &s.calendar.clndr_name}, {149, &s.project.proj_short_name},
      {150, &root.wbs_name},     {151, &s.wbs.status_code},     {153, &s.wbs.wbs_concat_name},
      {155, &s.wbs.wbs_name},    {156, &s.wbs.wbs_path},
  };
  // The activity answers with the address inside the linked record, not with a copy, so the linked
  // records have to live as long as the value is used.
  for (const auto& [id, value] : linked) EXPECT_EQ(s.activity.GetFieldValue(id), value) << id;

  ActivityRecord alone;
  // The same ids on an activity without any links: each missing record on the way must end in the
  // null value.
  for (const auto& [id, value] : linked) EXPECT_EQ(alone.GetFieldValue(id), s_val::get_null_value()) << id;
  // The project is still linked but has no root element, so this tests the second step of the path
  // on its own.
  s.project.root_wbs = nullptr;
  EXPECT_EQ(s.activity.GetFieldValue(150), s_val::get_null_value());
}

TEST(ActivityFieldValues, DurationsAndUnitsTakeTheCalendarsFactorsWhenAsked) {
  Schedule s;
  // Ten hours a day and 50 a week differ from the standard factors, so a value that kept its
  // defaults cannot pass by chance.
  s.calendar.day_hr_cnt = s_double(10);
  s.calendar.week_hr_cnt = s_double(50);
  s.calendar.month_hr_cnt = s_double(210);
  s.calendar.year_hr_cnt = s_double(2500);
  const HourFactors calendar_factors{10, 50, 210, 2500};
  // The factors are put on a value when it is read through GetFieldValue; PostLoadXER is not
  // called here. Each id in this list must be a duration or a unit, because the cast below picks
  // the class from that one question.
  for (const uint32_t id : {87u, 88u, 89u, 90u, 91u, 93u, 190u, 194u, 199u}) {
    const s_val* v = s.activity.GetFieldValue(id);
    const HourFactors& f = v->is_duration() ? static_cast<const s_dur*>(v)->factors()
                                            : static_cast<const s_unit*>(v)->factors();
    EXPECT_EQ(f, calendar_factors) << id;
  }
  // Remaining float is not one of them; neither is anything without a calendar.
  EXPECT_EQ(static_cast<const s_dur*>(s.activity.GetFieldValue(92))->factors(), HourFactors());
  ActivityRecord alone;
  EXPECT_EQ(static_cast<const s_dur*>(alone.GetFieldValue(89))->factors(), HourFactors());
  EXPECT_FALSE(alone.free_float_hr_cnt.calendar_factors_set);
  // An unfilled baseline slot is not allocated just to be read.
  s.activity.GetFieldValue(94);
  EXPECT_FALSE(s.activity.project_baseline.allocated());
  s.activity.project_baseline.edit();
  EXPECT_EQ(static_cast<const s_dur*>(s.activity.GetFieldValue(94))->factors(), calendar_factors);
}

TEST(ActivityFieldValues, UserFieldsCodesAndPeriodActualsThroughTheDocument) {
  TestDocument doc;
  ActivityRecord& a = *doc.CreateActivity();
  a.task_id = s_unsigned_long(41);
  a.proj_id = s_unsigned_long(7);
  UDFTypeRecord& type = *doc.CreateUDFType();
  type.udf_type_id = s_unsigned_long(17);
  type.logical_data_type.code = UDFTypeRecord::kText;
  UDFValueRecord& value = *doc.CreateUDFValue();
  value.udf_type_id = s_unsigned_long(17);
  // Ties the value to the activity through its task_id, 41. The code and period records below
  // carry the same id, and the project code is tied by the project's id, 7.
  value.fk_id = s_unsigned_long(41);
  value.udf_text = s_string(L"north");
  value.SetType(&type);
  ActivityCodeRecord& code = *doc.CreateActivityCode();
  code.short_name = s_string(L"Z.N");
  code.actv_code_name = s_string(L"North zone");
  ActivityCodeAssignmentRecord& assigned = *doc.CreateActivityCodeAssignment();
  assigned.task_id = s_unsigned_long(41);
  assigned.actv_code_type_id = s_unsigned_long(5);
  assigned.code_value = &code;
  ProjectCodeRecord& project_code = *doc.CreateProjectCode();
  project_code.proj_catg_short_name = s_string(L"EU");
  project_code.proj_catg_name = s_string(L"Europe");
  ProjectCodeAssignmentRecord& project_assigned = *doc.CreateProjectCodeAssignment();
  project_assigned.proj_id = s_unsigned_long(7);
  project_assigned.proj_catg_type_id = s_unsigned_long(3);
  project_assigned.code_value = &project_code;
  ActivityPeriodActualRecord& actual = *doc.CreateActivityPeriodActual();
  actual.task_id = s_unsigned_long(41);
  actual.proj_id = s_unsigned_long(7);
  actual.fin_dates_id = s_unsigned_long(120);
  actual.activity = &a;
  // Comes after all records have their ids, because the lookups below go through maps built from
  // those ids.
  doc.BuildIdMaps();

  // The id is a base plus the type's own id: 1'000'000 + 17 for the user field, 2'000'000 + 5 for
  // the activity code and 3'000'000 + 3 for the project code. One higher finds no value and gives
  // the null value.
  EXPECT_EQ(a.GetFieldValue(1'000'017), &value.udf_text);
  EXPECT_EQ(a.GetFieldValue(1'000'018), s_val::get_null_value());
  EXPECT_EQ(a.GetFieldValue(2'000'005), &code.short_name);
  EXPECT_EQ(a.GetFieldValue(3'000'003), &project_code.proj_catg_short_name);
  // The setting is shared by the whole program, so it is put back for the tests that follow. The
  // checks between use EXPECT, which carries on after a failure and so still reaches the line that
  // restores it.
  const int saved = SettingsInUse().CodeDisplay;
  SettingsInUse().CodeDisplay = 0;
  EXPECT_EQ(a.GetFieldValue(2'000'005), &code.actv_code_name);
  EXPECT_EQ(a.GetFieldValue(3'000'003), &project_code.proj_catg_name);
  SettingsInUse().CodeDisplay = saved;
  EXPECT_EQ(a.GetFieldValue(2'000'006), s_val::get_null_value());

  // The order is part of the field ids: a period's id plus 0 to 9 picks the value, so 5'000'120 is
  // the actual labor units and 5'000'129 the performed ones. Changing this order would make saved
  // ids show other values.
  const s_val* period_order[] = {&actual.act_work_qty, &actual.act_work_cost,   &actual.act_equip_qty,
                                 &actual.act_equip_cost, &actual.act_mat_cost,  &actual.act_expense_cost,
                                 &actual.bcwp,           &actual.sched_work_qty, &actual.bcws,
                                 &actual.perfm_work_qty};
  for (uint32_t k = 0; k < 10; ++k) EXPECT_EQ(a.GetFieldValue(5'000'120 + k), period_order[k]) << k;
  // The offset 10 lies past the ten values of period 120 and must not run on into another member.
  EXPECT_EQ(a.GetFieldValue(5'000'130), s_val::get_null_value());
}

}  // namespace
}  // namespace primavera::model
