#include "model/calendar_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace primavera::model {
namespace {

// 2024-01-08 is a Monday.
s_date At(int day, int hour, int minute = 0) { return s_date(2024, 1, day, hour, minute); }
s_dur Hours(double h) { return s_dur(h); }

void StandardWeek(CalendarRecord& c) {
  for (int weekday = 2; weekday <= 6; ++weekday) {
    c.GetWeekday(weekday)->AddWorkPeriod(s_hour(480), s_hour(720));
    c.GetWeekday(weekday)->AddWorkPeriod(s_hour(780), s_hour(1020));
  }
}

// Each case runs on the calendar as loaded and again once prepared; the two
// must agree.
class CalendarTest : public ::testing::TestWithParam<bool> {
 protected:
  void Prepare(CalendarRecord& c) {
    if (GetParam()) c.PrepareWorkingTime();
  }
};

TEST_P(CalendarTest, StandardWeekMinutes) {
  CalendarRecord c;
  StandardWeek(c);
  Prepare(c);
  EXPECT_EQ(c.GetWorkingMinutes(At(8, 0), At(13, 0)), 2400u);
  EXPECT_EQ(c.GetWorkingMinutes(At(8, 10), At(8, 15)), 240u);
  EXPECT_EQ(c.GetWorkingMinutes(At(8, 10), At(8, 10)), 0u);
  EXPECT_EQ(c.GetWorkingMinutes(At(9, 10), At(8, 10)), 0u);
  EXPECT_EQ(c.GetWorkingMinutes(s_date(), At(8, 10)), 0u);
  EXPECT_EQ(c.GetWorkingMinutes(At(8, 10), s_date()), 0u);
  // Across years of weeks the whole days come out exactly.
  EXPECT_EQ(c.GetWorkingMinutes(s_date(2024, 1, 1), s_date(2025, 1, 1)), 262u * 480);
  EXPECT_EQ(c.GetWorkingMinutesCached(At(8, 10), At(9, 15)), 720u);
}

TEST_P(CalendarTest, ExceptionsOverrideTheWeekAlongTheBaseChain) {
  CalendarRecord base, c;
  StandardWeek(base);  // the base's week is never used by c
  StandardWeek(c);
  c.base_calendar = &base;
  base.AddExceptionDay(s_date(2024, 1, 10).seconds);  // Wednesday off, held by the base
  CalendarExceptionDay* saturday = c.AddExceptionDay(s_date(2024, 1, 13).seconds);
  saturday->AddWorkPeriod(s_hour(600), s_hour(660));
  // A second entry for the same day has no effect.
  c.AddExceptionDay(s_date(2024, 1, 13).seconds)->AddWorkPeriod(s_hour(0), s_hour(1440));
  Prepare(base);
  Prepare(c);
  EXPECT_EQ(c.GetWorkingMinutes(At(10, 0), At(11, 0)), 0u);
  EXPECT_EQ(c.GetWorkingMinutes(At(8, 0), At(15, 0)), 4 * 480u + 60);
  EXPECT_EQ(c.GetWorkPeriodCount(At(13, 0)), 1u);
  EXPECT_EQ(c.GetWorkPeriod(At(13, 0), 0)->start.minutes, 600u);
  EXPECT_EQ(c.GetWorkPeriod(At(13, 0), 1), nullptr);
  EXPECT_NE(c.FindExceptionDay(At(10, 9)), nullptr);
}

TEST_P(CalendarTest, ABaseChainThatComesBackIsWalkedOnce) {
  CalendarRecord a, b;
  StandardWeek(a);
  a.base_calendar = &b;
  b.base_calendar = &a;
  Prepare(a);
  EXPECT_EQ(a.FindExceptionDay(At(9, 0)), nullptr);
  EXPECT_EQ(a.GetWorkingMinutes(At(8, 0), At(9, 0)), 480u);
}

TEST_P(CalendarTest, MidnightFinishCountsTheWholeDay) {
  CalendarRecord c;
  for (int weekday = 1; weekday <= 7; ++weekday) c.GetWeekday(weekday)->AddWorkPeriod(s_hour(0), s_hour(0u));
  Prepare(c);
  EXPECT_EQ(c.GetWeekday(1)->periods[0].finish.minutes, 1440u);
  EXPECT_EQ(c.GetWorkingMinutes(At(8, 0), At(10, 0)), 2 * 1440u);
  EXPECT_EQ(c.GetWorkingMinutes(At(8, 6), At(8, 18)), 720u);
  // Both directions count a whole day of 1,440 minutes.
  EXPECT_EQ(c.AddWorkingHours(At(8, 0), Hours(24)).seconds, At(9, 0).seconds);
  EXPECT_EQ(c.AddWorkingHours(At(8, 12), Hours(48)).seconds, At(10, 12).seconds);
  EXPECT_EQ(c.SubtractWorkingHours(At(10, 0), Hours(24)).seconds, At(9, 0).seconds);
}

TEST_P(CalendarTest, AddingWorkingHoursOnTheStandardWeek) {
  CalendarRecord c;
  StandardWeek(c);
  Prepare(c);
  const struct {
    s_date start;
    double hours;
    s_date expected;
  } cases[] = {
      {At(12, 17), 8, At(15, 17)},     // Friday 17:00 + 8 h is Monday 17:00
      {At(8, 8), 2, At(8, 10)},
      {At(8, 11), 2, At(8, 14)},
      {At(8, 8), 8, At(8, 17)},
      {At(8, 8), 40, At(12, 17)},
      {At(13, 9), 1, At(15, 9)},       // from a Saturday
      {At(8, 8), 0.01, At(8, 8)},      // less than a minute forward is nothing
  };
  for (const auto& k : cases)
    EXPECT_EQ(c.AddWorkingHours(k.start, Hours(k.hours)).seconds, k.expected.seconds) << k.hours;
  EXPECT_TRUE(c.AddWorkingHours(s_date(), Hours(5)).is_null);
  EXPECT_FALSE(c.AddWorkingHours(At(8, 8), Hours(1)).is_null);
}

TEST_P(CalendarTest, SubtractingWorkingHoursOnTheStandardWeek) {
  CalendarRecord c;
  StandardWeek(c);
  Prepare(c);
  const struct {
    s_date start;
    double hours;
    s_date expected;
  } cases[] = {
      {At(9, 8), 4, At(8, 13)},
      {At(9, 10), 1, At(9, 9)},
      {At(9, 10), 2, At(9, 8)},
      {At(15, 9), 2, At(12, 16)},
      {At(9, 9), 0.01, At(9, 8, 59)},  // 0.6 of a minute backward counts as one
      {At(9, 8), 0.01, At(8, 16, 59)},
  };
  for (const auto& k : cases)
    EXPECT_EQ(c.SubtractWorkingHours(k.start, Hours(k.hours)).seconds, k.expected.seconds) << k.hours;
}

TEST_P(CalendarTest, ACalendarWithoutWorkingTimeStillAnswers) {
  CalendarRecord idle;
  Prepare(idle);
  EXPECT_EQ(idle.GetWorkingMinutes(At(1, 0), At(28, 0)), 0u);
  EXPECT_GT(idle.AddWorkingHours(At(8, 8), Hours(8)).seconds, At(8, 8).seconds);
  EXPECT_LT(idle.SubtractWorkingHours(At(8, 8), Hours(8)).seconds, At(8, 8).seconds);
}

TEST_P(CalendarTest, TheDayCacheGivesWholeDaysAndTheExactCountStays) {
  CalendarRecord c;
  StandardWeek(c);
  Prepare(c);
  c.BuildDayCache(At(1, 0), At(31, 12));
  ASSERT_TRUE(c.IsDayCacheBuilt());
  EXPECT_EQ(c.GetCachedDayMinutes(At(8, 0)), 480u);
  EXPECT_EQ(c.GetCachedDayMinutes(At(13, 0)), 0u);
  EXPECT_EQ(c.GetCachedDayMinutes(At(8, 1)), 0u);            // not a day start
  EXPECT_EQ(c.GetCachedDayMinutes(s_date(2023, 12, 1)), 0u);  // before the cache
  EXPECT_EQ(c.GetCachedDayMinutes(s_date(2024, 3, 1)), 0u);   // after it
  EXPECT_EQ(c.GetCachedDayMinutes(At(31, 0)), 480u);
  // The cached count is exact: the first and last days keep their times.
  EXPECT_EQ(c.GetWorkingMinutesCached(At(8, 10), At(9, 15)), 720u);
  EXPECT_EQ(c.GetWorkingMinutes(At(8, 10), At(9, 15)), 720u);
}

INSTANTIATE_TEST_SUITE_P(LoadedAndPrepared, CalendarTest, ::testing::Bool());

TEST(CalendarIndex, PreparedCountsEqualTheDayWalkForRandomSpans) {
  struct ExceptionEntry {
    bool on_base;
    int64_t day;
    bool works;
    uint32_t start, finish;
  };
  std::mt19937 random(7);
  std::vector<ExceptionEntry> entries;
  for (int i = 0; i < 300; ++i) {
    const int64_t day = s_date(2020, 1, 1).seconds + int64_t(random() % 2000) * 86400;
    const uint32_t start = random() % 600;
    entries.push_back({i % 3 == 0, day, i % 2 == 1, start, 600 + uint32_t(random() % 800)});
  }
  // Exceptions close together, and the same with one more thousands of
  // years away, which spreads them too far for a table of days.
  for (const bool far_one : {false, true}) {
    // Two identical pairs of calendar and base; one pair is prepared.
    CalendarRecord walked_base, walked, prepared_base, prepared;
    for (auto [c, base] : {std::pair{&walked, &walked_base}, {&prepared, &prepared_base}}) {
      StandardWeek(*c);
      c->GetWeekday(7)->AddWorkPeriod(s_hour(420), s_hour(0u));
      c->base_calendar = base;
      for (const ExceptionEntry& e : entries) {
        CalendarExceptionDay* day = (e.on_base ? base : c)->AddExceptionDay(e.day);
        if (e.works) day->AddWorkPeriod(s_hour(e.start), s_hour(e.finish));
      }
      if (far_one) base->AddExceptionDay(s_date(7000, 1, 3).seconds);
    }
    prepared.PrepareWorkingTime();
    for (int i = 0; i < 500; ++i) {
      const int64_t a = s_date(2019, 6, 1).seconds + int64_t(random() % (2400 * 86400LL));
      const int64_t b = a + int64_t(random() % (900 * 86400LL));
      ASSERT_EQ(walked.WorkingMinutesBetween(a, b), prepared.WorkingMinutesBetween(a, b))
          << a << " " << b << (far_one ? " far" : "");
      const s_date start(a);
      const s_dur hours((b - a) / 7200.0);
      ASSERT_EQ(walked.AddWorkingHours(start, hours).seconds, prepared.AddWorkingHours(start, hours).seconds)
          << a << " " << b << (far_one ? " far" : "");
      ASSERT_EQ(walked.SubtractWorkingHours(start, hours).seconds, prepared.SubtractWorkingHours(start, hours).seconds)
          << a << " " << b << (far_one ? " far" : "");
    }
  }
}

// Calendars of every shape the date steps meet, built twice from one seed:
// one stays as loaded (its steps walk day by day), the other is prepared
// (its steps search the index). A three-calendar base chain that loops back,
// random exceptions at every level, and per shape: 0 a standard week with an
// overlapping Saturday, 1 no weekly time at all (only working exceptions,
// some further apart than a walk goes), 2 a standard week whose base has a
// block of non-working exceptions longer than a walk goes, 3 round the clock.
struct CalendarChain {
  CalendarRecord c, base, base2;

  CalendarChain(int shape, uint32_t seed) {
    std::mt19937 random(seed);
    c.base_calendar = &base;
    base.base_calendar = &base2;
    base2.base_calendar = &c;
    if (shape == 0 || shape == 2) {
      StandardWeek(c);
      c.GetWeekday(7)->AddWorkPeriod(s_hour(420), s_hour(600));
      c.GetWeekday(7)->AddWorkPeriod(s_hour(540), s_hour(0u));
    }
    if (shape == 3)
      for (int weekday = 1; weekday <= 7; ++weekday) c.GetWeekday(weekday)->AddWorkPeriod(s_hour(0u), s_hour(0u));
    const int64_t origin = s_date(2000, 1, 1).seconds;
    CalendarRecord* levels[] = {&c, &base, &base2};
    for (int i = 0; i < 400; ++i) {
      const int64_t day = origin + int64_t(random() % 20000) * 86400;
      CalendarExceptionDay* e = levels[random() % 3]->AddExceptionDay(day);
      if (random() % 2 == 0) continue;  // a holiday
      const uint32_t start = random() % 900;
      e->AddWorkPeriod(s_hour(start), s_hour(start + 1 + random() % 500));
    }
    if (shape == 1)  // working days far apart: one of them over a century after the others
      base2.AddExceptionDay(origin + 60000LL * 86400)->AddWorkPeriod(s_hour(600), s_hour(660));
    if (shape == 2)
      for (int64_t d = 0; d < 40000; ++d) base.AddExceptionDay(origin + (21000 + d) * 86400);
  }
};

TEST(CalendarIndex, PreparedDateStepsEqualTheDayWalkOverLongSpans) {
  for (int shape = 0; shape < 4; ++shape) {
    CalendarChain walked(shape, 11 + shape), prepared(shape, 11 + shape);
    prepared.c.PrepareWorkingTime();
    std::mt19937 random(5 + shape);
    const int64_t origin = s_date(1995, 1, 1).seconds;
    for (int i = 0; i < 24; ++i) {
      const s_date start(origin + int64_t(random() % (70000ULL * 86400)));
      // Spans of up to a few years of working time, now and then of decades.
      const double hours = (random() % (i % 8 == 0 ? 150000 : 15000)) / 3.0;
      ASSERT_EQ(walked.c.AddWorkingHours(start, Hours(hours)).seconds,
                prepared.c.AddWorkingHours(start, Hours(hours)).seconds)
          << "shape " << shape << " start " << start.seconds << " hours " << hours;
      ASSERT_EQ(walked.c.SubtractWorkingHours(start, Hours(hours)).seconds,
                prepared.c.SubtractWorkingHours(start, Hours(hours)).seconds)
          << "shape " << shape << " start " << start.seconds << " hours " << hours;
    }
  }
}

TEST(CalendarIndex, APreparedDateStepOverMillenniaSearchesInsteadOfWalking) {
  CalendarRecord c;
  StandardWeek(c);
  for (int year = 1900; year < 10000; ++year) c.AddExceptionDay(s_date(year, 12, 25).seconds);
  c.PrepareWorkingTime();
  const s_date start(1900, 1, 1, 8, 0), finish(9999, 12, 31, 17, 0);
  const s_dur span(c.GetWorkingMinutes(start, finish) / 60.0);
  const uint64_t before = CalendarRecord::WorkingTimeSteps();
  EXPECT_EQ(c.AddWorkingHours(start, span).seconds, finish.seconds);
  EXPECT_EQ(c.SubtractWorkingHours(finish, span).seconds, start.seconds);
  // About 2.9 million days each way; the search looks at a few dozen.
  EXPECT_LT(CalendarRecord::WorkingTimeSteps() - before, 200u);
}

// A file may chain thousands of calendars, each with its own holiday: each
// calendar takes the exceptions of the nearest kMaxBaseChain calendars of its
// chain, so preparing them all costs in proportion to their number.
TEST(CalendarIndex, ALongBaseChainCountsItsNearestCalendars) {
  constexpr int kLength = 5000;
  std::vector<std::unique_ptr<CalendarRecord>> chain;
  const int64_t first_holiday = s_date(2024, 1, 8).seconds;  // a Monday
  for (int k = 0; k < kLength; ++k) {
    chain.push_back(std::make_unique<CalendarRecord>());
    StandardWeek(*chain.back());
    chain.back()->AddExceptionDay(first_holiday + int64_t{k} * 7 * 86400);  // its own Monday off
    if (k > 0) chain[k - 1]->base_calendar = chain[k].get();
  }
  for (const auto& c : chain) c->PrepareWorkingTime();
  const CalendarRecord& bottom = *chain.front();
  constexpr int kCounted = static_cast<int>(CalendarRecord::kMaxBaseChain);
  const s_date last_counted(first_holiday + int64_t{kCounted - 1} * 7 * 86400);
  const s_date first_left_out(first_holiday + int64_t{kCounted} * 7 * 86400);
  EXPECT_NE(bottom.FindExceptionDay(last_counted), nullptr);
  EXPECT_EQ(bottom.FindExceptionDay(first_left_out), nullptr);
  // Whole weeks of 2400 minutes, less a day for each Monday off that counts.
  const s_date from(first_holiday), to(first_holiday + int64_t{kLength} * 7 * 86400);
  EXPECT_EQ(bottom.GetWorkingMinutes(from, to), uint32_t(kLength * 2400 - kCounted * 480));
  EXPECT_EQ(chain.back()->GetWorkingMinutes(from, to), uint32_t(kLength * 2400 - 480));
}

TEST(CalendarRecordFields, HourFactorsKeepTheirDefaultsWhenMissingOrNotPositive) {
  CalendarRecord c;
  EXPECT_EQ(c.GetHourFactors(), (HourFactors{8, 40, 172, 2000}));
  c.day_hr_cnt = s_double(L"");
  c.week_hr_cnt = s_double(-1);
  c.month_hr_cnt = s_double(160);
  EXPECT_EQ(c.GetHourFactors(), (HourFactors{8, 40, 160, 2000}));
  EXPECT_EQ(WorkPeriod::Create(s_hour(60), s_hour(0u)).finish.minutes, 1440u);
  EXPECT_TRUE(WorkPeriod::Create(s_hour(60), s_hour(0u)).finish.is_null);
}

}  // namespace
}  // namespace primavera::model
