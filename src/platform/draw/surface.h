#pragma once
// The abstract drawing surface under the view canvas: whole device pixels,
// one call per primitive, nothing held between calls but the clip stack.
// Backends: RecordingSurface (a log, for tests without a display) and
// WxSurface (wxWidgets, in its own library). A surface is used on the UI
// thread only and must outlive every canvas pass bound to it.
//
// Rectangles are half-open: [left, right) x [top, bottom); one whose right is
// not beyond its left, or whose bottom is not below its top, is empty and
// draws nothing. Polylines leave out their last pixel, as device lines do.
// Coordinates stay within +/- 2^22 (the view canvas clamps them there), so
// widths and heights never overflow.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "platform/draw/drawing_records.h"

namespace platform::draw {

using primavera::FloatPoint;
using primavera::RgbaColour;

struct DevicePoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

struct DeviceSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const DeviceSize&, const DeviceSize&) = default;
};

struct DeviceRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(DevicePoint p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
  friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

DeviceRect Intersect(const DeviceRect& a, const DeviceRect& b);

// Text placement flags, numbered as the panes pass them.
enum TextFlag : unsigned {
  kTextCentre = 0x1,
  kTextRight = 0x2,
  kTextVCentre = 0x4,
  kTextBottom = 0x8,
  kTextWordBreak = 0x10,
  kTextSingleLine = 0x20,
  kTextNoClip = 0x100,
  kTextCalcRect = 0x400,
  kTextNoPrefix = 0x800,
  kTextEndEllipsis = 0x8000,
  kTextWordEllipsis = 0x40000,
};

// Dash, gap, dash, gap ... in pixels; no entries is a solid line.
struct DashPattern {
  static constexpr int kMaxEntries = 6;
  uint8_t entries[kMaxEntries] = {};
  uint8_t count = 0;

  std::span<const uint8_t> Entries() const { return {entries, count}; }
  bool IsSolid() const { return count == 0; }
  friend bool operator==(const DashPattern&, const DashPattern&) = default;
};

// The pattern of the given entries; entries past the sixth are ignored.
DashPattern MakeDashPattern(std::initializer_list<uint8_t> entries);

// Geometric pens keep their width under any transformation and take round
// ends when wider than one pixel; cosmetic pens are always one device pixel.
struct Pen {
  RgbaColour colour;
  int width = 1;
  bool geometric = false;
  DashPattern dashes;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// The pen a device holds when a primitive brings none of its own.
Pen DevicePen();

// A font by face name and cell height in pixels (line height). The face view
// is valid for the length of the call only.
struct FontSpec {
  std::wstring_view face;
  int height = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int escapement = 0;  // tenths of a degree, counter-clockwise
};

class Surface {
 public:
  virtual ~Surface() = default;

  // Clips every following primitive to `rect` within the clip in force;
  // PopClip brings back the clip that was in force before the push.
  virtual void PushClip(const DeviceRect& rect) = 0;
  virtual void PopClip() = 0;

  virtual void FillRect(const DeviceRect& rect, RgbaColour colour) = 0;
  // A border one pixel wide just inside the rectangle.
  virtual void FrameRect(const DeviceRect& rect, RgbaColour colour) = 0;
  virtual void DrawPolyline(std::span<const DevicePoint> points, const Pen& pen) = 0;
  // Filled by the alternate (even-odd) rule, then outlined with the pen.
  virtual void DrawPolygon(std::span<const DevicePoint> points, RgbaColour fill, const Pen& outline) = 0;
  // Corners are quarter ellipses of corner.width x corner.height; no fill
  // leaves the inside as it is.
  virtual void DrawRoundRect(const DeviceRect& rect, DeviceSize corner, std::optional<RgbaColour> fill,
                             const Pen& outline) = 0;
  virtual void DrawEllipse(const DeviceRect& bounds, RgbaColour fill, const Pen& outline) = 0;
  // A cubic Bezier curve: start, two control points, end.
  virtual void DrawBezier(std::span<const DevicePoint, 4> points, const Pen& pen) = 0;

  // Width and line height of one line of text.
  virtual DeviceSize MeasureText(std::wstring_view text, const FontSpec& font) = 0;
  // The rectangle the text needs when laid out in `rect` by `flags`.
  virtual DeviceRect MeasureTextRect(std::wstring_view text, const FontSpec& font, const DeviceRect& rect,
                                     unsigned flags) = 0;
  // Text on a transparent background, placed in `rect` by `flags`.
  virtual void DrawText(std::wstring_view text, const FontSpec& font, const DeviceRect& rect, RgbaColour colour,
                        unsigned flags) = 0;

  // The bitmap resource's top-left `source` pixels copied into `dest`,
  // stretched when the sizes differ. An unknown id draws nothing.
  virtual void DrawBitmap(uint16_t id, const DeviceRect& dest, DeviceSize source) = 0;

  // Antialiased primitives in fractional device pixels.
  virtual void StrokeSmooth(std::span<const FloatPoint> points, bool closed, float width, RgbaColour colour) = 0;
  virtual void FillSmooth(std::span<const FloatPoint> points, RgbaColour colour) = 0;
  // One of the hatch styles (IsHatchStyle) in `fore` over `back`; the
  // pattern is anchored at the device origin.
  virtual void FillRectHatched(const DeviceRect& rect, RgbaColour back, RgbaColour fore, int style) = 0;

  // True while drawing for a printer or print preview.
  virtual bool IsPrinting() const { return false; }
  // Writes out what a surface holds back, before its device is drawn on
  // directly.
  virtual void Flush() {}
};

}  // namespace platform::draw
