#pragma once
// The time axis of the Gantt chart and of the charts that borrow it: the
// activity date range of a document, the snapping of that range to whole
// header cells, one-unit steps, the cell width and the header texts.
//
// Dates are s_date counts (seconds, read back as UTC). Every date these
// functions write is neither null nor blank. All arithmetic is 64-bit, so a
// date far from 1970 moves the axis but never wraps.
//
// A date scale of 7 or outside 1 to 12 cannot be stepped (it would leave the
// date where it is): the builders use EffectiveDateScale, which turns such a
// value into the weekly scale 4, as the layout import does.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "values/date_value.h"

namespace primavera::document {
class Document;
}

namespace primavera::view {

struct DateRange;

// Date scales with financial periods in the second header tier.
inline bool IsFinancialDateScale(int32_t date_scale) { return date_scale >= 9 && date_scale <= 12; }
// The scale the axis is built with: 4 for 7 and for values outside 1 to 12.
int32_t EffectiveDateScale(int32_t date_scale);

// At most this many minor units are built: a stray date decades away cannot
// make the header millions of cells long.
inline constexpr size_t kMaxTimescaleUnits = 100'000;

// Sets the layout's effective cell width from its base width and the zoom
// factor and returns it.
float ComputeTimescaleCellWidth(DateRange& range);

// The range the header spans. The earliest start and latest finish of the
// activities not added in progress-update mode, baselines included; null
// dates take no part. With no usable start the start is null; with no usable
// finish the finish is 1970-01-01 00:00.
struct ActivityDateRange {
  s_date start, finish;
};
ActivityDateRange GetActivityDateRange(const document::Document& document);
s_date GetEarliestActivityStart(const document::Document& document);
s_date GetLatestActivityFinish(const document::Document& document);
// Both become today at 00:00 when both lie at or before 1970-01-01 01:00
// (or are null); otherwise both stay.
void ResolveEmptyActivityRange(s_date& start, s_date& finish);

// Widens start and finish by `extra_cells` cells and snaps them (and the
// first major date) to unit boundaries of the scale; other scales leave the
// dates as they are.
void SnapTimescaleRange(s_date& start, s_date& finish, s_date& major_start, s_date& major_finish,
                        int32_t date_scale, int64_t extra_cells);
// One minor or one major unit on; other scales leave the date unchanged.
void StepTimescaleUnit(s_date& date, int32_t date_scale, bool minor);
// Appends `date` and each unit after it while not after `until`, then one
// more. Stops early when a step does not move the date forward or the list
// holds kMaxTimescaleUnits dates, so it always ends.
void AppendTimescaleUnits(std::vector<s_date>& dates, s_date date, const s_date& until, int32_t date_scale,
                          bool minor);
// The same for ordinal units (1 year, 2 quarter, 3 month, 4 week).
void SnapOrdinalRange(s_date& start, s_date& finish, int32_t ordinal_unit, int64_t half_extra_cells);
void StepOrdinalUnit(s_date& date, int32_t ordinal_unit);

// x of a date over `units` whose dates stand `cell` pixels apart on average:
// the whole span from the first to the last unit is spread linearly, so cells
// of unequal length start at their proportional place. 0 with fewer than two
// units or an empty span. Its inverse gives the date at an x, to the second;
// empty (null and blank) where the forward mapping gives 0.
float UnitsDateToX(const std::vector<s_date>& units, double cell, const s_date& date);
s_date UnitsXToDate(const std::vector<s_date>& units, double cell, double x);

// The units whose cells show in the span [left, right) of x: from the unit
// holding `left`, a cell cut by the edge included, to the one holding
// `right`. Each unit's cell runs from its date's x to the next date's x, the
// last one `cell` wide. Cells of unequal length (months, quarters) are found
// where they lie, not at multiples of one cell. `x_of` gives a date's x and
// must not decrease along `dates`.
struct UnitsInView {
  size_t first = 1, last = 0;  // inclusive; none when first > last
  bool Empty() const { return first > last; }
};
template <class XOf>
UnitsInView FindUnitsInView(const std::vector<s_date>& dates, float left, float right, float cell, XOf&& x_of) {
  UnitsInView view;
  if (dates.empty() || !(right > left)) return view;
  const auto begins_by = [&](float edge, bool inclusive) {
    size_t lo = 0, hi = dates.size();
    while (lo < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      const float x = x_of(dates[mid]);
      if (inclusive ? x <= edge : x < edge)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;  // the number of units that begin by the edge
  };
  const size_t before_left = begins_by(left, true), before_right = begins_by(right, false);
  if (before_right == 0) return view;
  const size_t first = before_left == 0 ? 0 : before_left - 1;
  if (first + 1 == dates.size() && !(x_of(dates.back()) + cell > left)) return view;
  view.first = first;
  view.last = before_right - 1;
  return view;
}

// The part [from, to] of a header cell [x1, x2] inside the span on screen
// [left, right]: a unit cut by an edge keeps its label where it shows. No
// part shows when to <= from.
struct CellPart {
  float from = 0, to = 0;
  float Width() const { return to - from; }
};
inline CellPart VisibleCellPart(float x1, float x2, float left, float right) {
  return {x1 > left ? x1 : left, x2 < right ? x2 : right};
}

// ISO 8601 week number of the date's calendar day.
int IsoWeekNumber(const s_date& date);

// Header texts. The financial-period names need the document (may be null:
// empty names).
std::wstring FormatTimescaleLabel(const document::Document* document, const s_date& date, int32_t date_scale,
                                  bool minor);
std::wstring FormatWeekTimescaleLabel(const s_date& date, int32_t date_scale, bool minor);
// `number` is the signed cell number (never 0 in the header); the label
// styles come from the timescale record.
std::wstring FormatOrdinalTimescaleLabel(const DateRange& range, int32_t number, int32_t ordinal_unit, bool minor);

}  // namespace primavera::view
