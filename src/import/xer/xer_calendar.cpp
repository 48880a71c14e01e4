/*
 * Turns the nested text of a P6 calendar into a CalendarRecord. The text is parsed into a tree of
 * nodes, from which the working week is filled first and the dated exceptions after it. Both
 * passes share AddPeriods and differ in how they take a finish at midnight. A calendar without a
 * week of its own gets the standard one.
 */
#include "import/xer/xer_calendar.h"

#include "import/xer/property_text.h"
#include "model/calendar_record.h"
#include "values/number_text.h"

namespace primavera::document {

namespace {

// Day 25569 of the P6 day count is 1970-01-01.
constexpr int64_t kUnixEpochDayNumber = 25569;

// The "s" and "f" periods of an element's children; an element lacking
// either property adds nothing.
template <typename Day>
void AddPeriods(const data_node& element, Day& day, bool midnight_finish_is_end_of_day) {
  for (uint32_t k = 0; k < element.child_count(); ++k) {
    const data_node& period = *element.child_at(k);
    const data_props* start = period.find_prop(L"s");
    const data_props* finish = period.find_prop(L"f");
    if (!start || !finish) continue;
    // For exceptions, a period from 08:00 to 00:00 becomes 08:00 to 24:00; otherwise its finish
    // would come before its start.
    const std::wstring finish_text = finish->value();
    const s_hour finish_hour(midnight_finish_is_end_of_day && finish_text == L"00:00" ? std::wstring_view(L"24:00")
                                                                                      : std::wstring_view(finish_text));
    day.AddWorkPeriod(s_hour(std::wstring_view(start->value())), finish_hour);
  }
}

}  // namespace

bool ParseXerCalendarData(model::CalendarRecord& calendar, std::string_view text) {
  // Keeps what precedes the first NUL; without one, find gives npos and the whole text stays.
  text = text.substr(0, text.find('\0'));
  data_parser parser(std::wstring(text.begin(), text.end()));  // byte for byte
  data_node root(parser);
  root.parse();
  const std::wstring name = root.name();
  // A root with another name leaves the calendar untouched; an unnamed root is still read.
  if (!name.empty() && name != L"CalendarData") return true;

  if (const data_node* week = root.find_child(L"DaysOfWeek")) {
    for (uint32_t k = 0; k < week->child_count(); ++k) {
      const data_node& weekday = *week->child_at(k);
      if (model::CalendarDay* day = calendar.GetWeekday(ParseLong(weekday.name()))) AddPeriods(weekday, *day, false);
    }
  } else {
    // Only a missing DaysOfWeek node brings in the standard week. A node that is there but has no
    // periods leaves the days without work.
    SetStandardWorkWeek(calendar);
  }

  if (const data_node* exceptions = root.find_child(L"Exceptions")) {
    for (uint32_t k = 0; k < exceptions->child_count(); ++k) {
      const data_node& exception = *exceptions->child_at(k);
      const data_props* date = exception.find_prop(L"d");
      if (!date) continue;
      const int64_t day_number = ParseLong(date->value());
      // Day 44197 gives (44197 - 25569) * 86400 = 1609459200, midnight of 2021-01-01 in Unix
      // seconds. The day is added even when it has no periods, which makes it a day off.
      model::CalendarExceptionDay* day = calendar.AddExceptionDay((day_number - kUnixEpochDayNumber) * 86400);
      AddPeriods(exception, *day, true);
    }
  }
  return true;
}

void SetStandardWorkWeek(model::CalendarRecord& calendar) {
  auto hour = [](uint32_t minutes) {
    s_hour h(minutes);
    // The hour keeps its minutes but is flagged null, unlike hours read from text.
    h.is_null = true;
    return h;
  };
  // Days count from Sunday as 1, so 2 to 6 is Monday to Friday. Minutes 480 to 720 and 780 to 1020
  // are 08:00 to 12:00 and 13:00 to 17:00, eight hours a day.
  for (int weekday = 2; weekday <= 6; ++weekday) {
    model::CalendarDay* day = calendar.GetWeekday(weekday);
    day->AddWorkPeriod(hour(480), hour(720));
    day->AddWorkPeriod(hour(780), hour(1020));
  }
}

}  // namespace primavera::document
