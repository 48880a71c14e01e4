/*
 * Checks the conversions between dates, day counts and seconds, and the replacement of the process
 * clock. Dates are compared with fixed day counts from 1 January 1970 in both directions, so two
 * errors that cancel out still show. The clock test installs a fixed clock for one block and looks
 * at the process clock inside it and after it.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CivilDays, RoundTripsAcrossCenturiesAndBefore1970) {
  struct Case {
    int64_t year;
    int month, day;
    int64_t days;
  };
  const Case cases[] = {
      {1970, 1, 1, 0},        {1969, 12, 31, -1},     {2000, 2, 29, 11016},
      {2038, 1, 19, 24855},   {2100, 3, 1, 47541},    {1899, 12, 30, -25569},
      {1600, 1, 1, -135140},  {9999, 12, 31, 2932896},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DaysFromCivil(c.year, c.month, c.day), c.days) << c.year << "-" << c.month << "-" << c.day;
    int64_t y;
    int m, d;
    CivilFromDays(c.days, y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
  }
}

TEST(CivilDays, UtcPartsOfNegativeSecondsFloorToTheDayBefore) {
  // Second -1 is day -1 plus 86399 seconds, hence 23:59:59; a division that truncates towards zero
  // would land on day 0.
  const CivilTime t = UtcParts(-1);
  EXPECT_EQ(t.year, 1969);
  EXPECT_EQ(t.month, 12);
  EXPECT_EQ(t.day, 31);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 59);
  EXPECT_EQ(t.weekday, 3);  // Wednesday
  EXPECT_EQ(SecondsFromCivil(t), -1);
}

TEST(CivilDays, DatesAfter2038KeepTheirParts) {
  const CivilTime t{2045, 6, 30, 17, 5, 9, 0};
  const CivilTime back = UtcParts(SecondsFromCivil(t));
  EXPECT_EQ(back.year, 2045);
  EXPECT_EQ(back.month, 6);
  EXPECT_EQ(back.day, 30);
  EXPECT_EQ(back.hour, 17);
  EXPECT_EQ(back.minute, 5);
  EXPECT_EQ(back.weekday, 5);  // Friday
}

TEST(CivilDays, ExtremeCountsAreReadAtTheLimitWithoutOverflow) {
  EXPECT_LT(UtcParts(INT64_MIN).year, -1000000);
  EXPECT_GT(UtcParts(INT64_MAX).year, 1000000);
}

TEST(ScopedClock, ReplacesTheProcessClockAndPutsItBack) {
  const Clock* before = &GetClock();
  {
    // 90000 seconds is 01:00 on 2 January 1970, and the two-hour offset makes that 03:00 local
    // time.
    FixedClock fixed(86400 + 3600, 2 * 3600);
    ScopedClock scope(fixed);
    EXPECT_EQ(GetClock().NowUtcSeconds(), 90000);
    const CivilTime local = GetClock().LocalNow();
    EXPECT_EQ(local.day, 2);
    EXPECT_EQ(local.hour, 3);
  }
  EXPECT_EQ(&GetClock(), before);
}

}  // namespace
}  // namespace platform
