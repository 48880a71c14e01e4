// The report charts on the recording surface: what is drawn for columns,
// bars, stacked bars, lines, pies, rings, polar and 3-D charts, that labels
// never overlap, that charts without series or room draw nothing and
// series without points their frame, that degenerate values never divide
// by zero, and that the value axis' ticks read as distinct, true values.

#include "views/reports/report_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwctype>
#include <numbers>
#include <optional>

#include "platform/draw/recording_surface.h"
#include "platform/utf8.h"
#include "reports/report_definition.h"
#include "support/english_texts.h"
#include "values/display_settings.h"
#include "values/numeric_values.h"
#include "views/canvas/view_canvas.h"

namespace primavera::view {
namespace {

using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;
using Kind = RecordedPrimitive::Kind;

// Gives series and points numbered names, "Series 0" and "Point 0", which the tests look for among
// the drawn texts. An empty outer list makes a chart without series; an empty inner one makes a
// series without points.
ReportChart ChartOf(int32_t category, std::vector<std::vector<double>> series) {
  ReportChart chart;
  chart.category = category;
  for (size_t s = 0; s < series.size(); ++s) {
    ReportChartSeries& added = chart.AddSeries(L"Series " + std::to_wstring(s), category);
    for (size_t i = 0; i < series[s].size(); ++i)
      added.points.push_back({L"Point " + std::to_wstring(i), series[s][i]});
  }
  return chart;
}

// Records what the drawing sends to the surface instead of painting it, so tests can count shapes
// and texts. The pass ties canvas and surface together and has to be open while the chart draws.
std::vector<RecordedPrimitive> Draw(const ReportChart& chart, FloatRect area) {
  RecordingSurface surface;
  ViewCanvas canvas;
  ViewCanvas::Pass pass(canvas, surface);
  DrawReportChart(canvas, chart, area, 1.0f);
  return surface.Primitives();
}

// Counts rectangles and smooth shapes alike, since bars and wedges use different primitives.
// Legend keys have the series' colour too, so expected counts include one for each key.
size_t CountFills(const std::vector<RecordedPrimitive>& drawn, RgbaColour colour) {
  size_t count = 0;
  for (const RecordedPrimitive& p : drawn)
    if ((p.kind == Kind::kFillRect || p.kind == Kind::kSmoothFill) && p.fill == colour) ++count;
  return count;
}

std::vector<std::wstring> Texts(const std::vector<RecordedPrimitive>& drawn) {
  std::vector<std::wstring> texts;
  for (const RecordedPrimitive& p : drawn)
    if (p.kind == Kind::kText) texts.push_back(p.text);
  return texts;
}

bool IsPieCategory(int32_t category) {
  return category == chart_pie || category == chart_doughnut || category == chart_doughnut_nested;
}

// A negative width or height fails as well as an infinite or undefined point, so a bar drawn
// backwards is caught.
bool AllFinite(const std::vector<RecordedPrimitive>& drawn) {
  for (const RecordedPrimitive& p : drawn) {
    if (p.rect.Width() < 0 || p.rect.Height() < 0) return false;
    for (const FloatPoint& point : p.smoothPoints)
      if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
  }
  return true;
}

// Gives the geometry without drawing. Tests that check against the whole area repeat the default
// size of 600 by 400, so the two must change together.
ReportChartLayout Layout(const ReportChart& chart, FloatRect area = {0, 0, 600, 400}) {
  RecordingSurface surface;
  ViewCanvas canvas;
  ViewCanvas::Pass pass(canvas, surface);
  return LayoutReportChart(canvas, chart, area, 1.0f);
}

// The comparisons are strict, so rectangles that merely touch do not overlap: one from 0 to 10 and
// one from 10 to 20 are apart.
bool Overlap(const FloatRect& a, const FloatRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The first pair of labels that overlap, or none.
std::optional<std::pair<size_t, size_t>> OverlappingPair(const std::vector<ReportChartLabel>& labels) {
  // Compares each pair once. Returning the two indexes lets a failed expectation print which
  // labels collide.
  for (size_t i = 0; i < labels.size(); ++i)
    for (size_t j = i + 1; j < labels.size(); ++j)
      if (Overlap(labels[i].rect, labels[j].rect)) return std::pair{i, j};
  return std::nullopt;
}

// Allows half a pixel on each side, so that rounding in the layout does not count as leaving the
// area.
bool Inside(const FloatRect& inner, const FloatRect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.x + inner.width <= outer.x + outer.width + 0.5f && inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

class ReportChartTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }
  ScopedDisplaySettings settings_;
};

TEST_F(ReportChartTest, ChartsWithoutSeriesAndEmptyAreasDrawNothing) {
  ReportChart empty = ChartOf(chart_column, {});
  // The title is set on purpose: without a series even that must not be drawn.
  empty.title = L"Title";
  EXPECT_TRUE(Draw(empty, {0, 0, 400, 300}).empty());
  const ReportChart filled = ChartOf(chart_column, {{1, 2, 3}});
  EXPECT_TRUE(Draw(filled, {0, 0, 0, 300}).empty());
  EXPECT_TRUE(Draw(filled, {0, 0, 400, 0}).empty());
  // A negative width is treated like no room at all and must not reach the drawing as a reversed
  // rectangle.
  EXPECT_TRUE(Draw(filled, {0, 0, -5, 300}).empty());
}

// A chart whose rows are all gone, or whose selected row charts nothing (a
// band), keeps its frame: the title, the named value axis and the legend of
// its series, and nothing plotted.
TEST_F(ReportChartTest, SeriesWithoutPointsDrawTheFrameWithNothingPlotted) {
  for (int32_t category : {chart_column, chart_bar, chart_line, chart_column3d, chart_bar3d, chart_polar}) {
    SCOPED_TRACE(category);
    ReportChart chart = ChartOf(category, {{}, {}});
    chart.title = L"Title";
    chart.value_axis_name = L"Day";
    chart.show_data_labels = true;
    chart.axis.value_kind = ChartCustomAxis::kKindPlain;
    // Code 1 means no decimals, so the axis of a chart without values reads plainly "0" and "1",
    // the two tick texts looked for below.
    chart.axis.decimals = 1;
    const ReportChartLayout layout = Layout(chart);
    EXPECT_GT(layout.plot.width, 0);
    EXPECT_GT(layout.legend.height, 0);
    EXPECT_TRUE(layout.bars.empty());
    EXPECT_TRUE(layout.category_labels.empty());
    EXPECT_TRUE(layout.data_labels.empty());
    // A line entry per series may remain, as long as it has no points.
    for (const ReportChartPolyline& line : layout.lines) EXPECT_TRUE(line.points.empty());
    const auto drawn = Draw(chart, {0, 0, 600, 400});
    EXPECT_TRUE(AllFinite(drawn));
    const auto texts = Texts(drawn);
    for (const wchar_t* text : {L"Title", L"Series 0", L"Series 1", L"0", L"1"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << ::platform::WideToUtf8(text);
    // The polar chart is left out here because its missing axis name is no error in this test.
    if (category != chart_polar)
      EXPECT_NE(std::find(texts.begin(), texts.end(), L"Day"), texts.end());
    // The legend keys alone are filled in the series' colours.
    EXPECT_EQ(CountFills(drawn, DefaultSeriesColour(0)), 1u);
    EXPECT_EQ(CountFills(drawn, DefaultSeriesColour(1)), 1u);
  }
}

// The value axis' ticks read as what they are: no two alike, each its own
// value in the digits the labels show, whatever the range holds (nothing,
// all alike, less than one step of the last digit, negative, millions).
TEST_F(ReportChartTest, ValueAxisTicksReadAsDistinctTrueValues) {
  // A case passes when every tick falls on a number the label can show exactly and no label occurs
  // twice. Each runs with and without data labels, as these may change the room and range of the
  // axis.
  struct Case {
    const char* name;
    std::vector<double> values;
    int32_t decimals;  // the axis' code: 1 none, 2 one, 3 two
    bool millions;
  } const cases[] = {
      {"zeros, whole numbers", {0, 0, 0}, 1, false},
      {"zeros, one decimal", {0, 0}, 2, false},
      {"zeros, two decimals", {0}, 3, false},
      {"below one, whole numbers", {0.3, 0.2}, 1, false},
      {"below a tenth, one decimal", {0.04}, 2, false},
      {"all alike", {7, 7, 7}, 1, false},
      {"negative below one", {-0.3, -0.1}, 1, false},
      {"negative and positive", {-2.5, 3.5}, 1, false},
      {"large", {12'345'678, 23'456'789}, 1, false},
      {"millions below one", {400'000, 12'000'000}, 1, true},
      {"millions, zeros", {0, 0}, 3, true},
  };
  for (const Case& c : cases)
    for (bool labels : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (labels ? ", data labels" : ""));
      ReportChart chart = ChartOf(chart_column, {c.values});
      chart.axis.value_kind = ChartCustomAxis::kKindPlain;
      chart.axis.decimals = c.decimals;
      chart.axis.millions = c.millions;
      chart.show_data_labels = labels;
      const ReportChartLayout layout = Layout(chart);
      // One tick alone could not show a scale, and the check for equal labels would pass without
      // comparing anything.
      ASSERT_GE(layout.ticks.size(), 2u);
      // Ticks are kept in full values while labels show them divided when millions are on, so each
      // tick is divided before it is judged.
      const double divisor = chart.axis.GetDisplayDivisor();
      // The smallest step the label can show: 1 for no decimals, 0.1 for one, 0.01 for two.
      const double unit = std::pow(10.0, -chart.axis.LabelDigits());
      std::vector<std::wstring> shown;
      for (double tick : layout.ticks) {
        const double value = tick / divisor;
        // The quotient must be a whole number. A tick at 0.25 with one decimal gives 2.5 and
        // fails, because its label would have to round and so state another value than the tick's
        // position.
        EXPECT_NEAR(value / unit, std::round(value / unit), 1e-6) << "a tick between two labels: " << value;
        const std::wstring label = chart.axis.LabelText(value);
        EXPECT_EQ(std::find(shown.begin(), shown.end(), label), shown.end())
            << "two ticks read " << ::platform::WideToUtf8(label);
        shown.push_back(label);
      }
      for (double value : c.values) {
        // The range must enclose the data even after its ends were moved to round ticks.
        EXPECT_LE(layout.low, value);
        EXPECT_GE(layout.high, value);
      }
    }
  // A fixed range (the status chart's 0 to 110 percent) keeps only its own ticks.
  ReportChart status = ChartOf(chart_bar, {{80}});
  // Whole-number labels, as in the status chart.
  status.axis.decimals = 1;
  status.fixed_minimum = 0.0;
  status.fixed_maximum = 110.0;
  const ReportChartLayout layout = Layout(status);
  // A fixed range is kept to the letter and not widened to the next round tick, so both ends are
  // compared exactly.
  EXPECT_EQ(layout.low, 0.0);
  EXPECT_EQ(layout.high, 110.0);
  ASSERT_FALSE(layout.ticks.empty());
  for (double tick : layout.ticks) {
    EXPECT_GE(tick, 0.0);
    EXPECT_LE(tick, 110.0);
  }
}

TEST_F(ReportChartTest, DegenerateValuesDrawWithoutDividingByZero) {
  for (int32_t category : {chart_column, chart_bar, chart_line}) {
    // Equal values leave a range of no height, where scaling by high minus low would divide by
    // zero.
    const auto zeros = Draw(ChartOf(category, {{0, 0, 0}}), {0, 0, 400, 300});
    EXPECT_FALSE(zeros.empty());
    EXPECT_TRUE(AllFinite(zeros)) << category;
    // For values that are not numbers the test asks that the coordinates stay finite; whether
    // anything is drawn for them is left open.
    const auto strange = Draw(ChartOf(category, {{NAN, INFINITY, -INFINITY}}), {0, 0, 400, 300});
    EXPECT_TRUE(AllFinite(strange)) << category;
  }
  // A pie whose values add up to nothing has no wedge.
  const ReportChart pie = ChartOf(chart_pie, {{0, 0, -3}});
  EXPECT_EQ(CountFills(Draw(pie, {0, 0, 400, 300}), DefaultSeriesColour(0)), 1u);  // the legend key only
}

TEST_F(ReportChartTest, ColumnsDrawOneBarPerPointAndSeriesInsideThePlot) {
  const ReportChart chart = ChartOf(chart_column, {{10, 20, 30}, {5, 15, 25}});
  const FloatRect area{0, 0, 600, 400};
  const auto drawn = Draw(chart, area);
  // Three bars and the legend key of each series.
  EXPECT_EQ(CountFills(drawn, DefaultSeriesColour(0)), 4u);
  EXPECT_EQ(CountFills(drawn, DefaultSeriesColour(1)), 4u);
  RecordingSurface surface;
  ViewCanvas canvas;
  ViewCanvas::Pass pass(canvas, surface);
  // Asks for the layout of the same chart and area that was drawn above, to check the plot and
  // range behind the bars.
  const ReportChartLayout layout = LayoutReportChart(canvas, chart, area, 1.0f);
  EXPECT_GT(layout.plot.width, 0);
  EXPECT_LE(layout.plot.x + layout.plot.width, area.width);
  EXPECT_GE(layout.high, 30.0);
  // The smallest value is 5, yet the axis starts at 0, so that the length of a bar stands for its
  // value.
  EXPECT_EQ(layout.low, 0.0);
  // The category labels are the points' labels.
  const auto texts = Texts(drawn);
  for (const wchar_t* label : {L"Point 0", L"Point 1", L"Point 2", L"Series 0", L"Series 1"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
}

TEST_F(ReportChartTest, ValueAxisLabelsInMillionsAndCurrency) {
  ReportChart chart = ChartOf(chart_column, {{12'500'000, 25'000'000}});
  chart.axis.value_kind = 4;
  // The decision is made from the values explicitly, as the drawing is not relied on to make it.
  // 25,000,000 then reads "$25.00 M".
  chart.axis.UpdateMillionsFromValues({12'500'000, 25'000'000});
  const auto texts = Texts(Draw(chart, {0, 0, 600, 400}));
  // Ticks every 5 millions from 0 to 25.
  for (const wchar_t* label : {L"$0.00 M", L"$5.00 M", L"$25.00 M"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
}

TEST_F(ReportChartTest, StackedBarsSumPerCategory) {
  ReportChart chart = ChartOf(chart_column, {{10, 20}, {30, 40}});
  chart.stacked = true;
  RecordingSurface surface;
  ViewCanvas canvas;
  ViewCanvas::Pass pass(canvas, surface);
  const ReportChartLayout layout = LayoutReportChart(canvas, chart, {0, 0, 600, 400}, 1.0f);
  // The stacks reach 10 + 30 = 40 and 20 + 40 = 60, so the axis must hold 60. Staying under 100
  // shows that the four values were not added up into one.
  EXPECT_GE(layout.high, 60.0);
  EXPECT_LT(layout.high, 100.0);
}

TEST_F(ReportChartTest, PieWedgesShareTheCircle) {
  // Shares of 1, 1 and 2 out of 4 give two quarters and a half, one wedge for each point.
  const ReportChart pie = ChartOf(chart_pie, {{1, 1, 2}});
  const auto drawn = Draw(pie, {0, 0, 400, 400});
  size_t wedges = 0;
  for (const RecordedPrimitive& p : drawn)
    if (p.kind == Kind::kSmoothFill) ++wedges;
  // Three smooth fills in all means that the legend keys are drawn as another primitive; a change
  // there would alter this count.
  EXPECT_EQ(wedges, 3u);
  // The legend names the points.
  const auto texts = Texts(drawn);
  // A pie has one series, so its legend has to list the points where other charts list their
  // series.
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"Point 2"), texts.end());
}

TEST_F(ReportChartTest, LegendWrapsIntoLinesWithinItsWidth) {
  // Six long names cannot stand side by side in 300 units but can in 3000, so the narrow legend
  // must take more lines and grow in height.
  ReportChart chart = ChartOf(chart_column, {{1}, {2}, {3}, {4}, {5}, {6}});
  for (ReportChartSeries& series : chart.series) series.name = L"A rather long series name";
  RecordingSurface surface;
  ViewCanvas canvas;
  ViewCanvas::Pass pass(canvas, surface);
  const ReportChartLayout narrow = LayoutReportChart(canvas, chart, {0, 0, 300, 400}, 1.0f);
  const ReportChartLayout wide = LayoutReportChart(canvas, chart, {0, 0, 3000, 400}, 1.0f);
  EXPECT_GT(narrow.legend.height, wide.legend.height);
  chart.legend_position = kLegendNone;
  // With the legend switched off it reserves no height, which leaves that room to the plot.
  EXPECT_EQ(LayoutReportChart(canvas, chart, {0, 0, 300, 400}, 1.0f).legend.height, 0);
}

TEST_F(ReportChartTest, PiesAndDoughnutsShareEachRingsCircle) {
  // `series` is what the chart is given and `rings` what the layout must make of it; `hole` says
  // whether the innermost ring starts away from the centre.
  struct Case {
    int32_t category;
    size_t series;
    size_t rings;
    bool hole;
  } const cases[] = {
      {chart_pie, 1, 1, false},
      {chart_doughnut, 1, 1, true},
      {chart_doughnut_nested, 2, 2, true},
      // A nested doughnut of one series is a plain doughnut.
      {chart_doughnut_nested, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    // Every series holds 10, 0, 5 and 25, a total of 40, so its slices sweep 90, 45 and 225
    // degrees and the zero takes none.
    ReportChart chart = ChartOf(c.category, std::vector<std::vector<double>>(c.series, {10, 0, 5, 25}));
    chart.show_data_labels = true;
    const ReportChartLayout layout = Layout(chart);
    ASSERT_EQ(layout.rings.size(), c.rings);
    EXPECT_GT(layout.radius, 0);
    // The inner radius of the first ring tells a pie from a doughnut: 0 for the pie, above 0 where
    // there is a hole.
    EXPECT_EQ(layout.rings.front().inner > 0, c.hole);
    // The outer ring reaches the radius; the first series is the inner ring.
    EXPECT_EQ(layout.rings.back().outer, layout.radius);
    EXPECT_EQ(layout.rings.back().series, c.series - 1);
    if (c.rings == 2) {
      // The inner ring ends before the outer one begins, so a gap separates the two series.
      EXPECT_LT(layout.rings[0].outer, layout.rings[1].inner);
    }
    for (const ReportChartRing& ring : layout.rings) {
      double swept = 0;
      size_t slices = 0;
      for (const ReportChartWedge& wedge : layout.wedges)
        if (wedge.series == ring.series) {
          EXPECT_EQ(wedge.inner, ring.inner);
          // Slices start at the top, which is minus a quarter turn, and each begins where the one
          // before ended. After the first slice of 90 degrees the next must start at angle 0. The
          // check relies on the wedges being listed in point order.
          EXPECT_NEAR(wedge.start, -std::numbers::pi / 2 + swept, 1e-9);
          swept += wedge.sweep;
          ++slices;
        }
      // The zero point has no slice.
      EXPECT_EQ(slices, 3u);
      // Together the slices must close the circle, whatever share the zero point would have had.
      EXPECT_NEAR(swept, 2 * std::numbers::pi, 1e-9);
    }
    // A label on each slice, white on its colour.
    EXPECT_EQ(layout.data_labels.size(), 3 * c.rings);
    for (const ReportChartLabel& label : layout.data_labels) EXPECT_TRUE(label.on_fill) << label.text;
  }
}

TEST_F(ReportChartTest, NothingToShareDrawsTheFrameWithoutSlicesOrMarks) {
  // `flag` says whether the chart is marked as empty before the layout. The last case adds three
  // values of 1e308, whose sum exceeds the largest double and becomes infinite.
  struct Case {
    const char* name;
    std::vector<double> values;
    bool flag;
  } const cases[] = {
      {"zeros, flagged", {0, 0, 0}, true},
      {"zeros", {0, 0, 0}, false},
      {"not numbers", {NAN, INFINITY, -INFINITY}, false},
      {"negative", {-1, -4, -2}, false},
      {"too large to add", {1e308, 1e308, 1e308}, false},
  };
  for (int32_t category : {chart_pie, chart_doughnut, chart_doughnut_nested, chart_polar, chart_column3d, chart_bar3d})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(category) + " " + c.name);
      // Two equal series give the nested doughnut two rings and the other kinds a second series to
      // cope with.
      ReportChart chart = ChartOf(category, {c.values, c.values});
      chart.title = L"Title";
      chart.show_data_labels = true;
      if (c.flag) chart.FlagEmptyWhenAllZero();
      EXPECT_EQ(chart.flagged_empty, c.flag);
      const ReportChartLayout layout = Layout(chart);
      const auto drawn = Draw(chart, {0, 0, 600, 400});
      EXPECT_TRUE(AllFinite(drawn));
      const auto texts = Texts(drawn);
      EXPECT_NE(std::find(texts.begin(), texts.end(), L"Title"), texts.end());
      for (const ReportChartLabel& label : layout.data_labels) {
        // A label may remain for odd values, but its position has to be finite and inside the
        // area.
        EXPECT_TRUE(std::isfinite(label.rect.x) && std::isfinite(label.rect.y));
        EXPECT_TRUE(Inside(label.rect, {0, 0, 600, 400}));
      }
      // The overflowing case is exempt because its values are positive, so slices are not ruled
      // out there; it has to meet the finite checks above. The name is compared as a std::string,
      // since comparing the two character pointers would not compare the text.
      if (IsPieCategory(category) && c.name != std::string("too large to add")) {
        EXPECT_TRUE(layout.wedges.empty());
        EXPECT_TRUE(layout.data_labels.empty());
        EXPECT_FALSE(layout.rings.empty());  // the frame
      }
      if (c.flag) {
        // A flagged chart plots nothing in any category, not even bars of no height, while its
        // title is still drawn.
        EXPECT_TRUE(layout.wedges.empty());
        EXPECT_TRUE(layout.bars.empty());
        EXPECT_TRUE(layout.lines.empty());
        EXPECT_TRUE(layout.data_labels.empty());
      }
    }
}

TEST_F(ReportChartTest, PolarPointsLieOnTheirSpokesAtTheirValues) {
  // The fourth value is 0, so that one point can fall on the centre.
  const std::vector<double> values{10, 40, 25, 0, 35};
  ReportChart chart = ChartOf(chart_polar, {values});
  const ReportChartLayout layout = Layout(chart);
  ASSERT_TRUE(layout.polar);
  ASSERT_GT(layout.radius, 0);
  EXPECT_TRUE(layout.bars.empty());
  ASSERT_EQ(layout.lines.size(), 1u);
  const ReportChartPolyline& line = layout.lines[0];
  // The outline returns to its first point, which a plain line chart does not need.
  EXPECT_TRUE(line.closed);
  ASSERT_EQ(line.points.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    const double dx = line.points[i].x - layout.centre.x, dy = line.points[i].y - layout.centre.y;
    // The distance from the centre grows linearly from `low` to `high`. On an axis from 0 to 40,
    // the value 10 would lie a quarter of the way out.
    EXPECT_NEAR(std::hypot(dx, dy), layout.radius * (values[i] - layout.low) / (layout.high - layout.low), 0.01);
    // A point on the centre has no direction, so its angle is not checked.
    if (values[i] > 0) {
      // atan2 measures from the right-hand axis. A quarter turn is added so that 0 is the top, and
      // as y grows downwards the angle runs clockwise.
      double angle = std::atan2(dy, dx) + std::numbers::pi / 2;
      // Brings the left half into the range up to a full turn: the last of five points comes out
      // as -72 degrees and becomes 288. The small tolerance keeps the first spoke, which may be a
      // hair below 0, from turning into a full turn.
      if (angle < -1e-6) angle += 2 * std::numbers::pi;
      EXPECT_NEAR(angle, 2 * std::numbers::pi * static_cast<double>(i) / values.size(), 1e-3) << i;
    }
  }
  // Every category named, around the grid.
  EXPECT_EQ(layout.category_labels.size(), values.size());
  for (const ReportChartLabel& label : layout.category_labels) EXPECT_TRUE(Inside(label.rect, {0, 0, 600, 400}));
  EXPECT_FALSE(layout.tick_labels.empty());
}

TEST_F(ReportChartTest, ThreeDBarsShowTheirDepthInsideTheArea) {
  for (int32_t category : {chart_column3d, chart_bar3d}) {
    SCOPED_TRACE(category);
    const ReportChart chart = ChartOf(category, {{10, 20, 30}, {5, 15, 25}});
    const ReportChartLayout layout = Layout(chart);
    // The depth goes to the right and upwards, and upwards is negative because y grows downwards.
    EXPECT_GT(layout.depth.x, 0);
    EXPECT_LT(layout.depth.y, 0);
    ASSERT_EQ(layout.bars.size(), 6u);
    for (const ReportChartBar& bar : layout.bars) {
      EXPECT_TRUE(Inside(bar.rect, layout.plot));
      // The rear face is the front moved by the depth. It may leave the plot but must stay in the
      // chart's area, so the layout has to set aside room for it.
      const FloatRect back{bar.rect.x + layout.depth.x, bar.rect.y + layout.depth.y, bar.rect.width, bar.rect.height};
      EXPECT_TRUE(Inside(back, {0, 0, 600, 400}));
    }
    // Faces drawn: a top and a side face per bar besides the front.
    size_t faces = 0;
    for (const RecordedPrimitive& p : Draw(chart, {0, 0, 600, 400})) faces += p.kind == Kind::kSmoothFill;
    // Six bars with two slanted faces each make 12. The fronts do not count because they are not
    // smooth fills.
    EXPECT_EQ(faces, 12u);
  }
  // A flat chart has no depth, so no room is lost to it.
  EXPECT_EQ(Layout(ChartOf(chart_column, {{1, 2}})).depth.x, 0);
}

TEST_F(ReportChartTest, DataLabelsThatWouldOverlapAreLeftOut) {
  std::vector<double> dense, steps;
  for (int i = 0; i < 100; ++i) {
    // Values between 100 and 140 give marks of similar height, so neighbouring labels would
    // collide.
    dense.push_back(100 + (i * 37) % 41);
    // Alternates 1 and 60, a total of 3050: slices of about 0.1 and 7 degrees in turn, the thin
    // ones far too narrow for a label.
    steps.push_back(i % 2 == 0 ? 1 : 60);
  }
  struct Case {
    int32_t category;
    std::vector<std::vector<double>> series;
    bool all_shown;
  } const cases[] = {
      {chart_column, {dense, dense}, false},
      {chart_bar, {dense}, false},
      {chart_line, {dense}, false},
      {chart_polar, {dense}, false},
      {chart_column3d, {dense}, false},
      {chart_pie, {steps}, false},
      {chart_doughnut, {steps}, false},
      {chart_column, {{10, 20, 30}}, true},
      {chart_bar, {{10, 20, 30}}, true},
      {chart_pie, {{10, 20, 30}}, true},
      {chart_polar, {{10, 20, 30, 40}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    ReportChart chart = ChartOf(c.category, c.series);
    for (ReportChartSeries& series : chart.series)
      for (ReportChartPoint& point : series.points) point.label = L"A long activity name " + point.label;
    chart.show_data_labels = true;
    // Without a legend the plot gets the whole area, so the small charts have room for every
    // label.
    chart.legend_position = kLegendNone;
    const ReportChartLayout layout = Layout(chart);
    const size_t points = chart.PointCount();
    EXPECT_EQ(OverlappingPair(layout.data_labels), std::nullopt);
    EXPECT_EQ(OverlappingPair(layout.category_labels), std::nullopt);
    // The two groups are also checked against each other, since labels that are free of overlap
    // within their group may still cover one of the other.
    for (const ReportChartLabel& label : layout.data_labels)
      for (const ReportChartLabel& name : layout.category_labels) EXPECT_FALSE(Overlap(label.rect, name.rect));
    if (c.all_shown) {
      EXPECT_EQ(layout.data_labels.size(), points);
    } else {
      // Leaving out every label would satisfy the overlap checks, so at least one has to remain;
      // fewer than the points shows that thinning took place.
      EXPECT_GT(layout.data_labels.size(), 0u);
      EXPECT_LT(layout.data_labels.size(), points);
    }
  }
}

TEST_F(ReportChartTest, TheValueAxisSpeaksTheFirstColumnsType) {
  struct Case {
    ValueType type;
    int32_t kind;
  } const cases[] = {
      {ValueType::kDuration, ChartCustomAxis::kKindDuration},
      {ValueType::kUnit, ChartCustomAxis::kKindUnits},
      {ValueType::kCost, ChartCustomAxis::kKindCost},
      {ValueType::kPercent, ChartCustomAxis::kKindPlain},
      {ValueType::kDouble, ChartCustomAxis::kKindPlain},
  };
  for (const Case& c : cases) {
    // The tables have columns but no cells filled, which shows that the axis kind is read from the
    // column types and not from values.
    reports::PrimaveraTableChart table(nullptr);
    table.AddColumn(L"First", 0.2, 1, c.type);
    // The second column is a cost in every case, so an axis that followed the last column would be
    // wrong for the other types.
    table.AddColumn(L"Second", 0.2, 2, ValueType::kCost);
    ReportChart chart;
    // Set beforehand to prove that filling clears a decision left over from an earlier table.
    chart.axis.millions = true;
    FillChartFromPrimaveraTable(chart, &table);
    EXPECT_EQ(chart.axis.value_kind, c.kind);
    EXPECT_FALSE(chart.axis.millions);
    reports::TableChart simple(1);
    simple.AddColumn(L"Count", 0.5, 1, c.type);
    ReportChart simple_chart;
    FillChartFromSimpleTable(simple_chart, &simple);
    EXPECT_EQ(simple_chart.axis.value_kind, c.kind);
  }
  // A duration axis labels in the unit of time, not the currency.
  SettingsInUse().duration_ShowDurationLabel = true;
  SettingsInUse().duration_UnitOfTime = 1;
  ReportChart chart = ChartOf(chart_column, {{4, 9}});
  chart.axis.value_kind = ChartCustomAxis::kKindDuration;
  // Set by at least one text that starts with a digit and ends in "d". Without it the check for
  // the currency sign would also pass on a chart with no axis labels at all.
  bool any = false;
  for (const std::wstring& text : Texts(Draw(chart, {0, 0, 600, 400}))) {
    EXPECT_EQ(text.find(L'$'), std::wstring::npos) << text;
    // The leading digit rules out words that happen to end in "d", so it takes a value label to
    // set the flag.
    any = any || (!text.empty() && text.back() == L'd' && std::iswdigit(text.front()));
  }
  EXPECT_TRUE(any);
}

TEST_F(ReportChartTest, SimpleTableChartLabelsEveryBarWithTheFirstCaption) {
  // Two rows of one column become two points of a single series.
  reports::TableChart table(2);
  table.AddColumn(L"Count", 0.5, 1, ValueType::kDouble);
  const s_double first(4), second(9);
  table.SetCell(0, 0, &first);
  table.SetCell(1, 0, &second);
  ReportChart chart;
  FillChartFromSimpleTable(chart, &table);
  ASSERT_EQ(chart.series.size(), 1u);
  EXPECT_EQ(chart.series[0].name, L"Activities");
  EXPECT_EQ(chart.series[0].category, chart_bar);
  ASSERT_EQ(chart.series[0].points.size(), 2u);
  // Both bars take the caption of the first column as label, since this table has no name for its
  // rows.
  EXPECT_EQ(chart.series[0].points[0].label, L"Count");
  EXPECT_EQ(chart.series[0].points[1].label, L"Count");
  EXPECT_EQ(chart.series[0].points[1].value, 9.0);
  // A null table still clears the chart, so the series of the previous fill do not linger.
  FillChartFromSimpleTable(chart, nullptr);
  EXPECT_TRUE(chart.series.empty());
}

}  // namespace
}  // namespace primavera::view
