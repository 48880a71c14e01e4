#pragma once
// The charts of the report views: columns, horizontal bars, stacked bars,
// lines and pies over named series of labelled points, with a value axis in
// the program's units (ChartCustomAxis), a title, data labels and a legend
// that wraps into lines below the plot. What a chart shows is plain data;
// DrawReportChart draws it through a ViewCanvas, so the window on screen and
// the printed page draw the same chart.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/drawing_records.h"
#include "views/reports/chart_axis.h"

namespace primavera::reports {
class PrimaveraTableChart;
class TableChart;
}  // namespace primavera::reports

namespace primavera::view {

class ViewCanvas;

// Chart categories of the report files (ReportChartCategory).
enum ReportChartCategory : int32_t {
  chart_line = 1,
  chart_pie = 2,
  chart_pie3d = 3,
  chart_column = 8,
  chart_bar = 9,
  chart_doughnut = 17,
  chart_bar3d = 22,
  chart_line3d = 23,
  chart_doughnut_nested = 26,
};

struct ReportChartPoint {
  std::wstring label;
  double value = 0.0;
};

struct ReportChartSeries {
  std::wstring name;
  RgbaColour colour;
  int32_t category = chart_column;
  std::vector<ReportChartPoint> points;
};

// 0 no legend, 2 below the chart; other numbers draw it below as well.
inline constexpr int32_t kLegendNone = 0, kLegendBottom = 2;

struct ReportChart {
  std::wstring title;
  // The category of the chart as a whole; series carry their own for fills.
  int32_t category = chart_column;
  bool stacked = false;
  bool show_data_labels = false;
  int32_t legend_position = kLegendBottom;
  std::wstring value_axis_name;
  ChartCustomAxis axis;
  // A fixed value range (the status chart's 0 to 110 percent).
  std::optional<double> fixed_minimum, fixed_maximum;
  std::vector<ReportChartSeries> series;
  // Every value is 0: nothing to chart although the points are there.
  bool empty = false;

  // Removes every series, keeps the set-up.
  void RemoveAllSeries() { series.clear(); }
  // A series with the next default colour.
  ReportChartSeries& AddSeries(std::wstring name, int32_t series_category);
  size_t PointCount() const;
  bool IsEmpty() const { return PointCount() == 0; }
};

// The colour series `index` gets when none is given.
RgbaColour DefaultSeriesColour(size_t index);

// Where each part of a chart goes in `area`; empty rectangles for parts not
// drawn. Tests read it.
struct ReportChartLayout {
  FloatRect title;
  FloatRect plot;
  FloatRect legend;
  // Value axis ticks in chart values (before the millions divisor).
  std::vector<double> ticks;
  double low = 0.0, high = 1.0;
  bool horizontal = false;
  bool pie = false;
};

ReportChartLayout LayoutReportChart(ViewCanvas& canvas, const ReportChart& chart, const FloatRect& area, float scale);

// Draws the chart into `area` (content pixels) on the canvas's pass; `scale`
// sizes fonts, margins and lines (the screen's DPI, or a print's scale). An
// area without width or height, or a chart without points, draws nothing.
void DrawReportChart(ViewCanvas& canvas, const ReportChart& chart, const FloatRect& area, float scale);

// One series per column of the table over its activity rows that pass the
// table's filters, labelled with the Activity Name; at most 100 points.
void FillChartFromPrimaveraTable(ReportChart& chart, reports::PrimaveraTableChart* table);
// One series "Activities" (category 9, Bar) of the first cell of each row.
void FillChartFromSimpleTable(ReportChart& chart, reports::TableChart* table);

}  // namespace primavera::view
