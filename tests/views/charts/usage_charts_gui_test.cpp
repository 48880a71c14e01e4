// Paints the resource usage profile (units and costs, cumulative curves on
// and off, the limit line, the legend) and the stacked histogram (three
// filters in hatch patterns, the union curve) of the demo and of the shared
// 8.2 export on the wxWidgets surface, and checks that the bars and stacks
// reach the pixels. Needs a display (xvfb-run); PLANDECK_CHART_PNGS names a
// folder for the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/samples.h"
#include "support/wx_toolkit.h"
#include "views/charts/chart_bitmap.h"
#include "views/charts/usage_fixture.h"

namespace primavera::view {
namespace {

using chart_test::At;
using chart_test::Paint;
using chart_test::UsageCharts;

size_t CountPixels(const wxImage& image, RgbaColour colour) {
  size_t count = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) count += At(image, x, y) == colour;
  return count;
}

// Scrolled to the first week the chosen values reach.
int32_t ScrollToWork(UsageCharts& charts) {
  const auto& buckets = charts.profile.GetMinorUnitDates();
  for (const s_date& d : buckets)
    if (charts.profile.GetSeriesValue(kSeriesPlanned, d) > 0 ||
        charts.profile.GetSeriesValue(kSeriesRoleOffset + kSeriesPlanned, d) > 0)
      return std::max(0, static_cast<int32_t>(charts.profile.DateToX(d)) - 100);
  return 0;
}

void PaintProfiles(const std::filesystem::path& schedule, const std::string& name) {
  UsageCharts charts(schedule);
  ASSERT_TRUE(charts.loaded);
  HistogramDisplay& d = charts.ByResource();
  d.show_planned = d.show_actual = d.show_remain = true;
  d.show_planned_cum = d.show_actual_cum = d.show_remain_cum = true;
  d.show_limit = d.show_overalloc = true;
  charts.layout->GetHistogramSettings()->Legend = true;
  ASSERT_NE(charts.SelectBusiestResource(), nullptr);
  Paint(charts.profile, 1600, 400, name + "-profile-scan");
  const int32_t x = ScrollToWork(charts);
  const wxImage units = Paint(charts.profile, 1600, 400, name + "-profile-units", x);
  EXPECT_GT(CountPixels(units, d.planned_color), 100u);
  EXPECT_GT(CountPixels(units, d.remain_early_color), 0u);

  // Costs, curves off, no limit.
  d.show_costs = true;
  d.show_planned_cum = d.show_actual_cum = d.show_remain_cum = false;
  d.show_limit = false;
  charts.profile.Rebuild();
  const wxImage costs = Paint(charts.profile, 1600, 400, name + "-profile-costs", x);
  EXPECT_GT(CountPixels(costs, d.planned_color), 0u);

  // By role, overtime split.
  charts.layout->GetTaskRsrcFilterView()->ResourceUsageProfileOption = 7;
  HistogramDisplay& r = charts.ByRole();
  r.show_actual = r.show_remain = r.show_overtime = r.show_planned_cum = true;
  charts.Select(charts.by_role, [&](Row& row) {
    for (const auto& a : charts.document.taskrsrc_list)
      if (!a->role_id.is_null && a->role_id.value == row.GetRole()->role_id.value) return true;
    return false;
  });
  charts.profile.Rebuild();
  Paint(charts.profile, 1600, 400, name + "-profile-role", x);

  // The stacked histogram: three filters, hatched, with the union curve.
  auto labour = chart_test::MakeStackedFilter(L"Crews", L"-31", MakeColour(229, 115, 115), 5, L"R");
  auto all = chart_test::MakeStackedFilter(L"Everyone", L"-32", MakeColour(100, 181, 246), 100, L"");
  auto lead = chart_test::MakeStackedFilter(L"Engineers", L"-33", MakeColour(129, 199, 132), 9, L"E");
  for (auto* f : {&labour, &all, &lead}) charts.Stacked().AddFilter(f->entry.get());
  charts.Stacked().stacked_histogram_display = 1;
  charts.Stacked().stacked_histogram_show = 0;
  charts.filters.RefreshChart();
  const wxImage stacks = Paint(charts.histogram, 1600, 400, name + "-histogram", x);
  EXPECT_GT(charts.histogram.GetValueMaximum(), 0);
  EXPECT_GT(CountPixels(stacks, all.entry->colour), 100u);
  Paint(charts.filters, 300, 400, name + "-histogram-filters");
  // One curve per filter.
  charts.Stacked().stacked_histogram_show = 2;
  charts.filters.RefreshChart();
  Paint(charts.histogram, 1600, 400, name + "-histogram-curves", x);
  Paint(charts.by_resource, 400, 400, name + "-resources");
}

TEST(UsageChartsOnBitmap, DemoProfilesAndHistogram) {
  if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  PaintProfiles(primavera::testing::DemoSchedule(), "demo");
}

TEST(UsageChartsOnBitmap, SharedExportProfilesAndHistogram) {
  if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  if (!primavera::testing::SharedSamplesPresent()) GTEST_SKIP() << primavera::testing::MissingSamplesReason();
  PaintProfiles(primavera::testing::SamplesFolder() / "xer" / "sample-8.2.xer", "sample-8.2");
}

}  // namespace
}  // namespace primavera::view
