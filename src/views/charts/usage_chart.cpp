/*
 * Supplies the frame shared by usage charts: bucket sums, axis maxima, value texts, and the grid,
 * shading and timescale band around a plot. Buckets are the minor dates taken from the Gantt view,
 * and BucketReader adds assignment spreads into one sum per bucket. The drawing methods turn dates
 * into x positions through DateToX, add the canvas origin and restrict themselves to the buckets
 * VisibleBuckets reports. SyncTimescale or CopyTimescale must therefore run before drawing, and a
 * layout and header source must be set, or positions and widths fall back to 0.
 */
#include "views/charts/usage_chart.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "model/document.h"
#include "model/records.h"
#include "settings/app_settings.h"
#include "values/display_settings.h"
#include "values/numeric_values.h"
#include "values/translator.h"
#include "values/unit_values.h"
#include "viewmodel/layout.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/charts/gantt_view.h"
#include "views/charts/timescale.h"
#include "views/tables/table_common.h"

namespace primavera::view {
namespace {

using platform::draw::kTextCentre;
using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;
using platform::draw::kTextWordEllipsis;

constexpr int64_t kDay = 86'400;
constexpr unsigned kBoxFlags = kTextCentre | kTextVCentre | kTextSingleLine;
// Band labels may be cut by the pane's edge, so unlike value boxes they end in an ellipsis.
constexpr unsigned kBandFlags = kTextCentre | kTextVCentre | kTextSingleLine | kTextWordEllipsis;
// Dotted grid lines: 3 on, 3 off.
constexpr int kGridPen = 2;
constexpr int32_t kMessageText = 300343;

float Zoom() { return TableZoom(); }

// The month sum may run past the end of the year; carrying it over is left to
// GetMonthStartSeconds. The day and time of the input are not passed on.
int64_t MonthsOn(int64_t seconds, int months) {
  const auto t = s_date(seconds).get_calendar_parts();
  return GetMonthStartSeconds(static_cast<int>(t.year), static_cast<int>(t.month) + months);
}

// Whether each bucket is the period after the one before, so that one row
// read from the first bucket gives every bucket's value.
bool FollowsPeriodByPeriod(const std::vector<s_date>& buckets, int32_t scale) {
  // Other scales, among them 0 for ordinal years and 8 for hours, are read bucket by bucket.
  if (scale != 1 && scale != 2 && scale != 3 && scale != 4 && scale != 5 && scale != 6) return false;
  // One gap or irregular step is enough to rule out the row read, since its values would then land
  // in the wrong buckets.
  for (size_t i = 1; i < buckets.size(); ++i)
    if (buckets[i].seconds != StepBucketDate(buckets[i - 1], scale).seconds) return false;
  return !buckets.empty();
}

}  // namespace

// Moves a date to the next bucket: three months, one month, a week, a day, an hour or twelve
// months, depending on the kind. Weeks, days and hours are fixed numbers of seconds. An unknown
// kind returns the date unchanged, so a loop that steps until a limit must not rely on progress.
s_date StepBucketDate(const s_date& date, int32_t kind) {
  switch (kind) {
    case 1:
    case 10: return s_date(MonthsOn(date.seconds, 3));
    case 2:
    case 3:
    case 11: return s_date(MonthsOn(date.seconds, 1));
    case 4:
    case 12: return s_date(date.seconds + 7 * kDay);
    case 5:
    case 6: return s_date(date.seconds + kDay);
    case 8: return s_date(date.seconds + 3'600);
    case 9: return s_date(MonthsOn(date.seconds, 12));
    default: return s_date(date.seconds);
  }
}

// Translates the timescale into the scale BucketReader understands. Calendar scales pass through;
// ordinal units 2, 3 and 4 become 1, 2 and 4. Other units give 0, which BucketValue reads as a
// year, and so does a missing range.
int32_t UsageBucketScale(const DateRange* range) {
  if (range == nullptr) return 0;
  if (range->show_primary_dates) return range->date_scale;
  switch (range->ordinal_unit) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 4;
    default: return 0;
  }
}

// The uniformity check runs once here, so Add does not repeat it for every assignment.
BucketReader::BucketReader(const std::vector<s_date>& buckets, int32_t scale)
    : buckets_(buckets), scale_(scale), uniform_(FollowsPeriodByPeriod(buckets, scale)) {}

double BucketReader::BucketValue(const model::AssignmentRecord& assignment, int32_t field_id, const s_date& bucket,
                                 int32_t scale) {
  if (scale != 0) return assignment.ComputePeriodValue(field_id, bucket, scale);
  // Ordinal years: the four calendar quarters from the bucket start's.
  double sum = 0;
  // Starting on 10 February, the reads are at that date and then in May, August and November, one
  // in each of four successive quarters.
  s_date d = bucket;
  for (int q = 0; q < 4; ++q, d = StepBucketDate(d, 1)) sum += assignment.ComputePeriodValue(field_id, d, 1);
  return sum;
}

// Adds one assignment's values onto the sums without clearing them, so a caller can total many
// assignments. Entries beyond the shorter of the two lists are left alone.
void BucketReader::Add(const model::AssignmentRecord& assignment, int32_t field_id, std::vector<float>& sums) {
  const size_t n = std::min(buckets_.size(), sums.size());
  s_date first, last;
  // Spreads reach no date at all: every period holds 0.
  if (n == 0 || !assignment.GetSpreadDateSpan(first, last)) return;
  if (uniform_) {
    // The buckets from the one holding the first spread date to the one
    // after the last: every other bucket reads 0.
    auto after = [](const s_date& d, int64_t s) { return d.seconds <= s; };
    // The search needs ascending buckets, which the uniformity check has established. Take weeks
    // starting on days 0, 7, 14, 21 and 28 and a spread from day 9 to day 15: this finds index 2,
    // so reading begins at bucket 1.
    const auto lo = std::partition_point(buckets_.begin(), buckets_.begin() + static_cast<std::ptrdiff_t>(n),
                                         [&](const s_date& d) { return after(d, first.seconds); });
    const size_t begin = lo == buckets_.begin() ? 0 : static_cast<size_t>(lo - buckets_.begin()) - 1;
    // In the same example this finds index 3, so the end is 4 and buckets 1 to 3 are read.
    const auto hi = std::partition_point(buckets_.begin(), buckets_.begin() + static_cast<std::ptrdiff_t>(n),
                                         [&](const s_date& d) { return after(d, last.seconds); });
    const size_t end = std::min(n, static_cast<size_t>(hi - buckets_.begin()) + 1);
    // Reached when the span is reversed, with its first date after its last.
    if (begin >= end) return;
    // The row starts at bucket begin, not at 0, hence the shifted index when it is added to the
    // sums.
    row_.assign(end - begin, 0.0);
    assignment.ComputePeriodRow(field_id, buckets_[begin], scale_, std::span<double>(row_));
    for (size_t i = begin; i < end; ++i) sums[i] += static_cast<float>(row_[i - begin]);
    return;
  }
  // A bucket holds at most a year from a quarter start before it.
  for (size_t i = 0; i < n; ++i) {
    // Generous limits, so nothing that could contribute is dropped. With a last spread date on day
    // 1000, a bucket on day 1092 is still read and one on day 1093 is skipped.
    const int64_t d = buckets_[i].seconds;
    if (d - 92 * kDay > last.seconds || d + 400 * kDay < first.seconds) continue;
    sums[i] += static_cast<float>(BucketValue(assignment, field_id, buckets_[i], scale_));
  }
}

// Adds a fifth of headroom and rounds up to a multiple of the band. Bands are multiples of 6, so
// the six grid steps get whole numbers: 42 units become 50.4, then 54, with 9 per step; a cost of
// 1100 becomes 1320, then 1800, with 300 per step.
float ScaleUsageAxisMaximum(float maximum, bool costs) {
  // Written as a negated comparison so that NaN is turned away as well.
  if (!(maximum > 0) || !std::isfinite(maximum)) return 0;
  const float f = maximum * 1.2F;
  float band = 600;
  if (!costs) band = f < 100 ? 6.0F : f < 1000 ? 60.0F : 600.0F;
  const float scaled = std::ceil(f / band) * band;
  // A product too large for a float gives 0 rather than infinity.
  return std::isfinite(scaled) ? scaled : 0.0F;
}

// Rounds in the displayed unit instead of hours, so that the labels come out round there. 16 hours
// in units of 8 become 2.4 with headroom, then six steps of 0.4, which is 19.2 hours. Costs and
// unusable unit sizes go to the simpler overload.
float ScaleUsageAxisMaximum(float maximum, bool costs, double unit_hours, double smallest_step) {
  if (costs || !(unit_hours > 0) || !std::isfinite(unit_hours)) return ScaleUsageAxisMaximum(maximum, costs);
  if (!(maximum > 0) || !std::isfinite(maximum)) return 0;
  const double f = static_cast<double>(maximum) * 1.2 / unit_hours;
  // The digit is the step size the band is rounded to. Below 6 it is the power of ten of the
  // band's leading digit; above that it grows with the value, so 150 uses 10 and its band of 25
  // becomes 30.
  double digit = f < 6 ? std::pow(10.0, std::floor(std::log10(f / 6))) : f < 100 ? 1.0 : f < 1000 ? 10.0 : 100.0;
  // A step finer than the shown decimals would print as equal or uneven labels. With a smallest
  // step of 1, the 0.4 band above becomes 1 and the axis ends at 6 units.
  digit = std::max(digit, smallest_step);
  // A band a hair above a whole number of digits (a float's rounding) is that
  // number, not one more.
  const double band = std::ceil(f / 6 / digit * (1 - 1e-6)) * digit;
  const auto scaled = static_cast<float>(band * 6 * unit_hours);
  return std::isfinite(scaled) ? scaled : 0.0F;
}

float UsageAxisMaximum(float maximum, bool costs, bool material) {
  const DisplaySettings& s = SettingsInUse();
  const int32_t u = s.unit_UnitOfTime;
  // As UsageValueText shows them: work in the unit of time, a quantity as it is.
  const double unit_hours = material || u < 1 || u > 4 ? 1.0 : HourFactors{8, 40, 172, 2000}.HoursIn(u);
  // An unrecognised decimals setting gives 0, which leaves the step without a lower limit.
  const double smallest_step = s.unit_Decimals == 2 ? 0.1 : s.unit_Decimals == 3 ? 0.01 : s.unit_Decimals == 1 ? 1 : 0;
  return ScaleUsageAxisMaximum(maximum, costs, unit_hours, smallest_step);
}

std::wstring UsageValueText(double value, bool costs, bool material, const std::wstring& unit_label) {
  // Costs take precedence, so the material flag and the unit label are ignored for them.
  if (costs) return s_cost(value).to_text();
  s_unit unit(value, material ? Quantity : Work);
  // The factors must be set before the text is made, because they decide how hours convert to the
  // displayed unit.
  unit.set_calendar_factors(HourFactors{8, 40, 172, 2000});
  if (material) unit.set_unit_label(unit_label);
  return unit.to_text();
}

// --- The chart frame ---

UsageChartView::UsageChartView(document::Document* document)
    : View(nullptr, document), label_font_(MakeCalibriFont(Zoom(), true)), text_font_(MakeCalibriFont(Zoom(), false)) {}

UsageChartView::~UsageChartView() = default;

// Taken from the Gantt view so that both panes are equally wide and their buckets line up.
float UsageChartView::GetContentWidth() { return gantt_ != nullptr ? gantt_->GetContentWidth() : 0.0F; }

float UsageChartView::GetHeaderHeight() { return header_source_ != nullptr ? header_source_->GetHeaderHeight() : 0.0F; }

void UsageChartView::UpdateMetrics() {
  label_font_->SetHeight(static_cast<int32_t>(15.0F * Zoom()));
  text_font_->SetHeight(static_cast<int32_t>(15.0F * Zoom()));
}

void UsageChartView::SetLayout(Layout* layout) { StoreLayout(layout); }

void UsageChartView::SyncTimescale(GanttView* gantt) {
  gantt_ = gantt;
  // Detaching keeps the last dates; only the pointer is cleared.
  if (gantt_ == nullptr) return;
  minor_dates_ = gantt_->GetMinorUnitDates();
  major_dates_ = gantt_->GetMajorUnitDates();
  grid_dates_ = gantt_->GetGridLineDates();
}

// Fetches the dates again from the current Gantt view and, unlike SyncTimescale alone, also the
// data date.
void UsageChartView::CopyTimescale() {
  if (gantt_ == nullptr) return;
  SyncTimescale(gantt_);
  data_date_ = gantt_->GetDataDate();
}

DateRange* UsageChartView::Timescale() const { return GetLayout() != nullptr ? GetLayout()->GetDateRange() : nullptr; }

// Returns 0 for a missing range and for a negative or non-finite width, so callers have one value
// to test before dividing or drawing.
float UsageChartView::BucketWidth() const {
  const DateRange* range = Timescale();
  const float width = range != nullptr ? Zoom() * range->cell_width : 0.0F;
  return width > 0 && std::isfinite(width) ? width : 0.0F;
}

// The result is in content coordinates; callers add the canvas origin themselves. An incomplete
// setup gives 0, the chart's left edge.
float UsageChartView::DateToX(const s_date& date) const {
  if (GetDocument() == nullptr || Timescale() == nullptr || header_source_ == nullptr) return 0;
  return UnitsDateToX(minor_dates_, static_cast<double>(BucketWidth()), date);
}

s_date UsageChartView::GetFirstUnitDate() const { return minor_dates_.empty() ? s_date() : minor_dates_.front(); }
s_date UsageChartView::GetLastUnitDate() const { return minor_dates_.empty() ? s_date() : minor_dates_.back(); }

// The result is half open, from first up to but not including end, while FindUnitsInView reports
// an inclusive last index. An unusable bucket width gives an empty range, so the drawing loops do
// nothing.
UsageChartView::Visible UsageChartView::VisibleBuckets(const FloatRect& rect) const {
  const float b = BucketWidth();
  if (!(b > 0)) return {};
  const float scroll = std::max(static_cast<float>(const_cast<UsageChartView*>(this)->GetCanvas().GetHorizontalOffset()), 0.0F);
  // Where the buckets lie: the one cut by the pane's left edge is in view.
  const UnitsInView view = FindUnitsInView(minor_dates_, scroll, scroll + std::max(rect.width, 0.0F), b,
                                           [this](const s_date& d) { return DateToX(d); });
  if (view.Empty()) return {};
  return {view.first, view.last + 1};
}

// The visible stretch of the band in canvas coordinates, used to keep labels inside the pane. With
// offset 300, origin 40, pane width 800 and content width 900 it runs from 340 to min(1140, 940) =
// 940.
std::pair<float, float> UsageChartView::BandInView(const FloatRect& rect) const {
  ViewCanvas& canvas = const_cast<UsageChartView*>(this)->GetCanvas();
  const auto origin = static_cast<float>(canvas.GetHorizontalOrigin());
  const auto offset = static_cast<float>(canvas.GetHorizontalOffset());
  const float pinned = canvas.IsPrinting() ? static_cast<float>(print_offset_) : 0.0F;
  const float left = std::max(offset + pinned, 0.0F) + origin;
  // The band is blank past the chart's end.
  const float end = origin + const_cast<UsageChartView*>(this)->GetContentWidth();
  return {left, std::min(offset + origin + std::max(rect.width, 0.0F), end)};
}

void UsageChartView::DrawFinancialMessage(const FloatRect& rect) {
  ViewCanvas& canvas = GetCanvas();
  const std::wstring text = GetText(kMessageText);
  const float z = Zoom();
  const float width = canvas.MeasureText(text, *text_font_).x;
  // DrawTextInFontColour takes its colour from the font, which value boxes use too, so the colour
  // is changed for this text and then put back.
  const RgbaColour saved = text_font_->colour;
  text_font_->colour = ColourGrey200();
  canvas.DrawTextInFontColour(
      text, *text_font_, {(rect.x + rect.width) / 2 - width / 2 * z, (rect.y + rect.height) / 2 - 7.5F * z, width, 15 * z},
      kBoxFlags);
  text_font_->colour = saved;
}

void UsageChartView::DrawFrame(const FloatRect& rect) {
  // The order sets what covers what: shading lies underneath, the grid over it and the data date
  // line on top.
  DrawNonWorkShading(rect);
  DrawGrid(rect);
  ViewCanvas& canvas = GetCanvas();
  const auto ox = static_cast<float>(canvas.GetHorizontalOrigin());
  const auto sy = static_cast<float>(canvas.GetVerticalOffset());
  const float x = std::trunc(DateToX(data_date_) + ox);
  canvas.DrawLine({x, sy}, {x, rect.height + std::min(sy, 0.0F) - GetHeaderHeight()}, 0, 1, ColourSelectionBlue());
}

void UsageChartView::DrawNonWorkShading(const FloatRect& rect) {
  const DateRange* range = Timescale();
  if (range == nullptr) return;
  const int32_t scale = range->date_scale;
  // Shading applies to day and hour buckets only; longer ones would mix working and non-working
  // time.
  if (scale != 5 && scale != 6 && scale != 8) return;
  const model::CalendarRecord* calendar = GetDocument()->FindDefaultCalendar();
  if (calendar == nullptr) return;
  const int64_t length = scale == 8 ? 3'600 : kDay;
  const auto ox = static_cast<float>(GetCanvas().GetHorizontalOrigin());
  // Only the buckets in view: the rest is never seen.
  const Visible visible = VisibleBuckets(rect);
  for (size_t i = visible.first; i < visible.end; ++i) {
    const s_date& d = minor_dates_[i];
    // A bucket with even one working minute stays unshaded.
    if (calendar->GetWorkingMinutes(d, s_date(d.seconds + length)) != 0) continue;
    GetCanvas().FillRect({std::trunc(DateToX(d) + ox), rect.y, BucketWidth(), rect.height - GetHeaderHeight()},
                         ColourGrey240(), {});
  }
}

void UsageChartView::DrawGrid(const FloatRect& rect) {
  ViewCanvas& canvas = GetCanvas();
  // The grid dates are fetched again only when marked stale, not at every draw.
  if (grid_stale_ && gantt_ != nullptr) {
    grid_dates_ = gantt_->GetGridLineDates();
    grid_stale_ = false;
  }
  const settings::AppSettings& settings = settings::GetAppSettings();
  const auto ox = static_cast<float>(canvas.GetHorizontalOrigin());
  const auto sx = static_cast<float>(canvas.GetHorizontalOffset());
  const auto sy = static_cast<float>(canvas.GetVerticalOffset());
  const float W = GetContentWidth();
  const float H = GetHeaderHeight();
  const Visible visible = VisibleBuckets(rect);
  if (settings.gridlines_VerticalEnabled && visible.first < visible.end) {
    const int64_t from = minor_dates_[visible.first].seconds, to = minor_dates_[visible.end - 1].seconds;
    // The binary search relies on grid_dates_ being in ascending order. Lines are drawn up to the
    // start of the last visible bucket.
    auto it = std::lower_bound(grid_dates_.begin(), grid_dates_.end(), from,
                               [](const s_date& d, int64_t s) { return d.seconds < s; });
    for (; it != grid_dates_.end() && it->seconds <= to; ++it) {
      const float x = std::trunc(DateToX(*it) + ox);
      canvas.DrawLine({x, rect.y}, {x, rect.y + rect.height}, kGridPen, 1, ColourGrey200());
    }
  }
  if (settings.gridlines_HorizontalEnabled) {
    // Six steps match the axis maximum, which is rounded to a multiple of six bands. With height
    // 360, header 60 and no scrolling the step is 50 and the lines lie at 250, 200, 150, 100 and
    // 50.
    const float step = (rect.height - H) / 6;
    const float x0 = std::max(sx, 0.0F) + ox;
    const float x1 = std::min(W, rect.width + x0);
    // Five lines at most: a step of 0 or less would never leave the plot.
    float y = rect.y + rect.height - H - sy - step;
    for (int i = 0; i < 5 && step > 0 && y > rect.y; ++i, y -= step)
      canvas.DrawLine({x0, y}, {x1, y}, kGridPen, 1, ColourGrey200());
  }
  canvas.DrawLine({ox, 0}, {ox, rect.height}, 0, 1, ColourGrey100());
  canvas.DrawLine({ox + W, 0}, {ox + W, rect.height}, 0, 1, ColourGrey100());
}

// Subtracting the scroll offset keeps the band at the pane's bottom. For y 0, height 360, header
// 60 and no scrolling it starts at 299.
float UsageChartView::BandTop(const FloatRect& rect) {
  return rect.y + rect.height - static_cast<float>(GetCanvas().GetVerticalOffset()) - GetHeaderHeight() - 1;
}

void UsageChartView::DrawTimescaleBand(const FloatRect& rect, int32_t selected) {
  const DateRange* range = Timescale();
  if (range == nullptr || header_source_ == nullptr || minor_dates_.empty()) return;
  ViewCanvas& canvas = GetCanvas();
  const auto ox = static_cast<float>(canvas.GetHorizontalOrigin());
  const float W = GetContentWidth(), H = GetHeaderHeight(), T = BandTop(rect);
  // The background goes first and covers whatever the plot painted there; lines and labels follow.
  canvas.FillRect({ox + 1, T, W - 1, rect.height}, ColourWhite(), {});
  canvas.DrawLine({ox, T + H}, {ox + W, T + H}, 0, 1, ColourGrey200());
  canvas.DrawLine({ox, T + H / 2}, {ox + W, T + H / 2}, 0, 1, ColourGrey100());
  canvas.DrawLine({ox, T}, {ox + W, T}, 0, 1, ColourGrey100());
  const Visible visible = VisibleBuckets(rect);
  if (range->show_primary_dates)
    DrawCalendarBand(rect, visible, selected);
  else
    DrawOrdinalBand(rect, visible);
  // Painted last, to blank anything the labels left beyond the chart's end.
  canvas.FillRect({ox + W + 1, T, std::max(ox + W + 1, rect.x + rect.width - W), H}, ColourWhite(), {});
}

void UsageChartView::DrawCalendarBand(const FloatRect& rect, const Visible& visible, int32_t selected) {
  ViewCanvas& canvas = GetCanvas();
  const DateRange& range = *Timescale();
  const auto ox = static_cast<float>(canvas.GetHorizontalOrigin());
  const float W = GetContentWidth(), H = GetHeaderHeight(), T = BandTop(rect), B = BucketWidth();
  // The selection mark is for the screen and is left out in print.
  const bool marking = !canvas.IsPrinting();
  auto label = [&](const s_date& d, bool minor) {
    return range.timescale_type == 1 ? FormatWeekTimescaleLabel(d, range.date_scale, minor)
                                     : FormatTimescaleLabel(GetDocument(), d, range.date_scale, minor);
  };
  const auto [left, right] = BandInView(rect);
  for (size_t i = visible.first; i < visible.end; ++i) {
    const float x = std::trunc(DateToX(minor_dates_[i]) + ox);
    canvas.DrawLine({x, T}, {x, T + H / 2}, 0, 1, ColourGrey100());
    // A negative selection means none, and must be ruled out before the cast to an unsigned index.
    const bool marked = marking && selected >= 0 && static_cast<size_t>(selected) == i;
    // A bucket cut by the pane's edge is named in the part that shows.
    if (const CellPart part = VisibleCellPart(x, x + B, left, right); part.Width() > 0)
      canvas.DrawText(label(minor_dates_[i], true), *label_font_, {part.from, T, part.Width(), H / 2},
                      marked ? ColourMarkerBlue() : ColourBlack(), kBandFlags);
    if (!marked) continue;
    canvas.FillPolygon({{x, rect.y}, {x + B, rect.y}, {x + B / 2, rect.y + 5}}, ColourMarkerBlue(), {});
    canvas.DrawLine({x, T}, {x, T + H / 2}, 0, 4, ColourMarkerBlue());
    canvas.DrawLine({x + B, T}, {x + B, T + H / 2}, 0, 4, ColourMarkerBlue());
    canvas.DrawLine({x, T}, {x + B, T}, 0, 3, ColourMarkerBlue());
    canvas.DrawLine({x, T + H / 2}, {x + B, T + H / 2}, 0, 4, ColourMarkerBlue());
  }
  if (visible.first >= visible.end) return;
  const int64_t first = minor_dates_[visible.first].seconds, last = minor_dates_[visible.end - 1].seconds;
  for (size_t m = 0; m < major_dates_.size(); ++m) {
    // The last date only closes the cell before it.
    const s_date& start = major_dates_[m];
    const s_date& next = m + 1 < major_dates_.size() ? major_dates_[m + 1] : start;
    // Skips major cells wholly outside the visible buckets.
    if (next.seconds < first || start.seconds > last) continue;
    const float x1 = std::trunc(DateToX(start) + ox), x2 = std::trunc(DateToX(next) + ox);
    // The final date uses itself as its end, so its two positions are equal and it draws nothing
    // here.
    if (x1 == x2 || x1 > W) continue;
    canvas.DrawLine({x1, T + H / 2}, {x1, T + H}, 0, 1, ColourGrey100());
    if (const CellPart part = VisibleCellPart(x1, x2, left, right); part.Width() > 2)
      canvas.DrawText(label(start, false), *label_font_, {part.from + 2, T + H / 2, part.Width() - 2, H / 2},
                      ColourBlack(), kBandFlags);
  }
}

void UsageChartView::DrawOrdinalBand(const FloatRect& rect, const Visible& visible) {
  ViewCanvas& canvas = GetCanvas();
  const DateRange& range = *Timescale();
  const auto ox = static_cast<float>(canvas.GetHorizontalOrigin());
  const float H = GetHeaderHeight(), T = BandTop(rect), B = BucketWidth();
  // The width is a divisor below.
  if (!(B > 0)) return;
  const s_date start = GetDocument()->GetEarliestProjectStart();
  // Index of the bucket holding the earliest project start. It may be negative when the project
  // starts before the first bucket.
  const auto p = static_cast<int64_t>(std::floor(DateToX(start) / B));
  const auto [left, right] = BandInView(rect);
  for (size_t i = visible.first; i < visible.end; ++i) {
    const float x = std::trunc(DateToX(minor_dates_[i]) + ox);
    canvas.DrawLine({x, T}, {x, T + H / 2}, 0, 1, ColourGrey100());
    const int64_t j = static_cast<int64_t>(i) - p + 1;
    // There is no period 0. If the project starts in bucket 2, bucket 2 is numbered 1, bucket 1 is
    // -1 and bucket 0 is -2.
    const auto number = static_cast<int32_t>(j >= 1 ? j : j - 1);
    if (const CellPart part = VisibleCellPart(x, x + B, left, right); part.Width() > 0)
      canvas.DrawText(FormatOrdinalTimescaleLabel(range, number, range.ordinal_unit, true), *label_font_,
                      {part.from, T, part.Width(), H / 2}, ColourBlack(), kBandFlags);
  }
  // The lower half holds one caption at the visible left edge instead of major cells.
  canvas.DrawText(FormatOrdinalTimescaleLabel(range, 0, range.ordinal_unit, false), *label_font_,
                  {left + 2, T + H / 2, rect.width, H / 2}, ColourBlack(), kBandFlags);
}

// Text width plus 10 zoomed pixels in total as padding for a value box.
float UsageChartView::MeasureLabel(const std::wstring& text) {
  return GetCanvas().MeasureText(text, *text_font_).x + 10 * Zoom();
}

void UsageChartView::DrawValueBox(const std::wstring& text, const FloatRect& box) {
  ViewCanvas& canvas = GetCanvas();
  canvas.FillRect(box, ColourWhite(), {});
  canvas.FrameRect(box, 1, ColourGrey200(), {});
  canvas.DrawTextInFontColour(text, *text_font_, box, kBoxFlags);
}

// Five pixels inside the pane's left edge; a negative scroll offset counts as 0.
float UsageChartView::LeftLabelEdge() const {
  ViewCanvas& canvas = const_cast<UsageChartView*>(this)->GetCanvas();
  return std::max(static_cast<float>(canvas.GetHorizontalOffset()), 0.0F) +
         static_cast<float>(canvas.GetHorizontalOrigin()) + 5;
}

float UsageChartView::RightLabelEdge(const FloatRect& rect, float content_width) const {
  ViewCanvas& canvas = const_cast<UsageChartView*>(this)->GetCanvas();
  const auto sx = static_cast<float>(canvas.GetHorizontalOffset());
  // A chart narrower than the pane ends the labels at its own width; otherwise they stop five
  // pixels inside the pane's right edge.
  float xr = rect.width > content_width
                 ? content_width
                 : std::max(sx, 0.0F) + static_cast<float>(canvas.GetHorizontalOrigin()) + rect.width - 5;
  // The last printed page ends where the chart does.
  if (canvas.IsPrinting() && rect.width > 0 && sx > std::trunc(content_width / rect.width) * rect.width)
    xr = content_width;
  return xr;
}

}  // namespace primavera::view
