#pragma once
// The shapes of Gantt bars and the samples of linear-schedule codes, drawn
// on a view canvas: the Gantt chart draws its bars with these, and the
// dialog cells draw their samples with the same routines, so a bar in an
// editor looks like the bar in the chart.

#include "platform/draw/drawing_records.h"

namespace primavera::view {

class ViewCanvas;
class GanttBar;
struct GanttBarShape;
struct LinearCode;

// A middle shape (kinds 1 to 6) across `rect`, its band placed below the
// rectangle's top by the kind; other kinds draw nothing.
void DrawBarMiddleShape(ViewCanvas& canvas, const GanttBarShape& shape, const FloatRect& rect, float zoom,
                        const FloatRect& clip);
// A start or end shape anchored at the bar's top-left or top-right corner.
void DrawBarPointShape(ViewCanvas& canvas, const GanttBarShape& shape, FloatPoint anchor, float zoom,
                       const FloatRect& clip);

// The sample of a bar in a grid cell: the middle shape from 10 x zoom inside
// the cell's left edge to 10 x zoom inside its right edge, the start and end
// shapes at those edges.
void DrawBarSample(ViewCanvas& canvas, const GanttBar& bar, const FloatRect& cell, float zoom);

// The sample of a linear-schedule code in a grid cell: a line, band or
// block across the cell less 10 x zoom each side, or a milestone diamond.
void DrawLinearCodeSample(ViewCanvas& canvas, const LinearCode& code, const FloatRect& cell, float zoom);

}  // namespace primavera::view
