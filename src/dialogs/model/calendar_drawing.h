#pragma once
// What the calendar viewers paint, on the abstract drawing surface: the month
// grid with its navigation boxes, weekday names and coloured days, the
// half-hour panel of the chosen date, the work-week panel and the legend.
// No window here: the dialogs hand in their surface and areas, and tests
// read the primitives off a recording surface.

#include <string>
#include <utility>
#include <vector>

#include "dialogs/model/calendar_model.h"
#include "platform/draw/surface.h"

namespace primavera::dialogs {

using platform::draw::DeviceRect;

inline constexpr RgbaColour kWorkingColour{255, 255, 255, 255};
inline constexpr RgbaColour kNonWorkingColour{200, 200, 200, 255};
inline constexpr RgbaColour kExceptionColour{170, 210, 240, 255};

// Where the month grid put things, for clicks.
struct MonthGridLayout {
  DeviceRect previous_box;
  DeviceRect next_box;
  // Day of the month and its cell.
  std::vector<std::pair<int, DeviceRect>> days;
  int row_height = 0;
};

MonthGridLayout DrawMonthGrid(platform::draw::Surface& surface, const DeviceRect& area, const CalendarModel& model);
// The half-hour panel of the chosen date; `row_height` is the month grid's.
void DrawDayHours(platform::draw::Surface& surface, const DeviceRect& area, int row_height,
                  const std::vector<model::WorkPeriod>& periods, const std::wstring& title);
// The work-week viewer's panel of one weekday.
void DrawWeekHours(platform::draw::Surface& surface, const DeviceRect& area,
                   const std::vector<model::WorkPeriod>& periods, const std::wstring& title);
// The cell of a half-hour in the day panel (for tests): hour 0..23, half 0 or 1.
DeviceRect DayHourCell(const DeviceRect& area, int row_height, int hour, int half);

}  // namespace primavera::dialogs
