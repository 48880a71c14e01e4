#pragma once
// Geometry the backends share: dashed polylines cut into their dash segments
// (the pattern runs on across vertices, as device pens do) and cubic Bezier
// curves flattened into polylines.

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

}  // namespace platform::draw
