#pragma once
// The working time of an XER CALENDAR row: its clndr_data property text read
// into the calendar's weekly pattern and exceptions.

#include <string_view>

namespace primavera::model {
class CalendarRecord;
}

namespace primavera::document {

// Reads the text into the calendar; a text without a weekly pattern gives the
// standard week. Returns true in every case.
bool ParseXerCalendarData(model::CalendarRecord& calendar, std::string_view text);

// Monday to Friday, 08:00-12:00 and 13:00-17:00, after what the days hold.
void SetStandardWorkWeek(model::CalendarRecord& calendar);

}  // namespace primavera::document
