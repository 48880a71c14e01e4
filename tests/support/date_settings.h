#pragma once
// Test support for dates: seconds of a calendar time, and the seven date
// display settings as one value (the defaults are the program's).

#include <cstdint>

#include "platform/clock.h"
#include "values/display_settings.h"

namespace primavera::testing {

inline int64_t At(int64_t year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  platform::CivilTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return platform::SecondsFromCivil(t);
}

struct DateSettings {
  int order = 1;
  int time_format = 2;
  bool minutes = true;
  bool four_digit_year = false;
  bool month_names = true;
  bool zeros = true;
  const wchar_t* separator = L"-";

  void Apply() const {
    DisplaySettings& s = SettingsInUse();
    s.dateFormat_DateFormat = order;
    s.dateFormat_TimeFormat = time_format;
    s.dateFormat_ShowMinutes = minutes;
    s.dateFormat_FourDigitYear = four_digit_year;
    s.dateFormat_MonthName = month_names;
    s.dateFormat_LeadingZeroes = zeros;
    s.dateFormat_DateSeparator = separator;
  }
};

}  // namespace primavera::testing
