/*
 * Checks how s_date turns parts, texts and day numbers into a signed count of seconds from 1970,
 * and how such dates compare. Most expected counts come from At, so a test names the date it wants
 * rather than a raw number. Many text tests send the same text through a free parser and through
 * the s_date constructor with a form number, so the two ways in must agree. Reading can depend on
 * shared state: the clock for relative dates, and the display settings and language texts for the
 * display form. Tests that rely on these set them before the first read.
 */
#include "support/date_settings.h"
#include "support/scoped_texts.h"
#include "values/date_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "platform/clock.h"
#include "support/english_texts.h"
#include "values/display_settings.h"
#include "values/translator.h"

namespace primavera {
namespace {

using testing::At;
using testing::ScopedGermanTexts;

// Keyed by text id in calendar order, so a month's number is its id less 4250. Mär, Okt and Dez
// differ from the English names, and the German test reads those three.
const Translator::TextTable kGermanMonths = {
    {4251, L"Jan"}, {4252, L"Feb"}, {4253, L"Mär"}, {4254, L"Apr"}, {4255, L"Mai"}, {4256, L"Jun"},
    {4257, L"Jul"}, {4258, L"Aug"}, {4259, L"Sep"}, {4260, L"Okt"}, {4261, L"Nov"}, {4262, L"Dez"}};

// ---------------------------------------------------------------------------
// Calendar arithmetic

TEST(DateCalendar, PartsGiveExactCountsBefore1970AndLongAfter2038) {
  struct Case {
    int year, month, day, hour, minute;
    int64_t expected;
  };
  // A day or month past its end carries on: month 14, day 31 of 2020 is 1 February 2021 plus 30
  // days, which is 3 March. Day 0 is the last day of the month before. Months below 1 do not count
  // back, though: month 0 and month -7 are both read as January of the same year.
  const Case cases[] = {
      {2020, 1, 5, 8, 30, At(2020, 1, 5, 8, 30)},
      {1969, 7, 1, 0, 0, At(1969, 7, 1)},
      {1900, 3, 1, 12, 0, At(1900, 3, 1, 12)},
      {2036, 3, 1, 0, 0, At(2036, 3, 1)},
      {2038, 1, 19, 3, 15, At(2038, 1, 19, 3, 15)},
      {2040, 5, 1, 8, 0, At(2040, 5, 1, 8)},
      {2100, 2, 28, 23, 59, At(2100, 2, 28, 23, 59)},
      {9999, 12, 31, 23, 59, At(9999, 12, 31, 23, 59)},
      // Parts are not held to their ranges.
      {2020, 3, 0, 0, 0, At(2020, 2, 29)},
      {2021, 3, 0, 0, 0, At(2021, 2, 28)},
      {2020, 1, 1, 24, 0, At(2020, 1, 2)},
      {2020, 1, 1, 0, 90, At(2020, 1, 1, 1, 30)},
      {2020, 0, 5, 0, 0, At(2020, 1, 5)},
      {2020, -7, 5, 0, 0, At(2020, 1, 5)},
      {2020, 13, 1, 0, 0, At(2021, 1, 1)},
      {2020, 14, 31, 0, 0, At(2021, 3, 3)},
      {2020, 1, 0, 0, 0, At(2019, 12, 31)},
  };
  for (const Case& c : cases) {
    const s_date d(c.year, c.month, c.day, c.hour, c.minute);
    EXPECT_EQ(d.seconds, c.expected) << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
    // A date made from parts is a real value even when its count is below zero, so neither flag
    // may follow from the sign of the count.
    EXPECT_FALSE(d.is_null);
    EXPECT_FALSE(d.is_blank);
    EXPECT_EQ(d.marker, 0);
  }
  // With hour and minute left out, the date falls at midnight.
  EXPECT_EQ(s_date(2020, 3, 0).seconds, At(2020, 2, 29));
  // July 1969 has a negative count, about half a year below zero. Rounding toward zero on the way
  // back to a year would answer 1970.
  EXPECT_EQ(s_date(1969, 7, 1).get_year(), 1969);
}

TEST(DateCalendar, ExtremePartsNeitherOverflowNorWrap) {
  const int max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
  // With a year near 2^31 the count is about 6.8e16 seconds, which int64_t holds but 32-bit steps
  // would wrap. The bounds below are loose: they catch a wrapped count or a wrong sign and leave
  // the exact value open.
  const s_date far(max, max, max, max, max);
  const s_date early(min, min, min, min, min);
  EXPECT_GT(far.seconds, At(2000000000, 1, 1));
  EXPECT_LT(early.seconds, At(-2000000000, 1, 1));
  // Parts of such counts are read at the calendar limit, still in int range.
  EXPECT_GT(far.get_year(), 1000000000);
  EXPECT_LT(early.get_year(), -1000000000);
  // Going to the next year adds one to a year that is already at the limit; a wrap there would
  // give a date far in the past and fail this bound.
  EXPECT_GT(far.get_next_year_start().seconds, At(1000000000, 1, 1));
}

TEST(DateCalendar, MonthLengthsAndLeapYears) {
  struct Case {
    int year, month, days, checked;
  };
  // The last three rows separate the two functions: for a month outside 1 to 12, GetDaysInMonth
  // still answers 31, while GetDaysInMonthChecked answers 0, so a caller can tell that the month
  // was wrong. The century rows hold the leap rule: 1900 and 2100 divide by 100 but not by 400 and
  // have 28 days in February, while 2000 and 2400 have 29.
  const Case cases[] = {
      {2021, 1, 31, 31}, {2021, 2, 28, 28}, {2020, 2, 29, 29}, {1900, 2, 28, 28}, {2000, 2, 29, 29},
      {2100, 2, 28, 28}, {2400, 2, 29, 29}, {2021, 4, 30, 30}, {2021, 6, 30, 30}, {2021, 9, 30, 30},
      {2021, 11, 30, 30}, {2021, 12, 31, 31}, {2021, 0, 31, 0}, {2021, 13, 31, 0}, {2021, -1, 31, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetDaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    EXPECT_EQ(GetDaysInMonthChecked(c.year, c.month), c.checked) << c.year << "-" << c.month;
  }
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2023));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
}

TEST(DateCalendar, YearAndMonthStartsCoverEveryYear) {
  // 1971 starts 365 * 86400 = 31536000 seconds after 1970, and 1969 starts as many before it. The
  // count for 2100 is already too large for a signed 32-bit number.
  EXPECT_EQ(GetYearStartSeconds(1970), 0);
  EXPECT_EQ(GetYearStartSeconds(1971), 31536000);
  EXPECT_EQ(GetYearStartSeconds(2100), 4102444800);
  EXPECT_EQ(GetYearStartSeconds(1969), -31536000);
  EXPECT_EQ(GetYearStartSeconds(2101), At(2101, 1, 1));
  EXPECT_EQ(GetYearStartSeconds(1601), At(1601, 1, 1));

  // March starts 60 days into the leap year 2020 but 59 days into 2021, so both years are needed
  // to see the leap day handled.
  EXPECT_EQ(GetMonthStartSeconds(2020, 3), At(2020, 3, 1));
  EXPECT_EQ(GetMonthStartSeconds(2021, 3), At(2021, 3, 1));
  EXPECT_EQ(GetMonthStartSeconds(2020, 1), GetYearStartSeconds(2020));
  // Month 0 gives the start of January, not of the December before, just as in the constructor
  // from parts. Month 15 does carry on: 15 - 12 = 3, March of the next year.
  EXPECT_EQ(GetMonthStartSeconds(2020, 0), GetYearStartSeconds(2020));
  EXPECT_EQ(GetMonthStartSeconds(2020, 15), At(2021, 3, 1));
  EXPECT_EQ(GetMonthStartSeconds(2050, 12), At(2050, 12, 1));
}

TEST(DateCalendar, TwoDigitYearsExpandIntoTheWindowAndFullYearsStay) {
  // The window runs from 1970 to 2069, so 69 becomes 2069 and 70 becomes 1970. Numbers outside 0
  // to 99 come back as they are, which is why the year 100 and the negative year stay.
  EXPECT_EQ(ExpandTwoDigitYear(0), 2000);
  EXPECT_EQ(ExpandTwoDigitYear(69), 2069);
  EXPECT_EQ(ExpandTwoDigitYear(70), 1970);
  EXPECT_EQ(ExpandTwoDigitYear(99), 1999);
  EXPECT_EQ(ExpandTwoDigitYear(2020), 2020);
  EXPECT_EQ(ExpandTwoDigitYear(100), 100);
  EXPECT_EQ(ExpandTwoDigitYear(-5), -5);
}

// ---------------------------------------------------------------------------
// Construction and the text forms

TEST(DateValue, DefaultIsNullAndBlankAndCountsAreTakenAsGiven) {
  const s_date d;
  EXPECT_TRUE(d.is_null);
  EXPECT_TRUE(d.is_blank);
  EXPECT_EQ(d.seconds, 0);
  EXPECT_EQ(d.marker, 0);

  // This count lies thousands of years before 1970 and does not fit in 32 bits, so it shows both
  // that the value is not narrowed and that it is not held to a range.
  const s_date c(int64_t{-123456789012});
  EXPECT_FALSE(c.is_null);
  EXPECT_FALSE(c.is_blank);
  EXPECT_EQ(c.as_time(), -123456789012);
  EXPECT_TRUE(c.is_date());
  EXPECT_FALSE(c.is_string());
  // as_int() does not hand out the count, not even cut short; a caller who wants it must use
  // as_time().
  EXPECT_EQ(c.as_int(), 0);
  EXPECT_FALSE(c.contains_text(c));
}

TEST(DateValue, CloneAndCopyKeepEveryField) {
  s_date d(At(2045, 6, 30, 17));
  d.marker = 2;
  // A date made from a count starts with both flags false, so each is set here; a clone rebuilt
  // from the count alone would then fail.
  d.is_blank = true;
  d.is_null = true;
  const s_val* copy = d.clone();
  // clone() gives a pointer to the base type, and same_class must give the typed one back. The
  // assertion stops the test before a null pointer could be read.
  const auto* date = same_class<s_date>(*copy);
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->seconds, d.seconds);
  EXPECT_EQ(date->marker, 2);
  EXPECT_TRUE(date->is_blank);
  EXPECT_TRUE(date->is_null);
  // The clone is a separate value that the caller has to release, and it goes back through
  // delete_value rather than a plain delete.
  delete_value(copy);
}

TEST(DateReaders, XerTextsGiveTheirDateAndTimeWithoutAnyClamping) {
  struct Case {
    const wchar_t* text;
    int64_t expected;
  };
  // The last row runs over: February 2020 has 29 days, so day 30 is 1 March. Blanks around the
  // text and parts of one digit are accepted, and a text without a time means midnight.
  const Case cases[] = {
      {L"2020-01-05 08:30", At(2020, 1, 5, 8, 30)},
      {L"2020-01-05", At(2020, 1, 5)},
      {L"2035-12-31 23:59", At(2035, 12, 31, 23, 59)},
      {L"2036-03-01 00:00", At(2036, 3, 1)},
      {L"2040-05-01 08:00", At(2040, 5, 1, 8)},
      {L"2150-07-15 16:45", At(2150, 7, 15, 16, 45)},
      {L"1965-07-04 12:00", At(1965, 7, 4, 12)},
      {L" 2020-01-05 08:30 ", At(2020, 1, 5, 8, 30)},
      {L"2020-1-5 8:05", At(2020, 1, 5, 8, 5)},
      {L"2020-02-30 00:00", At(2020, 3, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseXerDate(std::wstring_view(c.text)), c.expected) << c.text;
    // The constructor is checked next to the free parser because it also sets the flags: a text
    // that was read is neither null nor blank.
    const s_date d(std::wstring_view(c.text), s_date::kXerForm);
    EXPECT_EQ(d.seconds, c.expected) << c.text;
    EXPECT_FALSE(d.is_null);
    EXPECT_FALSE(d.is_blank);
  }
  // The 8-bit reader is the same.
  EXPECT_EQ(s_date(std::string_view("2040-05-01 08:00"), s_date::kXerForm).seconds, At(2040, 5, 1, 8));
}

// Some tools write XER dates with an English month name and a two-digit
// year: the year is read in the window of two-digit years, the month in any case.
TEST(DateReaders, XerTextsWithAMonthNameAndATwoDigitYear) {
  struct Case {
    const char* text;
    int64_t expected;
  };
  // 69 becomes 2069 and 99 becomes 1999, while 2031 is written in full and is left alone. The day
  // comes first in these texts, not the year.
  const Case cases[] = {
      {"29-JAN-24", At(2024, 1, 29)},
      {"29-Jan-24 13:45", At(2024, 1, 29, 13, 45)},
      {"5-dec-99 08:00", At(1999, 12, 5, 8)},
      {"01-Mar-2031", At(2031, 3, 1)},
      {" 07-AUG-69 ", At(2069, 8, 7)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s_date(std::string_view(c.text), s_date::kXerForm).seconds, c.expected) << c.text;
    const std::string narrow(c.text);
    // Widening char by char is right here because these texts are plain ASCII.
    const std::wstring wide(narrow.begin(), narrow.end());
    EXPECT_EQ(ParseXerDate(std::wstring_view(wide)), c.expected) << c.text;
  }
  // Not a month name: read as the numbers it holds, as before.
  EXPECT_EQ(ParseXerDate(std::string_view("29-JUX-24")), ParseXerDate(std::string_view("29")));
}

// Dates as exports write them are read by a shortcut: every field of the
// form, in and out of range, gives the count of its parts, months mixed so
// no month's first day is taken for another's.
TEST(DateReaders, PlainXerDatesGiveTheCountOfTheirParts) {
  // Parts out of range must carry just as they do in the constructor from parts: 2020-04-31 24:00
  // is 1 May plus a day, so 2 May 00:00, and 2020-01-00 99:99 is 31 December plus 4 days, 4 hours
  // and 39 minutes, so 4 January 04:39.
  const char* edges[] = {"2020-00-05 08:30", "2020-13-05 08:30", "2019-02-29 00:00", "2020-04-31 24:00",
                         "0000-01-01 00:00", "9999-12-31 23:59", "2020-01-00 99:99", "1969-12-31 23:59"};
  for (const char* text : edges) {
    int y, mo, d, h, mi;
    // %d reads decimal even after a leading zero, so 08 is 8. All five parts must be filled before
    // they are used, hence an assertion and not an expectation.
    ASSERT_EQ(std::sscanf(text, "%d-%d-%d %d:%d", &y, &mo, &d, &h, &mi), 5);
    EXPECT_EQ(s_date(std::string_view(text), s_date::kXerForm).seconds, s_date(y, mo, d, h, mi).seconds) << text;
  }
  // A fixed seed gives the same 5000 dates on every run, so a failure can be repeated.
  std::mt19937 random(5);
  for (int k = 0; k < 5000; ++k) {
    const int y = 1900 + static_cast<int>(random() % 300), mo = 1 + static_cast<int>(random() % 12);
    // Days go up to 31 whatever the month, so texts such as 31 February can turn up and must carry
    // into March.
    const int d = 1 + static_cast<int>(random() % 31), h = static_cast<int>(random() % 24);
    const int mi = static_cast<int>(random() % 60);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", y, mo, d, h, mi);
    // The form is 16 characters long, as in 2020-01-05 08:30. The range leaves out the closing
    // NUL, which would otherwise become part of the wide text.
    const std::wstring wide(text, text + 16);
    // ASSERT ends the test at the first bad date, where EXPECT could print thousands of them.
    ASSERT_EQ(s_date(std::string_view(text), s_date::kXerForm).seconds, s_date(y, mo, d, h, mi).seconds) << text;
    ASSERT_EQ(s_date(std::wstring_view(wide), s_date::kXerForm).seconds, s_date(y, mo, d, h, mi).seconds) << text;
  }
}

TEST(DateReaders, EmptyXerTextIsNullButNotBlankAndUnreadableTextSortsFirst) {
  for (const char* text : {"", " ", "    "}) {
    const s_date wide(std::wstring(text, text + std::char_traits<char>::length(text)), s_date::kXerForm);
    const s_date narrow(std::string_view(text), s_date::kXerForm);
    for (const s_date& d : {wide, narrow}) {
      EXPECT_TRUE(d.is_null) << '"' << text << '"';
      EXPECT_FALSE(d.is_blank);
      EXPECT_EQ(d.seconds, 0);
    }
  }
  // A tab is no blank here: the text is read, and reads as nothing.
  EXPECT_FALSE(s_date(std::wstring_view(L"\t"), s_date::kXerForm).is_null);

  // Unreadable text is not null, so its count is what marks it: it lies before year 1, and the
  // date sorts ahead of real dates, while a null date sorts last.
  const s_date junk(std::wstring_view(L"not a date"), s_date::kXerForm);
  EXPECT_FALSE(junk.is_null);
  EXPECT_LT(junk.seconds, At(1, 1, 1));
  EXPECT_TRUE(junk.less(s_date(At(1900, 1, 1))));
  // Numbers too large for the parts are not read rather than wrapped.
  EXPECT_LT(ParseXerDate(std::wstring_view(L"99999999999-01-05 08:00")), 0);
}

TEST(DateReaders, SpreadsheetTextsInBothForms) {
  struct Case {
    const char* text;
    int64_t expected;
  };
  // 12 PM stays 12 and 12 AM becomes 0, while 1:05 PM adds 12 and gives 13:05. Seconds are
  // dropped, not rounded, so 11:59:59 PM is 23:59. Hour 24 reads as hour 0 of the same day, where
  // the constructor from parts would carry to 2 August. The garbage row gives the same count as
  // year 00, month 0, day 0: the year becomes 2000, month 0 is January, and day 0 is the day
  // before that, 31 December 1999.
  const Case cases[] = {
      {"12/31/2019 12:30:00 PM", At(2019, 12, 31, 12, 30)},
      {"12/31/2019 12:30:00 AM", At(2019, 12, 31, 0, 30)},
      {"12/31/2019 1:05:00 PM", At(2019, 12, 31, 13, 5)},
      {"12/31/2019 11:59:59 PM", At(2019, 12, 31, 23, 59)},
      // Without AM or PM the hour is already on the 24-hour clock.
      {"12/31/2019 13:00:00", At(2019, 12, 31, 13)},
      {"12/31/2019 12:30:00", At(2019, 12, 31, 12, 30)},
      {"3/1/2040 8:00:00 AM", At(2040, 3, 1, 8)},
      {"1/15/1968", At(1968, 1, 15)},
      {"05-Jan-20 08:00", At(2020, 1, 5, 8)},
      {"05-Jan-69", At(2069, 1, 5)},
      {"05-Jan-70", At(1970, 1, 5)},
      {"31-Dec-99 23:59:59", At(1999, 12, 31, 23, 59)},
      {"15-Sep-2037 23:15:00", At(2037, 9, 15, 23, 15)},
      {"29-Feb-44", At(2044, 2, 29)},
      {"01-Aug-21 24:00:00", At(2021, 8, 1)},
      {"garbage", At(1999, 12, 31)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseSpreadsheetDate(c.text), c.expected) << c.text;
    EXPECT_EQ(s_date(std::string_view(c.text), s_date::kSpreadsheetForm).seconds, c.expected) << c.text;
  }
  // Empty text differs by form: as an XER date it is null, as a spreadsheet date it has the count
  // 0 and is not null.
  const s_date empty(std::string_view(""), s_date::kSpreadsheetForm);
  EXPECT_FALSE(empty.is_null);
  EXPECT_EQ(empty.seconds, 0);
  // The wide constructor has no spreadsheet form.
  EXPECT_EQ(s_date(std::wstring_view(L"12/31/2019"), s_date::kSpreadsheetForm).seconds, 0);
}

TEST(DateReaders, IsoTextDropsSecondsAndHasNoYearLimit) {
  // Seconds are cut off, so 08:30:45 gives 08:30, and a text without a time gives midnight.
  EXPECT_EQ(s_date(std::wstring_view(L"2020-01-05T08:30:45"), s_date::kIsoForm).seconds, At(2020, 1, 5, 8, 30));
  EXPECT_EQ(s_date(std::wstring_view(L"2045-06-30T17:00:00"), s_date::kIsoForm).seconds, At(2045, 6, 30, 17));
  EXPECT_EQ(s_date(std::wstring_view(L"1955-11-05T06:15:00"), s_date::kIsoForm).seconds, At(1955, 11, 5, 6, 15));
  EXPECT_EQ(s_date(std::wstring_view(L"2020-01-05"), s_date::kIsoForm).seconds, At(2020, 1, 5));
  const s_date junk(std::wstring_view(L"garbage"), s_date::kIsoForm);
  EXPECT_FALSE(junk.is_null);
  EXPECT_LT(junk.seconds, 0);
  // The 8-bit constructor has no ISO form; other form numbers read nothing.
  EXPECT_EQ(s_date(std::string_view("2020-01-05T08:30:45"), s_date::kIsoForm).seconds, 0);
  EXPECT_EQ(s_date(std::wstring_view(L"2020-01-05 08:30"), 7).seconds, 0);
}

class RelativeDates : public ::testing::Test {
 protected:
  // Saturday 2020-01-04 23:30 UTC is already Sunday 01:30 two hours east.
  platform::FixedClock clock_{At(2020, 1, 4, 23, 30, 45), 2 * 3600};
  // Declared after clock_, so it is set up once the clock exists and goes away before the clock
  // does. Each test gets a new fixture, so a clock moved by Set does not carry over into the next
  // test.
  platform::ScopedClock scoped_{clock_};
};

TEST_F(RelativeDates, TodayWeekAndMonthStartFollowTheLocalCalendarDate) {
  // 23:30:45 UTC plus two hours is 01:30:45 on Sunday, and the seconds are dropped. Working from
  // the UTC date would give 4 January for today and 29 December for the week start.
  EXPECT_EQ(s_date::make_now().seconds, At(2020, 1, 5, 1, 30));
  EXPECT_EQ(s_date::make_today().seconds, At(2020, 1, 5));
  EXPECT_EQ(s_date::make_current_week_start().seconds, At(2020, 1, 5));  // a Sunday is its own week start
  EXPECT_EQ(s_date::make_current_month_start().seconds, At(2020, 1, 1));

  clock_.Set(At(2020, 1, 11, 21, 0));  // Saturday 23:00 local
  // Saturday is the last day of a week that starts on Sunday, so the answer goes back six days,
  // from the 11th to the 5th.
  EXPECT_EQ(s_date::make_current_week_start().seconds, At(2020, 1, 5));

  // UTC still has 31 January at this moment, so a month start taken from the UTC date would be a
  // month early.
  clock_.Set(At(2020, 1, 31, 23, 0));  // 1 February local
  EXPECT_EQ(s_date::make_today().seconds, At(2020, 2, 1));
  EXPECT_EQ(s_date::make_current_month_start().seconds, At(2020, 2, 1));

  clock_.Set(At(2041, 3, 3, 10, 0));  // long after 2038, a Sunday
  EXPECT_EQ(s_date::make_current_week_start().seconds, At(2041, 3, 3));
  EXPECT_EQ(s_date::make_current_month_start().seconds, At(2041, 3, 1));
}

TEST_F(RelativeDates, CodesAreExactTwoLetterWordsInEitherWidth) {
  struct Case {
    const char* code;
    int64_t expected;
  };
  // The codes come in pairs with one result: CD and JC give today, CW and SC the week start, CM
  // and MC the month start. On this Sunday the first four share one date, so the Wednesday check
  // further down is what separates CW from CD.
  const Case cases[] = {{"CD", At(2020, 1, 5)}, {"JC", At(2020, 1, 5)}, {"CW", At(2020, 1, 5)},
                        {"SC", At(2020, 1, 5)}, {"CM", At(2020, 1, 1)}, {"MC", At(2020, 1, 1)}};
  for (const Case& c : cases) {
    const std::wstring wide(c.code, c.code + 2);
    // The code is recognised whatever the form number, even 9, which is not one of the named
    // forms.
    for (int form : {s_date::kXerForm, s_date::kIsoForm, s_date::kDisplayForm, 9}) {
      const s_date d(std::wstring_view(wide), form);
      EXPECT_EQ(d.seconds, c.expected) << c.code << " form " << form;
      EXPECT_FALSE(d.is_null);
      EXPECT_FALSE(d.is_blank);
    }
    EXPECT_EQ(s_date(std::string_view(c.code), s_date::kSpreadsheetForm).seconds, c.expected) << c.code;
  }
  clock_.Set(At(2020, 1, 8, 12, 0));  // Wednesday
  EXPECT_EQ(s_date(std::wstring_view(L"CW"), s_date::kXerForm).seconds, At(2020, 1, 5));

  // The match is exact: lower case, a blank on either side, or one letter more or less makes it no
  // code.
  for (const wchar_t* text : {L"cd", L" CD", L"CD ", L"C", L"CDX"}) {
    const s_date d(std::wstring_view(text), s_date::kXerForm);
    EXPECT_LT(d.seconds, At(1900, 1, 1)) << text;  // read as an XER date, which it is not
  }
}

TEST(DateReaders, DisplayFormFollowsTheSettings) {
  ScopedDisplaySettings settings;
  testing::UseEnglishTexts();
  // s refers to the settings in use, so writing through it changes what the parser sees on its
  // next call.
  DisplaySettings& s = SettingsInUse();
  struct Case {
    int order, time_format;
    bool four_digit_year, month_names;
    const wchar_t* separator;
    const wchar_t* text;
    int64_t expected;
  };
  // Order 0 reads month, day, year; 1 reads day, month, year; 2 reads year, month, day. Time
  // format 0 goes with AM and PM, 1 with the 24-hour clock, and 2 with the rows that hold no time.
  const Case cases[] = {
      {1, 2, false, true, L"-", L"05-Jan-20", At(2020, 1, 5)},
      {1, 2, false, true, L"-", L"5-Jan-20", At(2020, 1, 5)},
      {1, 0, false, true, L"-", L"05-Jan-20 12:30 PM", At(2020, 1, 5, 12, 30)},
      {1, 0, false, true, L"-", L"05-Jan-20 12:30 AM", At(2020, 1, 5, 0, 30)},
      {1, 0, false, true, L"-", L"05-Jan-20 01:05 PM", At(2020, 1, 5, 13, 5)},
      {1, 0, false, true, L"-", L"05-Jan-20 08:00 PM A", At(2020, 1, 5, 20)},
      {1, 1, false, true, L"-", L"05-Jan-20 12:30", At(2020, 1, 5, 12, 30)},
      {1, 1, false, true, L"-", L"31-Dec-69 23:59", At(2069, 12, 31, 23, 59)},
      {1, 1, false, true, L"-", L"01-Jan-70 00:01", At(1970, 1, 1, 0, 1)},
      {0, 2, true, false, L"/", L"1/5/2020", At(2020, 1, 5)},
      {0, 0, true, true, L"/", L"Mar/05/2040 8:07 AM", At(2040, 3, 5, 8, 7)},
      {2, 1, false, false, L".", L"20.01.05 23:15", At(2020, 1, 5, 23, 15)},
      {2, 2, true, true, L".", L"2045.Jul.09", At(2045, 7, 9)},
      {1, 2, true, true, L"-", L"05-Jan-2040", At(2040, 1, 5)},
      {1, 2, true, true, L"-", L"05-Jan-1955", At(1955, 1, 5)},
      // A full year typed while the settings show two digits stays that year.
      {1, 2, false, true, L"-", L"05-Jan-2020", At(2020, 1, 5)},
      // Unknown names of up to three letters read as January.
      {1, 2, false, true, L"-", L"05-Xyz-20", At(2020, 1, 5)},
      // An empty separator leaves the blanks to separate the parts.
      {1, 2, false, true, L"", L"05 Mar 20", At(2020, 3, 5)},
      // An order outside 0..2 reads nothing: month 0, day 0 of 2000.
      {5, 2, false, true, L"-", L"05-Jan-20", At(1999, 12, 31)},
  };
  for (const Case& c : cases) {
    // Each row sets all five fields, so no row depends on what the row before it left behind.
    s.dateFormat_DateFormat = c.order;
    s.dateFormat_TimeFormat = c.time_format;
    s.dateFormat_FourDigitYear = c.four_digit_year;
    s.dateFormat_MonthName = c.month_names;
    s.dateFormat_DateSeparator = c.separator;
    EXPECT_EQ(ParseDisplayDate(c.text), c.expected) << c.text;
    EXPECT_EQ(s_date(std::wstring_view(c.text), s_date::kDisplayForm).seconds, c.expected) << c.text;
  }
}

TEST(DateReaders, DisplayFormReadsNamesOfTheInterfaceLanguageAndEnglish) {
  ScopedDisplaySettings settings;
  // Okt is in this table and Oct is not, so reading both shows that English names are tried as
  // well as those of the language in use.
  ScopedGermanTexts german(kGermanMonths);
  EXPECT_EQ(ParseDisplayDate(L"05-Mär-20"), At(2020, 3, 5));
  EXPECT_EQ(ParseDisplayDate(L"05-Okt-20"), At(2020, 10, 5));
  EXPECT_EQ(ParseDisplayDate(L"05-Oct-20"), At(2020, 10, 5));
  // 8-bit text is widened byte for byte.
  EXPECT_EQ(s_date(std::string_view("05-Dez-20"), s_date::kDisplayForm).seconds, At(2020, 12, 5));
}

TEST(DateReaders, DisplayFormMatchesNamesThatHoldTheSeparator) {
  ScopedDisplaySettings settings;
  ScopedGermanTexts french({{4251, L"janv."}, {4252, L"févr."}, {4253, L"mars"}});
  SettingsInUse().dateFormat_DateSeparator = L".";
  // The first of the two dots belongs to the name and the second separates the year. Cutting the
  // text at each dot would leave an empty part where the year is expected, so the name has to be
  // matched whole.
  EXPECT_EQ(ParseDisplayDate(L"05.févr..20"), At(2020, 2, 5));
  EXPECT_EQ(ParseDisplayDate(L"05.mars.20"), At(2020, 3, 5));
}

TEST(DateReaders, UserPatternsGiveOrderSeparatorAndYearWidth) {
  testing::UseEnglishTexts();
  struct Case {
    const wchar_t* pattern;
    const wchar_t* text;
    int64_t expected;
  };
  // m and mm go with a month number, mmm with a name. yyyy goes with a full year, y and yy with a
  // short one, so 5-1-05 is in 2005. The unclosed quote in dd'-mmm-yy makes the whole pattern
  // unrecognised, which is why its text holds 01 and not Jan.
  const Case cases[] = {
      {L"dd'-'mmm'-'yy", L"05-Jan-20", At(2020, 1, 5)},
      {L"dd'-'mmm'-'yyyy", L"05-Jan-2041 08:15 PM", At(2041, 1, 5, 20, 15)},
      {L"d'-'m'-'y", L"5-1-05", At(2005, 1, 5)},
      {L"mm'/'dd'/'yyyy", L"01/05/2020 12:30 PM", At(2020, 1, 5, 12, 30)},
      {L"mmm'/'dd'/'yy", L"Feb/29/24", At(2024, 2, 29)},
      {L"yyyy'.'mm'.'dd", L"2020.01.05 12:30 AM", At(2020, 1, 5, 0, 30)},
      // Without AM or PM the hour is on the 24-hour clock.
      {L"yyyy'.'mm'.'dd", L"2020.01.05 12:30", At(2020, 1, 5, 12, 30)},
      {L"yy'.'mmm'.'dd", L"20.Jan.05 23:00", At(2020, 1, 5, 23)},
      {L"dd'-'mmm'-'yy", L"05-Jan-20 08:00 PM A", At(2020, 1, 5, 20)},
      // The writer drops a separator it cannot quote.
      {L"ddmmmyy", L"05 Jan 20", At(2020, 1, 5)},
      {L"ddmmmyy", L"05,Jan,20", At(2020, 1, 5)},
      {L"yyyymmdd", L"2020;01;05 08:00", At(2020, 1, 5, 8)},
      // Unrecognised patterns are read as day, month number, two-digit year.
      {L"xyz", L"05-01-20", At(2020, 1, 5)},
      {L"dd'-mmm-yy", L"05-01-20", At(2020, 1, 5)},
      {L"'", L"05/01/20", At(2020, 1, 5)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s_date(std::wstring_view(c.text), std::wstring_view(c.pattern)).seconds, c.expected)
        << c.pattern << " " << c.text;
  }
  // An empty pattern is not treated like an unrecognised one: the text is not read at all, and the
  // count stays 0.
  const s_date empty(std::wstring_view(L"05-Jan-20"), std::wstring_view(L""));
  EXPECT_EQ(empty.seconds, 0);
  EXPECT_FALSE(empty.is_null);
  // Order 2 is year first, the same numbering as in the display settings.
  EXPECT_EQ(ParseDateByPattern(L"2020/Mar/05", 2, L'/', true, true), At(2020, 3, 5));
}

TEST(DateReaders, OleDayNumbersFrom1970On) {
  struct Case {
    double days;
    int64_t expected;
  };
  // Day 25569 is 1 January 1970, so 25570 is 86400 seconds and 25569.5 is half of that. Smaller
  // day numbers give 0 rather than a negative count. NaN needs its own care: it fails every
  // ordered comparison, so a test like days < 25569 would let it through.
  const Case cases[] = {
      {25570.0, 86400},
      {25569.5, 43200},
      {25569.0, 0},
      {0.0, 0},
      {-1e300, 0},
      {std::nan(""), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertOleDateToUnixSeconds(c.days), c.expected) << c.days;

  // Filter files hold (seconds - 0.001) / 86400 + 25569 with six decimals,
  // a day number only good to 0.09 s; every written date reads back exactly.
  for (const int64_t seconds : {At(1970, 1, 1, 0, 1), At(2020, 3, 5, 8, 7), At(2037, 12, 31, 23, 59),
                                At(2050, 6, 15, 8), At(2199, 2, 28, 17, 45)}) {
    for (int64_t s = seconds; s < seconds + 600; s += 60) {
      // For s = 60 this is 59.999 / 86400 + 25569, which rounds to 25569.000694. Turned back, that
      // is 59.9616 seconds, so the reader must round to the nearest second; cutting off would give
      // 59.
      const double written = std::round(((static_cast<double>(s) - 0.001) / 86400.0 + 25569.0) * 1e6) / 1e6;
      EXPECT_EQ(ConvertOleDateToUnixSeconds(written), s) << written;
    }
  }
  // Huge and infinite day numbers saturate instead of overflowing.
  EXPECT_GT(ConvertOleDateToUnixSeconds(1e300), At(1000000000, 1, 1));
  // Both must end at one limit, since casting a double outside the range of int64_t is undefined
  // behaviour.
  EXPECT_EQ(ConvertOleDateToUnixSeconds(std::numeric_limits<double>::infinity()),
            ConvertOleDateToUnixSeconds(1e300));
}

// ---------------------------------------------------------------------------
// Comparisons

TEST(DateCompare, SixComparisonsAgreeWithOneOrderNullsLast) {
  // A default date has count 0, the same as 1 January 1970, yet it must rank last and not beside
  // that date.
  s_date null_date;
  // Same count as the plain 2020 date but another marker. Both have rank 2 below, so the marker
  // takes no part in comparisons.
  s_date marked(At(2020, 1, 1));
  marked.marker = 1;
  const s_date dates[] = {
      s_date(At(1965, 5, 1)), s_date(int64_t{0}), s_date(At(2020, 1, 1)), marked,
      s_date(At(2039, 1, 1)), s_date(At(2150, 1, 1)), null_date,
  };
  // Rank of each date in ascending order; equal ranks are equal dates.
  const int rank[] = {0, 1, 2, 2, 3, 4, 5};
  // The two arrays are matched by index, so a date added to one needs its rank at the same place
  // in the other.
  constexpr int n = sizeof rank / sizeof rank[0];
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const s_date& a = dates[i];
      const s_date& b = dates[j];
      SCOPED_TRACE(::testing::Message() << i << " vs " << j);
      // The loops try 7 * 7 = 49 ordered pairs, each date against itself included, so a comparison
      // that is right in one direction and wrong in the other is caught.
      EXPECT_EQ(a.less(b), rank[i] < rank[j]);
      EXPECT_EQ(a.less_equal(b), rank[i] <= rank[j]);
      EXPECT_EQ(a.greater(b), rank[i] > rank[j]);
      EXPECT_EQ(a.greater_equal(b), rank[i] >= rank[j]);
      EXPECT_EQ(a.equals(b), rank[i] == rank[j]);
      EXPECT_EQ(a.not_equals(b), rank[i] != rank[j]);
    }
  }
}

TEST(DateCompare, AgainstOtherClassesEveryComparisonIsFalse) {
  const s_date d(At(2020, 1, 1));
  const s_val& other = *s_val::get_null_value();
  EXPECT_FALSE(d.less(other));
  EXPECT_FALSE(d.less_equal(other));
  EXPECT_FALSE(d.greater(other));
  EXPECT_FALSE(d.greater_equal(other));
  EXPECT_FALSE(d.equals(other));
  // not_equals is false too, so across classes it is not the opposite of equals, and code that
  // asks whether two values differ cannot rely on it alone.
  EXPECT_FALSE(d.not_equals(other));
}

}  // namespace
}  // namespace primavera
