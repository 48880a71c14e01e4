/*
 * Checks how a link between two activities derives its dates, its free and total float, and its
 * driving and critical flags. The tests fill two endpoints by hand and pass them to
 * ComputeFreeFloat, while one goes through linked activity records instead. The endpoints share a
 * calendar of eight working hours a day, so an expected float counts working hours and not elapsed
 * time. Dates, statuses and calendars have to be in place before the computation, because the
 * results are stored in the relationship at that moment.
 */
#include "model/records/relationship_record.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/calendar_record.h"
#include "model/records/activity_record.h"

namespace primavera::model {
namespace {

// 2024-01-08 is a Monday.
s_date At(int day, int hour) { return s_date(2024, 1, day, hour, 0); }

constexpr int32_t kFF = RelationshipRecord::kFinishToFinish;
constexpr int32_t kFS = RelationshipRecord::kFinishToStart;
constexpr int32_t kSS = RelationshipRecord::kStartToStart;
constexpr int32_t kCompleted = 1, kActive = 2, kNotStarted = 3;

// Monday to Friday, 08:00-12:00 and 13:00-17:00.
void StandardWeek(CalendarRecord& c) {
  // Weekdays count from 1 for Sunday, so 2 to 6 are Monday to Friday. Hours are given in minutes
  // after midnight: 480 is 08:00 and 1020 is 17:00, which makes 4 + 4 = 8 working hours a day.
  for (int weekday = 2; weekday <= 6; ++weekday) {
    c.GetWeekday(weekday)->AddWorkPeriod(s_hour(480), s_hour(720));
    c.GetWeekday(weekday)->AddWorkPeriod(s_hour(780), s_hour(1020));
  }
  // Comes after the last period is added, when the week is complete.
  c.PrepareWorkingTime();
}

// One period from minute 0 to minute 1440 on all seven days, so that eight hours of lag are eight
// elapsed hours, across nights and weekends too.
void AllDay(CalendarRecord& c) {
  for (int weekday = 1; weekday <= 7; ++weekday) c.GetWeekday(weekday)->AddWorkPeriod(s_hour(0), s_hour(1440));
  c.PrepareWorkingTime();
}

// Sets just the type and the lag in hours; a negative lag is a lead. The activity pointers stay
// unset, which is enough for tests that pass endpoints directly.
RelationshipRecord Link(int32_t type, double lag) {
  RelationshipRecord r;
  r.pred_type.code = type;
  r.lag_hr_cnt = s_dur(lag);
  return r;
}

class RelationshipFloat : public ::testing::Test {
 protected:
  // Both ends start on the same calendar and not started; a test overrides only what its case is
  // about.
  void SetUp() override {
    StandardWeek(week_);
    p_.calendar = &week_;
    s_.calendar = &week_;
    p_.status = s_.status = kNotStarted;
  }
  void Compute(RelationshipRecord& r,
               RelationshipRecord::FloatRules rules = RelationshipRecord::FloatRules::kXer) {
    r.ComputeFreeFloat(&p_, &s_, rules);
  }

  CalendarRecord week_;
  RelationshipEndpoint p_, s_;
};

// The expected values are working hours between these dates. The lag pushes the early finish
// forward and pulls the late start back by one working day.
TEST_F(RelationshipFloat, WorkedExampleFinishToStartWithLag) {
  p_.early_end_date = p_.end_date = At(10, 17);  // Wednesday 17:00
  s_.restart_date = At(15, 8);                   // next Monday 08:00
  s_.late_start_date = At(16, 8);                // next Tuesday 08:00
  RelationshipRecord r = Link(kFS, 8);
  Compute(r);
  EXPECT_EQ(r.res.seconds, At(10, 17).seconds);
  EXPECT_EQ(r.ref.seconds, At(11, 17).seconds);
  EXPECT_EQ(r.rlf.seconds, At(16, 8).seconds);
  EXPECT_EQ(r.rls.seconds, At(15, 8).seconds);
  // From the shifted early finish, Thursday 17:00, to the late start, Tuesday 08:00, lie Friday
  // and Monday: 16 hours.
  EXPECT_DOUBLE_EQ(r.rtf.value, 16);
  EXPECT_FALSE(r.rtf.is_null || r.rtf.is_blank);
  // From Wednesday 17:00 to Monday 08:00 lie Thursday and Friday, 16 hours, less the lag of 8. As
  // float remains, the link is not driving.
  EXPECT_DOUBLE_EQ(r.rff.value, 8);
  EXPECT_FALSE(r.rff.is_null || r.rff.is_blank);
  EXPECT_FALSE(r.rff.calendar_factors_set);
  EXPECT_FALSE(r.driving_flag.value);
  EXPECT_FALSE(r.driving_flag.is_null);
}

// Free float and the driving flag over the types, lags and statuses.
struct FloatCase {
  const char* name;
  int32_t type;
  double lag;
  int32_t p_status, s_status;
  s_date p_end, p_restart, s_restart, s_end;
  double rff;
  bool blank, driving;
};

// A distance between dates that runs backwards counts as 0, but subtracting the lag may still take
// the float below zero. Start to start with a lag of 16 over one working day gives 8 - 16 = -8,
// and a lead of 4 over two days gives 16 + 4 = 20. The link drives when the float is zero or less.
TEST_F(RelationshipFloat, FreeFloatAndDrivingFlag) {
  const s_date none;
  const FloatCase cases[] = {
      {"zero lag, successor starts at the finish", kFS, 0, kNotStarted, kNotStarted, At(10, 17), none, At(10, 17),
       none, 0, false, true},
      {"successor starts a day before the finish", kFS, 0, kNotStarted, kNotStarted, At(10, 17), none, At(10, 8),
       none, 0, false, true},
      {"completed predecessor", kFS, 8, kCompleted, kNotStarted, At(8, 17), none, At(15, 8), none, 0, false, true},
      {"finish to finish two days apart", kFF, 4, kNotStarted, kNotStarted, At(8, 17), none, none, At(10, 17), 12,
       false, false},
      {"lead on a started predecessor is not counted", kSS, -4, kActive, kNotStarted, none, At(8, 8), At(10, 8),
       none, 16, false, false},
      {"lead on a predecessor not started is counted", kSS, -4, kNotStarted, kNotStarted, none, At(8, 8), At(10, 8),
       none, 20, false, false},
      {"predecessor restarts after the successor", kSS, 0, kNotStarted, kNotStarted, none, At(10, 8), At(8, 8), none,
       0, false, true},
      {"start to start float below zero is kept", kSS, 16, kNotStarted, kNotStarted, none, At(8, 8), At(9, 8), none,
       -8, false, true},
      {"start to start with the successor in progress", kSS, 0, kNotStarted, kActive, none, At(8, 8), At(9, 8), none,
       8, true, false},
  };
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(c.name);
    p_.status = c.p_status;
    s_.status = c.s_status;
    p_.end_date = p_.early_end_date = c.p_end;
    p_.restart_date = c.p_restart;
    s_.restart_date = c.s_restart;
    s_.end_date = c.s_end;
    // The late dates are the same in every case, as only the total float needs them and it is not
    // checked here.
    s_.late_start_date = s_.late_end_date = At(20, 8);
    RelationshipRecord r = Link(c.type, c.lag);
    Compute(r);
    EXPECT_DOUBLE_EQ(r.rff.value, c.rff);
    EXPECT_FALSE(r.rff.is_null);
    EXPECT_EQ(r.rff.is_blank, c.blank);
    EXPECT_EQ(r.driving_flag.value, c.driving);
  }
}

// Between two completed activities the lag of 8 is ignored on both the early and the late side,
// and the free float is a real 0, not a blank.
TEST_F(RelationshipFloat, PositiveLagBetweenCompletedActivitiesShiftsNothing) {
  p_.status = s_.status = kCompleted;
  p_.early_end_date = At(8, 17);
  s_.late_start_date = At(12, 8);
  RelationshipRecord r = Link(kFS, 8);
  Compute(r);
  EXPECT_TRUE(r.ref.equals(r.res));
  EXPECT_TRUE(r.rls.equals(r.rlf));
  EXPECT_DOUBLE_EQ(r.rff.value, 0);
  EXPECT_FALSE(r.rff.is_blank);
  EXPECT_TRUE(r.driving_flag.value);
}

// Blank and null differ here: the free float has been derived, so it is not null, but it has
// nothing to show.
TEST_F(RelationshipFloat, SuccessorInProgressWithoutPredecessorFinishLeavesFreeFloatBlank) {
  s_.status = kActive;
  s_.restart_date = At(9, 8);
  s_.late_start_date = At(12, 8);
  RelationshipRecord r = Link(kFS, 0);
  Compute(r);
  EXPECT_TRUE(r.res.is_null);
  EXPECT_TRUE(r.rff.is_blank);
  EXPECT_FALSE(r.rff.is_null);
  // A null start lies after every date, so the total float is no negative zero.
  EXPECT_FALSE(std::signbit(r.rtf.value));
}

TEST_F(RelationshipFloat, RemainingDatesWinOverEarlyAndLateDates) {
  p_.early_end_date = At(8, 17);
  p_.reend_date = At(9, 17);
  s_.late_start_date = At(15, 8);
  s_.rem_late_start_date = At(12, 8);
  RelationshipRecord r = Link(kFS, 0);
  Compute(r);
  EXPECT_EQ(r.res.seconds, At(9, 17).seconds);
  EXPECT_EQ(r.rlf.seconds, At(12, 8).seconds);
  // From Tuesday 17:00 to Friday 08:00 lie Wednesday and Thursday. The early and late dates would
  // have given four days, 32 hours.
  EXPECT_DOUBLE_EQ(r.rtf.value, 16);
}

// Floats are measured on the predecessor's calendar, so without it the dates and floats stay null.
// The critical flag needs no calendar and is still set.
TEST_F(RelationshipFloat, PredecessorWithoutCalendarSetsOnlyTheCriticalFlag) {
  p_.calendar = nullptr;
  p_.critical = s_.critical = true;
  p_.early_end_date = At(8, 17);
  RelationshipRecord r = Link(kFS, 0);
  Compute(r);
  EXPECT_TRUE(r.critical_flag.value);
  EXPECT_TRUE(r.res.is_null);
  EXPECT_TRUE(r.rff.is_null);
  EXPECT_TRUE(r.rtf.is_null);
  EXPECT_FALSE(r.driving_flag.value);
}

// With either end missing even the critical flag stays false, although the end that is present is
// critical.
TEST_F(RelationshipFloat, MissingActivityDerivesNothing) {
  p_.critical = s_.critical = true;
  RelationshipRecord r = Link(kFS, 0);
  r.ComputeFreeFloat(&p_, nullptr, RelationshipRecord::FloatRules::kXer);
  r.ComputeFreeFloat(nullptr, &s_, RelationshipRecord::FloatRules::kXml);
  EXPECT_FALSE(r.critical_flag.value);
  EXPECT_TRUE(r.rff.is_null);
  EXPECT_FALSE(r.driving_flag.value);
}

// The XER rules count the lag on the successor's calendar, the XML rules on the predecessor's. The
// two ends therefore need different calendars for the results to differ.
TEST_F(RelationshipFloat, LagCalendarDiffersBetweenXerAndXmlRules) {
  CalendarRecord all_day;
  AllDay(all_day);
  s_.calendar = &all_day;
  p_.early_end_date = p_.end_date = At(10, 17);
  s_.restart_date = At(15, 8);
  s_.late_start_date = At(16, 8);

  RelationshipRecord xer = Link(kFS, 8);
  Compute(xer, RelationshipRecord::FloatRules::kXer);
  EXPECT_EQ(xer.ref.seconds, At(11, 1).seconds);  // eight round-the-clock hours
  EXPECT_EQ(xer.rls.seconds, At(16, 0).seconds);
  EXPECT_DOUBLE_EQ(xer.rtf.value, 24);  // measured on the predecessor's week: Thu, Fri, Mon

  RelationshipRecord xml = Link(kFS, 8);
  Compute(xml, RelationshipRecord::FloatRules::kXml);
  EXPECT_EQ(xml.ref.seconds, At(11, 17).seconds);
  EXPECT_EQ(xml.rls.seconds, At(15, 8).seconds);
  EXPECT_DOUBLE_EQ(xml.rtf.value, 16);  // from the shifted early finish to the late finish
  // The free float agrees because it subtracts the lag as a number of hours, 16 - 8, and does not
  // depend on the shifted dates.
  EXPECT_DOUBLE_EQ(xer.rff.value, xml.rff.value);
}

// The entry points without arguments read dates, statuses and calendars from the linked
// activities. They have to give the same numbers as endpoints filled by hand.
TEST_F(RelationshipFloat, LinkedActivitiesGiveTheWorkedExample) {
  ActivityRecord p, s;
  p.calendar = s.calendar = &week_;
  p.status_code.code = s.status_code.code = kNotStarted;
  p.early_end_date = p.end_date = At(10, 17);
  s.restart_date = At(15, 8);
  s.late_start_date = At(16, 8);
  p.critical_flag = s.critical_flag = s_bool(true);
  RelationshipRecord r = Link(kFS, 8);
  r.ComputeFreeFloatXER();  // not linked yet: nothing
  EXPECT_TRUE(r.rff.is_null);
  r.predecessor = &p;
  r.successor = &s;
  r.ComputeFreeFloatXER();
  EXPECT_DOUBLE_EQ(r.rff.value, 8);
  EXPECT_DOUBLE_EQ(r.rtf.value, 16);
  EXPECT_TRUE(r.critical_flag.value);
  RelationshipRecord xml = Link(kFS, 8);
  xml.predecessor = &p;
  xml.successor = &s;
  xml.ComputeFreeFloatXML();
  EXPECT_DOUBLE_EQ(xml.rtf.value, 16);
}

// A null field may still carry a usable default, as the type does with finish to start. The two
// flags start as a known false instead of null.
TEST(RelationshipRecordDefaults, FieldsStartAsBuiltForAnUnreadRow) {
  const RelationshipRecord r;
  EXPECT_TRUE(r.pred_type.is_null);
  EXPECT_EQ(r.pred_type.code, RelationshipRecord::kFinishToStart);
  EXPECT_TRUE(r.lag_hr_cnt.is_null && r.lag_hr_cnt.is_blank);
  EXPECT_FALSE(r.critical_flag.is_null || r.critical_flag.value);
  EXPECT_FALSE(r.driving_flag.is_null || r.driving_flag.value);
  EXPECT_TRUE(r.rff.is_null && r.rtf.is_null && r.res.is_null && r.rlf.is_null);
  EXPECT_FALSE(r.added_in_update);
}

}  // namespace
}  // namespace primavera::model
