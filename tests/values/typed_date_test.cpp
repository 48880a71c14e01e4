/*
 * Checks which typed texts count as dates under the display settings in force, and that what the
 * display writes can be read back. The settings are shared state: the checks and scanners take
 * only text, so settings must be applied before each call. The cases first go through single forms
 * by hand, then test the scanners for day, separator, month, year and time, which pass one
 * position along. At the end, dates are formatted, checked and parsed under each combination of
 * settings.
 */
#include "support/date_settings.h"
#include "support/scoped_texts.h"
#include "values/typed_date.h"

#include <gtest/gtest.h>

#include <vector>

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

// Each case gets the English texts, as month names are part of the accepted form, and holds its
// own ScopedDisplaySettings while it changes the settings.
class TypedDate : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }

  // Applies the settings before looking at either list, so a case can change one field and call
  // this again for the next form.
  void ExpectTexts(const DateSettings& s, std::initializer_list<const wchar_t*> valid,
                   std::initializer_list<const wchar_t*> invalid) {
    s.Apply();
    for (const wchar_t* text : valid) EXPECT_TRUE(IsValidDateText(text)) << '"' << text << '"';
    for (const wchar_t* text : invalid) EXPECT_FALSE(IsValidDateText(text)) << '"' << text << '"';
  }

  ScopedDisplaySettings settings_;
};

TEST_F(TypedDate, DefaultFormWithRealMonthLengthsAndExpandedYears) {
  // The form is strict: two-digit day, exact month name, two-digit year, and nothing after it but
  // a marker. Years 70 to 99 mean 19xx and 00 to 69 mean 20xx, so 29-Feb-68 is valid as 2068 and
  // 29-Feb-70 is not, as 1970 had no leap day.
  ExpectTexts(DateSettings(),
              {L"05-Jan-20", L"29-Feb-20", L"28-Feb-21", L"01-Feb-21", L"30-Apr-20", L"31-Dec-69", L"01-Jan-70",
               // Two-digit years are checked as the years they stand for.
               L"01-Jan-00", L"29-Feb-00", L"29-Feb-68",
               // A copied cell of an actual or constrained date.
               L"05-Jan-20 A", L"05-Jan-20*"},
              {L"5-Jan-20", L"05-jan-20", L"05-JAN-20", L"05-Jan-2020", L"05-Jan-20 ", L" 05-Jan-20", L"29-Feb-21",
               L"30-Feb-20", L"31-Apr-20", L"31-Jun-20", L"31-Sep-20", L"31-Nov-20", L"29-Feb-70", L"32-Jan-20",
               L"00-Jan-20", L"05/Jan/20", L"05-Jan/20", L"05-Jan-2", L"05-Jan-", L"05-Jan", L"05", L"", L"05--20",
               L"05-Jan-20 08:00", L"05-Jan-20  A", L"05-Jan-20 A*", L"0x-Jan-20", L"05-Janu-20"});
}

TEST_F(TypedDate, PlainNumbersWithoutLeadingZeros) {
  DateSettings s;
  // Without leading zeros a padded day or month is refused, yet the year keeps its two digits:
  // "5-1-05" passes and "5-1-5" does not.
  s.zeros = false, s.month_names = false;
  ExpectTexts(s, {L"5-1-20", L"31-12-99", L"10-10-10", L"5-1-05", L"5-1-00"},
              {L"05-1-20", L"5-01-20", L"5-1-5", L"5-1-2020", L"5-13-20", L"0-1-20", L"5-0-20", L"123-1-20",
               L"5-1-20 "});
}

TEST_F(TypedDate, OtherOrdersSeparatorsAndFourDigitYears) {
  DateSettings us;
  // Order 0 puts the month first. Years may have more than four digits but no leading zero, and
  // 1969 is refused. The leap rule is the full one: 2400 has a 29 February and 2100 does not.
  us.order = 0, us.separator = L"/", us.month_names = false, us.four_digit_year = true, us.zeros = false;
  ExpectTexts(us, {L"3/5/2020", L"12/31/1999", L"2/29/2400", L"6/1/12020"},
              {L"03/05/2020", L"3/5/20", L"3-5-2020", L"2/29/2100", L"3/5/02020", L"1/1/1969", L"3/5/0999"});

  DateSettings ymd;
  // Order 2 puts the year first.
  ymd.order = 2, ymd.separator = L".", ymd.four_digit_year = true;
  ExpectTexts(ymd, {L"2020.Mar.05", L"2041.Feb.28"}, {L"2020.Mar.5", L"20.Mar.05", L"2020.05.Mar", L"2020-Mar-05"});

  DateSettings wide;
  // The separator is matched as a whole, blanks included.
  wide.separator = L" / ";
  ExpectTexts(wide, {L"05 / Mar / 20"}, {L"05/Mar/20", L"05 Mar 20"});
}

TEST_F(TypedDate, TimeOnTheTwelveHourClock) {
  DateSettings s;
  s.time_format = 0;
  // The hour runs from 01 to 12, so 00 and 13 are refused, and a blank with upper-case AM or PM
  // must follow. Once a time format is on, a date without a time no longer passes. The marker of
  // an actual date comes after the time.
  ExpectTexts(s, {L"05-Jan-20 12:30 PM", L"05-Jan-20 12:30 AM", L"05-Jan-20 01:05 PM", L"05-Jan-20 11:59 PM",
                  L"05-Jan-20 08:00 PM A"},
              {L"05-Jan-20 00:30 AM", L"05-Jan-20 13:30 PM", L"05-Jan-20 12:30", L"05-Jan-20 1:05 PM",
               L"05-Jan-20 12:60 PM", L"05-Jan-20 12:30 pm", L"05-Jan-20 12:30PM", L"05-Jan-20 12:3 PM",
               L"05-Jan-20", L"05-Jan-20 12 PM"});
  // The zeros setting reaches the hour but not the minutes, so "1:05" is right and "1:5" is not.
  s.zeros = false;
  ExpectTexts(s, {L"5-Jan-20 1:05 PM", L"5-Jan-20 12:05 AM"}, {L"5-Jan-20 01:05 PM", L"5-Jan-20 1:5 PM"});
  // With minutes off, the hour stands alone before AM or PM, and a text with minutes is refused.
  s.zeros = true, s.minutes = false;
  ExpectTexts(s, {L"05-Jan-20 08 AM", L"05-Jan-20 12 PM", L"01-Jan-70 12 AM"},
              {L"05-Jan-20 08:00 AM", L"05-Jan-20 08"});
}

TEST_F(TypedDate, TimeOnTheTwentyFourHourClock) {
  DateSettings s;
  s.time_format = 1;
  // Hours run from 00 to 23, so 24:00 is not accepted as the end of a day, and AM or PM is
  // refused.
  ExpectTexts(s, {L"05-Jan-20 23:59", L"05-Jan-20 00:00", L"01-Jan-70 00:00"},
              {L"05-Jan-20 13:00 PM", L"05-Jan-20 24:00", L"05-Jan-20 8:00", L"05-Jan-20 08:00 AM",
               L"05-Jan-20 08:0", L"05-Jan-20 08", L"05-Jan-2008:00"});
  s.zeros = false;
  ExpectTexts(s, {L"5-Jan-20 0:00", L"5-Jan-20 8:05"}, {L"5-Jan-20 08:05", L"5-Jan-20 8:5"});
  s.zeros = true, s.minutes = false;
  ExpectTexts(s, {L"05-Jan-20 08"}, {L"05-Jan-20 08:00", L"05-Jan-20 8"});
}

TEST_F(TypedDate, MonthNamesAreThoseTheDisplayShows) {
  // In these rows the text number is 4250 plus the month, so 4253 names March. English names stop
  // counting once the table has others.
  ScopedGermanTexts german({{4251, L"Jan"}, {4253, L"Mär"}, {4260, L"Okt"}});
  ExpectTexts(DateSettings(), {L"05-Mär-20", L"05-Okt-20", L"05-Jan-20"},
              {L"05-Mar-20", L"05-Oct-20",
               // No text for February in this table: nothing names it.
               L"05-Feb-20", L"05--20"});
}

TEST_F(TypedDate, DateOrdersOutsideTheKnownOnesAcceptNothing) {
  DateSettings s;
  // The known orders are 0 to 2.
  s.order = 3;
  ExpectTexts(s, {}, {L"05-Jan-20", L"", L" "});
}

TEST(TypedDateParts, CalendarDays) {
  struct Case {
    int year, month, day;
    bool valid;
  };
  // A century is a leap year only if 400 divides it: 2000 passes and 1900 does not. The year is
  // taken as given, so 20 means the year 20 and is not expanded to 2020; year 0 is refused.
  const Case cases[] = {
      {2020, 2, 29, true},  {2021, 2, 29, false}, {2000, 2, 29, true}, {1900, 2, 29, false},
      {2020, 4, 30, true},  {2020, 4, 31, false}, {2020, 12, 31, true}, {2020, 13, 1, false},
      {2020, 0, 1, false},  {2020, 1, 0, false},  {0, 1, 1, false},     {1, 1, 1, true},
      {20, 2, 29, true},    {2020, 1, 32, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsValidCalendarDay(c.year, c.month, c.day), c.valid) << c.year << "-" << c.month << "-" << c.day;
}

TEST(TypedDateParts, ScannersMovePastWhatTheyReadAndLeaveMinusOneOnFailure) {
  ScopedDisplaySettings settings;
  testing::UseEnglishTexts();
  std::size_t pos = 0;
  int value = 0;
  // In "05-Mar-20" the day takes positions 0 and 1 and leaves the position at 2, the separator
  // moves it to 3, and the month to 6.
  EXPECT_TRUE(ParseDateTextDay(L"05-Mar-20", pos, value));
  EXPECT_EQ(value, 5);
  EXPECT_EQ(pos, 2u);
  EXPECT_TRUE(SkipDateSeparator(L"05-Mar-20", pos));
  EXPECT_TRUE(ParseDateTextMonth(L"05-Mar-20", pos, value));
  EXPECT_EQ(value, 3);
  EXPECT_EQ(pos, 6u);
  // Steps over the second separator by hand, so the year scan starts on its first digit; it ends
  // at 9, the length of the text.
  pos = 7;
  EXPECT_TRUE(ParseDateTextYear(L"05-Mar-20", pos, value));
  EXPECT_EQ(value, 2020);
  EXPECT_EQ(pos, 9u);
  int hour = 7, minute = 7;
  // Nothing is left to read at position 9, yet the call succeeds and sets the hour to 0, because
  // no time is asked for here.
  EXPECT_TRUE(ParseDateTextTime(L"05-Mar-20", pos, hour, minute));
  EXPECT_EQ(hour, 0);

  // The position lies beyond the nine characters. Each scanner must refuse without reading there,
  // and the outputs are overwritten with -1 so that an older value cannot pass for a result.
  pos = 20;
  EXPECT_FALSE(ParseDateTextDay(L"05-Mar-20", pos, value));
  EXPECT_EQ(value, -1);
  EXPECT_FALSE(ParseDateTextMonth(L"05-Mar-20", pos, value));
  EXPECT_EQ(value, -1);
  EXPECT_FALSE(ParseDateTextYear(L"05-Mar-20", pos, value));
  EXPECT_EQ(value, -1);
  EXPECT_FALSE(SkipDateSeparator(L"05-Mar-20", pos));
  EXPECT_FALSE(ParseDateTextTime(L"05-Mar-20", pos, hour, minute));
  EXPECT_EQ(hour, -1);
  EXPECT_EQ(minute, -1);

  SettingsInUse().dateFormat_TimeFormat = 0;
  pos = 9;
  // The scan starts at the blank before the time and takes nine characters, from 9 to 18. Twelve
  // AM is the hour after midnight, so the hour comes out as 0.
  EXPECT_TRUE(ParseDateTextTime(L"05-Mar-20 12:15 AM", pos, hour, minute));
  EXPECT_EQ(hour, 0);
  EXPECT_EQ(minute, 15);
  EXPECT_EQ(pos, 18u);
}

// Every combination of the seven date settings the options page can make:
// three orders, three time formats, minutes, four-digit years, month names and
// leading zeros on or off, and the three separators it offers. The display
// text of every date must pass the check and read back to the same day (and
// to the hour and minute it shows).
TEST(TypedDateRoundTrip, EveryDisplayTextPassesTheCheckAndReadsBack) {
  ScopedDisplaySettings settings;
  testing::UseEnglishTexts();

  // Dates within the two-digit years' window, stepping through days, hours
  // and minutes, plus the edges of months, days and the clocks.
  std::vector<int64_t> window;
  // The step of 181 days, 5 hours and 7 minutes shifts month, day, hour and minute together, so
  // 202 dates cover many different values of each.
  for (int64_t s = At(1970, 1, 1, 0, 1); s < At(2070, 1, 1); s += 181 * 86400 + 5 * 3600 + 7 * 60) window.push_back(s);
  for (int64_t s : {At(1970, 1, 1, 0, 1), At(1970, 1, 1, 12, 0), At(1999, 12, 31, 23, 59), At(2000, 2, 29, 0, 0),
                    At(2000, 1, 1, 12, 0), At(2009, 9, 9, 9, 9), At(2010, 10, 10, 10, 10), At(2019, 4, 30, 13, 0),
                    At(2024, 2, 29, 11, 59), At(2038, 1, 19, 3, 15), At(2069, 12, 31, 23, 59)})
    window.push_back(s);
  // Four-digit years also hold the dates beyond the window.
  std::vector<int64_t> beyond = {At(2070, 1, 1, 0, 0), At(2100, 2, 28, 17, 30), At(2400, 2, 29, 6, 5),
                                 At(9999, 12, 31, 23, 59), At(12020, 6, 1, 18, 45)};

  int checked = 0;
  for (int order = 0; order < 3; ++order)
    for (int time_format = 0; time_format < 3; ++time_format)
      for (int flags = 0; flags < 16; ++flags)
        for (const wchar_t* separator : {L"-", L".", L"/"}) {
          DateSettings s;
          s.order = order;
          s.time_format = time_format;
          // Each bit of flags switches one setting. Flags 10, for example, is 2 plus 8: four-digit
          // years and leading zeros, without minutes or month names.
          s.minutes = flags & 1;
          s.four_digit_year = flags & 2;
          s.month_names = flags & 4;
          s.zeros = flags & 8;
          s.separator = separator;
          s.Apply();
          std::vector<int64_t> dates = window;
          // With two digits these dates could not come back: 2070 would be written as 70 and read
          // as 1970.
          if (s.four_digit_year) dates.insert(dates.end(), beyond.begin(), beyond.end());
          for (std::size_t i = 0; i < dates.size(); ++i) {
            s_date date(dates[i]);
            // Cycles through the marker values 0 to 4, so whatever the display adds for a marker
            // has to pass the check and the parser too.
            date.marker = static_cast<int>(i % 5);
            const std::wstring text = date.to_text();
            const bool valid = IsValidDateText(text);
            const s_date back(ParseDisplayDate(text));
            bool same = back.get_year() == date.get_year() && back.get_month() == date.get_month() &&
                        back.get_day() == date.get_day();
            // Time format 2 shows no time, so there is no hour to compare. With minutes hidden,
            // the minute must read back as 0 whatever the date held.
            if (time_format != 2) {
              same = same && back.get_hour() == date.get_hour() &&
                     back.get_minute() == (s.minutes ? date.get_minute() : 0);
            }
            // One message per failing setting is enough to see the fault.
            if (!valid || !same) {
              ADD_FAILURE() << "order " << order << " time " << time_format << " flags " << flags << " separator "
                            << static_cast<char>(separator[0]) << ": " << ::testing::PrintToString(text) << " "
                            << (valid ? "reads back as " + ::testing::PrintToString(back.format(20))
                                      : std::string("fails the check"));
              break;
            }
            ++checked;
          }
        }
  // There are 3 x 3 x 16 x 3 = 432 settings with 213 dates each, plus 5 later dates in the 216
  // settings with four-digit years: 93096 in all. The bound makes sure that the loops really ran.
  EXPECT_GT(checked, 90000);
}

}  // namespace
}  // namespace primavera
