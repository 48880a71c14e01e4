// The report charts on the recording surface: what is drawn for columns,
// bars, stacked bars, lines and pies, and that empty or degenerate charts
// draw nothing rather than dividing by zero.

#include "views/reports/report_chart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/draw/recording_surface.h"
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

std::vector<RecordedPrimitive> Draw(const ReportChart& chart, FloatRect area) {
  RecordingSurface surface;
  ViewCanvas canvas;
  ViewCanvas::Pass pass(canvas, surface);
  DrawReportChart(canvas, chart, area, 1.0f);
  return surface.Primitives();
}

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

bool AllFinite(const std::vector<RecordedPrimitive>& drawn) {
  for (const RecordedPrimitive& p : drawn) {
    if (p.rect.Width() < 0 || p.rect.Height() < 0) return false;
    for (const FloatPoint& point : p.smoothPoints)
      if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
  }
  return true;
}

class ReportChartTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }
  ScopedDisplaySettings settings_;
};

TEST_F(ReportChartTest, EmptyChartsAndEmptyAreasDrawNothing) {
  ReportChart empty = ChartOf(chart_column, {});
  empty.title = L"Title";
  EXPECT_TRUE(Draw(empty, {0, 0, 400, 300}).empty());
  // Series without points are empty too.
  EXPECT_TRUE(Draw(ChartOf(chart_column, {{}, {}}), {0, 0, 400, 300}).empty());
  const ReportChart filled = ChartOf(chart_column, {{1, 2, 3}});
  EXPECT_TRUE(Draw(filled, {0, 0, 0, 300}).empty());
  EXPECT_TRUE(Draw(filled, {0, 0, 400, 0}).empty());
  EXPECT_TRUE(Draw(filled, {0, 0, -5, 300}).empty());
}

TEST_F(ReportChartTest, DegenerateValuesDrawWithoutDividingByZero) {
  for (int32_t category : {chart_column, chart_bar, chart_line}) {
    const auto zeros = Draw(ChartOf(category, {{0, 0, 0}}), {0, 0, 400, 300});
    EXPECT_FALSE(zeros.empty());
    EXPECT_TRUE(AllFinite(zeros)) << category;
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
  const ReportChartLayout layout = LayoutReportChart(canvas, chart, area, 1.0f);
  EXPECT_GT(layout.plot.width, 0);
  EXPECT_LE(layout.plot.x + layout.plot.width, area.width);
  EXPECT_GE(layout.high, 30.0);
  EXPECT_EQ(layout.low, 0.0);
  // The category labels are the points' labels.
  const auto texts = Texts(drawn);
  for (const wchar_t* label : {L"Point 0", L"Point 1", L"Point 2", L"Series 0", L"Series 1"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
}

TEST_F(ReportChartTest, ValueAxisLabelsInMillionsAndCurrency) {
  ReportChart chart = ChartOf(chart_column, {{12'500'000, 25'000'000}});
  chart.axis.value_kind = 4;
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
  EXPECT_GE(layout.high, 60.0);
  EXPECT_LT(layout.high, 100.0);
}

TEST_F(ReportChartTest, PieWedgesShareTheCircle) {
  const ReportChart pie = ChartOf(chart_pie, {{1, 1, 2}});
  const auto drawn = Draw(pie, {0, 0, 400, 400});
  size_t wedges = 0;
  for (const RecordedPrimitive& p : drawn)
    if (p.kind == Kind::kSmoothFill) ++wedges;
  EXPECT_EQ(wedges, 3u);
  // The legend names the points.
  const auto texts = Texts(drawn);
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"Point 2"), texts.end());
}

TEST_F(ReportChartTest, LegendWrapsIntoLinesWithinItsWidth) {
  ReportChart chart = ChartOf(chart_column, {{1}, {2}, {3}, {4}, {5}, {6}});
  for (ReportChartSeries& series : chart.series) series.name = L"A rather long series name";
  RecordingSurface surface;
  ViewCanvas canvas;
  ViewCanvas::Pass pass(canvas, surface);
  const ReportChartLayout narrow = LayoutReportChart(canvas, chart, {0, 0, 300, 400}, 1.0f);
  const ReportChartLayout wide = LayoutReportChart(canvas, chart, {0, 0, 3000, 400}, 1.0f);
  EXPECT_GT(narrow.legend.height, wide.legend.height);
  chart.legend_position = kLegendNone;
  EXPECT_EQ(LayoutReportChart(canvas, chart, {0, 0, 300, 400}, 1.0f).legend.height, 0);
}

TEST_F(ReportChartTest, SimpleTableChartLabelsEveryBarWithTheFirstCaption) {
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
  EXPECT_EQ(chart.series[0].points[0].label, L"Count");
  EXPECT_EQ(chart.series[0].points[1].label, L"Count");
  EXPECT_EQ(chart.series[0].points[1].value, 9.0);
  FillChartFromSimpleTable(chart, nullptr);
  EXPECT_TRUE(chart.series.empty());
}

}  // namespace
}  // namespace primavera::view
