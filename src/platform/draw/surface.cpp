/*
 * Rectangle clipping and small value builders for drawing surfaces.
 */
#include "platform/draw/surface.h"

#include <algorithm>

namespace platform::draw {

DeviceRect Intersect(const DeviceRect& a, const DeviceRect& b) {
  DeviceRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  // {0,0,10,10} with {20,5,30,15} first gives {20,5,10,10}; collapsing it to {20,5,20,5} keeps
  // Width and Height from going negative.
  if (r.IsEmpty()) r = {r.left, r.top, r.left, r.top};
  return r;
}

DashPattern MakeDashPattern(std::initializer_list<uint8_t> entries) {
  DashPattern p;
  for (uint8_t e : entries) {
    if (p.count == DashPattern::kMaxEntries) break;
    p.entries[p.count++] = e;
  }
  return p;
}

Pen DevicePen() { return Pen{primavera::ColourBlack(), 1, false, {}}; }

}  // namespace platform::draw
