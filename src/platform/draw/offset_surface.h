/*
 * Forwards each drawing call to another surface, adding dx_ and dy_ to positions on the way.
 * Rectangles and points pass through one of the Move overloads, while sizes, colours, pens, fonts
 * and flags go on as given. The clip stack and the printing state stay with the target, so this
 * object holds nothing but the reference and the distance.
 */
#pragma once
// A surface that moves everything drawn on another surface by a fixed
// distance: a printed page draws its parts with their origin at the corner of
// the printable area, below the header, while the views draw from (0, 0).
// Measuring passes through unchanged. The target must outlive it.

#include <vector>

#include "platform/draw/surface.h"

namespace platform::draw {

// As it is a Surface itself, one offset can wrap another, and their distances then add up.
class OffsetSurface final : public Surface {
 public:
  OffsetSurface(Surface& target, int dx, int dy) : target_(target), dx_(dx), dy_(dy) {}

  // The clip moves by the same distance as the drawing, so what lies inside it in the caller's
  // coordinates also does on the target.
  void PushClip(const DeviceRect& rect) override { target_.PushClip(Move(rect)); }
  void PopClip() override { target_.PopClip(); }
  void FillRect(const DeviceRect& rect, RgbaColour colour) override { target_.FillRect(Move(rect), colour); }
  void FrameRect(const DeviceRect& rect, RgbaColour colour) override { target_.FrameRect(Move(rect), colour); }
  void DrawPolyline(std::span<const DevicePoint> points, const Pen& pen) override;
  void DrawPolygon(std::span<const DevicePoint> points, RgbaColour fill, const Pen& outline) override;
  void DrawRoundRect(const DeviceRect& rect, DeviceSize corner, std::optional<RgbaColour> fill,
                     const Pen& outline) override {
    target_.DrawRoundRect(Move(rect), corner, fill, outline);
  }
  void DrawEllipse(const DeviceRect& bounds, RgbaColour fill, const Pen& outline) override {
    target_.DrawEllipse(Move(bounds), fill, outline);
  }
  void DrawBezier(std::span<const DevicePoint, 4> points, const Pen& pen) override;
  // A size has no position, so there is nothing to shift on the way in or out.
  DeviceSize MeasureText(std::wstring_view text, const FontSpec& font) override {
    return target_.MeasureText(text, font);
  }
  // Takes and returns a rectangle, so the offset is added going in and must come off the result.
  DeviceRect MeasureTextRect(std::wstring_view text, const FontSpec& font, const DeviceRect& rect,
                             unsigned flags) override;
  void DrawText(std::wstring_view text, const FontSpec& font, const DeviceRect& rect, RgbaColour colour,
                unsigned flags) override {
    target_.DrawText(text, font, Move(rect), colour, flags);
  }
  void DrawBitmap(uint16_t id, const DeviceRect& dest, DeviceSize source) override {
    target_.DrawBitmap(id, Move(dest), source);
  }
  void StrokeSmooth(std::span<const FloatPoint> points, bool closed, float width, RgbaColour colour) override;
  void FillSmooth(std::span<const FloatPoint> points, RgbaColour colour) override;
  // The stipples are anchored to device pixels, not to the rectangle, so with a target that uses
  // them a shift that is no multiple of 8 changes which part of the pattern meets the rectangle's
  // corner.
  void FillRectHatched(const DeviceRect& rect, RgbaColour back, RgbaColour fore, int style) override {
    target_.FillRectHatched(Move(rect), back, fore, style);
  }
  bool IsPrinting() const override { return target_.IsPrinting(); }
  void Flush() override { target_.Flush(); }

 private:
  // Both corners shift alike, so the size is kept: {0, 0, 10, 5} moved by (3, 4) becomes {3, 4,
  // 13, 9}.
  DeviceRect Move(const DeviceRect& r) const { return {r.left + dx_, r.top + dy_, r.right + dx_, r.bottom + dy_}; }
  std::vector<DevicePoint> Move(std::span<const DevicePoint> points) const;
  std::vector<FloatPoint> Move(std::span<const FloatPoint> points) const;

  Surface& target_;
  int dx_;
  int dy_;
};

}  // namespace platform::draw
