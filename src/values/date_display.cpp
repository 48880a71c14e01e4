// Display texts, fixed styles, month and weekday names and the calendar
// steps of dates.

#include <charconv>
#include <climits>
#include <limits>

#include "values/date_value.h"
#include "values/display_settings.h"
#include "values/translator.h"

namespace primavera {

namespace {

// Each run of ids is consecutive, so a name is found by adding its number less one: June is 4251 +
// 5 = 4256.
constexpr int32_t kShortMonthText = 4251;     // 4251..4262 "Jan".."Dec"
constexpr int32_t kLongMonthText = 4263;      // 4263..4274 "January".."December"
constexpr int32_t kShortWeekdayText = 4275;   // 4275..4281 "Sun".."Sat"
constexpr int32_t kWeekdayInitialText = 300017;  // 300017..300023 "S".."S"
constexpr int32_t kLongQuarterText = 3883;    // "Qtr"
constexpr int32_t kShortQuarterText = 3884;   // "Q"

constexpr std::wstring_view kEnglishMonths[12] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                                  L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};

// The translated text of an id without copying it; empty when missing.
std::wstring_view TextOf(int32_t id) {
  // The language is read on each call, so a switch shows in the next text. The view points into
  // the translator's table and is good only while that entry stays unchanged.
  const Translator& translator = Translator::GetInstance();
  const Translator::TextTable* table = translator.TableOfLanguage(translator.language);
  if (table == nullptr) return {};
  const auto it = table->find(id);
  return it == table->end() ? std::wstring_view() : std::wstring_view(it->second);
}

std::wstring_view ShortMonthName(int month) {
  return month >= 1 && month <= 12 ? TextOf(kShortMonthText + month - 1) : std::wstring_view();
}

std::wstring_view EnglishShortMonthName(int month) {
  return month >= 1 && month <= 12 ? kEnglishMonths[month - 1] : std::wstring_view();
}

std::wstring_view ShortWeekdayName(int weekday) {
  return weekday >= 1 && weekday <= 7 ? TextOf(kShortWeekdayText + weekday - 1) : std::wstring_view();
}

// Whole-number division groups the months by three: 3 gives 2 / 3 + 1 = 1, 4 gives 2 and 12 gives
// 4. The callers have checked that the month is 1 to 12.
int QuarterOfMonth(int month) { return (month - 1) / 3 + 1; }

void AppendNumber(std::wstring& out, int64_t value) {
  // The longest 64-bit number takes 20 characters with its sign, so to_chars cannot run out of
  // room and its error code needs no test.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  for (const char* p = digits; p != result.ptr; ++p) out.push_back(static_cast<wchar_t>(*p));
}

// Two digits at least: a "0" in front below 10.
void AppendPadded(std::wstring& out, int64_t value) {
  // A negative number gets no zero in front: 7 becomes "07", -7 stays "-7".
  if (value >= 0 && value < 10) out.push_back(L'0');
  AppendNumber(out, value);
}

void AppendNumberOptionallyPadded(std::wstring& out, int64_t value, bool pad) {
  if (pad) {
    AppendPadded(out, value);
  } else {
    AppendNumber(out, value);
  }
}

// Saturating, so a step from the ends of the count range cannot overflow.
int64_t AddSeconds(int64_t count, int64_t delta) {
  int64_t sum;
  // The builtin returns true on overflow, and then the sign of delta tells which end of the range
  // was passed.
  if (!__builtin_add_overflow(count, delta, &sum)) return sum;
  return delta > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

// ---------------------------------------------------------------------------
// Names

std::wstring GetShortMonthName(int month) { return std::wstring(ShortMonthName(month)); }

std::wstring GetEnglishShortMonthName(int month) { return std::wstring(EnglishShortMonthName(month)); }

std::wstring GetLongMonthName(int month) {
  return month >= 1 && month <= 12 ? std::wstring(TextOf(kLongMonthText + month - 1)) : std::wstring();
}

std::wstring GetWeekdayInitial(int weekday) {
  return weekday >= 1 && weekday <= 7 ? std::wstring(TextOf(kWeekdayInitialText + weekday - 1)) : std::wstring();
}

std::wstring GetShortWeekdayName(int weekday) { return std::wstring(ShortWeekdayName(weekday)); }

std::wstring GetShortQuarterName(int month) {
  if (month < 1 || month > 12) return {};
  std::wstring text(TextOf(kShortQuarterText));
  // The quarter is 1 to 4, so adding it to L'0' gives its digit: May is quarter 2 and reads "Q2"
  // with the text "Q". If the translation is missing, the digit stands alone.
  text.push_back(static_cast<wchar_t>(L'0' + QuarterOfMonth(month)));
  return text;
}

std::wstring GetLongQuarterName(int month) {
  if (month < 1 || month > 12) return {};
  std::wstring text(TextOf(kLongQuarterText));
  text.push_back(L' ');
  text.push_back(static_cast<wchar_t>(L'0' + QuarterOfMonth(month)));
  return text;
}

int ReadShortMonthName(std::wstring_view text, std::size_t& pos, MonthNames names) {
  // A position equal to the size is allowed and finds nothing; one beyond it would make substr
  // throw.
  if (pos > text.size()) return 0;
  const std::wstring_view rest = text.substr(pos);
  int best_month = 0;
  std::size_t best_length = 0;
  auto consider = [&](int month, std::wstring_view name) {
    // A language whose table lacks a name must not match every text.
    if (!name.empty() && name.size() > best_length && rest.substr(0, name.size()) == name) {
      best_month = month;
      best_length = name.size();
    }
  };
  for (int month = 1; month <= 12; ++month) {
    if (names != MonthNames::kEnglish) consider(month, ShortMonthName(month));
    if (names != MonthNames::kTranslated) consider(month, EnglishShortMonthName(month));
  }
  // Without a match best_length is still 0, so pos stays put and the caller can try another
  // reading from the same place.
  pos += best_length;
  return best_month;
}

// ---------------------------------------------------------------------------
// Display

std::wstring s_date::to_text() const { return display_text(false); }

std::wstring s_date::to_english_text() const { return display_text(true); }

std::wstring s_date::display_text(bool english_names) const {
  std::wstring out;
  // A date without a usable count shows as empty text, before any settings or calendar parts are
  // read.
  if (is_null || is_blank || seconds <= 0) return out;
  const DisplaySettings& s = SettingsInUse();
  // With order 0, leading zeroes, numeric months, four-digit years, "/" and a 12-hour clock with
  // minutes, 13:05 on 4 July 2025 becomes "07/04/2025 01:05 PM".
  const platform::CivilTime t = get_calendar_parts();
  const bool zeros = s.dateFormat_LeadingZeroes;
  out.reserve(32);

  auto day = [&] { AppendNumberOptionallyPadded(out, t.day, zeros); };
  auto month = [&] {
    if (s.dateFormat_MonthName) {
      out.append(english_names ? EnglishShortMonthName(t.month) : ShortMonthName(t.month));
    } else {
      AppendNumberOptionallyPadded(out, t.month, zeros);
    }
  };
  // Two-digit years always keep their "0", so every year is two digits wide.
  auto year = [&] { AppendPadded(out, s.dateFormat_FourDigitYear ? t.year : t.year % 100); };
  auto separator = [&] { out.append(s.dateFormat_DateSeparator); };
  switch (s.dateFormat_DateFormat) {
    case 0:
      // The comma operator runs these calls from left to right, and each appends to out, so their
      // order here is the order in the text.
      month(), separator(), day(), separator(), year();
      break;
    case 1:
      day(), separator(), month(), separator(), year();
      break;
    case 2:
      year(), separator(), month(), separator(), day();
      break;
    default:
      break;
  }

  // Time format 2 leaves the time out, 0 is the 12-hour clock and any other value the 24-hour one.
  if (s.dateFormat_TimeFormat != 2) {
    out.push_back(L' ');
    const bool twelve_hour = s.dateFormat_TimeFormat == 0;
    int hour = t.hour;
    // Hours 0 and 12 both show as 12, and 13 as 1. t.hour itself is left alone because the choice
    // of AM or PM below needs it.
    if (twelve_hour) hour = hour % 12 == 0 ? 12 : hour % 12;
    AppendNumberOptionallyPadded(out, hour, zeros);
    if (s.dateFormat_ShowMinutes) {
      out.push_back(L':');
      // Minutes are padded whatever the leading-zero setting, so five past nine never reads "9:5".
      AppendPadded(out, t.minute);
    }
    if (twelve_hour) out.append(t.hour < 12 ? L" AM" : L" PM");
  }

  // The marker's sign comes last, also when no time is shown; other marker values add nothing.
  if (marker == 1 || marker == 2) {
    out.append(L" A");
  } else if (marker == 3 || marker == 4) {
    out.push_back(L'*');
  }
  return out;
}

std::wstring s_date::format(int style) const {
  std::wstring out;
  // These styles ignore the display settings: order, separators and padding are fixed here, and
  // only the names follow the language. An unknown style gives empty text.
  const platform::CivilTime t = get_calendar_parts();
  // The calendar parts count weekdays from 0, the name functions from 1 for Sunday.
  const int weekday = t.weekday + 1;
  switch (style) {
    case 0:
    case 4: {
      // Both styles pad the day but not the month: style 0 gives "2025-7-04 09:05", style 4 the
      // same with slashes.
      const wchar_t sep = style == 0 ? L'-' : L'/';
      AppendNumber(out, t.year);
      out.push_back(sep);
      AppendNumber(out, t.month);
      out.push_back(sep);
      AppendPadded(out, t.day);
      out.push_back(L' ');
      AppendPadded(out, t.hour);
      out.push_back(L':');
      AppendPadded(out, t.minute);
      break;
    }
    case 5:
      AppendPadded(out, t.day);
      break;
    case 6:
      out = GetLongMonthName(t.month);
      out.push_back(L' ');
      AppendNumber(out, t.year);
      break;
    case 7:
      out = GetWeekdayInitial(weekday);
      break;
    case 8:
      out.append(ShortWeekdayName(weekday));
      break;
    case 9:
      out.append(ShortMonthName(t.month));
      out.push_back(L' ');
      AppendPadded(out, t.day);
      break;
    case 10:
      AppendNumber(out, t.hour);
      break;
    case 11:
      out.append(ShortWeekdayName(weekday));
      out.push_back(L' ');
      out.append(ShortMonthName(t.month));
      out.push_back(L' ');
      AppendPadded(out, t.day);
      break;
    case 12:
      out.append(ShortMonthName(t.month));
      break;
    case 13:
      AppendNumber(out, t.year);
      break;
    case 14:
      out = GetShortQuarterName(t.month);
      break;
    case 15:
      out = GetLongQuarterName(t.month);
      out.append(L", ");
      AppendNumber(out, t.year);
      break;
    case 16: {
      if (seconds == 0) break;
      AppendNumber(out, t.month);
      out.push_back(L'/');
      AppendNumber(out, t.day);
      out.push_back(L'/');
      AppendNumber(out, t.year);
      out.push_back(L' ');
      // Hours above 12 lose 12 while noon stays 12, so 13:05 on 4 July 2025 reads "7/4/2025
      // 1:05:00 PM".
      AppendNumber(out, t.hour > 12 ? t.hour - 12 : t.hour);
      out.push_back(L':');
      AppendPadded(out, t.minute);
      out.append(t.hour >= 12 ? L":00 PM" : L":00 AM");
      break;
    }
    case 18:
      out.append(ShortMonthName(t.month));
      out.push_back(L' ');
      AppendNumber(out, t.year);
      break;
    case 19:
      out.append(ShortWeekdayName(weekday));
      out.push_back(L' ');
      AppendNumber(out, t.month);
      out.push_back(L'-');
      AppendNumber(out, t.day);
      break;
    case 20:
      // All parts after the year are padded to two digits, as in "2025-07-04T09:05:30.000Z". The
      // ending is fixed text; no time zone is converted here.
      AppendNumber(out, t.year);
      out.push_back(L'-');
      AppendPadded(out, t.month);
      out.push_back(L'-');
      AppendPadded(out, t.day);
      out.push_back(L'T');
      AppendPadded(out, t.hour);
      out.push_back(L':');
      AppendPadded(out, t.minute);
      out.push_back(L':');
      AppendPadded(out, t.second);
      out.append(L".000Z");
      break;
    default:
      break;
  }
  return out;
}

// ---------------------------------------------------------------------------
// Calendar steps

s_date s_date::get_next_day() const { return s_date(AddSeconds(seconds, 86400)); }
// Day and week steps are fixed numbers of seconds, 86400 and 7 * 86400 = 604800, so the time of
// day stays the same. Only the count is handed to the new date, not this one's marker.
s_date s_date::get_previous_day() const { return s_date(AddSeconds(seconds, -86400)); }
s_date s_date::get_next_week() const { return s_date(AddSeconds(seconds, 604800)); }
s_date s_date::get_previous_week() const { return s_date(AddSeconds(seconds, -604800)); }

// The parts are read within the calendar limit, so year + 1 cannot overflow.
s_date s_date::get_next_month_start() const {
  const platform::CivilTime t = get_calendar_parts();
  const int year = static_cast<int>(t.year);
  // The day and time are dropped: any moment in July gives 1 August. December needs its own
  // branch, as month 13 does not exist.
  return s_date(t.month == 12 ? GetYearStartSeconds(year + 1) : GetMonthStartSeconds(year, t.month + 1));
}

s_date s_date::get_previous_month_start() const {
  const platform::CivilTime t = get_calendar_parts();
  const int year = static_cast<int>(t.year);
  // The step is to the month before, not back to the start of this one: 15 March gives 1 February,
  // and any day in January gives 1 December of the year before.
  return s_date(t.month == 1 ? GetMonthStartSeconds(year - 1, 12) : GetMonthStartSeconds(year, t.month - 1));
}

s_date s_date::get_next_quarter_start() const {
  const platform::CivilTime t = get_calendar_parts();
  const int year = static_cast<int>(t.year);
  // Counts three months on from the date's own month, so April gives 1 July. From October on the
  // sum would pass 12, and the start of the next year is taken.
  return s_date(t.month >= 10 ? GetYearStartSeconds(year + 1) : GetMonthStartSeconds(year, t.month + 3));
}

s_date s_date::get_next_year_start() const {
  return s_date(GetYearStartSeconds(static_cast<int>(get_calendar_parts().year) + 1));
}

}  // namespace primavera
