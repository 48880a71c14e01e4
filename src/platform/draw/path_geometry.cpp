/*
 * Turns polylines and curves into simpler pieces by arithmetic alone, keeping no state between
 * calls. DashSegments and FlattenBezier accept any direction, while RectilinearLineCover and
 * CutRectilinearLine first pass their points through RectilinearPoints and give up on a slanted
 * segment. Those two append to the caller's vector without clearing it, and leave it untouched
 * when they return false.
 */
#include "platform/draw/path_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::draw {

std::vector<Segment> DashSegments(std::span<const DevicePoint> points, const DashPattern& pattern,
                                  size_t maxSegments) {
  std::vector<Segment> out;
  const auto entries = pattern.Entries();
  int period = 0;
  for (uint8_t e : entries) period += e;
  // Has to be settled before the walk: an empty pattern has no entries[0], and in an all-zero one
  // the skipping loop below would never end.
  if (period == 0) {
    for (size_t i = 1; i < points.size() && out.size() < maxSegments; ++i) {
      out.push_back({{float(points[i - 1].x), float(points[i - 1].y)}, {float(points[i].x), float(points[i].y)}});
    }
    return out;
  }
  // Both live outside the segment loop, which carries the pattern across vertices. Entries 4 and 2
  // over (0, 0), (5, 0), (5, 5) give a dash from x 0 to 4, a gap split around the corner, then a
  // dash from y 1 to 5.
  size_t entry = 0;
  double left = entries[0];  // what remains of the current dash or gap
  for (size_t i = 1; i < points.size() && out.size() < maxSegments; ++i) {
    const double x0 = points[i - 1].x;
    const double y0 = points[i - 1].y;
    const double dx = points[i].x - x0;
    const double dy = points[i].y - y0;
    const double length = std::hypot(dx, dy);
    double at = 0;
    // A repeated point gives length 0 and never enters the loop, so the divisions by length are
    // never by zero.
    while (at < length && out.size() < maxSegments) {
      const double step = std::min(left, length - at);
      // Even entries are dashes and odd ones gaps.
      if (entry % 2 == 0 && step > 0) {
        const double a = at / length;
        const double b = (at + step) / length;
        out.push_back({{float(x0 + dx * a), float(y0 + dy * a)}, {float(x0 + dx * b), float(y0 + dy * b)}});
      }
      at += step;
      left -= step;
      if (left <= 0) {
        // Zero-length entries are skipped; the period is positive, so this ends.
        do {
          entry = (entry + 1) % entries.size();
        } while (entries[entry] == 0);
        left = entries[entry];
      }
    }
  }
  return out;
}

std::vector<DevicePoint> FlattenBezier(std::span<const DevicePoint, 4> p) {
  double hull = 0;
  for (size_t i = 1; i < 4; ++i) hull += std::hypot(double(p[i].x) - p[i - 1].x, double(p[i].y) - p[i - 1].y);
  // One piece for every two pixels of the control polygon: a length of 100 gives 50. Four equal
  // points give length 0 but still one piece, which keeps the division by pieces valid.
  const int pieces = std::clamp(static_cast<int>(hull / 2), 1, 256);
  std::vector<DevicePoint> out;
  out.reserve(static_cast<size_t>(pieces) + 1);
  for (int k = 0; k <= pieces; ++k) {
    const double t = double(k) / pieces;
    const double u = 1 - t;
    // The weights add up to 1, and at t = 0 and t = 1 only one of them is non-zero, so the curve
    // starts and ends exactly on its end points.
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    const double x = a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x;
    const double y = a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y;
    DevicePoint q{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    // Neighbouring samples can round to the same pixel; the repeat is dropped.
    if (out.empty() || !(out.back() == q)) out.push_back(q);
  }
  // A curve that rounds to a single pixel still yields two points, so the result has at least one
  // segment.
  if (out.size() == 1) out.push_back(out.front());
  return out;
}

namespace {

// The points without repeats (they make no segment; the stroke joins the
// ones around them); false when a segment is neither horizontal nor vertical.
bool RectilinearPoints(std::span<const DevicePoint> points, std::vector<DevicePoint>& p) {
  p.reserve(points.size());
  for (const DevicePoint& q : points)
    if (p.empty() || !(p.back() == q)) p.push_back(q);
  for (size_t i = 1; i < p.size(); ++i)
    if (p[i].x != p[i - 1].x && p[i].y != p[i - 1].y) return false;
  return true;
}

}  // namespace

bool RectilinearLineCover(std::span<const DevicePoint> points, const DeviceRect& bound, std::vector<CoverBox>& out) {
  std::vector<DevicePoint> p;
  if (!RectilinearPoints(points, p)) return false;
  const auto horizontal = [&](size_t i) { return p[i].y == p[i - 1].y; };
  // A corner with a perpendicular neighbour is squared off by the join: half
  // a pixel more along the segment at that end.
  const auto square = [&](size_t i, size_t j) {
    // The range check on j must come first, as horizontal(j) reads p[j - 1] and p[j]. It also
    // leaves the line's two free ends flat.
    return j >= 1 && j < p.size() && horizontal(i) != horizontal(j) ? 0.5 : 0.0;
  };
  // For (0, 0), (10, 0), (10, 5), before the cut to the bound, the boxes are [0, 10.5] x [-0.5,
  // 0.5] and [9.5, 10.5] x [-0.5, 5], which overlap in the corner pixel.
  for (size_t i = 1; i < p.size(); ++i) {
    const DevicePoint a = p[i - 1], b = p[i];
    double ea = square(i, i - 1), eb = square(i, i + 1);
    CoverBox box;
    if (horizontal(i)) {
      // ea belongs to a and eb to b, but the box runs from the lower to the higher coordinate, so
      // a backward segment swaps them.
      if (a.x > b.x) std::swap(ea, eb);
      box = {std::min(a.x, b.x) - ea, a.y - 0.5, std::max(a.x, b.x) + eb, a.y + 0.5};
    } else {
      if (a.y > b.y) std::swap(ea, eb);
      box = {a.x - 0.5, std::min(a.y, b.y) - ea, a.x + 0.5, std::max(a.y, b.y) + eb};
    }
    box = {std::max<double>(box.left, bound.left), std::max<double>(box.top, bound.top),
           std::min<double>(box.right, bound.right), std::min<double>(box.bottom, bound.bottom)};
    // A segment outside the bound ends up empty or inverted after the cut and adds no box; the
    // result is still true.
    if (box.right > box.left && box.bottom > box.top) out.push_back(box);
  }
  return true;
}

bool CutRectilinearLine(std::span<const DevicePoint> points, const DeviceRect& bound, std::vector<LinePiece>& out) {
  std::vector<DevicePoint> p;
  if (!RectilinearPoints(points, p)) return false;
  // Gathered apart from out, because a later segment can still make the whole cut fail.
  std::vector<LinePiece> pieces;
  bool open = false;  // the last piece goes on at the current point
  double along = 0;
  for (size_t i = 1; i < p.size(); ++i) {
    const DevicePoint a = p[i - 1], b = p[i];
    const bool horizontal = a.y == b.y;
    const int across = horizontal ? a.y : a.x;
    const int acrossLo = horizontal ? bound.top : bound.left, acrossHi = horizontal ? bound.bottom : bound.right;
    const int from = horizontal ? a.x : a.y, to = horizontal ? b.x : b.y;
    const int lo = horizontal ? bound.left : bound.top, hi = horizontal ? bound.right : bound.bottom;
    const int length = std::abs(to - from);
    // The line fills across - 0.5 to across + 0.5. With a bound of 0 to 10, 5 is inside, -1 and 11
    // are outside, and 0 and 10 are split along their width, which fails the cut.
    const bool outside = across + 0.5 <= acrossLo || across - 0.5 >= acrossHi;
    if (!outside && (across - 0.5 < acrossLo || across + 0.5 > acrossHi)) return false;
    const int first = std::max(std::min(from, to), lo), last = std::min(std::max(from, to), hi);
    if (outside || last <= first) {
      open = false;
      // Dropped segments count towards the distance too, so a later piece starts at the right
      // place in a dash pattern.
      along += length;
      continue;
    }
    // first and last are in rising order; enter and leave follow the direction of travel.
    const int enter = from < to ? first : last, leave = from < to ? last : first;
    const auto at = [&](int v) { return horizontal ? DevicePoint{v, across} : DevicePoint{across, v}; };
    // Starts a new piece unless the previous one ended at this very vertex. A line from x = -5 to
    // 20 cut to 0 to 10 gives one piece with start 5 and points at 0 and 10.
    if (!open || enter != from) {
      pieces.push_back({along + std::abs(enter - from), {at(enter)}});
    }
    pieces.back().points.push_back(at(leave));
    // Only a segment that reaches its own end inside the bound can be continued by the next.
    open = leave == to;
    along += length;
  }
  out.insert(out.end(), pieces.begin(), pieces.end());
  return true;
}

}  // namespace platform::draw
