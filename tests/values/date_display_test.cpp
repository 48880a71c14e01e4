/*
 * Pins how a date held as a count of seconds from 1970 is shown, taken apart and stepped. The
 * DateDisplay cases apply display settings and texts that are shared state, then compare to_text,
 * to_english_text, format and the name lookups; the fixture sets up English texts and holds the
 * scoped settings. DateParts and DateSteps need no fixture, since they work on the count alone.
 * Expected counts come from At, which takes year, month and day, with the time of day optional.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/date_settings.h"
#include "support/scoped_texts.h"
#include "platform/clock.h"
#include "support/english_texts.h"
#include "values/date_value.h"
#include "values/display_settings.h"
#include "values/translator.h"

namespace primavera {
namespace {

using testing::At;
using testing::DateSettings;
using testing::ScopedGermanTexts;

class DateDisplay : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }
  ScopedDisplaySettings settings_;
};

TEST_F(DateDisplay, TextFollowsEverySetting) {
  // Only the fields that differ from the defaults are named.
  auto with = [](auto change) {
    // Begins with the default settings and lets the caller change a few, so each variant below
    // shows only what makes it different.
    DateSettings s;
    change(s);
    return s;
  };
  // The defaults put the day first, then a short month name and a two-digit year, joined by dashes
  // and without a time.
  const DateSettings defaults;
  const DateSettings clock12 = with([](DateSettings& s) { s.time_format = 0; });
  const DateSettings clock24 = with([](DateSettings& s) { s.time_format = 1; });
  // Order 0 puts the month first. Switching zeros off shortens day, month and hour but not the
  // minutes: 3/5/2020 8:07 AM.
  const DateSettings us = with([](DateSettings& s) {
    s.order = 0, s.separator = L"/", s.month_names = false, s.four_digit_year = true, s.zeros = false,
    s.time_format = 0;
  });
  const DateSettings plain = with([](DateSettings& s) { s.month_names = false, s.zeros = false; });
  const DateSettings iso = with([](DateSettings& s) {
    s.order = 2, s.separator = L".", s.month_names = false, s.four_digit_year = true, s.time_format = 1;
  });
  const DateSettings no_minutes24 = with([](DateSettings& s) { s.time_format = 1, s.minutes = false; });
  const DateSettings no_minutes12 = with([](DateSettings& s) { s.time_format = 0, s.minutes = false; });
  const DateSettings clock12_plain = with([](DateSettings& s) { s.time_format = 0, s.zeros = false; });
  const DateSettings clock24_plain = with([](DateSettings& s) { s.time_format = 1, s.zeros = false; });
  // An order outside 0 to 2 drops the date part but not the time, nor the blank before it, which
  // gives " 08:07".
  const DateSettings bad_order = with([](DateSettings& s) { s.order = 3, s.time_format = 1; });
  // A separator may be longer than one character and is used whole.
  const DateSettings long_separator = with([](DateSettings& s) { s.separator = L" / "; });

  struct Case {
    DateSettings settings;
    int64_t seconds;
    // 1 and 2 add " A" at the end, 3 and 4 add "*", and 0 and 5 add nothing.
    int marker;
    const wchar_t* expected;
  };
  // A two-digit year is the remainder by 100 and keeps its zero even with zeros off: 2005 gives 05
  // and 2100 gives 00. A four-digit setting does not cut longer years, so 12020 is shown in full.
  const Case cases[] = {
      {defaults, At(2020, 3, 5, 8, 7), 0, L"05-Mar-20"},
      {clock12, At(2020, 3, 5, 8, 7), 0, L"05-Mar-20 08:07 AM"},
      {clock24, At(2020, 3, 5, 8, 7), 0, L"05-Mar-20 08:07"},
      {us, At(2020, 3, 5, 8, 7), 0, L"3/5/2020 8:07 AM"},
      {plain, At(2005, 1, 2), 0, L"2-1-05"},
      {iso, At(2045, 11, 30, 23, 5), 0, L"2045.11.30 23:05"},
      {defaults, At(2069, 12, 31), 0, L"31-Dec-69"},
      {defaults, At(2100, 1, 9), 0, L"09-Jan-00"},
      // 12-hour clock: midnight and noon are 12.
      {clock12, At(2020, 3, 5, 0, 0), 0, L"05-Mar-20 12:00 AM"},
      {clock12, At(2020, 3, 5, 12, 0), 0, L"05-Mar-20 12:00 PM"},
      {clock12, At(2020, 3, 5, 13, 5), 0, L"05-Mar-20 01:05 PM"},
      {clock12_plain, At(2020, 3, 5, 13, 5), 0, L"5-Mar-20 1:05 PM"},
      {clock24_plain, At(2020, 3, 5, 0, 3), 0, L"5-Mar-20 0:03"},
      {no_minutes24, At(2020, 3, 5, 8, 7), 0, L"05-Mar-20 08"},
      {no_minutes12, At(2020, 3, 5, 8, 7), 0, L"05-Mar-20 08 AM"},
      {no_minutes12, At(2020, 3, 5, 20, 7), 0, L"05-Mar-20 08 PM"},
      // Markers decorate the end.
      {clock24, At(2020, 3, 5, 8, 7), 2, L"05-Mar-20 08:07 A"},
      {clock12, At(2020, 3, 5, 8, 7), 1, L"05-Mar-20 08:07 AM A"},
      {defaults, At(2020, 3, 5), 3, L"05-Mar-20*"},
      {defaults, At(2020, 3, 5), 4, L"05-Mar-20*"},
      {defaults, At(2020, 3, 5), 5, L"05-Mar-20"},
      {bad_order, At(2020, 3, 5, 8, 7), 0, L" 08:07"},
      {long_separator, At(2020, 3, 5), 0, L"05 / Mar / 20"},
      // Long after 2038.
      {iso, At(2350, 2, 28, 6, 30), 0, L"2350.02.28 06:30"},
      {us, At(12020, 6, 1, 18, 45), 0, L"6/1/12020 6:45 PM"},
  };
  for (const Case& c : cases) {
    // The settings outlive the row, so Apply must also reset what an earlier row changed: the
    // defaults row after iso expects month names and short years again.
    c.settings.Apply();
    s_date d(c.seconds);
    d.marker = c.marker;
    EXPECT_EQ(d.to_text(), c.expected);
  }
}

TEST_F(DateDisplay, NullBlankAndInstantsUpTo1970ShowNothing) {
  DateSettings clock24;
  // The clock is on so that a stray time such as 00:00 would show up in the result.
  clock24.time_format = 1;
  clock24.Apply();
  s_date blank(At(2020, 1, 1));
  blank.is_blank = true;
  // Here the count is a valid date, so only the flag can make the text empty.
  s_date null_with_count(At(2020, 1, 1));
  null_with_count.is_null = true;
  // Zero itself counts as no date. The smallest count is included because arithmetic on it can
  // overflow.
  for (const s_date& d : {s_date(), blank, null_with_count, s_date(int64_t{0}), s_date(int64_t{-1}),
                          s_date(1969, 7, 1), s_date(std::numeric_limits<int64_t>::min())}) {
    EXPECT_EQ(d.to_text(), L"") << d.seconds;
    EXPECT_EQ(d.to_english_text(), L"") << d.seconds;
  }
  // A count of 60, one minute past the start of 1970, is shown.
  EXPECT_EQ(s_date(At(1970, 1, 1, 0, 1)).to_text(), L"01-Jan-70 00:01");
}

TEST_F(DateDisplay, NamesComeFromTheInterfaceLanguageButEnglishTextKeepsEnglish) {
  // The table gets March alone. Short month ids run from 4251 for January, so March is 4251 + 2
  // and April, 4254, is left out.
  ScopedGermanTexts german({{4253, L"Mär"}});
  const s_date march(At(2020, 3, 5));
  EXPECT_EQ(march.to_text(), L"05-Mär-20");
  EXPECT_EQ(march.to_english_text(), L"05-Mar-20");
  // A table without the month's text leaves it empty between the separators.
  EXPECT_EQ(s_date(At(2020, 4, 5)).to_text(), L"05--20");
  EXPECT_EQ(s_date(At(2020, 4, 5)).to_english_text(), L"05-Apr-20");
}

TEST_F(DateDisplay, EnglishTextFollowsTheOtherSettings) {
  DateSettings s;
  s.order = 2, s.four_digit_year = true, s.separator = L"/", s.time_format = 0;
  s.Apply();
  s_date d(At(2041, 10, 7, 15, 9));
  d.marker = 1;
  // Only the month name is fixed to English: year-first order, slashes, the 12-hour clock and the
  // marker still apply. 15:09 becomes 03:09 PM, and marker 1 adds the A.
  EXPECT_EQ(d.to_english_text(), L"2041/Oct/07 03:09 PM A");
}

TEST_F(DateDisplay, FixedStyles) {
  const s_date d(At(2020, 3, 5, 8, 7));  // a Thursday
  struct Case {
    int style;
    const wchar_t* expected;
  };
  // Styles 0 and 4 pad the day but not the month, while style 20 pads both. Numbers without a
  // style of their own give an empty text, not a default one.
  const Case cases[] = {
      {0, L"2020-3-05 08:07"},
      {4, L"2020/3/05 08:07"},
      {5, L"05"},
      {6, L"March 2020"},
      {7, L"T"},
      {8, L"Thr"},
      {9, L"Mar 05"},
      {10, L"8"},
      {11, L"Thr Mar 05"},
      {12, L"Mar"},
      {13, L"2020"},
      {14, L"Q1"},
      {15, L"Qtr 1, 2020"},
      {16, L"3/5/2020 8:07:00 AM"},
      {18, L"Mar 2020"},
      {19, L"Thr 3-5"},
      {20, L"2020-03-05T08:07:00.000Z"},
      {1, L""},
      {2, L""},
      {3, L""},
      {17, L""},
      {21, L""},
      {-1, L""},
  };
  for (const Case& c : cases) EXPECT_EQ(d.format(c.style), c.expected) << "style " << c.style;
}

TEST_F(DateDisplay, FixedStylesAtTheEdges) {
  // Style 16 writes the hour after midnight as 0, where to_text on the 12-hour clock writes 12.
  EXPECT_EQ(s_date(At(2020, 3, 5, 0, 30)).format(16), L"3/5/2020 0:30:00 AM");
  EXPECT_EQ(s_date(At(2020, 3, 5, 12, 30)).format(16), L"3/5/2020 12:30:00 PM");
  EXPECT_EQ(s_date(At(2020, 3, 5, 13, 5)).format(16), L"3/5/2020 1:05:00 PM");
  // For style 16 a count of 0 means no date; style 0 below still formats it.
  EXPECT_EQ(s_date(int64_t{0}).format(16), L"");
  // Styles look at neither the null flag nor a count of 0.
  EXPECT_EQ(s_date().format(0), L"1970-1-01 00:00");
  EXPECT_EQ(s_date(At(2045, 7, 9, 13, 5, 9)).format(20), L"2045-07-09T13:05:09.000Z");
  EXPECT_EQ(s_date(At(2045, 12, 24, 19)).format(15), L"Qtr 4, 2045");
  // Counts below 0 are formatted as well, although to_text shows nothing for them.
  EXPECT_EQ(s_date(At(1969, 8, 1)).format(0), L"1969-8-01 00:00");
  EXPECT_EQ(s_date(At(2041, 1, 6)).format(11), L"Sun Jan 06");
}

TEST_F(DateDisplay, NamesByNumberWithEmptyTextOutOfRange) {
  EXPECT_EQ(GetShortMonthName(1), L"Jan");
  EXPECT_EQ(GetShortMonthName(12), L"Dec");
  EXPECT_EQ(GetLongMonthName(9), L"September");
  EXPECT_EQ(GetEnglishShortMonthName(5), L"May");
  // Weekdays are numbered from 1 for Sunday to 7 for Saturday.
  EXPECT_EQ(GetWeekdayInitial(1), L"S");
  EXPECT_EQ(GetWeekdayInitial(4), L"W");
  EXPECT_EQ(GetShortWeekdayName(5), L"Thr");
  EXPECT_EQ(GetShortWeekdayName(7), L"Sat");
  // The quarter names take a month from 1 to 12, not a quarter: month 4 gives (4 - 1) / 3 + 1 = 2.
  EXPECT_EQ(GetShortQuarterName(4), L"Q2");
  EXPECT_EQ(GetLongQuarterName(12), L"Qtr 4");
  for (int out : {0, 13, -1}) {
    EXPECT_EQ(GetShortMonthName(out), L"") << out;
    EXPECT_EQ(GetEnglishShortMonthName(out), L"") << out;
    EXPECT_EQ(GetLongMonthName(out), L"") << out;
    EXPECT_EQ(GetShortQuarterName(out), L"") << out;
    EXPECT_EQ(GetLongQuarterName(out), L"") << out;
  }
  for (int out : {0, 8}) {
    EXPECT_EQ(GetWeekdayInitial(out), L"") << out;
    EXPECT_EQ(GetShortWeekdayName(out), L"") << out;
  }
  ScopedGermanTexts german({{4251, L"Jän"}});
  EXPECT_EQ(GetShortMonthName(1), L"Jän");
  EXPECT_EQ(GetEnglishShortMonthName(1), L"Jan");
  // February is not in the German table. The lookup returns an empty text and does not fall back
  // to English.
  EXPECT_EQ(GetShortMonthName(2), L"");
}

TEST_F(DateDisplay, ShortMonthNamesAreReadLongestFirstAndOnlyFromTheKnownNames) {
  ScopedGermanTexts german({{4251, L"Jan"}, {4256, L"Juni"}, {4257, L"Juli"}, {4253, L"Mär"}});
  // Index 3 is the first character after "05-". A successful read moves it past the name: "Juni"
  // has four letters, so it ends at 7.
  std::size_t pos = 3;
  EXPECT_EQ(ReadShortMonthName(L"05-Juni-20", pos, MonthNames::kTranslated), 6);
  EXPECT_EQ(pos, 7u);
  pos = 3;
  // The table knows "Juni" but not "Jun", so nothing matches. The result is 0 and the position
  // stays put, which lets the caller try something else from the same place.
  EXPECT_EQ(ReadShortMonthName(L"05-Jun-20", pos, MonthNames::kTranslated), 0);
  EXPECT_EQ(pos, 3u);
  // Continues from the unchanged 3. The English names are now allowed too, so "Jun" matches and
  // the position becomes 6.
  EXPECT_EQ(ReadShortMonthName(L"05-Jun-20", pos, MonthNames::kTranslatedOrEnglish), 6);
  EXPECT_EQ(pos, 6u);
  pos = 0;
  EXPECT_EQ(ReadShortMonthName(L"Mär", pos, MonthNames::kEnglish), 0);
  // A position beyond the end of the text is a plain failure, with the position left as it was.
  pos = 99;
  EXPECT_EQ(ReadShortMonthName(L"Mär", pos, MonthNames::kTranslated), 0);
  EXPECT_EQ(pos, 99u);
}

TEST(DateParts, ReadAsUtcOnEitherSideOf1970And2038) {
  struct Case {
    int64_t seconds;
    int year, month, day, hour, minute, weekday, quarter;
  };
  // The row for the end of 1969 is a count of -60. Rounding toward zero would put it in day 0, so
  // the day must be rounded down: day -1 with 86340 seconds left, which is 23:59. The 2038 row is
  // 2^31, the first count that no longer fits a signed 32-bit integer.
  const Case cases[] = {
      {At(2020, 1, 5, 8, 30), 2020, 1, 5, 8, 30, 1, 1},
      {At(2020, 2, 29, 23, 59), 2020, 2, 29, 23, 59, 7, 1},
      {At(1969, 12, 31, 23, 59), 1969, 12, 31, 23, 59, 4, 4},
      {At(1900, 6, 1), 1900, 6, 1, 0, 0, 6, 2},
      {At(2038, 1, 19, 3, 14, 8), 2038, 1, 19, 3, 14, 3, 1},
      {At(2099, 9, 30, 12, 0), 2099, 9, 30, 12, 0, 4, 3},
      {At(2400, 10, 1), 2400, 10, 1, 0, 0, 1, 4},
  };
  for (const Case& c : cases) {
    const s_date d(c.seconds);
    EXPECT_EQ(d.get_year(), c.year) << c.seconds;
    EXPECT_EQ(d.get_month(), c.month) << c.seconds;
    EXPECT_EQ(d.get_day(), c.day) << c.seconds;
    EXPECT_EQ(d.get_hour(), c.hour) << c.seconds;
    EXPECT_EQ(d.get_minute(), c.minute) << c.seconds;
    EXPECT_EQ(d.get_weekday(), c.weekday) << c.seconds;
    EXPECT_EQ(d.get_quarter(), c.quarter) << c.seconds;
  }
}

TEST(DateSteps, MonthQuarterAndYearStartsAcrossYearEnds) {
  struct Case {
    int64_t from;
    // A pointer to member, so one table can cover steps of different kinds.
    s_date (s_date::*step)() const;
    int64_t expected;
  };
  // The quarter rows expect the first of the month three months on, but no later than January 1 of
  // the next year: February 10 gives May 1, and November 20 gives January 1, not February 1. Month
  // and year steps drop the time of day.
  const Case cases[] = {
      {At(2020, 12, 15, 10), &s_date::get_next_month_start, At(2021, 1, 1)},
      {At(2020, 1, 31, 23, 59), &s_date::get_next_month_start, At(2020, 2, 1)},
      {At(2020, 1, 15), &s_date::get_previous_month_start, At(2019, 12, 1)},
      {At(2020, 3, 1), &s_date::get_previous_month_start, At(2020, 2, 1)},
      {At(2020, 11, 20), &s_date::get_next_quarter_start, At(2021, 1, 1)},
      {At(2020, 10, 1), &s_date::get_next_quarter_start, At(2021, 1, 1)},
      {At(2020, 2, 10), &s_date::get_next_quarter_start, At(2020, 5, 1)},
      {At(2020, 7, 1), &s_date::get_next_quarter_start, At(2020, 10, 1)},
      {At(2020, 6, 30, 12), &s_date::get_next_year_start, At(2021, 1, 1)},
      // Long after 2038 and before 1970 alike.
      {At(2037, 12, 31, 23, 59), &s_date::get_next_month_start, At(2038, 1, 1)},
      {At(2038, 1, 19, 3, 14), &s_date::get_next_month_start, At(2038, 2, 1)},
      {At(2099, 12, 3), &s_date::get_next_quarter_start, At(2100, 1, 1)},
      {At(2100, 2, 28), &s_date::get_next_month_start, At(2100, 3, 1)},
      {At(2135, 5, 5), &s_date::get_next_year_start, At(2136, 1, 1)},
      {At(1969, 12, 24), &s_date::get_next_month_start, At(1970, 1, 1)},
      {At(1970, 1, 1), &s_date::get_previous_month_start, At(1969, 12, 1)},
      {At(1960, 3, 3), &s_date::get_next_year_start, At(1961, 1, 1)},
      // Days and weeks keep the time of day.
      {At(2020, 2, 28, 9, 30), &s_date::get_next_day, At(2020, 2, 29, 9, 30)},
      {At(2020, 3, 1, 9, 30), &s_date::get_previous_day, At(2020, 2, 29, 9, 30)},
      {At(2038, 1, 15, 16), &s_date::get_next_week, At(2038, 1, 22, 16)},
      {At(1970, 1, 3, 1), &s_date::get_previous_week, At(1969, 12, 27, 1)},
  };
  for (const Case& c : cases) {
    s_date from(c.from);
    // The source gets a marker and both flags so that the checks below can tell a newly made date
    // from a changed copy. The step must still work from the count.
    from.marker = 1;
    from.is_blank = true;
    from.is_null = true;
    // The inner parentheses are needed because a call binds tighter than .* does.
    const s_date to = (from.*c.step)();
    EXPECT_EQ(to.seconds, c.expected) << s_date(c.from).format(20) << " -> " << s_date(c.expected).format(20)
                                      << ", got " << to.format(20);
    EXPECT_FALSE(to.is_null);
    EXPECT_FALSE(to.is_blank);
    EXPECT_EQ(to.marker, 0);
  }
}

TEST(DateSteps, StepsFromTheEndsOfTheCountRangeDoNotOverflow) {
  // Forward steps are at risk from the largest count and backward steps from the smallest, so all
  // of them are taken from both ends.
  for (const int64_t count : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
    const s_date d(count);
    const s_date steps[] = {d.get_next_day(),          d.get_previous_day(),      d.get_next_week(),
                            d.get_previous_week(),     d.get_next_month_start(), d.get_previous_month_start(),
                            d.get_next_quarter_start(), d.get_next_year_start()};
    for (const s_date& s : steps) EXPECT_FALSE(s.is_null);
    // A step that would leave the range stays at its end: the largest count is returned unchanged.
    // From the smallest there is room, so a full day of 86400 seconds is added.
    EXPECT_EQ(d.get_next_day().seconds, count > 0 ? count : count + 86400);
    // Splitting the extreme counts into year, month and day must work too, not just the stepping.
    EXPECT_FALSE(d.format(20).empty());
  }
}

}  // namespace
}  // namespace primavera
