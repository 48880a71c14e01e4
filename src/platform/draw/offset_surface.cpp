/*
 * Handles the calls of the offset surface that take point lists, and the text measuring that has
 * to be shifted both ways. Each list is copied with the offset added and the copy is handed to the
 * target, so the caller's points stay untouched.
 */
#include "platform/draw/offset_surface.h"

#include <vector>

namespace platform::draw {

std::vector<DevicePoint> OffsetSurface::Move(std::span<const DevicePoint> points) const {
  std::vector<DevicePoint> moved(points.begin(), points.end());
  for (DevicePoint& p : moved) p = {p.x + dx_, p.y + dy_};
  return moved;
}

std::vector<FloatPoint> OffsetSurface::Move(std::span<const FloatPoint> points) const {
  std::vector<FloatPoint> moved(points.begin(), points.end());
  for (FloatPoint& p : moved) {
    p.x += static_cast<float>(dx_);
    p.y += static_cast<float>(dy_);
  }
  return moved;
}

void OffsetSurface::DrawPolyline(std::span<const DevicePoint> points, const Pen& pen) {
  // The moved copy is a temporary that ends with this statement, so the target can read the span
  // only during the call.
  target_.DrawPolyline(Move(points), pen);
}

void OffsetSurface::DrawPolygon(std::span<const DevicePoint> points, RgbaColour fill, const Pen& outline) {
  target_.DrawPolygon(Move(points), fill, outline);
}

void OffsetSurface::DrawBezier(std::span<const DevicePoint, 4> points, const Pen& pen) {
  const std::vector<DevicePoint> moved = Move(points);
  // The fixed-size span needs exactly four points, a count that Move keeps.
  target_.DrawBezier(std::span<const DevicePoint, 4>(moved.data(), 4), pen);
}

DeviceRect OffsetSurface::MeasureTextRect(std::wstring_view text, const FontSpec& font, const DeviceRect& rect,
                                          unsigned flags) {
  // Measured in the target's coordinates, then brought back to the caller's: with dx_ 10, a left
  // edge of 5 goes in as 15, and a result of 15 returns as 5.
  const DeviceRect r = target_.MeasureTextRect(text, font, Move(rect), flags);
  return {r.left - dx_, r.top - dy_, r.right - dx_, r.bottom - dy_};
}

void OffsetSurface::StrokeSmooth(std::span<const FloatPoint> points, bool closed, float width, RgbaColour colour) {
  target_.StrokeSmooth(Move(points), closed, width, colour);
}

void OffsetSurface::FillSmooth(std::span<const FloatPoint> points, RgbaColour colour) {
  target_.FillSmooth(Move(points), colour);
}

}  // namespace platform::draw
