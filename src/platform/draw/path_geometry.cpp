#include "platform/draw/path_geometry.h"

#include <algorithm>
#include <cmath>

namespace platform::draw {

std::vector<Segment> DashSegments(std::span<const DevicePoint> points, const DashPattern& pattern,
                                  size_t maxSegments) {
  std::vector<Segment> out;
  const auto entries = pattern.Entries();
  int period = 0;
  for (uint8_t e : entries) period += e;
  if (period == 0) {
    for (size_t i = 1; i < points.size() && out.size() < maxSegments; ++i) {
      out.push_back({{float(points[i - 1].x), float(points[i - 1].y)}, {float(points[i].x), float(points[i].y)}});
    }
    return out;
  }
  size_t entry = 0;
  double left = entries[0];  // what remains of the current dash or gap
  for (size_t i = 1; i < points.size() && out.size() < maxSegments; ++i) {
    const double x0 = points[i - 1].x;
    const double y0 = points[i - 1].y;
    const double dx = points[i].x - x0;
    const double dy = points[i].y - y0;
    const double length = std::hypot(dx, dy);
    double at = 0;
    while (at < length && out.size() < maxSegments) {
      const double step = std::min(left, length - at);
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
  const int pieces = std::clamp(static_cast<int>(hull / 2), 1, 256);
  std::vector<DevicePoint> out;
  out.reserve(static_cast<size_t>(pieces) + 1);
  for (int k = 0; k <= pieces; ++k) {
    const double t = double(k) / pieces;
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    const double x = a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x;
    const double y = a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y;
    DevicePoint q{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    if (out.empty() || !(out.back() == q)) out.push_back(q);
  }
  if (out.size() == 1) out.push_back(out.front());
  return out;
}

bool RectilinearLineCover(std::span<const DevicePoint> points, const DeviceRect& bound, std::vector<CoverBox>& out) {
  // Repeated points make no segment; the stroke joins the ones around them.
  std::vector<DevicePoint> p;
  p.reserve(points.size());
  for (const DevicePoint& q : points)
    if (p.empty() || !(p.back() == q)) p.push_back(q);
  for (size_t i = 1; i < p.size(); ++i)
    if (p[i].x != p[i - 1].x && p[i].y != p[i - 1].y) return false;
  const auto horizontal = [&](size_t i) { return p[i].y == p[i - 1].y; };
  // A corner with a perpendicular neighbour is squared off by the join: half
  // a pixel more along the segment at that end.
  const auto square = [&](size_t i, size_t j) {
    return j >= 1 && j < p.size() && horizontal(i) != horizontal(j) ? 0.5 : 0.0;
  };
  for (size_t i = 1; i < p.size(); ++i) {
    const DevicePoint a = p[i - 1], b = p[i];
    double ea = square(i, i - 1), eb = square(i, i + 1);
    CoverBox box;
    if (horizontal(i)) {
      if (a.x > b.x) std::swap(ea, eb);
      box = {std::min(a.x, b.x) - ea, a.y - 0.5, std::max(a.x, b.x) + eb, a.y + 0.5};
    } else {
      if (a.y > b.y) std::swap(ea, eb);
      box = {a.x - 0.5, std::min(a.y, b.y) - ea, a.x + 0.5, std::max(a.y, b.y) + eb};
    }
    box = {std::max<double>(box.left, bound.left), std::max<double>(box.top, bound.top),
           std::min<double>(box.right, bound.right), std::min<double>(box.bottom, bound.bottom)};
    if (box.right > box.left && box.bottom > box.top) out.push_back(box);
  }
  return true;
}

}  // namespace platform::draw
