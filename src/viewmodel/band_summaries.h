#pragma once
// The pieces the band summaries of every table share: earliest and latest
// dates, totals, the common calendar text, percents and durations on a
// calendar. Values made here are new and owned by the caller.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "values/s_val.h"

namespace primavera {
struct FieldDescriptor;
}
namespace primavera::model {
class CalendarRecord;
}

namespace primavera::view {

class Row;
using BandRows = std::vector<std::unique_ptr<Row>>;

// The calendar the bands fall back on.
inline constexpr std::wstring_view kStandardCalendarName = L"Standard 5 Day Workweek";

// A band that shows no record: one a filter emptied. Summaries pass over it,
// so a band sums only what it shows.
bool IsEmptyBand(const Row& row);

// The earliest or latest value of a date field among rows, asked by field
// code (null dates after every date; for the finish dates a member without
// one does not empty the latest); the shared null for other fields and for
// no rows. The value belongs to a row.
const s_val* EarliestOfRows(const BandRows& rows, const FieldDescriptor& field);
const s_val* LatestOfRows(const BandRows& rows, const FieldDescriptor& field);
// The sum of an integer (stored numbers, nulls included), units or cost
// field (values that are not null; null and blank when there are none);
// the shared null for other types.
value_ptr TotalOfRows(const BandRows& rows, const FieldDescriptor& field);
// The sum of the numbers of the rows' values that are not null.
double SumOfRows(const BandRows& rows, int32_t field_id);
// A copy; a date copy loses its blank flag and marker when asked.
value_ptr CopyOf(const s_val* value, bool clear_date_flags);
// The rows' common display text of the Calendar field; empty when two differ.
std::wstring CommonCalendarText(const BandRows& rows);

// A percent, null when the number is not finite.
value_ptr PercentValue(double value);
value_ptr NullPercentValue();
// The calendar's working hours from `start` to `end` (seconds), with its
// factors; null and blank with the default factors without a calendar.
value_ptr WorkingDuration(const model::CalendarRecord* calendar, int64_t start, int64_t end);
value_ptr NullDuration();
// Absent: no value, the shared null or a null value.
bool IsAbsentValue(const s_val* value);

}  // namespace primavera::view
