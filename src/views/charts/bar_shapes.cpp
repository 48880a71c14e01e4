/*
 * Draws Gantt bars and samples of linear-schedule codes by turning a shape kind into offsets,
 * scaling them by the zoom and passing them to the canvas. A bar's sample runs through the same
 * two shape routines as a bar in the chart, with the grid cell as the clip. Kinds without a case
 * or a table entry draw nothing, and no state is kept between calls.
 */
#include "views/charts/bar_shapes.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "viewmodel/gantt_bars.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/canvas/view_canvas.h"

namespace primavera::view {

void DrawBarMiddleShape(ViewCanvas& canvas, const GanttBarShape& shape, const FloatRect& rect, float zoom,
                        const FloatRect& clip) {
  float offset = 0, height = 0;
  switch (shape.shape) {
    case 1: offset = 5, height = 8; break;
    case 2: offset = 5, height = 4; break;
    case 3: offset = 9, height = 4; break;
    case 4: offset = 5, height = 3; break;
    case 5: offset = 7, height = 4; break;
    case 6: offset = 11, height = 3; break;
    default: return;
  }
  // Offset and height are pixels at zoom 1: kind 1 at zoom 2 in a rectangle whose top is 100 gives
  // a strip from 110 to 126.
  const FloatRect strip(rect.x, rect.y + offset * zoom, rect.width, height * zoom);
  canvas.FillRect(strip, shape.GetColour(), clip);
  canvas.FrameRect(strip, 1, shape.GetBorderColour(), clip);
}

void DrawBarPointShape(ViewCanvas& canvas, const GanttBarShape& shape, FloatPoint anchor, float zoom,
                       const FloatRect& clip) {
  struct Offset {
    float a, b;
  };
  // Indexed by shape kind; a is counted rightwards and b downwards from the anchor. Kind 1
  // anchored at (100, 40) at zoom 1 gives (96, 53), (100, 45), (104, 53), a triangle pointing up.
  // Empty entries keep the later kinds at their index; entry 3 is empty because that kind is drawn
  // from a rounded square.
  static const std::vector<Offset> kShapes[] = {
      {},
      {{-4, 13}, {0, 5}, {4, 13}},
      {{-4, 5}, {0, 13}, {4, 5}},
      {},
      {{-4, 9}, {0, 5}, {4, 9}, {0, 13}},
      {{-4, 13}, {-4, 9}, {0, 5}, {4, 9}, {4, 13}},
      {{-4, 9}, {-4, 5}, {4, 5}, {4, 9}, {0, 13}},
      {},
      {},
      {},
      {{0, 5}, {-4, 9}, {0, 13}},
      {{0, 5}, {4, 9}, {0, 13}},
      {{-4, 5}, {-4, 9}, {0, 13}, {0, 5}},
      {{-4, 9}, {-4, 13}, {0, 13}, {0, 5}},
      {{0, 5}, {0, 13}, {4, 9}, {4, 5}},
      {{0, 5}, {0, 13}, {4, 13}, {4, 9}},
  };
  const float z = zoom;
  if (shape.shape == 3) {
    const FloatRect square(anchor.x - 4 * z, anchor.y + 5 * z, 9 * z, 9 * z);
    canvas.FillRoundRect(square, shape.GetColour(), 8 * z, clip);
    canvas.DrawRoundRect(square, shape.GetBorderColour(), 1, 8 * z, clip);
    return;
  }
  if (shape.shape < 0 || static_cast<size_t>(shape.shape) >= std::size(kShapes)) return;
  const auto& offsets = kShapes[shape.shape];
  if (offsets.empty()) return;
  std::vector<FloatPoint> points;
  points.reserve(offsets.size() + 1);
  for (const Offset& o : offsets) points.push_back({anchor.x + o.a * z, anchor.y + o.b * z});
  // Copied before the points are moved away, with the first point repeated so that the border
  // closes.
  std::vector<FloatPoint> outline = points;
  outline.push_back(points.front());
  canvas.FillPolygon(std::move(points), shape.GetColour(), clip);
  canvas.DrawPolyline(std::move(outline), shape.GetBorderColour(), clip);
}

void DrawBarSample(ViewCanvas& canvas, const GanttBar& bar, const FloatRect& cell, float zoom) {
  const float x1 = cell.x + 10 * zoom;
  const float x2 = cell.x + cell.width - 10 * zoom;
  const FloatRect band(x1, cell.y, x2 - x1, cell.height);
  // The middle goes first so that the end shapes lie over it.
  if (bar.middle_shape) DrawBarMiddleShape(canvas, *bar.middle_shape, band, zoom, cell);
  if (bar.start_shape) DrawBarPointShape(canvas, *bar.start_shape, {x1, cell.y}, zoom, cell);
  if (bar.end_shape) DrawBarPointShape(canvas, *bar.end_shape, {x2, cell.y}, zoom, cell);
}

void DrawLinearCodeSample(ViewCanvas& canvas, const LinearCode& code, const FloatRect& cell, float zoom) {
  const float left = cell.x + 10 * zoom;
  const float right = cell.x + cell.width - 10 * zoom;
  if (code.type == 3) {
    const float centre = (left + right) / 2;
    const float middle = cell.y + cell.height / 2;
    std::vector<FloatPoint> diamond{
        {centre - 10 * zoom, middle}, {centre, cell.y}, {centre + 10 * zoom, middle}, {centre, cell.y + cell.height}};
    canvas.FillPolygonSmooth(diamond, code.main_color);
    canvas.DrawPolygonSmooth(std::move(diamond), 1, code.border_color);
    return;
  }
  float top = 0, height = 0;
  switch (code.type) {
    case 0: top = 10, height = 2; break;
    case 1: top = 8, height = 5; break;
    case 2: top = 5, height = 10; break;
    default: return;
  }
  // The width is the difference of the truncated edges, so the right edge is truncated like the
  // left: 10.6 to 90.4 gives x 10 and width 80, where truncating 79.8 would give 79.
  const FloatRect block(std::trunc(left), std::trunc(cell.y + top * zoom), std::trunc(right) - std::trunc(left),
                        std::trunc(height * zoom));
  canvas.FillRect(block, code.main_color, cell);
  if (code.type != 0) canvas.FrameRect(block, 1, code.border_color, cell);
}

}  // namespace primavera::view
