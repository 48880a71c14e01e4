// Paints each kind of report chart on the wxWidgets surface: rings with the
// hole left white, polar and 3-D charts, and dense charts whose labels are
// thinned. PLANDECK_SHOT_DIR names a folder for the pictures. Needs a
// display (xvfb-run).

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/draw/wx/wx_surface.h"
#include "support/english_texts.h"
#include "support/wx_toolkit.h"
#include "values/display_settings.h"
#include "views/canvas/view_canvas.h"
#include "views/reports/report_chart.h"

namespace primavera::view {
namespace {

// Registered while statics are initialised, so the toolkit environment is known before main runs
// the tests. GoogleTest takes ownership of the object; the variable exists just to make the call
// happen.
[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new primavera::testing::WxToolkitEnvironment);

// The size of the picture in pixels. The pixel loops further down use the same bounds, so they
// cover the picture exactly and stay inside it.
constexpr int kWidth = 640, kHeight = 420;

// The picture, and where its parts went when `layout` is given.
wxImage Paint(const ReportChart& chart, const std::string& name, ReportChartLayout* layout = nullptr) {
  wxBitmap bitmap(kWidth, kHeight, 24);
  {
    // The inner block ends the life of the memory DC before the bitmap is converted. While a
    // bitmap is selected into a DC its content must not be read, so the braces have to stay.
    wxMemoryDC dc(bitmap);
    // A new bitmap has no defined content. The tests compare against white, so the whole area is
    // cleared to it first.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    platform::draw::WxSurface surface(dc, nullptr);
    ViewCanvas canvas;
    ViewCanvas::Pass pass(canvas, surface);
    const FloatRect area{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    DrawReportChart(canvas, chart, area, 1.0f);
    // The layout uses the same canvas, area and scale as the drawing, so its coordinates can be
    // used directly as pixel positions in the picture.
    if (layout != nullptr) *layout = LayoutReportChart(canvas, chart, area, 1.0f);
  }
  wxImage image = bitmap.ConvertToImage();
  // An unset or empty variable means that no file is written; the picture is still painted and
  // returned for the checks.
  if (const char* folder = std::getenv("PLANDECK_SHOT_DIR"); folder != nullptr && *folder != '\0')
    image.SaveFile((std::filesystem::path(folder) / ("report-chart-" + name + ".png")).string(), wxBITMAP_TYPE_PNG);
  return image;
}

// Cuts the coordinates down to whole pixels. They must lie inside the picture, since the image is
// read without a range check here.
RgbaColour At(const wxImage& image, float x, float y) {
  const int px = static_cast<int>(x), py = static_cast<int>(y);
  return MakeColour(image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py));
}

// Labels repeat when a series has more values than labels, so `labels` must not be empty once
// there are values. The category is given to the chart and to each series alike.
ReportChart Chart(int32_t category, const std::wstring& title, const std::vector<std::wstring>& labels,
                  const std::vector<std::pair<std::wstring, std::vector<double>>>& series) {
  ReportChart chart;
  chart.category = category;
  chart.title = title;
  chart.show_data_labels = true;
  for (const auto& [name, values] : series) {
    ReportChartSeries& added = chart.AddSeries(name, category);
    for (size_t i = 0; i < values.size(); ++i) added.points.push_back({labels[i % labels.size()], values[i]});
  }
  return chart;
}

// Labels like a schedule's activity names, values like their durations.
ReportChart DenseChart(int32_t category, size_t count) {
  std::vector<std::wstring> labels;
  std::vector<double> first, second;
  for (size_t i = 0; i < count; ++i) {
    labels.push_back(L"Install ductwork level " + std::to_wstring(i + 1));
    // Scattered but repeatable values: the remainder runs from 0 to 40, so the durations lie
    // between 5 and 45 and start 5, 42, 38. The second series uses other factors and stays between
    // 3 and 31.
    first.push_back(5 + static_cast<double>((i * 37) % 41));
    second.push_back(3 + static_cast<double>((i * 53) % 29));
  }
  ReportChart chart =
      Chart(category, L"Activities", labels, {{L"Original Duration, (d)", first}, {L"Remaining Duration, (d)", second}});
  chart.axis.value_kind = ChartCustomAxis::kKindDuration;
  return chart;
}

class ReportChartPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so nothing is painted where the
    // toolkit could not start.
    if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
    testing::UseEnglishTexts();
    SettingsInUse().duration_ShowDurationLabel = true;
    SettingsInUse().duration_Decimals = 1;
  }
  ScopedDisplaySettings settings_;
};

const std::vector<std::wstring> kStatuses{L"Completed", L"In Progress", L"Not Started"};

TEST_F(ReportChartPaintTest, RingsLeaveTheirHoleWhite) {
  const ReportChart doughnut = Chart(chart_doughnut, L"Activity Status", kStatuses, {{L"Current", {12, 5, 30}}});
  const ReportChart nested = Chart(chart_doughnut_nested, L"Activity Status", kStatuses,
                                   {{L"Baseline", {10, 4, 33}}, {L"Current", {12, 5, 30}}});
  // Both charts pass the same checks. The pairs hold pointers, so the charts are not copied and
  // must outlive the loop.
  for (const auto& [chart, name] : {std::pair{&doughnut, "doughnut"}, std::pair{&nested, "doughnut-nested"}}) {
    ReportChartLayout layout;
    const wxImage image = Paint(*chart, name, &layout);
    // With no radius the centre and ring positions below would say nothing, so the test stops
    // here.
    ASSERT_GT(layout.radius, 0);
    EXPECT_EQ(At(image, layout.centre.x, layout.centre.y), ColourWhite());
    // Just right of the top, on the outer ring: the first slice.
    const ReportChartRing& outer = layout.rings.back();
    // Aims at the middle of the ring's band, away from its edges. The offset 0.1 right and 0.99 up
    // is about 6 degrees past the top, well inside a first slice of 12 out of 47, about 92
    // degrees.
    const float r = (outer.inner + outer.outer) / 2;
    EXPECT_EQ(At(image, layout.centre.x + r * 0.1f, layout.centre.y - r * 0.99f), DefaultSeriesColour(0)) << name;
  }
  // Three zeros leave no share to draw. The chart is flagged and painted to show that this case
  // gets through the real surface; no pixel is checked.
  ReportChart empty = Chart(chart_doughnut, L"Activity Status", kStatuses, {{L"Current", {0, 0, 0}}});
  empty.FlagEmptyWhenAllZero();
  Paint(empty, "doughnut-empty");
  // The values add up to 180, so a value of 1 is a slice of 2 degrees next to one of 240. That
  // crowds the labels of the thin slices together.
  Paint(Chart(chart_pie, L"Constraints", {L"None", L"Start On", L"Finish On", L"As Late As Possible", L"Mandatory Start",
                                          L"Mandatory Finish", L"Start On or After", L"Finish On or Before"},
              {{L"Activities", {120, 1, 2, 1, 1, 3, 40, 12}}}),
        "pie-thin-slices");
}

TEST_F(ReportChartPaintTest, PolarAnd3DChartsAndDenseLabels) {
  const std::vector<std::wstring> months{L"Design", L"Procure", L"Foundations", L"Structure",
                                         L"Envelope", L"Services", L"Fit-out", L"Commission"};
  ReportChart polar = Chart(chart_polar, L"Activities", months,
                            {{L"Original Duration, (d)", {20, 35, 42, 60, 38, 55, 47, 15}},
                             {L"Remaining Duration, (d)", {0, 10, 22, 48, 30, 51, 47, 15}}});
  polar.axis.value_kind = ChartCustomAxis::kKindDuration;
  const wxImage polar_image = Paint(polar, "polar");
  // The second series falls to 0 from the fifth month on, so the 3-D drawing also meets columns
  // without height.
  ReportChart columns = Chart(chart_column3d, L"Activities", months,
                              {{L"Budgeted Total Cost, ($)", {12000, 35000, 42000, 61000, 38000, 55000, 47000, 15000}},
                               {L"Actual Total Cost, ($)", {11000, 30000, 20000, 9000, 0, 0, 0, 0}}});
  const wxImage column_image = Paint(columns, "column3d");
  ReportChart bars = Chart(chart_bar3d, L"Activities", months, {{L"Budgeted Labor Units, (h)", {120, 350, 420, 610, 380, 550, 470, 150}}});
  bars.axis.value_kind = ChartCustomAxis::kKindUnits;
  Paint(bars, "bar3d");
  const std::vector<std::pair<std::wstring, std::vector<double>>> remaining{
      {L"Remaining Duration, (d)", {0, 10, 22, 48, 30, 51, 47, 15}}};
  // Both line pictures use the same labels and values, so a difference in ink comes from the kind
  // of chart.
  const wxImage line3d_image = Paint(Chart(chart_line3d, L"Activities", months, remaining), "line3d");
  const wxImage line_image = Paint(Chart(chart_line, L"Activities", months, remaining), "line");
  // Two series of 100 points share at most 640 pixels, little more than 3 per column, far too few
  // for a long name under each.
  Paint(DenseChart(chart_column, 100), "column-dense");
  Paint(DenseChart(chart_bar, 100), "bar-dense");
  Paint(DenseChart(chart_polar, 60), "polar-dense");
  Paint(DenseChart(chart_line, 100), "line-dense");
  // The series reach the pixels.
  size_t polar_pixels = 0, column_pixels = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Counts exact colour matches: a pixel blended with its neighbour at an edge does not count,
      // which is why the limits below are far under the area of the shapes.
      polar_pixels += At(polar_image, x, y) == DefaultSeriesColour(1);
      column_pixels += At(column_image, x, y) == DefaultSeriesColour(0);
    }
  // The 3-D line's ribbon fills what the flat line leaves white.
  const auto inked = [](const wxImage& image) {
    // Everything that is not pure white counts as ink, including text, grid and frame, which both
    // line charts have.
    size_t count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) count += At(image, x, y) != MakeColour(255, 255, 255);
    return count;
  };
  // The margin of 500 pixels keeps small differences in text or edges from passing for the ribbon.
  EXPECT_GT(inked(line3d_image), inked(line_image) + 500);
  EXPECT_GT(polar_pixels, 100u);
  EXPECT_GT(column_pixels, 1000u);
}

}  // namespace
}  // namespace primavera::view
