#pragma once
// The charts of the DCMA 14 and count report views filled from the engine's
// labelled rows: one point per cell, named by the cell's text and valued by
// its counter as a whole number. A chart whose values are all 0 is flagged
// empty. Also the tiling of the DCMA 14 view's fifteen small charts and the
// info tip a chart window shows.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/draw/drawing_records.h"
#include "views/reports/report_chart.h"

namespace primavera::reports {
struct ReportNamedRow;
}

namespace primavera::view {

// A criterion's pie: satisfying against failing, titled with the row's
// label, without legend.
void FillPrerequisiteChart(ReportChart& chart, const reports::ReportNamedRow& row);
// The relationship or constraint pie with data labels and a legend; no
// points for no row.
void FillCountPieChart(ReportChart& chart, const reports::ReportNamedRow* row);
// The activity statuses: a doughnut of the current statuses, or, once any
// project-baseline status count is not 0, a nested doughnut whose first
// series is the baseline's.
void FillGeneralCountsChart(ReportChart& chart, const reports::ReportNamedRow* status,
                            const reports::ReportNamedRow* baseline);

// `count` tiles filling `area`, `gap` apart, left to right and top to
// bottom, in the number of columns that gives each tile the largest square.
std::vector<FloatRect> TileRects(size_t count, const FloatRect& area, float gap);

// "Name: value" per point, one line each, after the title.
std::wstring ChartInfoTip(const ReportChart& chart);

}  // namespace primavera::view
