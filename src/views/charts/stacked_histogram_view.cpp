/*
 * Adds up cost or units of the listed activities' assignments per timescale bucket and stacked
 * filter, then draws the sums as stacked bars with cumulative curves and two value axes. The
 * legend view matches the layout's filters to the document owner's, passes the layout to the chart
 * and starts its calculation. The buckets must be rebuilt before the sums are computed, because
 * the sums are stored under each bucket's start in seconds and, within that, under the filter's
 * id. Drawing and double clicks only look these stored sums up. Both views work on the same
 * stacked histogram settings inside the layout.
 */
#include "views/charts/stacked_histogram_view.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "model/document.h"
#include "model/records.h"
#include "settings/app_settings.h"
#include "settings/document_context.h"
#include "values/translator.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "views/charts/timescale.h"
#include "views/tables/table_common.h"

namespace primavera::view {
namespace {

using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;
using platform::draw::kTextWordEllipsis;

// Compared with the layout's rup_option. SetLayout takes the by-role settings for every value but
// this one, while BuildFilterRows adds role rows only for kByRole, so a third value gives no rows.
constexpr int32_t kByResource = 3;
constexpr int32_t kByRole = 7;
constexpr int32_t kCostField = 751;
constexpr int32_t kUnitsField = 766;
constexpr int32_t kTotalCumulativeText = 5895;
constexpr int kSolid = 100;

float Zoom() { return TableZoom(); }

// A curve a little darker than its filter's segments.
RgbaColour Darker(RgbaColour c) {
  // Channels of 20 or less stay as they are, so the subtraction cannot wrap round to a bright
  // value: 200 becomes 180, 21 becomes 1 and 20 stays 20.
  auto step = [](uint8_t v) { return static_cast<uint8_t>(v > 20 ? v - 20 : v); };
  return {step(c.red), step(c.green), step(c.blue), c.alpha};
}

// A date without an entry reads as zero. The lookup uses find, so reading never adds entries to
// the map.
float ValueAt(const std::map<int64_t, float>& map, int64_t date) {
  const auto it = map.find(date);
  return it != map.end() ? it->second : 0.0F;
}

float ValueAt(const std::map<int64_t, std::map<std::wstring, float>>& map, int64_t date, const std::wstring& key) {
  const auto it = map.find(date);
  if (it == map.end()) return 0;
  const auto value = it->second.find(key);
  return value != it->second.end() ? value->second : 0.0F;
}

// The resources a row stands for: its resource, or a role's resources whose
// primary role it is.
void RowResources(Row& row, std::vector<model::ResourceRecord*>& out) {
  // Compute passes the same vector for row after row, so what the previous row left must go first,
  // also when this row yields nothing.
  out.clear();
  if (row.IsResourceRow()) {
    if (row.GetResource() != nullptr) out.push_back(row.GetResource());
    return;
  }
  const model::RoleRecord* role = row.GetRole();
  if (role == nullptr) return;
  for (uint64_t i = 0; i < role->GetResourceRoleCount(); ++i) {
    const model::ResourceRoleRecord* entry = role->GetResourceRole(i);
    model::ResourceRecord* resource = entry != nullptr ? entry->resource : nullptr;
    // A resource that lists several roles is taken only for the one in its own role_id, so its
    // sums are not repeated under its other roles.
    if (resource != nullptr && !resource->role_id.is_null && resource->role_id.value == role->role_id.value)
      out.push_back(resource);
  }
}

}  // namespace

// Filters without a definition share one key. BuildFilterRows selects no rows for them, so they
// store only zeros under it.
std::wstring StackedFilterKey(const StackedFilter& filter) {
  return filter.filter != nullptr ? filter.filter->GetId() : std::wstring();
}

RUPStackedHistogramView::RUPStackedHistogramView(document::Document* document) : UsageChartView(document) {}

RUPStackedHistogramView::~RUPStackedHistogramView() = default;

// Refreshes the timescale but not the sums. When the buckets change, a Compute has to follow, or
// the sums stay filed under the earlier dates.
void RUPStackedHistogramView::Rebuild() {
  CopyTimescale();
  needs_rebuild_ = false;
}

void RUPStackedHistogramView::SetLayout(Layout* layout) {
  if (layout == nullptr) return;
  StoreLayout(layout);
  if (HistogramSettings* histogram = layout->GetHistogramSettings()) {
    // Points into the layout's own settings and copies nothing, so a changed display or show
    // setting is seen by the next Compute or Draw without another SetLayout.
    settings_ = histogram->rup_option == kByResource ? &histogram->by_resource_stacked : &histogram->by_role_stacked;
    option_ = histogram->rup_option;
  }
}

// The maps are emptied together before each Compute. It fills them with emplace, which keeps an
// existing value, and with +=, which would add to the previous run's totals.
void RUPStackedHistogramView::ClearValues() {
  values_.clear();
  cumulative_.clear();
  stack_totals_.clear();
  union_totals_.clear();
  union_cumulative_.clear();
}

// Replaces the visible rows with those one filter selects. Compute calls this once per filter, so
// rows of the previous filter no longer exist and must not be kept across calls.
void RUPStackedHistogramView::BuildFilterRows(const StackedFilter& filter) {
  root_.reset();
  RowList& rows = *GetVisibleRows();
  rows.Clear();
  document::Document* document = GetDocument();
  if (document == nullptr || GetLayout() == nullptr) return;
  root_ = RootRow::Create();
  const FilterGroup* criteria = filter.filter != nullptr ? filter.filter->GetRoot() : nullptr;
  auto keep = [&](std::unique_ptr<Row> row) {
    // A filter without criteria selects nothing here, not everything.
    if (criteria == nullptr || !criteria->Matches(*row)) return;
    row->level = root_->level + 1;
    root_->AddChild(std::move(row));
  };
  if (option_ == kByResource)
    for (const auto& resource : document->rsrc_list) keep(ResourceRow::Create(resource.get()));
  else if (option_ == kByRole)
    for (const auto& role : document->roles_list) keep(RoleRow::Create(role.get()));
  AppendVisibleRows(*root_);
}

// For each filter, builds its rows, adds up the resources behind them per bucket and files the
// results. Without settings or a document the maps stay empty and the axis maxima become zero.
void RUPStackedHistogramView::Compute() {
  ClearValues();
  document::Document* document = GetDocument();
  if (settings_ != nullptr && document != nullptr) {
    const std::vector<s_date>& buckets = GetMinorUnitDates();
    const size_t n = buckets.size();
    const int32_t display = settings_->stacked_histogram_display;
    // Any display other than 0 or 1 reads no field. The sums are then zero, but each bucket still
    // gets its entries.
    const int32_t field = display == 0 ? kCostField : display == 1 ? kUnitsField : 0;
    const bool union_curve = settings_->stacked_histogram_show == 0;
    // The activities the table lists: only their assignments count.
    std::unordered_set<uint32_t> listed;
    // Without a partner view nothing is listed, so every assignment is passed over and the sums
    // are zero.
    if (View* partner = GetHeaderSource())
      if (RowList* rows = partner->GetVisibleRows())
        for (size_t i = 0; i < rows->GetRowCount(); ++i)
          if (const model::ActivityRecord* activity = rows->GetRow(i)->GetActivity())
            listed.insert(activity->task_id.value);
    const int32_t scale = UsageBucketScale(Timescale());
    BucketReader reader(buckets, scale);
    // A resource's bucket sums serve every filter that selects it.
    std::unordered_map<const model::ResourceRecord*, std::vector<float>> sums_of;
    // Reads a resource's assignments only the first time it is asked for. The returned reference
    // stays valid while more resources are added, since an unordered_map does not move its
    // elements when it grows.
    auto resource_sums = [&](model::ResourceRecord* resource) -> const std::vector<float>& {
      auto [it, added] = sums_of.try_emplace(resource);
      if (added) {
        it->second.assign(n, 0.0F);
        if (field != 0)
          for (const model::AssignmentRecord* assignment : resource->assignments)
            if (assignment != nullptr && listed.count(assignment->task_id.value) != 0)
              reader.Add(*assignment, field, it->second);
      }
      return it->second;
    };
    std::unordered_set<const model::ResourceRecord*> counted;
    std::vector<model::ResourceRecord*> resources;
    for (const StackedFilter* filter : settings_->GetFilters()) {
      if (filter == nullptr) continue;
      BuildFilterRows(*filter);
      const std::wstring key = StackedFilterKey(*filter);
      // v collects the filter's own stack, w only its share of the union, which stays zero unless
      // the union curve is shown.
      std::vector<float> v(n, 0.0F), w(n, 0.0F);
      std::vector<model::ResourceRecord*> reached;
      RowList& rows = *GetVisibleRows();
      for (size_t r = 0; r < rows.GetRowCount(); ++r) {
        RowResources(*rows.GetRow(r), resources);
        for (model::ResourceRecord* resource : resources) {
          reached.push_back(resource);
          const std::vector<float>& sums = resource_sums(resource);
          // Say filter A selects R1 and R2, filter B selects R2 and R3, and their sums in a bucket
          // are 4, 6 and 5. The stacks are 10 and 11, total 21, but the union is 10 + 5 = 15,
          // because R2 was counted with A.
          const bool enters_union = union_curve && counted.count(resource) == 0;
          for (size_t i = 0; i < n; ++i) {
            v[i] += sums[i];
            if (enters_union) w[i] += sums[i];
          }
        }
      }
      // The running sums start again for each filter. Bucket values 2, 3 and 4 are stored as
      // cumulative 2, 5 and 9. Adding each filter's u to the same date makes the union's
      // cumulative value.
      float c = 0, u = 0;
      for (size_t i = 0; i < n; ++i) {
        const int64_t d = buckets[i].seconds;
        c += v[i];
        u += w[i];
        values_[d].emplace(key, v[i]);
        cumulative_[d].emplace(key, c);
        stack_totals_[d] += v[i];
        union_totals_[d] += w[i];
        union_cumulative_[d] += u;
      }
      // A resource enters the union only through the first filter that
      // selects it.
      counted.insert(reached.begin(), reached.end());
    }
  }
  // Runs even when nothing was computed, so that maxima from an earlier run do not outlive their
  // sums.
  ComputeAxisMaxima();
}

void RUPStackedHistogramView::ComputeAxisMaxima() {
  value_max_ = cumulative_max_ = 0;
  const std::vector<s_date>& buckets = GetMinorUnitDates();
  if (buckets.empty() || cumulative_.empty() || settings_ == nullptr) return;
  // The cumulative axis is scaled by the value at the last bucket, not by a search through all
  // buckets: the highest filter's end value, or the union's when show is 0.
  const int64_t last = buckets.back().seconds;
  if (settings_->stacked_histogram_show != 0) {
    if (const auto it = cumulative_.find(last); it != cumulative_.end())
      for (const auto& [key, value] : it->second)
        if (value > cumulative_max_) cumulative_max_ = value;
  } else {
    const float total = ValueAt(union_cumulative_, last);
    if (total > 0) cumulative_max_ = total;
  }
  for (const s_date& d : buckets) {
    // Uses the stack total, not the union total, because the bars pile up each filter's value even
    // where filters share a resource. In the example of Compute the bar is 21 high, not 15.
    const float total = ValueAt(stack_totals_, d.seconds);
    if (total > value_max_) value_max_ = total;
  }
  // Not a number or no end: nothing to scale by.
  if (!std::isfinite(value_max_)) value_max_ = 0;
  // DrawStacks and DrawCumulativeCurves return at once on a zero maximum, which also keeps them
  // from dividing by it.
  if (!std::isfinite(cumulative_max_)) cumulative_max_ = 0;
}

// The date must equal a bucket's start to the second and the key must come from StackedFilterKey;
// anything else reads as zero.
float RUPStackedHistogramView::GetBucketValue(const s_date& date, const std::wstring& key) const {
  return ValueAt(values_, date.seconds, key);
}
float RUPStackedHistogramView::GetBucketCumulative(const s_date& date, const std::wstring& key) const {
  return ValueAt(cumulative_, date.seconds, key);
}
float RUPStackedHistogramView::GetStackTotal(const s_date& date) const { return ValueAt(stack_totals_, date.seconds); }
float RUPStackedHistogramView::GetUnionTotal(const s_date& date) const { return ValueAt(union_totals_, date.seconds); }
float RUPStackedHistogramView::GetUnionCumulative(const s_date& date) const {
  return ValueAt(union_cumulative_, date.seconds);
}

// --- Mouse ---

int32_t RUPStackedHistogramView::BucketIndexAt(FloatPoint point) {
  const float b = BucketWidth();
  // Written as a negation so that a width that is not a number is refused along with zero and
  // negative ones.
  if (!(b > 0)) return -1;
  // With the canvas scrolled by 250, a click at 70 and buckets 100 wide, 320 / 100 gives bucket 3.
  // Working in double keeps large offsets exact enough.
  const double index = std::floor((static_cast<double>(GetCanvas().GetHorizontalOffset()) + point.x) / b);
  // The limits keep the cast within int32_t. An index past the last bucket is still returned, so
  // callers must compare it with the bucket count before using it.
  return index < -1 || index > 1e9 ? -1 : static_cast<int32_t>(index);
}

bool RUPStackedHistogramView::OnLButtonDown(uint32_t /*flags*/, FloatPoint point) {
  // Only remembers the bucket; the next Draw passes it to DrawTimescaleBand.
  selected_index_ = BucketIndexAt(point);
  return false;
}

bool RUPStackedHistogramView::OnLButtonDblClk(uint32_t /*flags*/, FloatPoint point) {
  selected_index_ = BucketIndexAt(point);
  const std::vector<s_date>& buckets = GetMinorUnitDates();
  // Both sizes are checked because the buckets can be rebuilt before the sums are. A click outside
  // them leaves the previous selection_ as it was.
  if (selected_index_ >= 0 && static_cast<size_t>(selected_index_) < values_.size() &&
      static_cast<size_t>(selected_index_) < buckets.size()) {
    const s_date& date = buckets[static_cast<size_t>(selected_index_)];
    selection_.date = date;
    const auto values = values_.find(date.seconds);
    selection_.values = values != values_.end() ? values->second : FilterValues{};
    const auto cumulative = cumulative_.find(date.seconds);
    selection_.cumulative = cumulative != cumulative_.end() ? cumulative->second : FilterValues{};
    // The totals come from the union, where a resource selected by several filters counts once.
    // They are zero unless show was 0 at the last Compute.
    selection_.total = ValueAt(union_totals_, date.seconds);
    selection_.cumulative_total = ValueAt(union_cumulative_, date.seconds);
  }
  return true;
}

// --- Drawing ---

void RUPStackedHistogramView::Draw(const FloatRect& rect) {
  const DateRange* range = Timescale();
  if (GetDocument() == nullptr || range == nullptr || GetHeaderSource() == nullptr || GetTimescaleSource() == nullptr ||
      (by_resource_list_ == nullptr && by_role_list_ == nullptr))
    return;
  if (needs_rebuild_) Rebuild();
  if (!(rect.height > 0)) return;
  content_height_ = rect.height;
  // A financial scale gets a message in place of the chart, and nothing else is drawn.
  if (IsFinancialDateScale(range->date_scale)) {
    DrawFinancialMessage(rect);
    return;
  }
  // The order decides what lies on top: curves over the bars, axis labels over both, and the
  // timescale band last.
  DrawFrame(rect);
  DrawStacks(rect);
  DrawCumulativeCurves(rect);
  DrawValueAxes(rect);
  DrawTimescaleBand(rect, selected_index_);
}

void RUPStackedHistogramView::DrawStacks(const FloatRect& rect) {
  if (!(value_max_ > 0) || settings_ == nullptr) return;
  const float H = GetHeaderHeight(), P = rect.height - H, base = rect.y + rect.height - H, B = BucketWidth();
  // The top sixth of the plot stays free. With P at 600 and a maximum of 50, k is 500 / 50 = 10,
  // so the tallest stack is 500 high and meets the fifth label of DrawValueAxes.
  const float k = (P - P / 6) / value_max_;
  const std::vector<StackedFilter*> filters = settings_->GetFilters();
  const std::vector<s_date>& buckets = GetMinorUnitDates();
  const Visible visible = VisibleBuckets(rect);
  ViewCanvas& canvas = GetCanvas();
  for (size_t i = visible.first; i < visible.end; ++i) {
    const auto bucket = values_.find(buckets[i].seconds);
    if (bucket == values_.end()) continue;
    float a = 0;
    // Going backwards puts the last filter at the bottom of the stack and the first on top.
    for (auto it = filters.rbegin(); it != filters.rend(); ++it) {
      if (*it == nullptr) continue;
      const auto found = bucket->second.find(StackedFilterKey(**it));
      if (found == bucket->second.end()) continue;
      const float v = found->second;
      if (v > 0) {
        // a is the height already stacked, in value units. With a = 3, v = 2 and k = 10 the
        // segment starts 50 above the base and is 20 high, ending where the previous one stopped.
        const FloatRect segment{DateToX(buckets[i]), base - a * k - v * k, B, v * k};
        canvas.FillRectHatched(segment, ColourWhite(), (*it)->GetColour(), (*it)->pattern);
        canvas.FrameRect(segment, 2, ColourBlack(), {});
      }
      // A negative value lowers the segments above it.
      if (std::isfinite(v)) a += v;
    }
  }
}

void RUPStackedHistogramView::DrawCumulativeCurves(const FloatRect& rect) {
  if (settings_ == nullptr) return;
  const int32_t show = settings_->stacked_histogram_show;
  // Show 0 draws one curve for the union, 2 draws one per filter, and other values draw none.
  if ((show != 0 && show != 2) || !(cumulative_max_ > 0)) return;
  const float H = GetHeaderHeight(), P = rect.height - H, base = rect.y + rect.height - H, B = BucketWidth();
  // The curves have a scale of their own, read on the right axis, and leave the same top sixth
  // free as the bars.
  const float kc = (P - P / 6) / cumulative_max_;
  const std::vector<s_date>& buckets = GetMinorUnitDates();
  const Visible visible = VisibleBuckets(rect);
  ViewCanvas& canvas = GetCanvas();
  auto curve = [&](const auto& value_at, RgbaColour colour) {
    // This start is used only when bucket 0 is the first visible one. Otherwise the loop has
    // replaced it with the height of the bucket before the visible range, so a scrolled curve
    // enters at the right height.
    float previous = visible.first < buckets.size() ? base - value_at(buckets[visible.first].seconds) * kc - 1 : base;
    for (size_t i = 0; i < buckets.size() && i < visible.end; ++i) {
      const int64_t d = buckets[i].seconds;
      const float y = base - value_at(d) * kc;
      if (i >= visible.first) {
        const float x = DateToX(buckets[i]);
        // The line climbs across the bucket, reaching the bucket's cumulative value at its right
        // edge, where the next line begins.
        canvas.DrawLine({x, previous}, {x + B, y}, 0, 3, colour);
      }
      previous = y;
    }
  };
  if (show == 0) {
    curve([&](int64_t d) { return ValueAt(union_cumulative_, d); }, ColourBlack());
    return;
  }
  const std::vector<StackedFilter*> filters = settings_->GetFilters();
  for (auto it = filters.rbegin(); it != filters.rend(); ++it) {
    if (*it == nullptr) continue;
    const std::wstring key = StackedFilterKey(**it);
    curve([&](int64_t d) { return ValueAt(cumulative_, d, key); }, Darker((*it)->GetColour()));
  }
}

std::wstring RUPStackedHistogramView::ValueText(float value) const {
  return UsageValueText(value, settings_ != nullptr && settings_->stacked_histogram_display == 0);
}

void RUPStackedHistogramView::DrawValueAxes(const FloatRect& rect) {
  // The bars' maximum governs both axes: when it is zero the right axis is not drawn either.
  if (!(value_max_ > 0) || settings_ == nullptr) return;
  const int32_t show = settings_->stacked_histogram_show;
  const bool right = show == 0 || show == 2;
  // The label of the maximum sets the box width for all five labels on its side.
  const float wl = MeasureLabel(ValueText(value_max_));
  const float wr = right ? MeasureLabel(ValueText(cumulative_max_)) : 0.0F;
  const float xl = LeftLabelEdge();
  // Compute files one entry per bucket date, so the size of values_ times the bucket width is the
  // width of the whole chart.
  const float xr = RightLabelEdge(rect, static_cast<float>(values_.size()) * BucketWidth());
  const float H = GetHeaderHeight(), base = rect.y + rect.height - H, step = (rect.height - H) / 6, z = Zoom();
  for (int i = 1; i <= 5; ++i) {
    // Five labels at sixths of the plot height. With a plot 600 high and a maximum of 50, they
    // stand at 100, 200 and so on up to 500 above the base and read 10 to 50.
    const float y = base - static_cast<float>(i) * step;
    // y only gets smaller as i grows, so no later label could be visible either.
    if (!(y > 0)) break;
    if (!(rect.y < y && y < base)) continue;
    DrawValueBox(ValueText(value_max_ / 5 * static_cast<float>(i)), {xl, y - 5, wl, 15 * z});
    if (right) DrawValueBox(ValueText(cumulative_max_ / 5 * static_cast<float>(i)), {xr - wr, y - 5, wr, 15 * z});
  }
}

// --- The filter lists ---

StackedFilterListView::StackedFilterListView(document::Document* document, bool by_role)
    : View(nullptr, document), by_role_(by_role), font_(MakeTableFont(false)) {
  header_height_ = 30 * Zoom();
  row_height_ = static_cast<float>(settings::GetAppSettings().TableRowHeight) * Zoom();
}

StackedFilterListView::~StackedFilterListView() = default;

// Looked up afresh on each call, so it follows a change of layout. It is null without a layout or
// histogram settings, and callers must test for that.
StackedHistogramSettings* StackedFilterListView::Settings() const {
  HistogramSettings* histogram = GetLayout() != nullptr ? GetLayout()->GetHistogramSettings() : nullptr;
  if (histogram == nullptr) return nullptr;
  return by_role_ ? &histogram->by_role_stacked : &histogram->by_resource_stacked;
}

// The layout is stored first because SyncStackedFilters finds the settings through it. The old
// rows go because they refer to the earlier entries, and the chart gets the layout before
// RefreshChart makes it compute.
void StackedFilterListView::SetLayout(Layout* layout) {
  if (layout == GetLayout()) return;
  StoreLayout(layout);
  SyncStackedFilters();
  root_.reset();
  if (chart_ != nullptr) chart_->SetLayout(layout);
  RefreshChart();
}

void StackedFilterListView::SyncStackedFilters() {
  StackedHistogramSettings* settings = Settings();
  const document::Document* document = GetDocument();
  if (settings == nullptr || document == nullptr || document->owner == nullptr) return;
  // A copy of the list, since RemoveFilter changes the original during the loop, and the old ids
  // are still needed afterwards to decide which entries to keep.
  const std::vector<StackedFilter*> had = settings->GetFilters();
  for (const StackedFilter* entry : had)
    if (entry != nullptr) settings->RemoveFilter(entry);
  settings->filter_list.clear();
  const settings::StackedFilterList& context =
      by_role_ ? document->owner->GetRoleStackedFilters() : document->owner->GetResourceStackedFilters();
  for (const auto& entry : context) {
    // Entries are matched by the id of their filter, and one without a definition on either side
    // never matches. If the layout had B and A and the document's owner offers A, C and B, then A
    // and B are added, in that order.
    const bool kept = std::any_of(had.begin(), had.end(), [&](const StackedFilter* old) {
      return old != nullptr && old->filter != nullptr && entry->filter != nullptr &&
             old->filter->GetId() == entry->filter->GetId();
    });
    if (kept) settings->AddFilter(entry.get());
  }
}

void StackedFilterListView::BuildFilterRows() {
  if (GetLayout() == nullptr) return;
  // Rows are created only when there is no root. After a change to the filters root_ must be reset
  // first, as SetLayout and RefreshChart do, or the old rows are listed again.
  if (root_ == nullptr) {
    root_ = RootRow::Create();
    if (const StackedHistogramSettings* settings = Settings())
      for (StackedFilter* entry : settings->filter_list) {
        // A filter whose criteria select everything is no legend entry; one
        // without a definition is, drawn as selecting nothing.
        if (entry == nullptr) continue;
        const FilterGroup* criteria = entry->filter != nullptr ? entry->filter->GetRoot() : nullptr;
        if (entry->filter != nullptr && (criteria == nullptr || criteria->GetChildCount() == 0)) continue;
        auto row = std::make_unique<StackedHistogramFilterRow>(entry);
        row->level = 1;
        root_->AddChild(std::move(row));
      }
  }
  // The visible list is refilled even when the rows are reused; without clearing it they would
  // appear twice.
  GetVisibleRows()->Clear();
  AppendVisibleRows(*root_);
}

void StackedFilterListView::RefreshChart() {
  root_.reset();
  BuildFilterRows();
  if (chart_ == nullptr) return;
  // The buckets must be current before computing, because Compute files its sums under their
  // dates.
  chart_->Rebuild();
  const document::Document* document = GetDocument();
  const bool busy = document != nullptr && document->IsBusy();
  chart_->SetWaitingForSpreads(busy);
  // While the document is busy the chart is only marked as waiting. Its sums stay as they were
  // until a later computation.
  if (!busy) {
    if (chart_->GetOption() == kByResource)
      chart_->ComputeByResource();
    else
      chart_->ComputeByRole();
  }
  chart_->MarkForRefresh();
}

// The widest of the title, the names and, with show 0, the total's text, plus the sample. A title
// of 80, names of 60 and 120 and a sample of 40 give 160. Entries left out of the legend rows are
// measured too.
float StackedFilterListView::GetContentWidth() {
  ViewCanvas& canvas = GetCanvas();
  float width = canvas.MeasureText(GetText(by_role_ ? 3315 : 3314), *font_).x;
  if (const StackedHistogramSettings* settings = Settings()) {
    for (const StackedFilter* entry : settings->filter_list)
      if (entry != nullptr) width = std::max(width, canvas.MeasureText(entry->filter_name, *font_).x);
    // The last entry's text is cut no shorter than the names.
    if (settings->stacked_histogram_show == 0)
      width = std::max(width, canvas.MeasureText(GetText(kTotalCumulativeText), *font_).x);
    width += sample_width_;
  }
  return width;
}

float StackedFilterListView::GetContentHeight() {
  const StackedHistogramSettings* settings = Settings();
  // Two spare lines and two headers are added to the rows. Three rows of 20 with headers of 30
  // take 5 * 20 + 60 = 160, or 180 with the total line.
  float height = static_cast<float>(GetVisibleRows()->GetRowCount() + 2) * row_height_ + 2 * header_height_;
  if (settings != nullptr && settings->stacked_histogram_show == 0) height += row_height_;
  return height;
}

float StackedFilterListView::ComputeListHeight() {
  const float z = Zoom();
  const StackedHistogramSettings* settings = Settings();
  // The same step Draw uses from one entry to the next, including the gap of 5. At zoom 1, three
  // rows of 20 and a header of 30 give 5 * 25 + 30 = 155, or 180 with the total.
  const float line = z * row_height_ + z * 5;
  float height = line * static_cast<float>(GetVisibleRows()->GetRowCount() + 2) + z * header_height_;
  if (settings != nullptr && settings->stacked_histogram_show == 0) height += line;
  return height;
}

void StackedFilterListView::Draw(const FloatRect& /*client*/) {
  if (GetDocument() == nullptr || GetLayout() == nullptr) return;
  ViewCanvas& canvas = GetCanvas();
  const float Z = Zoom(), W = GetContentWidth(), S = sample_width_, H = header_height_, R = row_height_;
  constexpr unsigned kFlags = kTextVCentre | kTextSingleLine | kTextWordEllipsis;
  canvas.DrawText(GetText(by_role_ ? 3315 : 3314), *font_, {5 * Z, 0, Z * W, Z * H}, ColourBlack(), kFlags);
  float y = Z * H;
  const FloatRect name_rect{Z * S + 10 * Z, 0, Z * (Z * W - Z * S), Z * R};
  RowList& rows = *GetVisibleRows();
  for (size_t i = 0; i < rows.GetRowCount(); ++i) {
    Row& row = *rows.GetRow(i);
    const StackedFilter* entry = row.IsStackedHistogramFilterRow() ? row.GetStackedFilter() : nullptr;
    // Skipped before y moves on, so a row without an entry leaves no gap.
    if (entry == nullptr) continue;
    // The row's rectangle is set while drawing, so it reflects the last Draw and is out of date
    // after rows change until the next one.
    row.table_rect = {0, y + 1, Z * W, (R - 1) * Z};
    const FloatRect sample{5 * Z, y, Z * S, Z * R};
    // An entry without a definition gets a grey frame and grey name with no fill, since it has no
    // bars in the chart.
    const bool missing = entry->filter == nullptr;
    if (!missing) canvas.FillRectHatched(sample, ColourWhite(), entry->GetColour(), entry->pattern);
    canvas.FrameRect(sample, 2, missing ? ColourGrey200() : ColourBlack(), {});
    canvas.DrawText(entry->filter_name, *font_, {name_rect.x, y, name_rect.width, name_rect.height},
                    missing ? ColourGrey200() : ColourBlack(), kFlags);
    y += Z * R + 5 * Z;
  }
  const StackedHistogramSettings* settings = Settings();
  // The total is not a row, so it is drawn separately after the last entry. Its solid black sample
  // matches the black union curve, which is shown under the same setting.
  if (settings != nullptr && settings->stacked_histogram_show == 0) {
    canvas.FillRectHatched({5 * Z, y, Z * S, Z * R}, ColourWhite(), ColourBlack(), kSolid);
    canvas.DrawText(GetText(kTotalCumulativeText), *font_, {name_rect.x, y, name_rect.width, name_rect.height},
                    ColourBlack(), kFlags);
  }
}

}  // namespace primavera::view
