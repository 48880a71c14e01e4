/*
 * Draws nothing: each drawing call appends one primitive holding its arguments and the clip in
 * force, which leaves an ordered record of what was asked for. Add is the shared first step and
 * takes the clip from the stack that PushClip and PopClip maintain. Text is laid out with invented
 * fixed-width metrics, so its line breaks do not depend on installed fonts.
 */
#include "platform/draw/recording_surface.h"

#include <algorithm>

namespace platform::draw {

namespace {

// Gives each wchar_t the same width. Width is const yet adds to the surface's counter through the
// reference, so the surface must outlive this object.
class FixedMetrics : public TextMetrics {
 public:
  FixedMetrics(int height, size_t& measured) : height_(height), measured_(measured) {}
  int LineHeight() const override { return height_; }
  int Width(std::wstring_view text) const override {
    // Counts the characters handed in on each call, so text measured twice during layout counts
    // twice.
    measured_ += text.size();
    // At height 12 a character is 6 wide, so five of them measure 30.
    return static_cast<int>(text.size()) * RecordingSurface::CharWidth(height_);
  }

 private:
  int height_;
  size_t& measured_;
};

RecordedFont Record(const FontSpec& font) {
  return {std::wstring(font.face), font.height, font.bold,     font.italic,
          font.underline,          font.strikeOut, font.escapement};
}

}  // namespace

// Half the height, rounded down: 15 gives 7. Heights below 2, negative ones included, give 1, so
// non-empty text still has a width.
int RecordingSurface::CharWidth(int fontHeight) { return std::max(1, fontHeight / 2); }

// nullopt means that no clip is set, which is different from a clip with an empty area.
std::optional<DeviceRect> RecordingSurface::CurrentClip() const {
  if (clips_.empty()) return std::nullopt;
  return clips_.back();
}

// Callers fill in the returned record before another is added, so the reference is never held
// while primitives_ grows. Fields that a kind does not use keep their defaults.
RecordedPrimitive& RecordingSurface::Add(RecordedPrimitive::Kind kind) {
  RecordedPrimitive& p = primitives_.emplace_back();
  p.kind = kind;
  // Stored with the primitive, so later pushes and pops do not change it.
  p.clip = CurrentClip();
  return p;
}

void RecordingSurface::PushClip(const DeviceRect& rect) {
  // Each entry is already narrowed by those beneath it, so the top one alone is the effective clip
  // and a pop brings back the wider one.
  clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
}

void RecordingSurface::PopClip() {
  // A pop without a matching push is ignored, as pop_back on an empty container is undefined.
  if (!clips_.empty()) clips_.pop_back();
}

void RecordingSurface::FillRect(const DeviceRect& rect, RgbaColour colour) {
  RecordedPrimitive& p = Add(RecordedPrimitive::Kind::kFillRect);
  p.rect = rect;
  p.fill = colour;
}

void RecordingSurface::FrameRect(const DeviceRect& rect, RgbaColour colour) {
  RecordedPrimitive& p = Add(RecordedPrimitive::Kind::kFrameRect);
  p.rect = rect;
  // The frame's colour is kept in fill, not in the pen; the kind tells it apart from a filled
  // rectangle.
  p.fill = colour;
}

void RecordingSurface::DrawPolyline(std::span<const DevicePoint> points, const Pen& pen) {
  RecordedPrimitive& p = Add(RecordedPrimitive::Kind::kPolyline);
  p.points.assign(points.begin(), points.end());
  p.pen = pen;
}

void RecordingSurface::DrawPolygon(std::span<const DevicePoint> points, RgbaColour fill, const Pen& outline) {
  RecordedPrimitive& p = Add(RecordedPrimitive::Kind::kPolygon);
  p.points.assign(points.begin(), points.end());
  p.fill = fill;
  p.pen = outline;
}

void RecordingSurface::DrawRoundRect(const DeviceRect& rect, DeviceSize corner, std::optional<RgbaColour> fill,
                                     const Pen& outline) {
  RecordedPrimitive& p = Add(RecordedPrimitive::Kind::kRoundRect);
  p.rect = rect;
  p.corner = corner;
  // An absent fill stays absent in the record, so an outline alone can be told from a filled
  // shape.
  p.fill = fill;
  p.pen = outline;
}

void RecordingSurface::DrawEllipse(const DeviceRect& bounds, RgbaColour fill, const Pen& outline) {
  RecordedPrimitive& p = Add(RecordedPrimitive::Kind::kEllipse);
  p.rect = bounds;
  p.fill = fill;
  p.pen = outline;
}

void RecordingSurface::DrawBezier(std::span<const DevicePoint, 4> points, const Pen& pen) {
  RecordedPrimitive& p = Add(RecordedPrimitive::Kind::kBezier);
  p.points.assign(points.begin(), points.end());
  p.pen = pen;
}

DeviceSize RecordingSurface::MeasureText(std::wstring_view text, const FontSpec& font) {
  // The text is taken as a single line: a line break counts as one more character and adds no
  // height.
  const FixedMetrics metrics(font.height, measured_);
  return {metrics.Width(text), metrics.LineHeight()};
}

DeviceRect RecordingSurface::MeasureTextRect(std::wstring_view text, const FontSpec& font, const DeviceRect& rect,
                                             unsigned flags) {
  // Uses the same layout call as DrawText, so the bounds fit the lines recorded for equal
  // arguments. No primitive is added, though the measured count grows.
  return LayoutText(text, flags, rect, FixedMetrics(font.height, measured_), true).bounds;
}

void RecordingSurface::DrawText(std::wstring_view text, const FontSpec& font, const DeviceRect& rect,
                                RgbaColour colour, unsigned flags) {
  RecordedPrimitive& p = Add(RecordedPrimitive::Kind::kText);
  p.rect = rect;
  p.text.assign(text);
  p.font = Record(font);
  p.fill = colour;
  p.flags = flags;
  // The lines are laid out at once, while the caller's text and font are at hand, so drawing text
  // adds to the measured count as well.
  p.lines = LayoutText(text, flags, rect, FixedMetrics(font.height, measured_), true).lines;
}

void RecordingSurface::DrawBitmap(uint16_t id, const DeviceRect& dest, DeviceSize source) {
  RecordedPrimitive& p = Add(RecordedPrimitive::Kind::kBitmap);
  p.bitmapId = id;
  p.rect = dest;
  p.source = source;
}

void RecordingSurface::StrokeSmooth(std::span<const FloatPoint> points, bool closed, float width,
                                    RgbaColour colour) {
  RecordedPrimitive& p = Add(RecordedPrimitive::Kind::kSmoothStroke);
  p.smoothPoints.assign(points.begin(), points.end());
  p.closed = closed;
  p.width = width;
  // A smooth stroke has no pen; its colour goes into fill beside the width.
  p.fill = colour;
}

void RecordingSurface::FillSmooth(std::span<const FloatPoint> points, RgbaColour colour) {
  RecordedPrimitive& p = Add(RecordedPrimitive::Kind::kSmoothFill);
  p.smoothPoints.assign(points.begin(), points.end());
  p.fill = colour;
}

void RecordingSurface::FillRectHatched(const DeviceRect& rect, RgbaColour back, RgbaColour fore, int style) {
  RecordedPrimitive& p = Add(RecordedPrimitive::Kind::kHatchedFill);
  p.rect = rect;
  p.back = back;
  // The fore colour takes the fill field and the back colour has its own; the style is stored as
  // given, with no range check.
  p.fill = fore;
  p.hatchStyle = style;
}

}  // namespace platform::draw
