#pragma once
// A surface that draws nothing and logs every primitive with its device
// geometry, colours, pen, font and flags, for tests of what the panes draw.
// Text is measured with a fixed model: every character is height / 2 pixels
// wide (at least 1) and a line is `height` pixels high, so tests can work out
// positions by hand. Text primitives also log the lines as the shared text
// layout placed them.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/surface.h"
#include "platform/draw/text_layout.h"

namespace platform::draw {

struct RecordedFont {
  std::wstring face;
  int height = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int escapement = 0;
};

struct RecordedPrimitive {
  enum class Kind {
    kFillRect,
    kFrameRect,
    kPolyline,
    kPolygon,
    kRoundRect,
    kEllipse,
    kBezier,
    kText,
    kBitmap,
    kSmoothStroke,
    kSmoothFill,
    kHatchedFill,
  };

  Kind kind = Kind::kFillRect;
  DeviceRect rect;                  // rectangles, ellipse bounds, text and bitmap destinations
  std::vector<DevicePoint> points;  // polylines, polygons, Bezier curves
  std::vector<FloatPoint> smoothPoints;
  bool closed = false;                  // smooth strokes
  std::optional<Pen> pen;               // lines and outlines
  std::optional<RgbaColour> fill;       // fills; hatch fore colour; text colour
  std::optional<RgbaColour> back;       // hatch back colour
  DeviceSize corner;                    // round rectangles
  float width = 0;                      // smooth strokes
  int hatchStyle = 0;
  uint16_t bitmapId = 0;
  DeviceSize source;                    // bitmaps
  std::wstring text;
  RecordedFont font;
  unsigned flags = 0;
  std::vector<LaidOutLine> lines;       // text as laid out
  std::optional<DeviceRect> clip;       // the clip in force; none when unclipped
};

class RecordingSurface : public Surface {
 public:
  // Character width and line height of the fixed text model.
  static int CharWidth(int fontHeight);

  const std::vector<RecordedPrimitive>& Primitives() const { return primitives_; }
  // Characters measured since the last Clear, laying out text included:
  // what text costs a surface that shapes every character it measures.
  size_t MeasuredCharacters() const { return measured_; }
  void Clear() {
    primitives_.clear();
    measured_ = 0;
  }
  std::optional<DeviceRect> CurrentClip() const;
  // Number of PushClip calls not yet popped.
  size_t ClipDepth() const { return clips_.size(); }
  void SetPrinting(bool printing) { printing_ = printing; }

  void PushClip(const DeviceRect& rect) override;
  void PopClip() override;
  void FillRect(const DeviceRect& rect, RgbaColour colour) override;
  void FrameRect(const DeviceRect& rect, RgbaColour colour) override;
  void DrawPolyline(std::span<const DevicePoint> points, const Pen& pen) override;
  void DrawPolygon(std::span<const DevicePoint> points, RgbaColour fill, const Pen& outline) override;
  void DrawRoundRect(const DeviceRect& rect, DeviceSize corner, std::optional<RgbaColour> fill,
                     const Pen& outline) override;
  void DrawEllipse(const DeviceRect& bounds, RgbaColour fill, const Pen& outline) override;
  void DrawBezier(std::span<const DevicePoint, 4> points, const Pen& pen) override;
  DeviceSize MeasureText(std::wstring_view text, const FontSpec& font) override;
  DeviceRect MeasureTextRect(std::wstring_view text, const FontSpec& font, const DeviceRect& rect,
                             unsigned flags) override;
  void DrawText(std::wstring_view text, const FontSpec& font, const DeviceRect& rect, RgbaColour colour,
                unsigned flags) override;
  void DrawBitmap(uint16_t id, const DeviceRect& dest, DeviceSize source) override;
  void StrokeSmooth(std::span<const FloatPoint> points, bool closed, float width, RgbaColour colour) override;
  void FillSmooth(std::span<const FloatPoint> points, RgbaColour colour) override;
  void FillRectHatched(const DeviceRect& rect, RgbaColour back, RgbaColour fore, int style) override;
  bool IsPrinting() const override { return printing_; }

 private:
  RecordedPrimitive& Add(RecordedPrimitive::Kind kind);

  std::vector<RecordedPrimitive> primitives_;
  std::vector<DeviceRect> clips_;
  bool printing_ = false;
  size_t measured_ = 0;
};

}  // namespace platform::draw
