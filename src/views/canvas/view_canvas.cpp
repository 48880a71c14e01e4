/*
 * Turns drawing requests in float view coordinates into calls on a platform surface in device
 * coordinates. A Pass sets the surface for its lifetime; without one, drawing calls do nothing and
 * measuring calls return zero. Each call builds a Converter from the current scroll offsets,
 * converts its points or rectangle, and gives up before drawing if a coordinate it needs is NaN.
 * Shapes, text and smooth primitives round differently, so the choice of conversion decides which
 * pixel an edge lands on. Calls that take a clip rectangle draw through ClipAnd, which restores
 * the earlier clip afterwards.
 */
#include "views/canvas/view_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <initializer_list>
#include <optional>

#include "platform/draw/hatch_patterns.h"

namespace primavera::view {

using platform::draw::DashPattern;
using platform::draw::DevicePoint;
using platform::draw::DeviceRect;
using platform::draw::DeviceSize;
using platform::draw::FontSpec;
using platform::draw::Pen;

namespace {

// Device coordinates are kept within this bound: far beyond any screen or
// page, well inside what the toolkit's fixed-point rasteriser can take.
constexpr int64_t kDeviceLimit = int64_t{1} << 22;
// Conversions clamp here first, so the arithmetic after them cannot overflow.
constexpr double kWideLimit = 1099511627776.0;  // 2^40
// 2^22 is exact in a float, so the smooth and the integer paths share the same bound.
constexpr float kSmoothLimit = static_cast<float>(kDeviceLimit);
constexpr int kMaxPenWidth = 4096;
// Bounds the size of the height in both directions, since a negative height keeps its sign.
constexpr int kMaxFontHeight = 4096;

// trunc(v), or nothing for NaN; infinities and huge values are clamped.
std::optional<int64_t> Trunc(double v) {
  // NaN has to go first: std::clamp would pass it through, and converting it to an integer is
  // undefined.
  if (std::isnan(v)) return std::nullopt;
  // The cast cuts toward zero, so 2.7 gives 2 and -2.7 gives -2. After the clamp, subtracting a
  // 32-bit offset or adding two such results stays far inside 64 bits.
  return static_cast<int64_t>(std::clamp(v, -kWideLimit, kWideLimit));
}

// Clamps last, after offsets and sizes have been applied: 5000000 becomes 4194304.
int Device(int64_t v) { return static_cast<int>(std::clamp(v, -kDeviceLimit, kDeviceLimit)); }

std::optional<float> Smooth(float v) {
  if (std::isnan(v)) return std::nullopt;
  return std::clamp(v, -kSmoothLimit, kSmoothLimit);
}

// A point list being converted; any NaN coordinate spoils the whole list.
struct DevicePoints {
  // Holds fewer points than were added once `valid` is false, so `valid` has to be checked before
  // a converted list is drawn.
  std::vector<DevicePoint> points;
  bool valid = true;
  void Add(std::optional<int64_t> x, std::optional<int64_t> y) {
    if (!x || !y) {
      valid = false;
      return;
    }
    points.push_back({Device(*x), Device(*y)});
  }
};

// Takes height and escapement from the caller and not from the log font, because the height is
// scaled first and vertical text sets its own angle.
FontSpec SpecOf(const FontDescriptor& font, int height, int escapement) {
  const LogFont& lf = font.logFont;
  FontSpec spec;
  // The length is bounded by the array size, so a face name that fills the array without a
  // terminator is still read correctly.
  spec.face = std::wstring_view(lf.lfFaceName, wcsnlen(lf.lfFaceName, LogFont::kFaceSize));
  spec.height = height;
  // Weight becomes a plain yes or no: 700 is bold, 500 is not.
  spec.bold = lf.lfWeight >= 600;
  spec.italic = lf.lfItalic != 0;
  spec.underline = lf.lfUnderline != 0;
  spec.strikeOut = lf.lfStrikeOut != 0;
  spec.escapement = escapement;
  return spec;
}

// The height a device font is made with: trunc(height x scale factor).
std::optional<int> ScaledHeight(const FontDescriptor& font) {
  // The product is formed in float and widened only afterwards; multiplying in double could
  // truncate to a different height. Height 10 at factor 1.25 gives 12.5 and so 12, and -10 gives
  // -12.
  const auto h = Trunc(static_cast<double>(static_cast<float>(font.height) * font.scaleFactor));
  if (!h) return std::nullopt;
  return static_cast<int>(std::clamp<int64_t>(*h, -kMaxFontHeight, kMaxFontHeight));
}

// The result is at least 1: widths of 0.4 and NaN both give 1, while 2.9 gives 2.
int PenWidth(std::optional<int64_t> w) {
  return static_cast<int>(std::clamp<int64_t>(w.value_or(1), 1, kMaxPenWidth));
}

}  // namespace

// Kind 2 is the one kind whose dashes depend on the family. Kinds outside 1 to 4 give the default
// pattern, the same empty one that SolidPen uses.
DashPattern PenKindDashes(PenFamily family, int penKind) {
  switch (penKind) {
    case 1:
      return platform::draw::MakeDashPattern({18, 6});
    case 2:
      return family == PenFamily::kRelationshipLine ? platform::draw::MakeDashPattern({1, 1}) : platform::draw::MakeDashPattern({3, 3});
    case 3:
      return platform::draw::MakeDashPattern({9, 6, 3, 6});
    case 4:
      return platform::draw::MakeDashPattern({9, 3, 3, 3, 3, 3});
    default:
      return {};
  }
}

namespace {

Pen MakePen(PenFamily family, int penKind, int width, RgbaColour colour) {
  Pen pen;
  pen.colour = colour;
  // `width` counts for kLine alone; a pen of another family is 1 wide whatever the caller passes.
  pen.width = family == PenFamily::kLine ? width : 1;
  pen.geometric = family != PenFamily::kRelationshipLine;
  pen.dashes = PenKindDashes(family, penKind);
  return pen;
}

Pen SolidPen(RgbaColour colour, int width) { return Pen{colour, width, false, {}}; }

}  // namespace

// Remembers the surface in force before replacing it, so passes can nest. They have to end in
// reverse order, and the surface must live as long as its pass.
ViewCanvas::Pass::Pass(ViewCanvas& canvas, platform::draw::Surface& surface)
    : canvas_(canvas), previous_(canvas.surface_) {
  canvas_.surface_ = &surface;
}

// Puts back the earlier surface, which may be null; drawing then does nothing again.
ViewCanvas::Pass::~Pass() { canvas_.surface_ = previous_; }

namespace {

// The coordinate rules of the primitive kinds for one pair of offsets.
struct Converter {
  int32_t ox;
  int32_t oy;

  // Shapes, lines, polygons and bitmaps: trunc(v) - offset.
  std::optional<int64_t> X(float v) const {
    // Truncates before the offset comes off, unlike Text: 2.7 with offset 5 gives 2 - 5 = -3,
    // where Text gets trunc(-2.3) = -2.
    const auto t = Trunc(v);
    return t ? std::optional<int64_t>(*t - ox) : std::nullopt;
  }
  std::optional<int64_t> Y(float v) const {
    const auto t = Trunc(v);
    return t ? std::optional<int64_t>(*t - oy) : std::nullopt;
  }
  // Right edge x + trunc(width), bottom y + trunc(height).
  std::optional<DeviceRect> Shape(const FloatRect& r) const {
    // Position and size are truncated separately, so a shape keeps its size wherever it lies: x
    // 10.6 and width 5.6 give edges 10 and 15, not trunc(16.2) = 16.
    const auto x = X(r.x), y = Y(r.y), w = Trunc(r.width), h = Trunc(r.height);
    if (!x || !y || !w || !h) return std::nullopt;
    // The far edges are summed from the unclamped position. A left edge of -5000000 with width
    // 6000000 still ends at 1000000, although the left edge itself is clamped.
    return DeviceRect{Device(*x), Device(*y), Device(*x + *w), Device(*y + *h)};
  }
  // Text: every edge truncated after the offset is taken off.
  std::optional<DeviceRect> Text(const FloatRect& r, float dx = 0, float dh = 0) const {
    // `dx` moves both side edges, since the right one is built from x, while `dh` only lowers the
    // bottom. With dx 5 and dh 30 and no offsets, a 20 by 40 rectangle at (100, 50) becomes 105,
    // 50, 125, 120.
    const float x = r.x - static_cast<float>(ox) + dx;
    const float y = r.y - static_cast<float>(oy);
    const auto left = Trunc(x), top = Trunc(y), right = Trunc(x + r.width), bottom = Trunc(y + r.height + dh);
    if (!left || !top || !right || !bottom) return std::nullopt;
    return DeviceRect{Device(*left), Device(*top), Device(*right), Device(*bottom)};
  }
  // Smooth primitives keep fractions: v - offset.
  bool SmoothPoints(const std::vector<FloatPoint>& in, std::vector<FloatPoint>& out) const {
    out.reserve(in.size());
    for (const FloatPoint& p : in) {
      const auto x = Smooth(p.x - static_cast<float>(ox));
      const auto y = Smooth(p.y - static_cast<float>(oy));
      // Stops at the first NaN and leaves `out` partly filled, so callers drop it on false.
      if (!x || !y) return false;
      out.push_back({*x, *y});
    }
    return true;
  }
  bool ShapePoints(const std::vector<FloatPoint>& in, DevicePoints& out) const {
    out.points.reserve(in.size());
    for (const FloatPoint& p : in) out.Add(X(p.x), Y(p.y));
    return out.valid;
  }
};

// Arrowhead and dot corners: trunc(v - offset + d).
std::optional<int64_t> TruncAfter(float v, int32_t offset, float d) {
  // Adds `d` before truncating, so fractions from the scale count: 100.5 with d 1.5 gives 102,
  // where truncating each part would give 101.
  return Trunc(v - static_cast<float>(offset) + d);
}

// Runs `draw` inside `clip`, converted by the shape rules so that clip and shape edges line up. A
// clip with just one side at 0 is still pushed.
template <typename Draw>
void ClipAnd(platform::draw::Surface& surface, const Converter& c, const FloatRect& clip, Draw draw) {
  // Width and height both exactly 0: no clip of our own (a NaN counts as not 0).
  if (clip.width == 0 && clip.height == 0) {
    draw();
    return;
  }
  const auto r = c.Shape(clip);
  // A clip that cannot be converted drops the drawing; it does not fall back to drawing unclipped.
  if (!r) return;
  // The clip in force before comes back afterwards, whatever it was.
  surface.PushClip(*r);
  draw();
  surface.PopClip();
}

// A round rectangle converted like a shape with corners of trunc(corner).
void RoundRect(platform::draw::Surface& surface, const Converter& c, const FloatRect& rect, float corner,
               std::optional<RgbaColour> fill, const Pen& pen, const FloatRect& clip) {
  // The one corner value serves both axes, and an empty `fill` leaves just the outline. A NaN
  // corner drops the shape like a NaN edge.
  const auto r = c.Shape(rect);
  const auto k = Trunc(corner);
  if (!r || !k) return;
  const int e = Device(*k);
  ClipAnd(surface, c, clip, [&] { surface.DrawRoundRect(*r, {e, e}, fill, pen); });
}

}  // namespace

void ViewCanvas::DrawLine(FloatPoint from, FloatPoint to, int penKind, float width, RgbaColour colour) {
  // Written as a negation so that a NaN width is turned away along with zero and negative ones.
  if (!surface_ || !(width > 0)) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  DevicePoints pts;
  pts.Add(c.X(from.x), c.Y(from.y));
  pts.Add(c.X(to.x), c.Y(to.y));
  if (!pts.valid) return;
  // A positive width below 1 truncates to 0, and PenWidth raises it to 1, so a thin line still
  // shows.
  surface_->DrawPolyline(pts.points, MakePen(PenFamily::kLine, penKind, PenWidth(Trunc(width)), colour));
}

void ViewCanvas::FrameRect(const FloatRect& rect, float width, RgbaColour colour, const FloatRect& clip) {
  // The width only decides whether there is a frame at all; the surface call receives just the
  // rectangle and the colour.
  if (!surface_ || !(width > 0)) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  const auto r = c.Shape(rect);
  if (!r) return;
  ClipAnd(*surface_, c, clip, [&] { surface_->FrameRect(*r, colour); });
}

void ViewCanvas::FillRect(const FloatRect& rect, RgbaColour colour, const FloatRect& clip) {
  if (!surface_) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  const auto r = c.Shape(rect);
  if (!r) return;
  ClipAnd(*surface_, c, clip, [&] { surface_->FillRect(*r, colour); });
}

void ViewCanvas::FillPolygon(std::vector<FloatPoint> points, RgbaColour colour, const FloatRect& clip) {
  if (!surface_) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  DevicePoints pts;
  if (!c.ShapePoints(points, pts)) return;
  ClipAnd(*surface_, c, clip, [&] { surface_->DrawPolygon(pts.points, colour, platform::draw::DevicePen()); });
}

void ViewCanvas::DrawPolyline(std::vector<FloatPoint> points, RgbaColour colour, const FloatRect& clip) {
  if (!surface_) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  DevicePoints pts;
  if (!c.ShapePoints(points, pts)) return;
  ClipAnd(*surface_, c, clip, [&] { surface_->DrawPolyline(pts.points, SolidPen(colour, 1)); });
}

void ViewCanvas::FillRoundRectFixed(const FloatRect& rect, RgbaColour colour) {
  if (!surface_) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  const auto r = c.Shape(rect);
  if (!r) return;
  // The corner size is fixed in device units and does not follow any scale. The pen has the fill's
  // colour, so no separate border shows.
  surface_->DrawRoundRect(*r, {10, 10}, colour, SolidPen(colour, 1));
}

void ViewCanvas::FillRoundRect(const FloatRect& rect, RgbaColour colour, float corner, const FloatRect& clip) {
  if (!surface_) return;
  RoundRect(*surface_, {horizontalOffset_, verticalOffset_}, rect, corner, colour, SolidPen(colour, 1), clip);
}

void ViewCanvas::DrawRoundRect(const FloatRect& rect, RgbaColour colour, float penWidth, float corner,
                               const FloatRect& clip) {
  if (!surface_) return;
  // A pen width of 0, below 0 or NaN draws 1 wide here, whereas DrawLine skips such widths.
  RoundRect(*surface_, {horizontalOffset_, verticalOffset_}, rect, corner, std::nullopt,
            SolidPen(colour, PenWidth(Trunc(penWidth))), clip);
}

void ViewCanvas::DrawBitmap(uint16_t bitmapId, const FloatRect& rect) {
  if (!surface_) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  const auto r = c.Shape(rect);
  if (!r) return;
  // The source size equals the target size, so the bitmap is not asked to scale. An inverted
  // rectangle gives a size of 0, not a negative one.
  surface_->DrawBitmap(bitmapId, *r, {std::max(0, r->Width()), std::max(0, r->Height())});
}

void ViewCanvas::DrawBitmapStretched(uint16_t bitmapId, const FloatRect& rect, FloatPoint sourceSize) {
  if (!surface_) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  const auto r = c.Shape(rect);
  const auto w = Trunc(sourceSize.x), h = Trunc(sourceSize.y);
  if (!r || !w || !h) return;
  // The source size comes from the caller and is independent of the target, which is what permits
  // stretching; negative sizes become 0.
  surface_->DrawBitmap(bitmapId, *r, {std::max(0, Device(*w)), std::max(0, Device(*h))});
}

FloatPoint ViewCanvas::MeasureText(std::wstring_view text, FontDescriptor& font) {
  if (!surface_) return {0, 0};
  const auto height = ScaledHeight(font);
  if (!height) return {0, 0};
  const DeviceSize size = surface_->MeasureText(text, SpecOf(font, *height, font.logFont.lfEscapement));
  // Cleared only once the font has been used; the early returns above leave the flag as it was.
  font.changed = 0;
  return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

FloatPoint ViewCanvas::MeasureWrappedText(std::wstring_view text, FontDescriptor& font, const FloatRect& rect) {
  if (!surface_ || text.empty()) return {0, 0};
  const Converter c{horizontalOffset_, verticalOffset_};
  const auto r = c.Text(rect);
  const auto height = ScaledHeight(font);
  if (!r || !height) return {0, 0};
  using namespace platform::draw;
  // The rectangle limits the layout and only the size of the result is returned, so a caller has
  // to do its own positioning.
  const DeviceRect needed = surface_->MeasureTextRect(text, SpecOf(font, *height, font.logFont.lfEscapement), *r,
                                                      kTextCalcRect | kTextWordBreak | kTextNoPrefix);
  font.changed = 0;
  return {static_cast<float>(needed.Width()), static_cast<float>(needed.Height())};
}

void ViewCanvas::DrawText(std::wstring_view text, FontDescriptor& font, const FloatRect& rect, RgbaColour colour,
                          unsigned flags) {
  // With "calculate rectangle" text is only measured, never drawn.
  if (!surface_ || text.empty() || (flags & platform::draw::kTextCalcRect)) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  const auto r = c.Text(rect);
  const auto height = ScaledHeight(font);
  if (!r || !height) return;
  // kTextNoPrefix is added to whatever the caller asks for.
  surface_->DrawText(text, SpecOf(font, *height, font.logFont.lfEscapement), *r, colour,
                     flags | platform::draw::kTextNoPrefix);
  font.changed = 0;
}

void ViewCanvas::DrawTextInFontColour(std::wstring_view text, FontDescriptor& font, const FloatRect& rect,
                                      unsigned flags) {
  DrawText(text, font, rect, font.GetColour(), flags);
}

void ViewCanvas::DrawVerticalText(std::wstring_view text, FontDescriptor& font, const FloatRect& rect,
                                  RgbaColour colour) {
  if (!surface_ || text.empty()) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  // The box moves 5 to the right and its bottom drops by 30, and the text is then centred in that
  // adjusted box.
  const auto r = c.Text(rect, 5, 30);
  const auto height = ScaledHeight(font);
  if (!r || !height) return;
  using namespace platform::draw;
  // 900 replaces the font's own escapement. Log fonts count it in tenths of a degree, so the text
  // is turned by 90 degrees.
  surface_->DrawText(text, SpecOf(font, *height, 900), *r, colour, kTextCentre | kTextVCentre | kTextSingleLine);
  font.changed = 0;
}

void ViewCanvas::DrawRelationshipLine(FloatPoint predecessor, FloatPoint successor, int relationshipType,
                                      int penKind, RgbaColour colour, float scale) {
  if (!surface_) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  const FloatPoint& P = predecessor;
  const FloatPoint& S = successor;
  const float s = scale;
  // The stub is the horizontal run beside the successor, and the half is the vertical step of a
  // detour: 12 and 9 at scale 1, 18 and 13 at scale 1.5.
  const auto stubT = Trunc(12 * s), halfT = Trunc(18 * s * 0.5f);
  const auto pxT = c.X(P.x), pyT = c.Y(P.y), sxT = c.X(S.x), syT = c.Y(S.y);
  if (!stubT || !halfT || !pxT || !pyT || !sxT || !syT) return;
  const int64_t stub = std::clamp<int64_t>(*stubT, -kDeviceLimit, kDeviceLimit);
  const int64_t half = std::clamp<int64_t>(*halfT, -kDeviceLimit, kDeviceLimit);
  const int64_t px = *pxT, py = *pyT, sx = *sxT, sy = *syT;
  // The detour leaves the predecessor toward the successor: from y 100 at scale 1 it runs at 91 if
  // the successor is above and at 109 if it is below or level.
  const int64_t drop = py + (P.y > S.y ? -half : half);

  // At most five vertices, kept on the stack: a page draws thousands.
  std::array<std::array<int64_t, 2>, 5> v{};
  size_t n = 0;
  // Overwrites `v` from the start and sets `n`. The array holds five vertices, so a longer route
  // needs a larger array.
  const auto route = [&](std::initializer_list<std::array<int64_t, 2>> points) {
    n = 0;
    for (const auto& q : points) v[n++] = q;
  };
  switch (relationshipType) {
    case 0:  // finish to finish
      // Far enough right, one corner will do. At scale 1 with S.x 50, P.x 100 exceeds 62 and the
      // line drops at x 100; P.x 55 does not, so it first runs out to 62 and then comes back to
      // 50.
      if (P.x > S.x + 12 * s) {
        route({{px, py}, {px, sy}, {sx, sy}});
      } else {
        route({{px, py}, {sx + stub, py}, {sx + stub, sy}, {sx, sy}});
      }
      break;
    case 1:  // finish to start
      // With P.x 10 and S.x 50, 38 exceeds 10 and the line turns once at x 38. With S.x 15 the
      // turn would lie at 3, behind the predecessor, so the line steps to `drop` and runs back to
      // 3 first.
      if (S.x - 12 * s > P.x) {
        route({{px, py}, {sx - stub, py}, {sx - stub, sy}, {sx, sy}});
      } else {
        route({{px, py}, {px, drop}, {sx - stub, drop}, {sx - stub, sy}, {sx, sy}});
      }
      break;
    case 2:  // start to finish
      // Has no short form: the line takes the detour at `drop` and comes in from the successor's
      // right wherever the two ends lie.
      route({{px, py}, {px, drop}, {sx + stub, drop}, {sx + stub, sy}, {sx, sy}});
      break;
    case 3:  // start to start
      // With P.x 10, a successor at 50 is reached by one corner at x 10. One at 15 is too close,
      // so the line backs out to x 3 and enters from there.
      if (S.x - 12 * s > P.x) {
        route({{px, py}, {px, sy}, {sx, sy}});
      } else {
        route({{px, py}, {sx - stub, py}, {sx - stub, sy}, {sx, sy}});
      }
      break;
    default:
      // An unknown type draws neither line nor arrowhead.
      return;
  }
  const Pen pen = MakePen(PenFamily::kRelationshipLine, penKind, 1, colour);
  DevicePoints line;
  line.points.reserve(n);
  // The coordinates are plain integers by now, so none can be missing and `valid` needs no check;
  // Add does the final clamping.
  for (size_t i = 0; i < n; ++i) line.Add(v[i][0], v[i][1]);
  surface_->DrawPolyline(line.points, pen);

  // The arrowhead: into the successor's finish from the right (FF, SF), into
  // its start from the left (FS, SS).
  const float d = (relationshipType == 0 || relationshipType == 2) ? 1.0f : -1.0f;
  DevicePoints head;
  head.points.reserve(3);
  // Uses the same rounding as the line's last vertex, so the tip sits level with the line.
  const auto tipY = c.Y(S.y);
  // At scale 1 with S.x 100 and no offset, a finish to start head has its tip at 98 and its base
  // at 93, 3 above and below; for finish to finish they are 102 and 107.
  head.Add(TruncAfter(S.x, horizontalOffset_, d * 2 * s), tipY);
  head.Add(TruncAfter(S.x, horizontalOffset_, d * 7 * s), TruncAfter(S.y, verticalOffset_, -3 * s));
  head.Add(TruncAfter(S.x, horizontalOffset_, d * 7 * s), TruncAfter(S.y, verticalOffset_, 3 * s));
  if (head.valid) surface_->DrawPolygon(head.points, colour, pen);
}

void ViewCanvas::DrawBezierLink(std::vector<FloatPoint> points, int linkType, int penKind, RgbaColour colour,
                                float scale) {
  // The surface takes one cubic curve, so any other number of points draws nothing.
  if (!surface_ || points.size() != 4) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  DevicePoints curve;
  if (!c.ShapePoints(points, curve)) return;
  const Pen pen = MakePen(PenFamily::kBezierLink, penKind, 1, colour);
  // The fixed-size span needs exactly four converted points; the size check and ShapePoints
  // returning true together ensure that.
  surface_->DrawBezier(std::span<const DevicePoint, 4>(curve.points.data(), 4), pen);

  const float s = scale;
  const FloatPoint end = points[3];
  const int32_t ox = horizontalOffset_, oy = verticalOffset_;
  DevicePoints head;
  // Types 0 and 2 point left: with the end at x 100 and scale 1 the tip is at 92 and the base at
  // 100. Types 1 and 3 point right, with the tip at 107 and the base at 99.
  if (linkType == 0 || linkType == 2) {
    head.Add(TruncAfter(end.x, ox, -8 * s), c.Y(end.y));
    head.Add(TruncAfter(end.x, ox, 0), TruncAfter(end.y, oy, -4 * s));
    head.Add(TruncAfter(end.x, ox, 0), TruncAfter(end.y, oy, 4 * s));
  } else if (linkType == 1 || linkType == 3) {
    head.Add(TruncAfter(end.x, ox, 7 * s), c.Y(end.y));
    head.Add(TruncAfter(end.x, ox, -s), TruncAfter(end.y, oy, -4 * s));
    head.Add(TruncAfter(end.x, ox, -s), TruncAfter(end.y, oy, 4 * s));
  }
  // Another link type adds no points but leaves `valid` true, hence the check for an empty list.
  // The curve and the start dot are drawn all the same.
  if (head.valid && !head.points.empty()) surface_->DrawPolygon(head.points, colour, pen);

  const FloatPoint start = points[0];
  // The dot's box is 5 by 5 at scale 1 but not centred on the start: a start at (50, 20) gives 47
  // to 52 across and 18 to 23 down.
  const auto left = TruncAfter(start.x, ox, -3 * s), top = TruncAfter(start.y, oy, -2 * s);
  const auto right = TruncAfter(start.x, ox, 2 * s), bottom = TruncAfter(start.y, oy, 3 * s);
  if (!left || !top || !right || !bottom) return;
  surface_->DrawEllipse({Device(*left), Device(*top), Device(*right), Device(*bottom)}, colour, pen);
}

void ViewCanvas::DrawSmoothLine(FloatPoint from, FloatPoint to, float width, RgbaColour colour) {
  if (!surface_ || std::isnan(width)) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  std::vector<FloatPoint> pts;
  if (!c.SmoothPoints({from, to}, pts)) return;
  // A negative width becomes 0 and is still passed on, unlike in DrawLine; fractions of a width
  // are kept.
  surface_->StrokeSmooth(pts, false, std::clamp(width, 0.0f, float(kMaxPenWidth)), colour);
}

void ViewCanvas::FillRectHatched(const FloatRect& rect, RgbaColour back, RgbaColour fore, int hatchStyle) {
  if (!surface_) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  const auto r = c.Shape(rect);
  if (!r) return;
  // Style 100 is a solid fill in the fore colour and ignores `back`. A style that is neither 100
  // nor a known hatch draws nothing.
  if (hatchStyle == 100) {
    surface_->FillRect(*r, fore);
  } else if (platform::draw::IsHatchStyle(hatchStyle)) {
    surface_->FillRectHatched(*r, back, fore, hatchStyle);
  }
}

void ViewCanvas::FillPolygonSmooth(std::vector<FloatPoint> points, RgbaColour colour) {
  if (!surface_) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  std::vector<FloatPoint> pts;
  // One NaN point drops the whole polygon, because leaving out a single vertex would change its
  // outline.
  if (!c.SmoothPoints(points, pts)) return;
  surface_->FillSmooth(pts, colour);
}

void ViewCanvas::DrawPolygonSmooth(std::vector<FloatPoint> points, float width, RgbaColour colour) {
  if (!surface_ || std::isnan(width)) return;
  const Converter c{horizontalOffset_, verticalOffset_};
  std::vector<FloatPoint> pts;
  if (!c.SmoothPoints(points, pts)) return;
  // Width is limited as in DrawSmoothLine; NaN has to be turned away above, since std::clamp would
  // let it through.
  surface_->StrokeSmooth(pts, true, std::clamp(width, 0.0f, float(kMaxPenWidth)), colour);
}

}  // namespace primavera::view
