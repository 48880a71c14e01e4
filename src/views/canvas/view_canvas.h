#pragma once
// The one drawing surface of a pane. Panes compute positions in content
// pixels as floats; the canvas takes the scroll offsets off, converts to whole
// device pixels by the rules of each primitive kind, makes the pen, brush or
// font a primitive needs and draws on the surface of the current paint or
// print pass.
//
// The canvas is bound to a surface only for the length of a pass
// (ViewCanvas::Pass); outside one every primitive returns at once and the
// measuring ones answer (0, 0), so a canvas never draws on a device that has
// gone. The scroll offsets stay between passes: mouse handling reads them.
//
// Coordinates that are NaN make a primitive draw nothing; coordinates far
// outside any device (beyond about four million pixels, infinities) are
// clamped there. Point lists are taken by value: callers move them in.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/draw/drawing_records.h"
#include "platform/draw/font_descriptor.h"
#include "platform/draw/surface.h"

namespace primavera::view {

class ViewCanvas {
 public:
  // Binds the canvas to `surface` until the pass ends; the binding in force
  // before (none, outside nested passes) comes back then.
  class Pass {
   public:
    Pass(ViewCanvas& canvas, platform::draw::Surface& surface);
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

   private:
    ViewCanvas& canvas_;
    platform::draw::Surface* previous_;
  };

  bool HasDevice() const { return surface_ != nullptr; }
  // True while a print or print-preview pass is bound.
  bool IsPrinting() const { return surface_ != nullptr && surface_->IsPrinting(); }

  int32_t GetHorizontalOffset() const { return horizontalOffset_; }
  int32_t GetVerticalOffset() const { return verticalOffset_; }
  // The scroll position on screen, the page position when printing.
  void SetOffsets(int32_t horizontal, int32_t vertical) {
    horizontalOffset_ = horizontal;
    verticalOffset_ = vertical;
  }
  // Not applied by the primitives; chart panes add it to their x positions.
  int32_t GetHorizontalOrigin() const { return horizontalOrigin_; }
  void SetHorizontalOrigin(int32_t origin) { horizontalOrigin_ = origin; }

  // Pen kinds of lines and links: 0 solid, 1 to 4 dashed (any other kind
  // draws solid).
  void DrawLine(FloatPoint from, FloatPoint to, int penKind, float width, RgbaColour colour);
  // A one-pixel frame; nothing when width is not above 0 (it has no other effect).
  void FrameRect(const FloatRect& rect, float width, RgbaColour colour, const FloatRect& clip);
  void FillRect(const FloatRect& rect, RgbaColour colour, const FloatRect& clip);
  // Filled with the colour, outlined with the device's own pen.
  void FillPolygon(std::vector<FloatPoint> points, RgbaColour colour, const FloatRect& clip);
  void DrawPolyline(std::vector<FloatPoint> points, RgbaColour colour, const FloatRect& clip);
  void FillRoundRectFixed(const FloatRect& rect, RgbaColour colour);
  void FillRoundRect(const FloatRect& rect, RgbaColour colour, float corner, const FloatRect& clip);
  void DrawRoundRect(const FloatRect& rect, RgbaColour colour, float penWidth, float corner, const FloatRect& clip);
  void DrawBitmap(uint16_t bitmapId, const FloatRect& rect);
  void DrawBitmapStretched(uint16_t bitmapId, const FloatRect& rect, FloatPoint sourceSize);

  // Width and height in pixels (x, y of the result).
  FloatPoint MeasureText(std::wstring_view text, FontDescriptor& font);
  FloatPoint MeasureWrappedText(std::wstring_view text, FontDescriptor& font, const FloatRect& rect);
  // Text flags as platform::draw::TextFlag; "no prefix" is always added and
  // "calculate rectangle" draws nothing.
  void DrawText(std::wstring_view text, FontDescriptor& font, const FloatRect& rect, RgbaColour colour,
                unsigned flags);
  void DrawTextInFontColour(std::wstring_view text, FontDescriptor& font, const FloatRect& rect, unsigned flags);
  // Reading upwards, centred in the rectangle.
  void DrawVerticalText(std::wstring_view text, FontDescriptor& font, const FloatRect& rect, RgbaColour colour);

  // Relationship types: 0 finish-to-finish, 1 finish-to-start,
  // 2 start-to-finish, 3 start-to-start.
  void DrawRelationshipLine(FloatPoint predecessor, FloatPoint successor, int relationshipType, int penKind,
                            RgbaColour colour, float scale);
  // Exactly four points: start, two control points, end.
  void DrawBezierLink(std::vector<FloatPoint> points, int linkType, int penKind, RgbaColour colour, float scale);

  void DrawSmoothLine(FloatPoint from, FloatPoint to, float width, RgbaColour colour);
  // Style 100 is a solid fill in the fore colour; 0 to 52 are hatch styles;
  // any other style draws nothing.
  void FillRectHatched(const FloatRect& rect, RgbaColour back, RgbaColour fore, int hatchStyle);
  void FillPolygonSmooth(std::vector<FloatPoint> points, RgbaColour colour);
  void DrawPolygonSmooth(std::vector<FloatPoint> points, float width, RgbaColour colour);

 private:
  platform::draw::Surface* surface_ = nullptr;
  int32_t horizontalOffset_ = 0;
  int32_t verticalOffset_ = 0;
  int32_t horizontalOrigin_ = 0;
};

// The dash pattern of a pen kind for a primitive family; kinds outside 0-4
// give the solid pattern.
enum class PenFamily { kLine, kBezierLink, kRelationshipLine };
platform::draw::DashPattern PenKindDashes(PenFamily family, int penKind);

}  // namespace primavera::view
