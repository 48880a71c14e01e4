#pragma once
// Date values: the cell value of every date field of a P6 record, the readers
// of the date texts found in schedule files, spreadsheets, update workbooks
// and typed cells, the display by the user's date settings, month and
// weekday names, and the calendar steps of timescales and spreads.
//
// A date is a count of seconds since 1970-01-01 00:00 of the wall-clock time
// written in the schedule, counted as though that time were UTC. It carries
// no time zone: calendar parts are always read back from the count as UTC,
// and only the makers of "now" and "today" look at the user's time zone, to
// find the local calendar date and time. Counts are signed 64-bit and the
// calendar arithmetic is days-from-civil, so dates before 1970 and long after
// 2038 are held exactly.
//
// Display and the display-form reader read the process-wide date settings
// (display_settings.h) and the translated names (translator.h) at the moment
// of use. Nothing here is locked; a date is a plain value that may be read
// from any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/clock.h"
#include "values/s_val.h"

namespace primavera {

class s_date : public s_value<s_date> {
 public:
  // Text forms of the text constructors.
  static constexpr int kXerForm = 0;          // "2020-01-05 08:30"; empty text is null
  static constexpr int kSpreadsheetForm = 1;  // "12/31/2019 12:30:00 PM" or "05-Jan-20 08:00" (8-bit only)
  static constexpr int kIsoForm = 2;          // "2020-01-05T08:30:45" (wide only)
  static constexpr int kDisplayForm = 3;      // as the user's settings display it

  // The null date: null and blank, count 0.
  s_date();
  explicit s_date(int64_t count);
  // A two-letter relative code ("CD"/"JC" today, "CW"/"SC" week start,
  // "CM"/"MC" month start) first, then the text in `form`. A form the text
  // width does not offer gives count 0.
  s_date(std::wstring_view text, int form);
  // 8-bit text, each byte one character.
  s_date(std::string_view text, int form);
  // That day at 00:00 / that date and time. Parts are not held to their
  // ranges: day 0 is the last day of the month before, hour 24 is 00:00 of the
  // next day, a month above 12 runs on into the next years and a month below 1
  // counts as January.
  s_date(int year, int month, int day);
  s_date(int year, int month, int day, int hour, int minute);
  // A date written in the form a progress-update workbook names with its
  // "DateFormat=" pattern, e.g. dd'-'mmm'-'yy.
  s_date(std::wstring_view text, std::wstring_view pattern);

  s_date(const s_date&) = default;
  s_date& operator=(const s_date&) = default;
  ~s_date();

  int64_t as_time() const { return seconds; }
  // By the date settings in use; empty for a null or blank date and for a
  // count of 0 or less.
  std::wstring to_text() const;
  s_val* clone() const;

  // Ordered by instant, with null dates after every date; the marker is
  // decoration and takes no part.
  PRIMAVERA_ORDERED_BY(s_date, sort_key())

  // As to_text, with English month abbreviations whatever the language
  // (the form progress-update workbooks store).
  std::wstring to_english_text() const;
  // A fixed style by code (timescale and period headers, stamps); unknown
  // codes give empty text. Looks at neither the null nor the blank flag.
  std::wstring format(int style) const;

  // Calendar parts of the count, read as UTC. Counts further than about a
  // billion years from 1970 are read at that limit.
  platform::CivilTime get_calendar_parts() const;
  int get_minute() const;
  int get_hour() const;
  int get_day() const;
  int get_month() const;
  int get_year() const;
  // 1 Sunday .. 7 Saturday.
  int get_weekday() const;
  int get_quarter() const;

  // Steps; the results are neither null nor blank and carry no marker.
  s_date get_next_day() const;
  s_date get_previous_day() const;
  s_date get_next_week() const;
  s_date get_previous_week() const;
  // 00:00 of the first day of the following / preceding month.
  s_date get_next_month_start() const;
  s_date get_previous_month_start() const;
  // 00:00 of the first day three months on; from October, November and
  // December, 1 January of the next year. Meant for quarter starts.
  s_date get_next_quarter_start() const;
  s_date get_next_year_start() const;

  // From the process-wide clock. "Now" is the local date and time to the
  // minute; the others are 00:00 of the local calendar date, of the Sunday on
  // or before it and of the first day of its month.
  static s_date make_now();
  static s_date make_today();
  static s_date make_current_week_start();
  static s_date make_current_month_start();

  // Nothing is shown when set: the default constructor sets it, and records
  // set it where a column is empty.
  bool is_blank = false;
  // Set by the schedule model: 1 actual start, 2 actual finish (" A" is
  // appended to the display), 3 and 4 constrained start and finish ("*").
  int32_t marker = 0;
  int64_t seconds = 0;

 private:
  std::pair<bool, int64_t> sort_key() const { return {is_null, seconds}; }
  std::wstring display_text(bool english_names) const;
};

// Calendar arithmetic (proleptic Gregorian).
bool IsLeapYear(int year);
// 30, 29/28 or 31 days; 31 also for numbers outside 1..12.
int GetDaysInMonth(int year, int month);
// The month's length for 1..12, 0 for any other number.
int GetDaysInMonthChecked(int year, int month);
// Seconds of 1 January 00:00 of any year.
int64_t GetYearStartSeconds(int year);
// Seconds of the first of a month at 00:00; a month above 12 runs on into the
// next years, a month below 1 counts as January.
int64_t GetMonthStartSeconds(int year, int month);
// A year written with two digits: 70..99 are 1970..1999, 0..69 are 2000..2069;
// every other number is a full year already and stays as it is.
int ExpandTwoDigitYear(int year);

// Readers. None reports an error: parts that cannot be read count as 0 (month
// 0 as January, day 0 as the last day of the month before), which puts an
// unreadable text before every real date, where it shows as empty.
//
// "year-month-day hour:minute".
int64_t ParseXerDate(std::wstring_view text);
int64_t ParseXerDate(std::string_view text);
// "month/day/year hour:minute:second" with an optional AM/PM ending, or
// "day-Mon-year hour:minute:second" with English month abbreviations and
// two-digit years; seconds are dropped.
int64_t ParseSpreadsheetDate(std::string_view text);
// "year-month-dayThour:minute:second"; seconds are dropped.
int64_t ParseIsoDate(std::wstring_view text);
// The display form of the date settings in use. Month names are looked up in
// the user-interface language and in English.
int64_t ParseDisplayDate(std::wstring_view text);
// The display form given by its parts: order 0 month/day/year, 1
// day/month/year, 2 year/month/day; the separator character counts as a
// blank (0: every ASCII punctuation mark but ":" does); English month
// abbreviations. The hour is on the 12-hour clock only when the text has
// "AM" or "PM".
int64_t ParseDateByPattern(std::wstring_view text, int order, wchar_t separator, bool four_digit_year,
                           bool month_names);
// OLE automation day number (days since 1899-12-30) to seconds; 0 for a day
// number up to 1970-01-01, which callers take as "no date".
int64_t ConvertOleDateToUnixSeconds(double ole_date);

// Names. The translated ones come from the Translator in the current
// language; an argument outside its range gives empty text.
std::wstring GetShortMonthName(int month);
std::wstring GetEnglishShortMonthName(int month);
std::wstring GetLongMonthName(int month);
// Weekday 1 Sunday .. 7 Saturday.
std::wstring GetWeekdayInitial(int weekday);
std::wstring GetShortWeekdayName(int weekday);
// "Q1" .. "Q4" and "Qtr 1" .. "Qtr 4" of a month 1..12.
std::wstring GetShortQuarterName(int month);
std::wstring GetLongQuarterName(int month);

// Which month abbreviations ReadShortMonthName knows.
enum class MonthNames { kTranslated, kEnglish, kTranslatedOrEnglish };
// The month 1..12 whose abbreviation stands in `text` at `pos` (the longest
// when several do, case-sensitive), with `pos` moved past it; 0 and `pos`
// unchanged when none does.
int ReadShortMonthName(std::wstring_view text, std::size_t& pos, MonthNames names);

}  // namespace primavera
