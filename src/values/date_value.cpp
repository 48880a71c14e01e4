#include "values/date_value.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>

#include "values/display_settings.h"

namespace primavera {

namespace {

// Records hold many dates; keep one within three words (the flags share the
// base's padding).
static_assert(sizeof(void*) != 8 || sizeof(s_date) <= 24, "s_date grew");

// Calendar parts are read within this distance of 1970 (about 1.1 billion
// years): far beyond any schedule, and safe from overflow in every step.
constexpr int64_t kCalendarLimit = int64_t{1} << 55;

inline wchar_t Widen(char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); }
inline wchar_t Widen(wchar_t c) { return c; }

inline bool IsAsciiSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }
inline bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
inline bool IsAsciiPunctuation(wchar_t c) {
  return (c >= L'!' && c <= L'/') || (c >= L':' && c <= L'@') || (c >= L'[' && c <= L'`') ||
         (c >= L'{' && c <= L'~');
}

// Seconds of a wall-clock date from parts as the readers and constructors
// take them. No int input can overflow: the year is held to +-2^31 and every
// product stays below 2^57.
int64_t CountFromDateParts(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute) {
  year = std::clamp<int64_t>(year, INT_MIN, INT_MAX);
  if (month < 1) month = 1;
  if (month > 12) {
    year += (month - 1) / 12;
    month = (month - 1) % 12 + 1;
  }
  const int64_t days = platform::DaysFromCivil(year, static_cast<int>(month), 1) + day - 1;
  return days * 86400 + hour * 3600 + minute * 60;
}

// A mini sscanf over 8-bit or wide text. Format characters: 'd' reads a
// decimal int into the next slot (blanks skipped first, optional sign), 'n'
// a month abbreviation (wide text only), ' ' skips any number of blanks,
// every other character must stand in the text. Scanning stops at the first
// thing that does not fit; slots not reached keep their values. A number too
// large for an int is not read.
template <typename Ch>
class DateScanner {
 public:
  // `separator` counts as a blank (0: none); `punctuation_blank` makes every
  // ASCII punctuation mark but ":" a blank.
  explicit DateScanner(std::basic_string_view<Ch> text, wchar_t separator = 0, bool punctuation_blank = false)
      : text_(text), separator_(separator), punctuation_blank_(punctuation_blank) {}

  void Run(std::string_view format, int* slots, MonthNames names = MonthNames::kEnglish) {
    for (const char f : format) {
      if (f == 'd') {
        if (!ReadInt(*slots++)) return;
      } else if (f == 'n') {
        if (!ReadMonth(*slots++, names)) return;
      } else if (f == ' ') {
        SkipBlanks();
      } else {
        if (pos_ >= text_.size() || Widen(text_[pos_]) != Widen(f)) return;
        ++pos_;
      }
    }
  }

 private:
  bool IsBlank(wchar_t c) const {
    return IsAsciiSpace(c) || (separator_ != 0 && c == separator_) ||
           (punctuation_blank_ && c != L':' && IsAsciiPunctuation(c));
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(Widen(text_[pos_]))) ++pos_;
  }

  bool ReadInt(int& value) {
    SkipBlanks();
    std::size_t p = pos_;
    bool negative = false;
    if (p < text_.size() && (text_[p] == Ch('-') || text_[p] == Ch('+'))) {
      negative = text_[p] == Ch('-');
      ++p;
    }
    const std::size_t first_digit = p;
    int64_t v = 0;
    while (p < text_.size() && IsDigit(Widen(text_[p]))) {
      v = v * 10 + (Widen(text_[p]) - L'0');
      if (v > int64_t{INT_MAX} + 1) return false;
      ++p;
    }
    if (p == first_digit) return false;
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    value = static_cast<int>(v);
    pos_ = p;
    return true;
  }

  // A known abbreviation; else, as a "%3ls" would, any word of up to three
  // characters is taken as month 0 (January).
  bool ReadMonth(int& value, MonthNames names) {
    SkipBlanks();
    if (pos_ >= text_.size()) return false;
    if constexpr (std::is_same_v<Ch, wchar_t>) {
      std::size_t p = pos_;
      if (const int month = ReadShortMonthName(text_, p, names); month != 0) {
        value = month;
        pos_ = p;
        return true;
      }
    }
    std::size_t end = pos_;
    while (end < text_.size() && !IsBlank(Widen(text_[end]))) ++end;
    if (end - pos_ > 3) return false;
    value = 0;
    pos_ = end;
    return true;
  }

  std::basic_string_view<Ch> text_;
  std::size_t pos_ = 0;
  wchar_t separator_;
  bool punctuation_blank_;
};

template <typename Ch>
bool EndsWith(std::basic_string_view<Ch> text, const char* tail) {
  const std::size_t n = std::char_traits<char>::length(tail);
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (Widen(text[text.size() - n + i]) != Widen(tail[i])) return false;
  return true;
}

bool Contains(std::wstring_view text, std::wstring_view part) { return text.find(part) != std::wstring_view::npos; }

// The display appends " A" or "*" for actual and constrained dates; a text
// copied from a cell may carry it.
std::wstring_view WithoutMarker(std::wstring_view text) {
  if (EndsWith(text, " A")) return text.substr(0, text.size() - 2);
  if (EndsWith(text, "*")) return text.substr(0, text.size() - 1);
  return text;
}

// How a display-form text is read: the settings' parts, or a workbook
// pattern's.
struct DisplayForm {
  int order = 1;  // 0 month/day/year, 1 day/month/year, 2 year/month/day
  wchar_t separator = 0;
  bool punctuation_blank = false;
  bool four_digit_year = false;
  bool month_names = false;
  MonthNames names = MonthNames::kEnglish;
  // kTwelveHour: the settings' 12-hour clock, PM when the text ends so;
  // kWhenMarked: the 12-hour clock only when "AM" or "PM" stands in the text.
  enum class Clock { kTwentyFourHour, kTwelveHour, kWhenMarked } clock = Clock::kTwentyFourHour;
};

int64_t ReadDisplayForm(std::wstring_view text, const DisplayForm& form) {
  text = WithoutMarker(text);
  // Slots in text order; which part each is depends on the order.
  int v[5] = {};
  DateScanner<wchar_t> scanner(text, form.separator, form.punctuation_blank);
  const char* format = form.month_names ? (form.order == 0 ? "n d d d:d" : "d n d d:d") : "d d d d:d";
  // Another order reads nothing.
  if (form.order >= 0 && form.order <= 2) scanner.Run(format, v, form.names);
  int day = 0, month = 0, year = 0;
  switch (form.order) {
    case 0:
      month = v[0], day = v[1], year = v[2];
      break;
    case 1:
      day = v[0], month = v[1], year = v[2];
      break;
    case 2:
      year = v[0], month = v[1], day = v[2];
      break;
    default:
      break;
  }
  int hour = v[3];
  const int minute = v[4];
  if (!form.four_digit_year) year = ExpandTwoDigitYear(year);
  switch (form.clock) {
    case DisplayForm::Clock::kTwentyFourHour:
      break;
    case DisplayForm::Clock::kTwelveHour:
      if (EndsWith(text, "PM")) {
        if (hour < 12) hour += 12;
      } else if (hour == 12) {
        hour = 0;
      }
      break;
    case DisplayForm::Clock::kWhenMarked:
      if (Contains(text, L"PM")) {
        if (hour < 12) hour += 12;
      } else if (Contains(text, L"AM") && hour == 12) {
        hour = 0;
      }
      break;
  }
  return CountFromDateParts(year, month, day, hour, minute);
}

template <typename Ch>
bool IsOnlyBlanks(std::basic_string_view<Ch> text) {
  return std::all_of(text.begin(), text.end(), [](Ch c) { return c == Ch(' '); });
}

// Relative codes are exactly two characters, case-sensitive.
template <typename Ch>
bool ReadRelativeCode(std::basic_string_view<Ch> text, int64_t& count) {
  if (text.size() != 2) return false;
  const wchar_t a = Widen(text[0]), b = Widen(text[1]);
  auto is = [&](wchar_t x, wchar_t y) { return a == x && b == y; };
  if (is(L'C', L'D') || is(L'J', L'C')) {
    count = s_date::make_today().seconds;
  } else if (is(L'C', L'W') || is(L'S', L'C')) {
    count = s_date::make_current_week_start().seconds;
  } else if (is(L'C', L'M') || is(L'M', L'C')) {
    count = s_date::make_current_month_start().seconds;
  } else {
    return false;
  }
  return true;
}

// The days of a month's first day, for the month asked last on this thread:
// a file's dates mostly fall in a few months.
int64_t DaysOfMonthStart(int64_t year, int month) {
  thread_local int64_t last_year = 0;
  thread_local int last_month = 0;
  thread_local int64_t last_days = 0;
  if (year != last_year || month != last_month) {
    last_days = platform::DaysFromCivil(year, month, 1);
    last_year = year;
    last_month = month;
  }
  return last_days;
}

// "2020-01-05 08:30" exactly, as exports write every date: read without the
// scanner, with the same result.
template <typename Ch>
bool ReadPlainXer(std::basic_string_view<Ch> text, int64_t& count) {
  if (text.size() != 16 || text[4] != Ch('-') || text[7] != Ch('-') || text[10] != Ch(' ') || text[13] != Ch(':'))
    return false;
  auto digits = [&](size_t at, size_t n, int& value) {
    value = 0;
    for (size_t k = at; k < at + n; ++k) {
      if (text[k] < Ch('0') || text[k] > Ch('9')) return false;
      value = value * 10 + static_cast<int>(text[k] - Ch('0'));
    }
    return true;
  };
  int year, month, day, hour, minute;
  if (!digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, day) || !digits(11, 2, hour) ||
      !digits(14, 2, minute) || month < 1 || month > 12)
    return false;
  count = (DaysOfMonthStart(year, month) + day - 1) * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60;
  return true;
}

// "29-JAN-24 08:00": a day, an English month name in any case and a two- or
// four-digit year, as some tools write XER dates; the time is optional.
template <typename Ch>
bool ReadMonthNameXer(std::basic_string_view<Ch> text, int64_t& count) {
  static constexpr std::string_view kMonths = "janfebmaraprmayjunjulaugsepoctnovdec";
  size_t k = 0;
  // Up to `most` digits at k; how many there were.
  const auto number = [&](int& value, size_t most) {
    const size_t from = k;
    value = 0;
    while (k < text.size() && k - from < most && text[k] >= Ch('0') && text[k] <= Ch('9'))
      value = value * 10 + static_cast<int>(text[k++] - Ch('0'));
    return k - from;
  };
  while (k < text.size() && text[k] == Ch(' ')) ++k;
  int day = 0, year = 0, hour = 0, minute = 0;
  if (number(day, 2) == 0 || k + 5 > text.size() || text[k] != Ch('-') || text[k + 4] != Ch('-')) return false;
  int month = 0;
  for (size_t m = 0; m < 12 && month == 0; ++m) {
    bool same = true;
    for (size_t i = 0; i < 3 && same; ++i) {
      auto c = static_cast<uint32_t>(text[k + 1 + i]);
      if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
      same = c == static_cast<uint32_t>(kMonths[m * 3 + i]);
    }
    if (same) month = static_cast<int>(m) + 1;
  }
  if (month == 0) return false;
  k += 5;
  const size_t year_digits = number(year, 4);
  if (year_digits != 2 && year_digits != 4) return false;
  if (year_digits == 2) year = ExpandTwoDigitYear(year);
  while (k < text.size() && text[k] == Ch(' ')) ++k;
  if (k < text.size()) {
    if (number(hour, 2) == 0 || k >= text.size() || text[k] != Ch(':')) return false;
    ++k;
    if (number(minute, 2) == 0) return false;
  }
  count = CountFromDateParts(year, month, day, hour, minute);
  return true;
}

template <typename Ch>
int64_t ReadXer(std::basic_string_view<Ch> text) {
  if (int64_t count; ReadPlainXer(text, count)) return count;
  if (int64_t count; ReadMonthNameXer(text, count)) return count;
  int v[5] = {};  // year, month, day, hour, minute
  DateScanner<Ch>(text).Run("d-d-d d:d", v);
  return CountFromDateParts(v[0], v[1], v[2], v[3], v[4]);
}

// The date settings' parts of a pattern of day ("d", "dd"), month ("m",
// "mm", "mmm") and year ("y", "yy", "yyyy") tokens. Quoted text is a
// separator; so is any other character between tokens (the workbook writer
// leaves a separator it cannot quote out, giving e.g. "ddmmmyy").
struct PatternForm {
  int order = 1;
  wchar_t separator = 0;
  bool four_digit_year = false;
  bool month_names = false;
};

PatternForm ReadPattern(std::wstring_view pattern) {
  std::wstring_view tokens[3];
  int token_count = 0;
  wchar_t separator = 0;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const wchar_t c = pattern[i];
    if (c == L'\'') {
      const std::size_t close = pattern.find(L'\'', i + 1);
      if (separator == 0 && i + 1 < pattern.size() && pattern[i + 1] != L'\'') separator = pattern[i + 1];
      i = close == std::wstring_view::npos ? pattern.size() : close + 1;
    } else if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) {
      std::size_t end = i;
      while (end < pattern.size() && pattern[end] == c) ++end;
      if (token_count < 3) tokens[token_count] = pattern.substr(i, end - i);
      ++token_count;
      i = end;
    } else {
      if (separator == 0) separator = c;
      ++i;
    }
  }

  auto is_day = [](std::wstring_view t) { return t == L"d" || t == L"dd"; };
  auto is_month = [](std::wstring_view t) { return t == L"m" || t == L"mm" || t == L"mmm"; };
  auto is_year = [](std::wstring_view t) { return t == L"y" || t == L"yy" || t == L"yyyy"; };
  PatternForm form;
  form.separator = separator;
  if (token_count < 3) return form;
  const auto& [a, b, c] = tokens;
  if (is_day(a) && is_month(b) && is_year(c)) {
    form.order = 1;
    form.four_digit_year = c == L"yyyy";
    form.month_names = b == L"mmm";
  } else if (is_month(a) && is_day(b) && is_year(c)) {
    form.order = 0;
    form.four_digit_year = c == L"yyyy";
    form.month_names = a == L"mmm";
  } else if (is_year(a) && is_month(b) && is_day(c)) {
    form.order = 2;
    form.four_digit_year = a == L"yyyy";
    form.month_names = b == L"mmm";
  }
  return form;
}

constexpr std::string_view kEnglishMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

// ---------------------------------------------------------------------------
// Calendar arithmetic

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int GetDaysInMonth(int year, int month) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return IsLeapYear(year) ? 29 : 28;
    default:
      return 31;
  }
}

int GetDaysInMonthChecked(int year, int month) {
  return month >= 1 && month <= 12 ? GetDaysInMonth(year, month) : 0;
}

int64_t GetYearStartSeconds(int year) { return platform::DaysFromCivil(year, 1, 1) * 86400; }

int64_t GetMonthStartSeconds(int year, int month) { return CountFromDateParts(year, month, 1, 0, 0); }

int ExpandTwoDigitYear(int year) {
  if (year >= 70 && year <= 99) return year + 1900;
  if (year >= 0 && year < 70) return year + 2000;
  return year;
}

// ---------------------------------------------------------------------------
// Readers

int64_t ParseXerDate(std::wstring_view text) { return ReadXer(text); }
int64_t ParseXerDate(std::string_view text) { return ReadXer(text); }

int64_t ParseSpreadsheetDate(std::string_view text) {
  int v[6] = {};  // month, day, year, hour, minute, second
  DateScanner<char>(text).Run("d/d/d d:d:d", v);
  if (v[2] != 0) {
    // Exports write a 12-hour clock with AM/PM; a text without either is
    // already on the 24-hour clock.
    int hour = v[3];
    if (EndsWith(text, "PM")) {
      hour = hour % 12 + 12;
    } else if (EndsWith(text, "AM")) {
      hour %= 12;
    }
    return CountFromDateParts(v[2], v[0], v[1], hour, v[4]);
  }

  // "05-Jan-20 08:00": the month name becomes its number. A text longer than
  // any date is read as it stands (without a buffer), since it cannot hold one.
  char buffer[64];
  std::string_view copy = text;
  if (text.size() < sizeof buffer) {
    // Tried in alphabetical order; the first that occurs is replaced.
    static constexpr int kAlphabetical[12] = {3, 7, 11, 1, 0, 6, 5, 2, 4, 10, 9, 8};
    for (const int month : kAlphabetical) {
      const std::size_t at = text.find(kEnglishMonths[month]);
      if (at == std::string_view::npos) continue;
      std::size_t n = 0;
      for (std::size_t i = 0; i < at; ++i) buffer[n++] = text[i];
      buffer[n++] = static_cast<char>('0' + (month + 1) / 10);
      buffer[n++] = static_cast<char>('0' + (month + 1) % 10);
      for (std::size_t i = at + 3; i < text.size(); ++i) buffer[n++] = text[i];
      copy = std::string_view(buffer, n);
      break;
    }
  }
  int w[6] = {};  // day, month, year, hour, minute, second
  DateScanner<char>(copy).Run("d-d-d d:d:d", w);
  return CountFromDateParts(ExpandTwoDigitYear(w[2]), w[1], w[0], w[3] % 24, w[4]);
}

int64_t ParseIsoDate(std::wstring_view text) {
  int v[6] = {};  // year, month, day, hour, minute, second
  DateScanner<wchar_t>(text).Run("d-d-dTd:d:d", v);
  return CountFromDateParts(v[0], v[1], v[2], v[3], v[4]);
}

int64_t ParseDisplayDate(std::wstring_view text) {
  const DisplaySettings& s = SettingsInUse();
  DisplayForm form;
  form.order = s.dateFormat_DateFormat;
  form.separator = s.dateFormat_DateSeparator.empty() ? 0 : s.dateFormat_DateSeparator[0];
  form.four_digit_year = s.dateFormat_FourDigitYear;
  form.month_names = s.dateFormat_MonthName;
  form.names = MonthNames::kTranslatedOrEnglish;
  form.clock = s.dateFormat_TimeFormat == 0 ? DisplayForm::Clock::kTwelveHour : DisplayForm::Clock::kTwentyFourHour;
  return ReadDisplayForm(text, form);
}

int64_t ParseDateByPattern(std::wstring_view text, int order, wchar_t separator, bool four_digit_year,
                           bool month_names) {
  DisplayForm form;
  form.order = order;
  form.separator = separator;
  form.punctuation_blank = separator == 0;
  form.four_digit_year = four_digit_year;
  form.month_names = month_names;
  form.names = MonthNames::kEnglish;
  form.clock = DisplayForm::Clock::kWhenMarked;
  return ReadDisplayForm(text, form);
}

int64_t ConvertOleDateToUnixSeconds(double ole_date) {
  const double t = ole_date - 25569.0;
  if (!(t > 0)) return 0;
  // To the nearest second: the writers store day numbers with six decimals
  // (0.09 s), so truncating would lose a second on every other date.
  const double s = std::floor(t * 86400.0 + 0.5);
  if (!(s < static_cast<double>(kCalendarLimit))) return kCalendarLimit;
  return static_cast<int64_t>(s);
}

// ---------------------------------------------------------------------------
// s_date

s_date::s_date() : is_blank(true) { is_null = true; }

s_date::s_date(int64_t count) : seconds(count) {}

s_date::s_date(std::wstring_view text, int form) {
  if (ReadRelativeCode(text, seconds)) return;
  switch (form) {
    case kXerForm:
      if (IsOnlyBlanks(text)) {
        is_null = true;
      } else {
        seconds = ParseXerDate(text);
      }
      break;
    case kIsoForm:
      seconds = ParseIsoDate(text);
      break;
    case kDisplayForm:
      seconds = ParseDisplayDate(text);
      break;
    default:
      break;
  }
}

s_date::s_date(std::string_view text, int form) {
  if (ReadRelativeCode(text, seconds)) return;
  switch (form) {
    case kXerForm:
      if (IsOnlyBlanks(text)) {
        is_null = true;
      } else {
        seconds = ParseXerDate(text);
      }
      break;
    case kSpreadsheetForm:
      if (!text.empty()) seconds = ParseSpreadsheetDate(text);
      break;
    case kDisplayForm: {
      std::wstring wide(text.size(), L'\0');
      std::transform(text.begin(), text.end(), wide.begin(), [](char c) { return Widen(c); });
      seconds = ParseDisplayDate(wide);
      break;
    }
    default:
      break;
  }
}

s_date::s_date(int year, int month, int day) : seconds(CountFromDateParts(year, month, day, 0, 0)) {}

s_date::s_date(int year, int month, int day, int hour, int minute)
    : seconds(CountFromDateParts(year, month, day, hour, minute)) {}

s_date::s_date(std::wstring_view text, std::wstring_view pattern) {
  if (pattern.empty()) return;
  const PatternForm form = ReadPattern(pattern);
  seconds = ParseDateByPattern(text, form.order, form.separator, form.four_digit_year, form.month_names);
}

s_date::~s_date() = default;

s_val* s_date::clone() const { return new s_date(*this); }

platform::CivilTime s_date::get_calendar_parts() const {
  return platform::UtcParts(std::clamp(seconds, -kCalendarLimit, kCalendarLimit));
}

int s_date::get_minute() const { return get_calendar_parts().minute; }
int s_date::get_hour() const { return get_calendar_parts().hour; }
int s_date::get_day() const { return get_calendar_parts().day; }
int s_date::get_month() const { return get_calendar_parts().month; }
int s_date::get_year() const { return static_cast<int>(get_calendar_parts().year); }
int s_date::get_weekday() const { return get_calendar_parts().weekday + 1; }
int s_date::get_quarter() const { return (get_calendar_parts().month - 1) / 3 + 1; }

s_date s_date::make_now() {
  const platform::CivilTime t = platform::GetClock().LocalNow();
  return s_date(CountFromDateParts(t.year, t.month, t.day, t.hour, t.minute));
}

s_date s_date::make_today() {
  const platform::CivilTime t = platform::GetClock().LocalNow();
  return s_date(CountFromDateParts(t.year, t.month, t.day, 0, 0));
}

s_date s_date::make_current_week_start() {
  const s_date today = make_today();
  return s_date(today.seconds - int64_t{today.get_weekday() - 1} * 86400);
}

s_date s_date::make_current_month_start() {
  const platform::CivilTime t = platform::GetClock().LocalNow();
  return s_date(CountFromDateParts(t.year, t.month, 1, 0, 0));
}

}  // namespace primavera
