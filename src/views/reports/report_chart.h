#pragma once
// The charts of the report views: columns and horizontal bars (flat or with
// a depth face), stacked bars, lines, polar charts, pies and doughnut rings
// over named series of labelled points, with a value axis in the program's
// units (ChartCustomAxis), a title, data labels that leave out those that
// would overlap, and a legend that wraps into lines below the plot. What a chart shows is plain data;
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
  chart_polar = 16,
  chart_doughnut = 17,
  chart_column3d = 21,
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
  // Nothing to share out (every value 0): the title, the frame of the plot
  // and the legend are drawn, no slices, bars or data labels.
  bool flagged_empty = false;

  // Sets flagged_empty when no value differs from 0 (a value that is not a
  // number counts as 0).
  void FlagEmptyWhenAllZero();
  // Removes every series, keeps the set-up.
  void RemoveAllSeries() { series.clear(); }
  // A series with the next default colour.
  ReportChartSeries& AddSeries(std::wstring name, int32_t series_category);
  size_t PointCount() const;
  bool IsEmpty() const { return PointCount() == 0; }
};

// The colour series `index` gets when none is given.
RgbaColour DefaultSeriesColour(size_t index);

// A slice of a pie or doughnut ring, angles in radians clockwise from the
// top (screen coordinates, y down), radii in pixels.
struct ReportChartWedge {
  size_t series = 0, point = 0;
  double start = 0.0, sweep = 0.0;
  float inner = 0, outer = 0;
};

// A ring of a pie (inner radius 0) or doughnut, for one series.
struct ReportChartRing {
  size_t series = 0;
  float inner = 0, outer = 0;
};

struct ReportChartBar {
  size_t series = 0, point = 0;
  // The front face; 3-D bars add faces towards the layout's depth.
  FloatRect rect;
};

struct ReportChartPolyline {
  size_t series = 0;
  std::vector<FloatPoint> points;
  bool closed = false;
};

// A text and the box it fills exactly (its measured size).
struct ReportChartLabel {
  std::wstring text;
  FloatRect rect;
  bool on_fill = false;  // white on a slice rather than dark on the page
};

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
  bool polar = false;
  // Centre and outer radius of pies, rings and the polar grid.
  FloatPoint centre;
  float radius = 0;
  std::vector<ReportChartRing> rings;
  std::vector<ReportChartWedge> wedges;
  // Where the back of a 3-D bar lies from its front, in pixels on screen.
  FloatPoint depth;
  // In painting order (3-D bars behind others first).
  std::vector<ReportChartBar> bars;
  std::vector<ReportChartPolyline> lines;
  // The category axis' labels and the data labels that are drawn: those
  // that would overlap a neighbour are left out.
  std::vector<ReportChartLabel> category_labels;
  std::vector<ReportChartLabel> data_labels;
  // The polar grid's value labels.
  std::vector<ReportChartLabel> tick_labels;
};

ReportChartLayout LayoutReportChart(ViewCanvas& canvas, const ReportChart& chart, const FloatRect& area, float scale);

// Draws the chart into `area` (content pixels) on the canvas's pass; `scale`
// sizes fonts, margins and lines (the screen's DPI, or a print's scale). An
// area without width or height, or a chart without series, draws nothing;
// series without points draw the title, the axes and the legend.
void DrawReportChart(ViewCanvas& canvas, const ReportChart& chart, const FloatRect& area, float scale);

// One series per column of the table over its activity rows that pass the
// table's filters, labelled with the Activity Name; at most 100 points.
void FillChartFromPrimaveraTable(ReportChart& chart, reports::PrimaveraTableChart* table);
// One series "Activities" (category 9, Bar) of the first cell of each row.
void FillChartFromSimpleTable(ReportChart& chart, reports::TableChart* table);

}  // namespace primavera::view
