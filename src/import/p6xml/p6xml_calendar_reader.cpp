// The Calendar element: its identity and hour counts, the weekly work hours
// and the dated exceptions.

#include <cstdint>
#include <optional>

#include "import/p6xml/document_xml.h"
#include "import/p6xml/p6xml_elements.h"
#include "import/p6xml/xml_parser.h"
#include "import/xer/xer_calendar.h"
#include "model/calendar_record.h"

namespace primavera::document {

namespace {

using namespace p6xml;
using model::CalendarRecord;

// An empty count keeps the calendar's default: a day of 0 hours would turn
// every duration shown in days into a division by zero.
template <s_double CalendarRecord::*Member>
void StoreHourCount(CalendarRecord& r, const ElementText& t) {
  if (!t.bytes.empty()) r.*Member = s_double(ReadNumber(t.bytes));
}

constexpr XmlElement<CalendarRecord> kCalendarElements[] = {
    Id<&CalendarRecord::clndr_id>("ObjectId"),
    Id<&CalendarRecord::base_clndr_id>("BaseCalendarObjectId"),
    Id<&CalendarRecord::proj_id>("ProjectObjectId"),
    Text<&CalendarRecord::clndr_name>("Name"),
    Enum<&CalendarRecord::clndr_type>("Type"),
    Flag<&CalendarRecord::default_flag>("IsDefault"),
    Custom<CalendarRecord>("HoursPerDay", StoreHourCount<&CalendarRecord::day_hr_cnt>),
    Custom<CalendarRecord>("HoursPerWeek", StoreHourCount<&CalendarRecord::week_hr_cnt>),
    Custom<CalendarRecord>("HoursPerMonth", StoreHourCount<&CalendarRecord::month_hr_cnt>),
    Custom<CalendarRecord>("HoursPerYear", StoreHourCount<&CalendarRecord::year_hr_cnt>),
    Date<&CalendarRecord::last_chng_date>("LastUpdateDate"),
};
constexpr auto kCalendarMap = MakeElementMap(kCalendarElements);

constexpr NamedCode<int> kWeekdayNames[] = {
    {"Sunday", 1}, {"Monday", 2}, {"Tuesday", 3}, {"Wednesday", 4}, {"Thursday", 5}, {"Friday", 6}, {"Saturday", 7},
};
constexpr CodeMap kWeekdayMap(kWeekdayNames);

constexpr int64_t kSecondsPerDay = 86400;
constexpr uint32_t kMinutesPerDay = 1440;

struct Period {
  s_hour start;
  s_hour finish;
};

// A WorkTime element: Start to Finish plus one minute (P6 writes the last
// working minute). Nothing when the two are equal, when the period would end
// before it starts (a missing Finish), or when it starts after the day.
std::optional<Period> ReadWorkTime(const xmlNode* element) {
  s_hour start, finish;
  ForEachChildElement(element, [&](const xmlNode* child) {
    const std::string_view name = NameOf(child);
    if (name == "Start") start = s_hour(ContentOf(child).bytes);
    if (name == "Finish") finish = s_hour(ContentOf(child).bytes);
  });
  if (start.minutes == finish.minutes || start.minutes >= kMinutesPerDay) return std::nullopt;
  const uint32_t end = finish.minutes >= kMinutesPerDay ? kMinutesPerDay : finish.minutes + 1;
  if (end <= start.minutes) return std::nullopt;
  return Period{start, s_hour(end)};
}

// The days of the week go in turn; a StandardWorkHours without DayOfWeek
// adds to the day before it. A DayOfWeek that names no day drops the work
// times after it until the next day is named.
void ReadStandardWorkHours(const xmlNode* week, CalendarRecord& calendar) {
  int weekday = 1;
  ForEachChildElement(week, [&](const xmlNode* hours) {
    if (NameOf(hours) != "StandardWorkHours") return;
    ForEachChildElement(hours, [&](const xmlNode* child) {
      const std::string_view name = NameOf(child);
      if (name == "DayOfWeek") {
        weekday = kWeekdayMap.Find(ContentOf(child).bytes);
      } else if (name == "WorkTime") {
        model::CalendarDay* day = calendar.GetWeekday(weekday);
        if (!day) return;
        if (const std::optional<Period> period = ReadWorkTime(child)) day->AddWorkPeriod(period->start, period->finish);
      }
    });
  });
}

// Each Date opens the exception of its whole day, whatever time of day the
// text carries (the calendar finds exceptions by the day's 00:00); the work
// times after it belong to it. A date that does not read opens none, and
// work times before the first date belong to nothing.
void ReadHolidayOrExceptions(const xmlNode* list, CalendarRecord& calendar) {
  model::CalendarExceptionDay* current = nullptr;
  ForEachChildElement(list, [&](const xmlNode* exception) {
    if (NameOf(exception) != "HolidayOrException") return;
    ForEachChildElement(exception, [&](const xmlNode* child) {
      const std::string_view name = NameOf(child);
      if (name == "Date") {
        const std::optional<int64_t> seconds = ReadDateTime(ContentOf(child).bytes);
        current = nullptr;
        if (!seconds) return;
        int64_t day = *seconds / kSecondsPerDay;
        if (*seconds % kSecondsPerDay < 0) --day;
        current = calendar.AddExceptionDay(day * kSecondsPerDay);
      } else if (name == "WorkTime" && current) {
        if (const std::optional<Period> period = ReadWorkTime(child))
          current->AddWorkPeriod(period->start, period->finish);
      }
    });
  });
}

}  // namespace

model::CalendarRecord* xml_parser::read_calendar(const xmlNode* element, model::ProjectBase*) {
  model::CalendarRecord* calendar = document_.CreateCalendar();
  ForEachChildElement(element, [&](const xmlNode* child) {
    const std::string_view name = NameOf(child);
    if (name == "StandardWorkWeek") {
      if (!child->children)
        SetStandardWorkWeek(*calendar);
      else
        ReadStandardWorkHours(child, *calendar);
    } else if (name == "HolidayOrExceptions") {
      ReadHolidayOrExceptions(child, *calendar);
    } else {
      kCalendarMap.Store(*calendar, child);
    }
  });
  return calendar;
}

}  // namespace primavera::document
