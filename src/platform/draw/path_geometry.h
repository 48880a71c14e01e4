#pragma once
// Geometry the backends share: dashed polylines cut into their dash segments
// (the pattern runs on across vertices, as device pens do), cubic Bezier
// curves flattened into polylines, and the area a one-pixel line covers.

#include <span>
#include <vector>

#include "platform/draw/surface.h"

namespace platform::draw {

struct Segment {
  FloatPoint from;
  FloatPoint to;
};

// The "on" pieces of the polyline under the pattern, starting with a dash at
// the first point. A solid or all-zero pattern gives the polyline's own
// segments. At most `maxSegments` pieces are produced, so a pattern over a
// huge polyline stays bounded.
std::vector<Segment> DashSegments(std::span<const DevicePoint> points, const DashPattern& pattern,
                                  size_t maxSegments = 1u << 16);

// The curve as a polyline from points[0] to points[3], fine enough that no
// chord is longer than about two pixels (at most 256 pieces).
std::vector<DevicePoint> FlattenBezier(std::span<const DevicePoint, 4> points);

// A rectangle in fractional device pixels: [left, right] x [top, bottom].
struct CoverBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  friend bool operator==(const CoverBox&, const CoverBox&) = default;
};

// The area a solid one-pixel line along the points covers when stroked on
// whole coordinates (half a pixel either side, flat ends, square corners),
// as one box per segment cut to `bound`, so that it can be filled instead of
// stroked. Nothing (and false) when a segment is neither horizontal nor
// vertical. Boxes may overlap at corners: fill them as a union.
bool RectilinearLineCover(std::span<const DevicePoint> points, const DeviceRect& bound, std::vector<CoverBox>& out);

// A run of a line left whole by a cut: its points, and how far along the
// whole line it starts (where a dash pattern stands there).
struct LinePiece {
  double start = 0;
  std::vector<DevicePoint> points;
  friend bool operator==(const LinePiece&, const LinePiece&) = default;
};

// The one-pixel line along the points (drawn on whole coordinates, flat
// ends, square corners) cut to `bound` across its length, as the runs that
// stay inside, so that it can be stroked with no clip and look as if
// clipped. False when a segment is neither horizontal nor vertical or the
// bound cuts a segment along its width.
bool CutRectilinearLine(std::span<const DevicePoint> points, const DeviceRect& bound, std::vector<LinePiece>& out);

}  // namespace platform::draw
