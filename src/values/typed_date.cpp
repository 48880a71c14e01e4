#include "values/typed_date.h"

#include "values/date_value.h"
#include "values/display_settings.h"

namespace primavera {

namespace {

inline bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The digits at `pos`, at most `max` of them (one more is counted so an
// over-long run can be told apart).
std::size_t DigitRun(std::wstring_view text, std::size_t pos, std::size_t max) {
  std::size_t n = 0;
  while (pos + n < text.size() && n <= max && IsDigit(text[pos + n])) ++n;
  return n;
}

int DigitsValue(std::wstring_view text, std::size_t pos, std::size_t n) {
  int value = 0;
  for (std::size_t i = 0; i < n; ++i) value = value * 10 + (text[pos + i] - L'0');
  return value;
}

// A day, month or hour number as the display writes it: two digits with
// leading zeros, else one digit or two without a leading "0".
bool ReadNumberPart(std::wstring_view text, std::size_t& pos, int& value) {
  const bool zeros = SettingsInUse().dateFormat_LeadingZeroes;
  if (pos > text.size()) return false;
  const std::size_t n = DigitRun(text, pos, 2);
  if (n == 0 || n > 2) return false;
  if (zeros ? n != 2 : (n == 2 && text[pos] == L'0')) return false;
  value = DigitsValue(text, pos, n);
  pos += n;
  return true;
}

bool StartsWithAt(std::wstring_view text, std::size_t pos, std::wstring_view part) {
  return pos <= text.size() && text.substr(pos, part.size()) == part;
}

}  // namespace

bool IsValidCalendarDay(int year, int month, int day) {
  return year > 0 && day >= 1 && day <= GetDaysInMonthChecked(year, month);
}

bool ParseDateTextYear(std::wstring_view text, std::size_t& pos, int& year) {
  year = -1;
  if (pos > text.size()) return false;
  if (SettingsInUse().dateFormat_FourDigitYear) {
    // The full year: four digits, more only beyond 9999, never a leading "0".
    const std::size_t n = DigitRun(text, pos, 9);
    if (n < 4 || n > 9 || text[pos] == L'0') return false;
    year = DigitsValue(text, pos, n);
    pos += n;
  } else {
    // Always two digits, whatever the leading-zero setting.
    if (DigitRun(text, pos, 2) != 2) return false;
    year = ExpandTwoDigitYear(DigitsValue(text, pos, 2));
    pos += 2;
  }
  return true;
}

bool SkipDateSeparator(std::wstring_view text, std::size_t& pos) {
  const std::wstring& separator = SettingsInUse().dateFormat_DateSeparator;
  if (!StartsWithAt(text, pos, separator)) return false;
  pos += separator.size();
  return true;
}

bool ParseDateTextMonth(std::wstring_view text, std::size_t& pos, int& month) {
  month = -1;
  if (pos > text.size()) return false;
  if (!SettingsInUse().dateFormat_MonthName) {
    int value;
    if (!ReadNumberPart(text, pos, value)) return false;
    month = value;
    return true;
  }
  std::size_t p = pos;
  const int found = ReadShortMonthName(text, p, MonthNames::kTranslated);
  if (found == 0) return false;
  month = found;
  pos = p;
  return true;
}

bool ParseDateTextDay(std::wstring_view text, std::size_t& pos, int& day) {
  day = -1;
  int value;
  if (!ReadNumberPart(text, pos, value)) return false;
  day = value;
  return true;
}

bool ParseDateTextTime(std::wstring_view text, std::size_t& pos, int& hour, int& minute) {
  hour = minute = -1;
  const DisplaySettings& s = SettingsInUse();
  if (pos > text.size()) return false;
  if (s.dateFormat_TimeFormat == 2) {
    if (pos != text.size()) return false;
    hour = minute = 0;
    return true;
  }
  // Every other format is a clock; only 0 is the 12-hour one (as the display).
  const bool twelve_hour = s.dateFormat_TimeFormat == 0;
  std::size_t p = pos;
  if (!StartsWithAt(text, p, L" ")) return false;
  ++p;
  int h;
  if (!ReadNumberPart(text, p, h)) return false;
  if (twelve_hour ? (h < 1 || h > 12) : h > 23) return false;
  int m = 0;
  if (s.dateFormat_ShowMinutes) {
    if (!StartsWithAt(text, p, L":")) return false;
    ++p;
    if (DigitRun(text, p, 2) != 2) return false;
    m = DigitsValue(text, p, 2);
    p += 2;
    if (m > 59) return false;
  }
  if (twelve_hour) {
    const std::wstring_view rest = text.substr(p);
    if (rest == L" AM") {
      if (h == 12) h = 0;
    } else if (rest == L" PM") {
      if (h != 12) h += 12;
    } else {
      return false;
    }
    p = text.size();
  } else if (p != text.size()) {
    return false;
  }
  pos = p;
  hour = h;
  minute = m;
  return true;
}

bool IsValidDateText(std::wstring_view text) {
  // A marked date (actual or constrained) is displayed with " A" or "*".
  if (text.ends_with(L" A")) {
    text.remove_suffix(2);
  } else if (text.ends_with(L"*")) {
    text.remove_suffix(1);
  }

  std::size_t pos = 0;
  int year = -1, month = -1, day = -1;
  bool ok = false;
  switch (SettingsInUse().dateFormat_DateFormat) {
    case 0:
      ok = ParseDateTextMonth(text, pos, month) && SkipDateSeparator(text, pos) && ParseDateTextDay(text, pos, day) &&
           SkipDateSeparator(text, pos) && ParseDateTextYear(text, pos, year);
      break;
    case 1:
      ok = ParseDateTextDay(text, pos, day) && SkipDateSeparator(text, pos) && ParseDateTextMonth(text, pos, month) &&
           SkipDateSeparator(text, pos) && ParseDateTextYear(text, pos, year);
      break;
    case 2:
      ok = ParseDateTextYear(text, pos, year) && SkipDateSeparator(text, pos) &&
           ParseDateTextMonth(text, pos, month) && SkipDateSeparator(text, pos) && ParseDateTextDay(text, pos, day);
      break;
    default:
      break;
  }
  if (!ok || !IsValidCalendarDay(year, month, day)) return false;
  // The display shows nothing before 1970, so it never writes such a day.
  if (year < 1970) return false;
  int hour, minute;
  return ParseDateTextTime(text, pos, hour, minute);
}

}  // namespace primavera
