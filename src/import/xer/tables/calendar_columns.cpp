// XER columns of the CALENDAR table.

#include "import/xer/xer_calendar.h"
#include "import/xer/xer_parser.h"
#include "model/calendar_record.h"
#include "model/document.h"

namespace primavera::document {

namespace {

using model::CalendarRecord;

// The cell is kept as the record's text and read into its working time.
void StoreCalendarData(CalendarRecord& r, std::string_view cell, const XerReadContext&) {
  // WidenBytes gets no code page, and the context is left unnamed, so this text does not depend on
  // the code page of the read.
  r.clndr_data = s_string(WidenBytes(cell));
  // Parsing starts from the original cell, not from the widened copy, so a change to the stored
  // text above does not change what is parsed.
  ParseXerCalendarData(r, cell);
}

// last_chng_date has an empty handler: the column is known but its value is dropped. The four hour
// counts go through Number, not through the Hours reader used for activity durations.
constexpr XerColumn<CalendarRecord> kCalendarColumns[] = {
    Id<&CalendarRecord::clndr_id>("clndr_id"),
    Flag<&CalendarRecord::default_flag>("default_flag"),
    Text<&CalendarRecord::clndr_name>("clndr_name"),
    Id<&CalendarRecord::proj_id>("proj_id"),
    Id<&CalendarRecord::base_clndr_id>("base_clndr_id"),
    Custom<CalendarRecord>("last_chng_date", [](CalendarRecord&, std::string_view, const XerReadContext&) {}),
    Enum<&CalendarRecord::clndr_type>("clndr_type"),
    Custom<CalendarRecord>("clndr_data", StoreCalendarData),
    Number<&CalendarRecord::day_hr_cnt>("day_hr_cnt"),
    Number<&CalendarRecord::week_hr_cnt>("week_hr_cnt"),
    Number<&CalendarRecord::year_hr_cnt>("year_hr_cnt"),
    Number<&CalendarRecord::month_hr_cnt>("month_hr_cnt"),
};

}  // namespace

void xer_parser::read_calendar(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<CalendarRecord>(file, table, kCalendarColumns, document, context);
}

}  // namespace primavera::document
