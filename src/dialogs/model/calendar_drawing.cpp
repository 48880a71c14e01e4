/*
 * Paints the month grid and the half-hour panels onto an abstract surface, taking dates and day
 * kinds from CalendarModel. DrawMonthGrid also returns the rectangles it used, so that clicks can
 * be matched to days and to the two navigation boxes. The day and week panels share DrawHours and
 * differ only in the HourRows they compute. Painting order matters throughout: backgrounds first,
 * then text, with the month's grid lines last.
 */
#include "dialogs/model/calendar_drawing.h"

#include <cmath>

#include "model/calendar_record.h"
#include "values/date_value.h"

namespace primavera::dialogs {
namespace {

using platform::draw::DevicePoint;
using platform::draw::FontSpec;
using platform::draw::Pen;
using platform::draw::Surface;

constexpr RgbaColour kGridGrey{150, 150, 150, 255};
constexpr RgbaColour kDarkGrey{50, 50, 50, 255};
constexpr RgbaColour kBlack{0, 0, 0, 255};
constexpr unsigned kCentred =
    platform::draw::kTextCentre | platform::draw::kTextVCentre | platform::draw::kTextSingleLine;

FontSpec Calibri(int height) {
  FontSpec font;
  font.face = L"Calibri";
  font.height = height;
  return font;
}

void Line(Surface& surface, int x1, int y1, int x2, int y2, RgbaColour colour, float width) {
  const FloatPoint points[] = {{static_cast<float>(x1), static_cast<float>(y1)},
                               {static_cast<float>(x2), static_cast<float>(y2)}};
  surface.StrokeSmooth(points, false, width, colour);
}

void Outline(Surface& surface, const DeviceRect& rect) {
  const FloatPoint corners[] = {{static_cast<float>(rect.left), static_cast<float>(rect.top)},
                                {static_cast<float>(rect.right), static_cast<float>(rect.top)},
                                {static_cast<float>(rect.right), static_cast<float>(rect.bottom)},
                                {static_cast<float>(rect.left), static_cast<float>(rect.bottom)}};
  surface.StrokeSmooth(corners, true, 1, kGridGrey);
}

// Rows of the hour panels: the band of the headers, where the first row
// begins, the step to the next and a row's height.
struct HourRows {
  // In both panels the height is two pixels less than the step, which leaves a gap between rows.
  int header_top, header_bottom, first, step, height;
};

// Two equal columns follow a 19 pixel strip for the hour number, with 2 pixels between them. In an
// area 225 wide, c is 100: the first half spans 19 to 119 and the second 121 to 221, from the
// area's left edge.
DeviceRect HourCell(const DeviceRect& area, const HourRows& rows, int hour, int half) {
  const int c = (area.Width() - 25) / 2;
  const int top = rows.first + hour * rows.step;
  if (half == 0) return {area.left + 19, top, area.left + 19 + c, top + rows.height};
  return {area.left + c + 21, top, area.left + 2 * c + 21, top + rows.height};
}

// Fills the whole area before anything else, so the title, headers and cells must be drawn after
// it. The two column headers take their left and right edges from the cells of hour 0 and so stay
// in line with the columns.
void DrawHours(Surface& surface, const DeviceRect& area, const DeviceRect& title_band, const HourRows& rows,
               const std::vector<model::WorkPeriod>& periods, const std::wstring& title) {
  surface.FillRect(area, kWorkingColour);
  surface.DrawText(title, Calibri(14), title_band, kBlack, kCentred);
  const DeviceRect first = HourCell(area, rows, 0, 0), second = HourCell(area, rows, 0, 1);
  surface.DrawText(L":00-:30", Calibri(14), {first.left, rows.header_top, first.right, rows.header_bottom}, kBlack,
                   kCentred);
  surface.DrawText(L":30-:60", Calibri(14), {second.left, rows.header_top, second.right, rows.header_bottom}, kBlack,
                   kCentred);
  for (int hour = 0; hour < 24; ++hour) {
    for (int half = 0; half < 2; ++half) {
      const DeviceRect cell = HourCell(area, rows, hour, half);
      const bool worked = CalendarModel::IsHalfHourWorked(periods, hour, half);
      surface.FillRect(cell, worked ? kWorkingColour : kNonWorkingColour);
      Outline(surface, cell);
    }
    const DeviceRect row = HourCell(area, rows, hour, 0);
    surface.DrawText(std::to_wstring(hour), Calibri(10), {area.left + 5, row.top, area.left + 15, row.bottom}, kBlack,
                     platform::draw::kTextVCentre | platform::draw::kTextSingleLine);
  }
}

// The title takes one month-grid row and the headers half a row. With a height of 400 and h of 50,
// s is 300 / 24 - 2 = 10: rows begin 75 below the top, step by 12, and the last ends at 361.
HourRows DayRows(const DeviceRect& area, int h) {
  const int s = (area.Height() - 2 * h) / 24 - 2;
  const int first = static_cast<int>(std::trunc(area.top + 1.5 * h));
  return {area.top + h, first, first, s + 2, s};
}

}  // namespace

// The height is split into eight rows: title, weekday names and six weeks. Whole-number division
// can leave a few pixels over at the right and bottom. An area of 352 by 248 gives w 50, h 31 and
// g 75, the width of each navigation box.
MonthGridLayout DrawMonthGrid(Surface& surface, const DeviceRect& area, const CalendarModel& model) {
  MonthGridLayout layout;
  const int L = area.left, T = area.top, R = area.right, B = area.bottom;
  surface.FillRect(area, kWorkingColour);
  const int w = (R - L) / 7;
  const int h = (B - T) / 8;
  const int g = static_cast<int>(w * 1.5);
  layout.row_height = h;
  const int year = model.ShownYear(), month = model.ShownMonth();
  surface.DrawText(GetLongMonthName(month) + L" " + std::to_wstring(year), Calibri(14), {L + g, T, R - g, T + h},
                   kBlack, kCentred);
  layout.previous_box = {L, T, L + g, T + h};
  layout.next_box = {R - g, T, R, T + h};
  // Half of a title row down, the middle of the arrows. Each arrow is two strokes that meet at its
  // point and open 6 pixels towards the title.
  const int yc = T + (B - T) / 16;
  const int left_point = L + g / 2, right_point = R - g / 2;
  Line(surface, left_point, yc, left_point + 6, yc - 6, kDarkGrey, 2);
  Line(surface, left_point, yc, left_point + 6, yc + 6, kDarkGrey, 2);
  Line(surface, right_point, yc, right_point - 6, yc - 6, kDarkGrey, 2);
  Line(surface, right_point, yc, right_point - 6, yc + 6, kDarkGrey, 2);
  for (int i = 1; i <= 7; ++i)
    surface.DrawText(GetShortWeekdayName(i), Calibri(14), {L + (i - 1) * w, T + h, L + i * w, T + 2 * h}, kBlack,
                     kCentred);
  const int days = GetDaysInMonth(year, month);
  const s_date chosen = model.ChosenDate();
  for (int d = 1; d <= days; ++d) {
    const s_date date = model.DayOfShownMonth(d);
    // Weekdays count from 1 for Sunday, so Sunday falls in column 0.
    const int column = date.get_weekday() - 1;
    const int k = CalendarModel::WeekRowOfMonth(year, month, d);
    // Week row 1 starts two rows down, below the title and the weekday names.
    const DeviceRect cell{L + column * w, T + (k + 1) * h, L + (column + 1) * w, T + (k + 2) * h};
    const DayKind kind = model.KindOfDay(date);
    // Working and plain days get no fill and keep the white laid down at the start. The fill has
    // to precede the number, or it would cover it.
    if (kind == DayKind::kNonWorking) surface.FillRect(cell, kNonWorkingColour);
    if (kind == DayKind::kException) surface.FillRect(cell, kExceptionColour);
    surface.DrawText(std::to_wstring(d), Calibri(14), cell, kBlack, kCentred);
    // Both times are 00:00 of their day, as the model builds them, so equal times mean the same
    // date.
    if (date.as_time() == chosen.as_time()) {
      // The frame is set in by 1.5 pixels so that the grid lines drawn later along the cell edges
      // do not run over it.
      const FloatPoint frame[] = {{cell.left + 1.5F, cell.top + 1.5F},
                                  {cell.right - 1.5F, cell.top + 1.5F},
                                  {cell.right - 1.5F, cell.bottom - 1.5F},
                                  {cell.left + 1.5F, cell.bottom - 1.5F}};
      surface.StrokeSmooth(frame, true, 2, kDarkGrey);
    }
    layout.days.emplace_back(d, cell);
  }
  // Drawn after the cells, because the day fills reach the cell edges and would hide lines drawn
  // earlier.
  Line(surface, L, T + h, R, T + h, kGridGrey, 1);
  Line(surface, L, T + 2 * h, R, T + 2 * h, kGridGrey, 1);
  Line(surface, L + g, T, L + g, T + h, kGridGrey, 1);
  Line(surface, R - g, T, R - g, T + h, kGridGrey, 1);
  // The column lines start below the title row, which is divided only at the navigation boxes.
  for (int k = 1; k <= 6; ++k) Line(surface, L + k * w, T + h, L + k * w, B - 1, kGridGrey, 1);
  for (int k = 1; k <= 5; ++k) Line(surface, L, T + (2 + k) * h, R, T + (2 + k) * h, kGridGrey, 1);
  return layout;
}

// Uses the same row and cell arithmetic as DrawDayHours, so the answer matches what is painted as
// long as the same area and row height are passed.
DeviceRect DayHourCell(const DeviceRect& area, int row_height, int hour, int half) {
  return HourCell(area, DayRows(area, row_height), hour, half);
}

void DrawDayHours(Surface& surface, const DeviceRect& area, int row_height,
                  const std::vector<model::WorkPeriod>& periods, const std::wstring& title) {
  DrawHours(surface, area, {area.left, area.top, area.right, area.top + row_height}, DayRows(area, row_height), periods,
            title);
}

// Uses fixed bands instead of the month grid's row height: 23 pixels of title and 11 of headers.
// With a height of 478 the step is 432 / 24 = 18 and each cell is 16 high, so the last row ends
// 464 below the top.
void DrawWeekHours(Surface& surface, const DeviceRect& area, const std::vector<model::WorkPeriod>& periods,
                   const std::wstring& title) {
  const int s = (area.Height() - 46) / 24;
  const HourRows rows{area.top + 23, area.top + 34, area.top + 34, s, s - 2};
  DrawHours(surface, area, {area.left, area.top, area.right, area.top + 23}, rows, periods, title);
}

}  // namespace primavera::dialogs
