/*
 * Turns the assignments of one selected resource or role into value series per timescale bucket
 * and paints them as bars, curves, a limit line, axis labels and a legend. Bar drawing drives the
 * rest: when the selected index or the mode has changed, it calls Compute, which sums the spreads,
 * builds the running totals, fills the limit series and sets both axis maxima. The later drawing
 * steps read these shared results, so they have to follow the bars within a paint. Resource and
 * role values occupy separate blocks of the series array, while the limit series and the maxima
 * are shared by both modes.
 */
#include "views/charts/usage_profile_view.h"

#include <algorithm>
#include <cmath>

#include "model/document.h"
#include "model/records.h"
#include "values/translator.h"
#include "viewmodel/layout.h"
#include "views/charts/timescale.h"
#include "views/tables/table_common.h"

namespace primavera::view {
namespace {

using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;

constexpr int32_t kMaterial = 2;  // RT_Mat
constexpr int32_t kByResource = 3;
constexpr int32_t kByRole = 7;

// Spread fields of the six sums, units then costs.
struct SpreadFields {
  int32_t planned, actual, regular, overtime, early, late;
};
// Initialisation is by position, in the order of the struct's members. The numbers do not ascend
// (regular is 765, overtime 764), so sorting them would swap measures.
constexpr SpreadFields kUnitFields{767, 763, 765, 764, 768, 769};
constexpr SpreadFields kCostFields{752, 748, 750, 749, 753, 754};

RgbaColour OvertimeColour(bool by_role) { return by_role ? ColourPaleBlue() : MakeColour(0, 229, 255); }
// Shared by the bars and the legend. The early colour also marks the excess on actual bars; the
// late one is kept for remaining-late bars.
const RgbaColour kOverallocEarly = MakeColour(239, 154, 154);
const RgbaColour kOverallocLate = MakeColour(244, 143, 177);

float Zoom() { return TableZoom(); }

// Decides whether the left axis gets labels, as AnyCurve does for the right one. The limit line
// does not count, so a chart showing nothing else has no labels.
bool AnyBar(const HistogramDisplay& d) { return d.show_planned || d.show_actual || d.show_remain || d.show_late_remain; }
bool AnyCurve(const HistogramDisplay& d) {
  return d.show_planned_cum || d.show_actual_cum || d.show_remain_cum || d.show_late_remain_cum;
}

}  // namespace

ResourceUsageProfileView::ResourceUsageProfileView(document::Document* document) : UsageChartView(document) {}

ResourceUsageProfileView::~ResourceUsageProfileView() = default;

// An index of -1 differs from that of any selected row, which makes the next DrawBars compute.
// Until then the zero maxima keep bars, curves and limit line from being drawn with values that
// belong to the old dates.
void ResourceUsageProfileView::Rebuild() {
  CopyTimescale();
  needs_rebuild_ = false;
  selection_index_ = -1;
  bar_max_ = curve_max_ = 0;
}

// Without a layout or a filter view the answer is false, so the chart falls back to role mode.
bool ResourceUsageProfileView::ByResource() const {
  const TaskRsrcFilterView* filter = GetLayout() != nullptr ? GetLayout()->GetTaskRsrcFilterView() : nullptr;
  return filter != nullptr && filter->ResourceUsageProfileOption == kByResource;
}

// The result points into the layout's own settings and is null when there is no layout or no
// histogram settings; callers have to check it.
HistogramDisplay* ResourceUsageProfileView::Display(bool by_role) const {
  HistogramSettings* settings = GetLayout() != nullptr ? GetLayout()->GetHistogramSettings() : nullptr;
  if (settings == nullptr) return nullptr;
  return by_role ? &settings->by_role : &settings->by_resource;
}

// A row comes back only if it is of the kind the mode needs and has its record. Callers therefore
// use GetRole() or GetResource() on a non-null result without another check; a selected row of
// another kind counts as no selection.
Row* ResourceUsageProfileView::SelectedRowOf(bool by_role) const {
  View* list = ListOf(by_role);
  Row* row = list != nullptr ? list->GetSelectedRow() : nullptr;
  if (row == nullptr) return nullptr;
  if (by_role) return row->IsRoleRow() && row->GetRole() != nullptr ? row : nullptr;
  return row->IsResourceRow() && row->GetResource() != nullptr ? row : nullptr;
}

// Position of the first selected row among the visible ones, whatever its kind, or -1 for none.
// DrawBars compares it with the cached index to notice a new selection.
int32_t ResourceUsageProfileView::SelectedIndexOf(bool by_role) const {
  View* list = ListOf(by_role);
  RowList* rows = list != nullptr ? list->GetVisibleRows() : nullptr;
  if (rows == nullptr) return -1;
  for (size_t i = 0; i < rows->GetRowCount(); ++i)
    if (rows->GetRow(i)->selected) return static_cast<int32_t>(i);
  return -1;
}

int32_t ResourceUsageProfileView::GetBucketScale() const { return Timescale() != nullptr ? UsageBucketScale(Timescale()) : 0; }

// The binary search relies on the bucket dates being in ascending order. Only an exact match on
// the seconds counts, so a date inside a bucket gives 0, as does a series that is cleared or
// shorter than the dates.
float ResourceUsageProfileView::GetSeriesValue(int32_t series, const s_date& date) const {
  if (series < 0 || series >= kSeriesCount) return 0;
  const std::vector<s_date>& dates = GetMinorUnitDates();
  const auto it = std::lower_bound(dates.begin(), dates.end(), date.seconds,
                                   [](const s_date& d, int64_t s) { return d.seconds < s; });
  if (it == dates.end() || it->seconds != date.seconds) return 0;
  const auto index = static_cast<size_t>(it - dates.begin());
  const std::vector<float>& values = series_[static_cast<size_t>(series)];
  return index < values.size() ? values[index] : 0.0F;
}

// Empties the series of both modes and the limits, not just those of the current mode.
void ResourceUsageProfileView::ClearValues() {
  for (std::vector<float>& values : series_) values.clear();
  bar_max_ = curve_max_ = 0;
}

// These compute at once, whatever the cached selection is, and leave the cached index alone; a
// later paint may therefore compute again.
void ResourceUsageProfileView::ComputeByResource() { Compute(false); }
void ResourceUsageProfileView::ComputeByRole() { Compute(true); }

// Reads the spreads into six sums per bucket, derives bars, running totals and limits from them,
// then settles the two axis maxima. The order matters, since each stage reads what the one before
// it has stored.
void ResourceUsageProfileView::Compute(bool by_role) {
  // Reset ahead of the early return: with no settings or no suitable row the bar maximum stays 0,
  // and neither bars nor limit line are drawn.
  bar_max_ = 0;
  bars_per_bucket_ = 1;
  const HistogramDisplay* display = Display(by_role);
  Row* row = SelectedRowOf(by_role);
  if (display == nullptr || row == nullptr) return;
  const int32_t scale = GetBucketScale();
  // This also drops the limits of the previous selection, which would otherwise survive when the
  // limit is switched off or costs are shown.
  ClearValues();
  const HistogramDisplay& d = *display;
  const std::vector<s_date>& buckets = GetMinorUnitDates();
  const size_t n = buckets.size();

  std::vector<model::AssignmentRecord*> assignments;
  // For a role, the document's whole assignment list is searched by role id, and a null id on
  // either side never matches. A resource already carries its own list.
  if (by_role) {
    const model::RoleRecord& role = *row->GetRole();
    for (const auto& assignment : GetDocument()->taskrsrc_list)
      if (!assignment->role_id.is_null && !role.role_id.is_null && assignment->role_id.value == role.role_id.value)
        assignments.push_back(assignment.get());
  } else {
    assignments = row->GetResource()->assignments;
  }

  const SpreadFields& fields = d.show_costs ? kCostFields : kUnitFields;
  // A measure is read if its bar or its curve is shown, because the running totals are built from
  // the same sums.
  const bool planned = d.show_planned || d.show_planned_cum;
  const bool actual = d.show_actual || d.show_actual_cum;
  const bool early = d.show_remain || d.show_remain_cum;
  const bool late = d.show_late_remain || d.show_late_remain_cum;
  std::array<std::vector<float>, 6> sums;
  for (std::vector<float>& s : sums) s.assign(n, 0.0F);
  BucketReader reader(buckets, scale);
  for (const model::AssignmentRecord* assignment : assignments) {
    if (assignment == nullptr) continue;
    if (planned) reader.Add(*assignment, fields.planned, sums[0]);
    // With overtime shown, the total actual field is not read; regular and overtime are read
    // instead and added up per bucket further down.
    if (actual && d.show_overtime) {
      reader.Add(*assignment, fields.regular, sums[2]);
      reader.Add(*assignment, fields.overtime, sums[3]);
    } else if (actual) {
      reader.Add(*assignment, fields.actual, sums[1]);
    }
    if (early) reader.Add(*assignment, fields.early, sums[4]);
    if (late) reader.Add(*assignment, fields.late, sums[5]);
  }

  // Example for regular actual (2) by role: the bucket values go to series 12 + 2 = 14 and the
  // running totals to 12 + 6 + 2 = 20.
  const size_t offset = by_role ? kSeriesRoleOffset : 0;
  // Twelve series cover six values and six totals, so indexes 0 to 11 or 12 to 23 are sized here
  // and the limit series at 24 is left alone.
  for (size_t s = 0; s < 12; ++s) series_[offset + s].assign(n, 0.0F);
  std::array<float, 6> running{};
  for (size_t i = 0; i < n; ++i) {
    // Has to come before the bar count and the maximum, which both read the actual sum. Regular 6
    // and overtime 2 give an actual of 8.
    if (d.show_overtime) sums[1][i] = sums[2][i] + sums[3][i];
    // Counts the shown measures with a positive value in this bucket; the largest count over all
    // buckets sets how many slots each bucket is divided into. Planned and actual together in one
    // bucket and remaining alone in another give 2, not 3.
    const int32_t bars = (d.show_planned && sums[0][i] > 0) + (d.show_actual && sums[1][i] > 0) +
                         (d.show_remain && sums[4][i] > 0) + (d.show_late_remain && sums[5][i] > 0);
    bars_per_bucket_ = std::max(bars_per_bucket_, bars);
    // Regular and overtime are left out because they are parts of the actual bar, whose sum is
    // already considered.
    for (const size_t s : {0, 1, 4, 5})
      if (sums[s][i] > bar_max_) bar_max_ = sums[s][i];
    for (size_t s = 0; s < 6; ++s) {
      series_[offset + s][i] = sums[s][i];
      // Totals start from zero at the first bucket of the timescale, not at the first visible one.
      // Values 8, 0 and 4 give totals 8, 8 and 12.
      running[s] += sums[s][i];
      series_[offset + kSeriesCumulative + s][i] = running[s];
    }
  }
  // The limit is a quantity, so it applies to units only. The call also fills the limit series,
  // and taking the larger value keeps the line inside the chart when capacity exceeds the bars.
  if (!d.show_costs && d.show_limit) bar_max_ = std::max(bar_max_, ComputeLimits());
  bar_max_ = UsageAxisMaximum(bar_max_, d.show_costs, !by_role && GetUnitKind(true) == 1);
  // Reads the last running totals, so it must stay after the loop that writes them.
  ComputeCumulativeMaximum(by_role ? kByRole : kByResource);
}

// Working minutes of the bucket in the resource's calendar, times the maximum quantity per hour,
// over 60. With 480 working minutes and 0.5 per hour the result is 4. A missing calendar or rate,
// or a bucket out of range, gives 0.
float ResourceUsageProfileView::ResourceCapacity(const model::ResourceRecord& resource, size_t bucket,
                                                 int32_t scale) const {
  const std::vector<s_date>& buckets = GetMinorUnitDates();
  if (resource.calendar == nullptr || bucket >= buckets.size()) return 0;
  const model::ResourceRateRecord* rate = resource.GetCurrentRate();
  const double per_hour = rate != nullptr ? rate->max_qty_per_hr.value : 0.0;
  s_date start = buckets[bucket];
  double minutes = 0;
  // Ordinal years take four quarter steps, as their values do.
  const int steps = scale == 0 ? 4 : 1;
  for (int k = 0; k < steps; ++k) {
    const s_date end = StepBucketDate(start, scale == 0 ? 1 : scale);
    // A step that does not move forward adds nothing, so the calendar is never asked about an
    // empty or reversed span.
    if (end.seconds > start.seconds) minutes += resource.calendar->GetWorkingMinutes(start, end);
    start = end;
  }
  return static_cast<float>(minutes * per_hour) / 60.0F;
}

// Fills the shared limit series and returns its largest value, before any rounding for the axis.
// For a role the capacities of its resources are added: 8 and 4 in a bucket give a limit of 12.
float ResourceUsageProfileView::ComputeLimits() {
  const bool by_role = !ByResource();
  Row* row = SelectedRowOf(by_role);
  std::vector<float>& limits = series_[kSeriesLimit];
  // Cleared before the early returns, so that a missing row or calendar leaves an empty series,
  // which reads as 0, and not the former limits.
  limits.clear();
  if (row == nullptr) return 0;
  const int32_t scale = GetBucketScale();
  const size_t n = GetMinorUnitDates().size();
  std::vector<const model::ResourceRecord*> resources;
  if (by_role) {
    const model::RoleRecord& role = *row->GetRole();
    for (uint64_t i = 0; i < role.GetResourceRoleCount(); ++i) {
      const model::ResourceRoleRecord* entry = role.GetResourceRole(i);
      const model::ResourceRecord* resource = entry != nullptr ? entry->resource : nullptr;
      // Only resources whose primary role this is.
      if (resource != nullptr && resource->calendar != nullptr && !resource->role_id.is_null &&
          resource->role_id.value == role.role_id.value)
        resources.push_back(resource);
    }
  } else {
    const model::ResourceRecord* resource = row->GetResource();
    if (resource->calendar == nullptr) return 0;
    resources.push_back(resource);
  }
  float largest = 0;
  limits.assign(n, 0.0F);
  for (size_t i = 0; i < n; ++i) {
    float limit = 0;
    for (const model::ResourceRecord* resource : resources) limit += ResourceCapacity(*resource, i, scale);
    limits[i] = limit;
    if (limit > largest) largest = limit;
  }
  return largest;
}

// Takes each shown measure's final running total as its peak, which holds as long as no bucket
// value is negative. Any mode other than by resource is handled as by role.
float ResourceUsageProfileView::ComputeCumulativeMaximum(int32_t mode) {
  const bool by_role = mode != kByResource;
  const HistogramDisplay* d = Display(by_role);
  float largest = 0;
  const size_t n = GetMinorUnitDates().size();
  if (d != nullptr && n > 0) {
    const size_t base = (by_role ? kSeriesRoleOffset : 0) + kSeriesCumulative;
    // The size check avoids back() on an empty series and ignores totals that were computed for a
    // different number of buckets.
    auto last = [&](size_t s, bool shown) {
      const std::vector<float>& values = series_[base + s];
      const float v = shown && values.size() == n ? values.back() : 0.0F;
      if (v > largest) largest = v;
    };
    // The regular and overtime curves need no look of their own: their totals add up to the actual
    // total, which is therefore the higher one.
    last(0, d->show_planned_cum);
    last(1, d->show_actual_cum);
    last(4, d->show_remain_cum);
    last(5, d->show_late_remain_cum);
  }
  curve_max_ = UsageAxisMaximum(largest, d != nullptr && d->show_costs, !by_role && GetUnitKind(true) == 1);
  return curve_max_;
}

// --- Drawing ---

void ResourceUsageProfileView::Draw(const FloatRect& rect) {
  const DateRange* range = Timescale();
  if (GetDocument() == nullptr || range == nullptr || GetHeaderSource() == nullptr ||
      GetTimescaleSource() == nullptr || (resource_list_ == nullptr && role_list_ == nullptr))
    return;
  // On a financial scale the message replaces the whole chart; a pending rebuild stays pending
  // until another scale is used.
  if (IsFinancialDateScale(range->date_scale)) {
    DrawFinancialMessage(rect);
    return;
  }
  if (needs_rebuild_) Rebuild();
  if (!(rect.height > 0)) return;
  content_height_ = rect.height;
  DrawFrame(rect);
  DrawTimescaleBand(rect, -1);
  const bool by_resource = ByResource();
  // Has to run first, because it may compute the series, the limits and both maxima that the
  // following steps read. Painting in this order also puts curves and limit line on top of the
  // bars.
  DrawBars(rect, !by_resource);
  DrawCurves(rect, !by_resource);
  if (const HistogramDisplay* d = Display(!by_resource); d != nullptr && d->show_limit)
    DrawLimitLine(rect, by_resource ? kByResource : kByRole);
  DrawValueAxes(rect);
  if (const HistogramSettings* settings = GetLayout()->GetHistogramSettings(); settings != nullptr && settings->Legend)
    DrawLegend(rect);
}

void ResourceUsageProfileView::DrawBars(const FloatRect& rect, bool by_role) {
  // The spreads are final only once the background computation has ended;
  // the selection is looked at again on the first paint after it.
  if (GetDocument()->IsBusy()) return;
  // Positions are compared, not records. If the values behind an unchanged index become outdated,
  // it takes Rebuild to have them computed again.
  if (const int32_t index = SelectedIndexOf(by_role); index != selection_index_ || by_role != selection_by_role_) {
    selection_index_ = index;
    selection_by_role_ = by_role;
    Compute(by_role);
  }
  const HistogramDisplay* display = Display(by_role);
  const float M = bar_max_;
  // Written as a negation so that a NaN maximum is turned away along with zero, before it is used
  // as a divisor.
  if (!(M > 0) || display == nullptr || SelectedRowOf(by_role) == nullptr) return;
  const HistogramDisplay& d = *display;
  const float H = GetHeaderHeight();
  const float base = rect.y + rect.height - H;
  // Height per unit of value: with 300 of plot height and an axis maximum of 60, k is 5 and a
  // value of 8 becomes a bar 40 high. The limit line uses the same scale.
  const float k = (rect.height - H) / M;
  const int32_t n = std::max(bars_per_bucket_, 1);
  // A bucket 40 wide with two slots gives each bar 20, of which the fill takes 18 so that
  // neighbours stay apart.
  const float u = BucketWidth() / static_cast<float>(n);
  if (!(u > 0)) return;
  const size_t offset = by_role ? kSeriesRoleOffset : 0;
  const std::vector<s_date>& buckets = GetMinorUnitDates();
  auto value = [&](size_t series, size_t i) {
    const std::vector<float>& v = series_[series];
    return i < v.size() ? v[i] : 0.0F;
  };
  // Slots count from the left of the bucket. Late takes the last of one, two or three; a fourth
  // slot is not used, even if some bucket has four values.
  auto slot_of_late = [&] { return n == 1 ? 0 : n == 2 ? 1 : 2; };
  // With two slots by resource, early yields the right one to a shown late bar; by role it always
  // takes the right one. With more slots, early sits just left of late, or in slot 2 when late is
  // hidden.
  auto slot_of_early = [&] {
    if (n == 1) return 0;
    if (by_role) return n == 2 ? 1 : (d.show_late_remain ? 1 : 2);
    if (n == 2) return d.show_late_remain ? 0 : 1;
    return d.show_late_remain ? 1 : 2;
  };
  // By role, the actual bar moves right only if planned is shown. By resource it does so as soon
  // as there is more than one slot.
  const int32_t actual_slot = by_role ? (n > 1 && d.show_planned ? 1 : 0) : (n == 1 ? 0 : 1);
  const bool overalloc = d.show_overalloc && !d.show_costs;
  ViewCanvas& canvas = GetCanvas();
  const Visible visible = VisibleBuckets(rect);
  struct Bar {
    bool shown;
    size_t series;
    int32_t slot;
    RgbaColour colour;
  };
  // The array order is also the painting order, so where bars share a slot the later entry covers
  // the earlier one.
  const Bar bars[] = {{d.show_planned, kSeriesPlanned, 0, d.planned_color},
                      {d.show_actual, kSeriesActual, actual_slot, d.actual_color},
                      {d.show_remain, kSeriesRemainingEarly, slot_of_early(), d.remain_early_color},
                      {d.show_late_remain, kSeriesRemainingLate, slot_of_late(), d.remain_late_color}};
  for (const Bar& bar : bars) {
    if (!bar.shown) continue;
    for (size_t i = visible.first; i < visible.end; ++i) {
      const float v = value(offset + bar.series, i);
      if (!(v > 0)) continue;
      const float h = v * k;
      const float x = DateToX(buckets[i]) + static_cast<float>(bar.slot) * u;
      // Stacking example with k = 5, actual 6 and early 4: the early bar alone would reach 20
      // above the base, and the shift by the actual bar lifts its top to 50.
      float top = base - h;
      // By resource a remaining-early bar beside no actual slot of its own
      // stands on the actual bar.
      if (!by_role && bar.series == kSeriesRemainingEarly && bar.slot == 1 && d.show_actual && n > 2)
        top -= value(offset + kSeriesActual, i) * k;
      // The two parts fill the bar exactly because its value is their sum. With k = 5, regular 6
      // and overtime 2, regular covers 0 to 30 above the base and overtime 30 to 40.
      if (bar.series == kSeriesActual && d.show_overtime) {
        const float r = value(offset + kSeriesActualRegular, i), o = value(offset + kSeriesActualOvertime, i);
        if (r > 0) canvas.FillRect({x + 2, base - r * k, u - 2, r * k}, d.actual_color, {});
        if (o > 0) canvas.FillRect({x + 2, base - h, u - 2, o * k}, OvertimeColour(by_role), {});
      } else {
        canvas.FillRect({x + 2, top, u - 2, h}, bar.colour, {});
      }
      if (overalloc && bar.series != kSeriesPlanned) {
        // The limit series takes no role offset, since both modes share it. A value of 10 against
        // a limit of 8 recolours the top 2 units of the bar.
        const float limit = value(kSeriesLimit, i);
        if (v > limit)
          canvas.FillRect({x + 2, top, u - 2, (v - limit) * k},
                          bar.series == kSeriesRemainingLate ? kOverallocLate : kOverallocEarly, {});
      }
      // Framed last, so that none of the fills covers the outline.
      canvas.FrameRect({x + 1, top, u - 1, h}, 1, ColourBlack(), {});
    }
  }
}

void ResourceUsageProfileView::DrawCurves(const FloatRect& rect, bool by_role) {
  const HistogramDisplay* display = Display(by_role);
  const float Mc = curve_max_;
  // The row check matters here: Compute returns without touching the curve maximum when no
  // suitable row is selected, so an old maximum may still be positive.
  if (!(Mc > 0) || display == nullptr || SelectedRowOf(by_role) == nullptr) return;
  const HistogramDisplay& d = *display;
  const float H = GetHeaderHeight();
  const float base = rect.y + rect.height - H;
  const float kc = (rect.height - H) / Mc;
  const float B = BucketWidth();
  const size_t cumulative = (by_role ? kSeriesRoleOffset : 0) + kSeriesCumulative;
  const std::vector<s_date>& buckets = GetMinorUnitDates();
  const Visible visible = VisibleBuckets(rect);
  ViewCanvas& canvas = GetCanvas();
  // Each segment climbs from the total at the start of its bucket to the total at its end, using
  // the curve axis and not the bar axis.
  auto curve = [&](size_t series, RgbaColour colour) {
    const std::vector<float>& values = series_[cumulative + series];
    auto at = [&](size_t i) { return i < values.size() ? values[i] : 0.0F; };
    // Begins with the total of the bucket just left of the visible range; otherwise a scrolled
    // chart would show the curve rising from zero at its left edge.
    float previous = visible.first > 0 ? at(visible.first - 1) : 0.0F;
    for (size_t i = visible.first; i < visible.end; ++i) {
      const float x = DateToX(buckets[i]);
      canvas.DrawLine({x, base - previous * kc}, {x + B, base - at(i) * kc}, 0, 2, colour);
      previous = at(i);
    }
  };
  if (d.show_planned_cum) curve(kSeriesPlanned, d.planned_color);
  if (d.show_actual_cum && d.show_overtime) {
    curve(kSeriesActualRegular, d.actual_color);
    curve(kSeriesActualOvertime, OvertimeColour(by_role));
  } else if (d.show_actual_cum) {
    curve(kSeriesActual, d.actual_color);
  }
  if (d.show_remain_cum) curve(kSeriesRemainingEarly, d.remain_early_color);
  if (d.show_late_remain_cum) curve(kSeriesRemainingLate, d.remain_late_color);
}

void ResourceUsageProfileView::DrawLimitLine(const FloatRect& rect, int32_t option) {
  if (option != kByResource && option != kByRole) return;
  const float M = bar_max_;
  if (!(M > 0) || SelectedRowOf(option == kByRole) == nullptr) return;
  const float H = GetHeaderHeight();
  const float base = rect.y + rect.height - H;
  const float k = (rect.height - H) / M;
  const float B = BucketWidth();
  const std::vector<float>& limits = series_[kSeriesLimit];
  const std::vector<s_date>& buckets = GetMinorUnitDates();
  const Visible visible = VisibleBuckets(rect);
  ViewCanvas& canvas = GetCanvas();
  float previous = 0;
  // Draws one level line per bucket, and a vertical riser where the limit differs from the bucket
  // before. The first visible bucket gets no riser, as nothing has been drawn to its left.
  for (size_t i = visible.first; i < visible.end; ++i) {
    const float limit = i < limits.size() ? limits[i] : 0.0F;
    const float x = DateToX(buckets[i]), y = base - limit * k;
    if (i > visible.first && limit != previous) canvas.DrawLine({x, base - previous * k}, {x, y}, 0, 2, ColourBlack());
    canvas.DrawLine({x, y}, {x + B, y}, 0, 2, ColourBlack());
    previous = limit;
  }
}

// 1 stands for a selected material resource; everything else, including role mode and no
// selection, is 0.
int32_t ResourceUsageProfileView::GetUnitKind(bool by_resource) {
  if (!by_resource) return 0;
  const Row* row = SelectedRowOf(false);
  return row != nullptr && row->GetResource()->rsrc_type.code == kMaterial ? 1 : 0;
}

std::wstring ResourceUsageProfileView::GetUnitLabel() {
  const Row* row = SelectedRowOf(false);
  if (row == nullptr || row->GetResource()->rsrc_type.code != kMaterial) return {};
  const model::UnitOfMeasureRecord* unit = row->GetResource()->unit_of_measure;
  return unit != nullptr ? std::wstring(unit->unit_abbrev.text) : std::wstring();
}

// Costs take precedence over the material unit. Measuring and drawing of axis labels both go
// through here, so the box widths match the text.
std::wstring ResourceUsageProfileView::LabelText(bool by_resource, float value) {
  const HistogramDisplay* d = Display(!by_resource);
  const bool costs = d != nullptr && d->show_costs;
  const bool material = !costs && GetUnitKind(by_resource) == 1;
  return UsageValueText(value, costs, material, material ? GetUnitLabel() : std::wstring());
}

float ResourceUsageProfileView::MeasureValueLabel(bool by_resource, float value) {
  return MeasureLabel(LabelText(by_resource, value));
}

void ResourceUsageProfileView::DrawValueAxes(const FloatRect& rect) {
  // Any selected row in either list is enough here, whatever its kind and whichever mode is
  // active.
  if ((resource_list_ == nullptr || resource_list_->GetSelectedRow() == nullptr) &&
      (role_list_ == nullptr || role_list_->GetSelectedRow() == nullptr))
    return;
  const bool by_resource = ByResource();
  const HistogramDisplay* d = Display(!by_resource);
  if (d == nullptr) return;
  const bool left = AnyBar(*d), right = AnyCurve(*d);
  // Boxes are sized for the text of the axis maximum and reused for the smaller values below it.
  const float wl = MeasureValueLabel(by_resource, bar_max_), wr = MeasureValueLabel(by_resource, curve_max_);
  const float xl = LeftLabelEdge();
  const float xr = RightLabelEdge(rect, BucketWidth() * static_cast<float>(GetMinorUnitDates().size()));
  const auto sy = static_cast<float>(GetCanvas().GetVerticalOffset());
  const float H = GetHeaderHeight(), z = Zoom();
  // Six steps span the axis but five labels are drawn, leaving the top one out. A maximum of 60
  // gives 10, 20, 30, 40 and 50 from the bottom up.
  const float step = (rect.height - sy - H) / 6;
  if (!(step > 0)) return;
  int drawn = 0;
  for (float y = rect.y + rect.height - H - sy - step; y > 0 && drawn < 5; y -= step) {
    if (!(0 < y && y < rect.y + rect.height)) continue;
    ++drawn;
    if (left) DrawValueBox(LabelText(by_resource, bar_max_ / 6 * static_cast<float>(drawn)), {xl, y - 5, wl, 15 * z});
    if (right)
      DrawValueBox(LabelText(by_resource, curve_max_ / 6 * static_cast<float>(drawn)), {xr - wr, y - 5, wr, 15 * z});
  }
}

// A measure gets an entry if its bar or its curve is shown, with a different text id for costs
// than for units. The push order is the order of the legend's rows.
std::vector<ResourceUsageProfileView::LegendEntry> ResourceUsageProfileView::LegendEntries() {
  const HistogramDisplay* display = Display(!ByResource());
  std::vector<LegendEntry> entries;
  if (display == nullptr) return entries;
  const HistogramDisplay& d = *display;
  const bool costs = d.show_costs;
  const bool actual = d.show_actual || d.show_actual_cum;
  const bool early = d.show_remain || d.show_remain_cum;
  const bool late = d.show_late_remain || d.show_late_remain_cum;
  if (d.show_planned || d.show_planned_cum) entries.push_back({d.planned_color, costs ? 50459 : 30499});
  if (actual && d.show_overtime) {
    entries.push_back({d.actual_color, costs ? 51352 : 51270});
    entries.push_back({MakeColour(0, 229, 255), costs ? 51353 : 51271});
  } else if (actual) {
    entries.push_back({d.actual_color, costs ? 50764 : 57001});
  }
  if (early) entries.push_back({d.remain_early_color, costs ? 51355 : 51273});
  // Overallocation and limit entries appear for units only, matching the bars and the limit
  // computation.
  if (early && !costs && d.show_overalloc) entries.push_back({kOverallocEarly, 83077});
  if (late) entries.push_back({d.remain_late_color, costs ? 57026 : 57028});
  if (late && !costs && d.show_overalloc) entries.push_back({kOverallocLate, 83078});
  if (!costs && d.show_limit) entries.push_back({ColourBlack(), 1800});
  return entries;
}

float ResourceUsageProfileView::GetLegendHeight() {
  // One row more than there are entries serves as margin: four entries give 5 × 15 = 75 at zoom 1.
  // DrawLegend repeats this formula for its box, so change both together.
  return static_cast<float>(LegendEntries().size() + 1) * 15 * Zoom();
}

void ResourceUsageProfileView::DrawLegend(const FloatRect& rect) {
  if ((resource_list_ == nullptr || resource_list_->GetSelectedRow() == nullptr) &&
      (role_list_ == nullptr || role_list_->GetSelectedRow() == nullptr))
    return;
  ViewCanvas& canvas = GetCanvas();
  const std::vector<LegendEntry> entries = LegendEntries();
  float tw = 0, th = 0;
  for (const LegendEntry& entry : entries) {
    const FloatPoint size = canvas.MeasureText(GetText(entry.text), TextFont());
    if (size.x > tw) {
      tw = size.x;
      th = size.y;
    }
  }
  const float z = Zoom();
  // The 35 consists of 10 before the swatch, 10 for the swatch, 5 between swatch and text, and 10
  // after the text.
  const float F = 35 * z + tw;
  const float BH = static_cast<float>(entries.size() + 1) * 15 * z;
  // The legend is dropped when it would take half or more of the chart's width or height.
  if (!(rect.width > 2 * F && rect.height > 2 * BH)) return;
  const auto sx = static_cast<float>(canvas.GetHorizontalOffset());
  // Placed to the left of the right-hand axis labels. Adding the horizontal scroll offset makes
  // the box keep its place while the chart scrolls sideways.
  const FloatRect box{rect.width - F - MeasureValueLabel(ByResource(), curve_max_) - 10 * z + sx, 25 * z, F, BH};
  canvas.FillRect(box, ColourWhite(), {});
  canvas.FrameRect(box, 1, ColourGrey200(), {});
  float y = box.y + 10 * z;
  for (const LegendEntry& entry : entries) {
    const FloatRect swatch{box.x + 10 * z, y, 10 * z, 10 * z};
    canvas.FillRect(swatch, entry.colour, {});
    canvas.FrameRect(swatch, 1, ColourBlack(), {});
    canvas.DrawTextInFontColour(GetText(entry.text), TextFont(), {box.x + 25 * z, y - 3 * z, tw, th},
                                kTextVCentre | kTextSingleLine);
    y += 15 * z;
  }
}

}  // namespace primavera::view
