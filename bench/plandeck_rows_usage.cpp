// The resource usage profile and the stacked histogram under a weekly Gantt
// chart over the whole schedule, beside a plain activity table that lists
// every activity. profile_data_ms is one computation for the resource with
// the most assignments (median of 5), profile_paint_ms a repaint of one
// 1600 x 400 screen where its work is (median of 21), profile_switch_ms a
// change of the chosen resource between the two busiest and the repaint
// that computes it (median of 6); histogram_data_ms the list's RefreshChart
// over five filters (median of 3), weekly and monthly, and histogram_paint_ms
// its repaint (median of 21).

#include "bench/plandeck_rows_usage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "model/document.h"
#include "model/records.h"
#include "settings/document_context.h"
#include "platform/draw/recording_surface.h"
#include "viewmodel/filter_value.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout_kinds.h"
#include "views/charts/gantt_view.h"
#include "views/charts/stacked_histogram_view.h"
#include "views/charts/usage_lists.h"
#include "views/charts/usage_profile_view.h"
#include "views/tables/activity_table_view.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace primavera;
using namespace primavera::view;

// Milliseconds as a double, so that steps shorter than a millisecond keep their fraction. The
// steady clock is unaffected by changes of the system time.
double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy, so the caller's list keeps its order. The list must not be empty. With 5 times the
// result is the third smallest; with an even count such as 6 it is index 3, the upper of the two
// middle values, not their mean.
double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Clearing the surface stays outside the timed span, while binding the canvas and releasing it
// count, because the inner block ends before the clock is read. After the call the surface holds
// the primitives of this one repaint only.
double PaintOnce(View& view, const FloatRect& screen, platform::draw::RecordingSurface& surface) {
  surface.Clear();
  const Clock::time_point start = Clock::now();
  {
    const ViewCanvas::Pass bound(view.GetCanvas(), surface);
    view.Draw(screen);
  }
  return Since(start);
}

// Resources whose ID contains `part`; every resource for an empty part.
struct Filter {
  std::unique_ptr<FilterDefinition> definition;
  std::unique_ptr<StackedFilter> entry;
};
// The entry is created with a plain pointer to the definition, so the two travel as a pair. Moving
// the pair moves only the owning pointers; the definition stays at its address and the entry's
// pointer remains good.
Filter MakeFilter(const std::wstring& id, const std::wstring& part, int32_t pattern) {
  Filter made;
  made.definition = FilterDefinition::Create(L"Resources " + part);
  made.definition->SetId(id);
  auto root = FilterGroup::Create(kCombineAll);
  if (!part.empty()) {
    auto entry = FilterEntry::WithKey(598, kFilterContains);
    entry->AddValue(FilterValue::Create(s_string(part)));
    root->AddChild(std::move(entry));
  }
  made.definition->SetRoot(std::move(root));
  made.entry = StackedFilter::Create(made.definition->GetName(), MakeColour(100, 150, 200), pattern,
                                     made.definition.get());
  return made;
}

}  // namespace

void MeasureUsageCharts(document::Document& document) {
  // Waiting here keeps the document's background computation from running alongside the timed
  // steps.
  document.StartBackgroundComputation();
  document.WaitForBackgroundComputation();
  auto layout = ActivityLayout::Create(&document);
  constexpr int32_t kTaskCodeField = 131;
  layout->AddColumn(kTaskCodeField, 110, L"", false, 0);
  layout->GetDateRange()->date_scale = 4;
  layout->GetTaskRsrcFilterView()->by_resource->AddDefaultResourceColumns();
  ActivityTableView table(&document);
  table.SetLayout(layout.get());
  GanttView gantt(&document);
  gantt.SetLayout(layout.get());
  gantt.SetPartner(&table);
  // The chart's timescale is built first, since the profile and later the histogram take theirs
  // from this view through SyncTimescale.
  gantt.Rebuild();
  ResourceUsageProfileViewByResource by_resource(&document);
  ResourceUsageProfileViewByRole by_role(&document);
  by_resource.SetLayout(layout.get());
  by_role.SetLayout(layout.get());
  ResourceUsageProfileView profile(&document);
  profile.SetLayout(layout.get());
  profile.SetHeaderSource(&table);
  profile.SyncTimescale(&gantt);
  profile.SetLists(&by_resource, &by_role);
  profile.Rebuild();
  // A reference into the layout's own settings, so the switches set here apply to the layout the
  // profile already holds.
  HistogramDisplay& display = layout->GetHistogramSettings()->by_resource;
  display.show_remain = display.show_planned_cum = display.show_limit = true;

  // The two resources with the most assignments.
  RowList& rows = *by_resource.GetVisibleRows();
  std::vector<Row*> busiest;
  for (size_t i = 0; i < rows.GetRowCount(); ++i) busiest.push_back(rows.GetRow(i));
  std::sort(busiest.begin(), busiest.end(), [](Row* a, Row* b) {
    return a->GetResource()->assignments.size() > b->GetResource()->assignments.size();
  });
  // With fewer than two resources there is no pair to switch between, and the function ends
  // without printing any figure, those of the histogram included.
  if (busiest.size() < 2) return;
  // Leaves exactly the chosen row selected, clearing the flag on all others, so the profile is
  // computed for one resource at a time.
  auto select = [&](Row* chosen) {
    for (size_t i = 0; i < rows.GetRowCount(); ++i) rows.GetRow(i)->selected = rows.GetRow(i) == chosen;
  };
  select(busiest[0]);
  std::vector<double> times;
  for (int pass = 0; pass < 5; ++pass) {
    const Clock::time_point start = Clock::now();
    profile.ComputeByResource();
    times.push_back(Since(start));
  }
  std::printf("profile_data_ms: %.2f (%zu assignments, %zu weekly buckets)\n", Median(times),
              busiest[0]->GetResource()->assignments.size(), profile.GetMinorUnitDates().size());
  // A screen where the resource's work is.
  const FloatRect screen(0, 0, 1600, 400);
  // Scrolls to the first date with planned units, leaving 200 pixels to its left. A date at x 1450
  // gives offset 1250; one at x 150 would give -50 and is held at 0. If no date has a planned
  // value the offset stays 0.
  int32_t offset = 0;
  for (const s_date& d : profile.GetMinorUnitDates())
    if (profile.GetSeriesValue(kSeriesPlanned, d) > 0) {
      offset = std::max(0, static_cast<int32_t>(profile.DateToX(d)) - 200);
      break;
    }
  profile.GetCanvas().SetOffsets(offset, 0);
  platform::draw::RecordingSurface surface;
  // One untimed repaint first, so that work done only on the first paint stays out of the median.
  PaintOnce(profile, screen, surface);
  times.clear();
  for (int pass = 0; pass < 21; ++pass) times.push_back(PaintOnce(profile, screen, surface));
  std::printf("profile_paint_ms: %.2f (%zu primitives)\n", Median(times), surface.Primitives().size());
  times.clear();
  for (int pass = 0; pass < 6; ++pass) {
    // The first resource is still selected from above, so pass 0 must pick the second: the order
    // is 1, 0, 1, 0, 1, 0. Starting with index 0 would make the first pass a repaint without a
    // change.
    select(busiest[(pass + 1) % 2]);
    times.push_back(PaintOnce(profile, screen, surface));
  }
  std::printf("profile_switch_ms: %.2f (%zu and %zu assignments)\n", Median(times),
              busiest[0]->GetResource()->assignments.size(), busiest[1]->GetResource()->assignments.size());

  // The stacked histogram over five filters.
  RUPStackedHistogramView histogram(&document);
  RUPStackedHistogramViewByResource filters(&document);
  histogram.SetPartner(&table);
  histogram.SyncTimescale(&gantt);
  // The list and the chart need each other: the chart is given its list here, and the list its
  // chart on the next line, before RefreshChart is called on the list.
  histogram.SetLists(&filters, nullptr);
  filters.SetChart(&histogram);
  StackedHistogramSettings& stacked = layout->GetHistogramSettings()->by_resource_stacked;
  stacked.stacked_histogram_display = 1;
  stacked.stacked_histogram_show = 0;
  // The filters are the document context's, as the list keeps them.
  std::vector<Filter> owned;
  const wchar_t* parts[] = {L"", L"1", L"2", L"A", L"E"};
  for (int i = 0; i < 5; ++i) {
    // Gives the five filters distinct ids, -41 to -45, and distinct patterns: 100, 4, 8, 12 and
    // 16.
    Filter made = MakeFilter(std::to_wstring(-41 - i), parts[i], i == 0 ? 100 : i * 4);
    // The settings receive a plain pointer before ownership is handed on below. The move leaves
    // the entry at the same address, so this pointer stays valid as long as the new owner keeps
    // the entry.
    stacked.AddFilter(made.entry.get());
    // A document with an owning context hands the filters to it, and they outlive this function
    // there; otherwise the local list holds them until the function returns.
    if (document.owner != nullptr)
      document.owner->AddResourceStackedFilter(std::move(made.entry), std::move(made.definition));
    else
      owned.push_back(std::move(made));
  }
  histogram.SetLayout(layout.get());
  filters.SetLayout(layout.get());
  // Weekly is scale 4, monthly scale 2. After each change the Gantt chart is rebuilt before the
  // histogram syncs to it; otherwise the histogram would take over the previous timescale.
  for (const int32_t scale : {4, 2}) {
    layout->GetDateRange()->date_scale = scale;
    gantt.Rebuild();
    histogram.SyncTimescale(&gantt);
    times.clear();
    for (int pass = 0; pass < 3; ++pass) {
      const Clock::time_point start = Clock::now();
      filters.RefreshChart();
      times.push_back(Since(start));
    }
    // Both format strings take the same three arguments in the same order, so a change to one must
    // be matched in the other.
    std::printf(scale == 4 ? "histogram_data_ms: %.1f (5 filters, %zu weekly buckets, %zu assignments)\n"
                           : "histogram_data_monthly_ms: %.1f (5 filters, %zu monthly buckets, %zu assignments)\n",
                Median(times), histogram.GetMinorUnitDates().size(), document.taskrsrc_list.size());
  }
  // The loop ends on the monthly scale. The scroll offset was worked out on the weekly one, so the
  // weekly scale and its data are restored before painting.
  layout->GetDateRange()->date_scale = 4;
  gantt.Rebuild();
  histogram.SyncTimescale(&gantt);
  filters.RefreshChart();
  histogram.GetCanvas().SetOffsets(offset, 0);
  PaintOnce(histogram, screen, surface);
  times.clear();
  for (int pass = 0; pass < 21; ++pass) times.push_back(PaintOnce(histogram, screen, surface));
  std::printf("histogram_paint_ms: %.2f (%zu primitives)\n", Median(times), surface.Primitives().size());
  // Results rather than times: the rows listed in the activity table and the two maxima of the
  // weekly histogram.
  std::printf("histogram_check: %zu listed rows, value maximum %.1f, cumulative maximum %.1f\n",
              table.GetVisibleRows()->GetRowCount(), histogram.GetValueMaximum(), histogram.GetCumulativeMaximum());
}
