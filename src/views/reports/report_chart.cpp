/*
 * Turns a ReportChart into pixel geometry and paints that geometry on a ViewCanvas. The layout
 * pass cuts title and legend off the area, derives a tick range from the values, then places
 * slices, polar points or bars and lines with their labels. The drawing pass runs the layout again
 * and paints its result, so text measuring, legend wrapping and category counting must agree
 * between the two. Labels go through a placer that drops those that would collide, so the order of
 * placing matters. Two fill functions at the end build the series from report tables.
 */
#include "views/reports/report_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "reports/report_definition.h"
#include "values/display_settings.h"
#include "values/number_text.h"
#include "values/unit_values.h"
#include "views/canvas/view_canvas.h"

namespace primavera::view {
namespace {

using platform::draw::kTextCentre;
using platform::draw::kTextEndEllipsis;
using platform::draw::kTextRight;
using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;

// Caps the collected rows, not the columns: each series of a table chart gets at most this many
// points.
constexpr size_t kMaxPrimaveraPoints = 100;
constexpr int32_t kActivityNameField = 133;
// Heights before scaling; MakeFont multiplies them by the caller's scale.
constexpr float kFontHeight = 12.0f, kTitleHeight = 16.0f;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Slices and polar spokes start at the top and run clockwise.
constexpr double kTop = -std::numbers::pi / 2;

bool IsPie(int32_t category) {
  return category == chart_pie || category == chart_pie3d || category == chart_doughnut ||
         category == chart_doughnut_nested;
}
// Applied to the chart's category and to that of a single series, so that one chart can mix bars
// and lines.
bool IsLine(int32_t category) { return category == chart_line || category == chart_line3d || category == 15; }
bool IsHorizontal(int32_t category) { return category == chart_bar || category == chart_bar3d; }
// Only charts listed here reserve depth in LayoutAxisMarks; chart_pie3d is not among them and is
// laid out flat like chart_pie.
bool Is3D(int32_t category) {
  return category == chart_column3d || category == chart_bar3d || category == chart_line3d;
}

// NaN and infinities count as 0, so that one bad value can't spoil a sum, a maximum or a pixel
// position.
double Finite(double x) { return std::isfinite(x) ? x : 0.0; }

// The value axis' kind for values of a column's type: costs with the
// currency, units and durations in their units of time, others plain.
int32_t AxisKindOf(ValueType type) {
  switch (type) {
    case ValueType::kCost: return ChartCustomAxis::kKindCost;
    case ValueType::kUnit: return ChartCustomAxis::kKindUnits;
    case ValueType::kDuration: return ChartCustomAxis::kKindDuration;
    default: return ChartCustomAxis::kKindPlain;
  }
}

// The scaled height is cut to a whole number and is at least 2: 12 at scale 1.25 gives 15, 12 at
// scale 0.1 gives 2.
FontDescriptor MakeFont(float scale, float height, bool bold) {
  FontDescriptor font(MakeColour(64, 64, 64), static_cast<int32_t>(std::max(2.0f, height * scale)), L"Calibri");
  if (bold) font.SetBold();
  return font;
}

// Labels of the category axis: those of the series with the most points.
const ReportChartSeries* LongestSeries(const ReportChart& chart) {
  // Null only for a chart without series; of equally long series the first wins. Its point count
  // becomes the number of categories, so a category index is valid for this series but must be
  // checked against the size of the others.
  const ReportChartSeries* longest = nullptr;
  for (const ReportChartSeries& series : chart.series)
    if (longest == nullptr || series.points.size() > longest->points.size()) longest = &series;
  return longest;
}

// Low and high of the values the plot must hold: stacked bars add up per
// category, positive and negative apart.
std::pair<double, double> ValueRange(const ReportChart& chart, size_t categories) {
  // Both ends start at 0, so the range holds the line that bars grow from: values 3 and 7 give 0
  // to 7. An empty-flagged chart yields 0 to 0, which NiceTicks widens.
  double low = 0.0, high = 0.0;
  if (chart.flagged_empty) return {low, high};
  if (chart.stacked) {
    for (size_t i = 0; i < categories; ++i) {
      // Values 5, -2 and 3 in one category add up to 8 above and -2 below the zero line, not to 6.
      double up = 0.0, down = 0.0;
      for (const ReportChartSeries& series : chart.series)
        if (i < series.points.size()) {
          const double v = Finite(series.points[i].value);
          (v >= 0 ? up : down) += v;
        }
      // Finite addends can still overflow to infinity when summed; such a sum is left out of the
      // range.
      high = std::max(high, Finite(up));
      low = std::min(low, Finite(down));
    }
  } else {
    for (const ReportChartSeries& series : chart.series)
      for (const ReportChartPoint& point : series.points) {
        high = std::max(high, Finite(point.value));
        low = std::min(low, Finite(point.value));
      }
  }
  return {low, high};
}

// About five steps of 1, 2 or 5 times a power of ten over the range, none
// finer than `resolution`, the least difference the labels show: no two
// ticks read alike, and each reads its own value. A range without width
// (every value 0) spans one unit up from its value.
std::vector<double> NiceTicks(double& low, double& high, double resolution) {
  // The range 0 to 23 gives raw 4.6 and magnitude 1; the first factor to reach 4.6 is 5, so the
  // ticks are 0, 5, 10, 15, 20 and 25. The negated comparison also catches a NaN end.
  if (!(high > low)) high = low + 1.0;
  const double raw = (high - low) / 5.0;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double step = magnitude;
  for (double factor : {1.0, 2.0, 5.0, 10.0})
    if (factor * magnitude >= raw) {
      step = factor * magnitude;
      break;
    }
  // With a resolution of 1 the range 0 to 2 would get step 0.5; raised to 1, its ticks are 0, 1
  // and 2.
  step = std::max(step, resolution);
  // Rounds outwards to multiples of the step. Both ends are references, so the caller gets the
  // widened range and must scale its marks by that one.
  low = std::floor(low / step) * step;
  high = std::ceil(high / step) * step;
  // Callers divide by high - low, so the rounded range must keep some width.
  if (!(high > low)) high = low + step;
  std::vector<double> ticks;
  // Ticks are computed from their index instead of by repeated adding, so rounding errors don't
  // pile up. The tolerance keeps the topmost tick when it lands a hair above high, and the bound
  // stops the loop at 101 ticks.
  for (int i = 0; i <= 100; ++i) {
    const double tick = low + step * i;
    if (tick > high + step * 1e-9) break;
    // Snaps a rounding residue next to zero to a plain 0.0, which also removes a negative zero
    // from the label.
    ticks.push_back(std::abs(tick) < step * 1e-9 ? 0.0 : tick);
  }
  return ticks;
}

// The width covers the colour key, the text and the gaps around them, so that wrapping and
// painting both work from this one number.
struct LegendEntry {
  std::wstring label;
  RgbaColour colour;
  float width = 0;
};

// Called by the layout to reserve height and again by the drawing to paint. A pie lists the points
// of its first series, coloured by point index as DrawSlices colours the wedges; other charts list
// their series.
std::vector<LegendEntry> LegendEntries(ViewCanvas& canvas, const ReportChart& chart, bool pie, FontDescriptor& font,
                                       float scale) {
  std::vector<LegendEntry> entries;
  const float key = 10.0f * scale;
  auto add = [&](const std::wstring& label, RgbaColour colour) {
    // At scale 1 a text 40 wide makes an entry 65 wide: 10 for the key, 40 for the text and 15 for
    // gaps. DrawReportChart spends 3 before and 3 after the key and leaves the rest to the text
    // and the distance to the next entry.
    entries.push_back({label, colour, key + canvas.MeasureText(label, font).x + 15.0f * scale});
  };
  if (pie) {
    if (!chart.series.empty())
      for (size_t i = 0; i < chart.series.front().points.size(); ++i)
        add(chart.series.front().points[i].label, DefaultSeriesColour(i));
  } else {
    for (const ReportChartSeries& series : chart.series) add(series.name, series.colour);
  }
  return entries;
}

// Lines of legend entries, each no wider than `width` (an entry wider than
// that stands alone on its line).
std::vector<std::vector<size_t>> WrapLegend(const std::vector<LegendEntry>& entries, float width) {
  // Returns indices into `entries`. Widths 60, 50 and 40 in a width of 120 give the lines {0, 1}
  // and {2}, since 110 fits and 150 does not. Without entries there are no lines, and the layout
  // then reserves no legend.
  std::vector<std::vector<size_t>> lines;
  float running = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (lines.empty() || (running + entries[i].width > width && !lines.back().empty())) {
      lines.emplace_back();
      running = 0;
    }
    lines.back().push_back(i);
    running += entries[i].width;
  }
  return lines;
}

// A negative length makes the axis run upwards from `from`: value 25 in 0 to 100, from 300 with
// length -200, lands at 250. The range must have width, as it is the divisor.
float ValueToPixel(double value, double low, double high, float from, float length) {
  return from + static_cast<float>((value - low) / (high - low)) * length;
}

// Pixel y grows downwards, so a growing angle turns clockwise and kTop points straight up.
FloatPoint OnCircle(FloatPoint centre, float radius, double angle) {
  return {centre.x + radius * static_cast<float>(std::cos(angle)), centre.y + radius * static_cast<float>(std::sin(angle))};
}

// A box of `size` beside the point `at` on a circle, on the side away from
// the centre (to the right at 3 o'clock, above at 12).
FloatRect AwayFromCentre(FloatPoint at, FloatPoint size, double angle) {
  // Cosine and sine shift the centred box by up to half its size: at angle 0 its left edge lies on
  // `at`, at kTop its bottom edge does, and in between it slides smoothly.
  return {at.x - size.x / 2 + static_cast<float>(std::cos(angle)) * size.x / 2,
          at.y - size.y / 2 + static_cast<float>(std::sin(angle)) * size.y / 2, size.x, size.y};
}

FloatRect Around(FloatPoint at, FloatPoint size) { return {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y}; }

// Boxes closer than `gap` count as overlapping. The comparisons are strict, so with a gap of 0 two
// boxes may share an edge.
bool Overlap(const FloatRect& a, const FloatRect& b, float gap) {
  return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
         b.y < a.y + a.height + gap;
}

std::vector<FloatRect> RectsOf(const std::vector<ReportChartLabel>& labels) {
  std::vector<FloatRect> rects;
  for (const ReportChartLabel& label : labels) rects.push_back(label.rect);
  return rects;
}

// Lays out the labels of one kind, keeping a label only when it lies within
// `bounds` and overlaps neither a label kept before nor an obstacle (other
// labels, bars).
class LabelPlacer {
 public:
  // `kept` is the layout's own label list and is appended to directly, so it must outlive the
  // placer, as must the canvas and the font. Bounds and obstacles are held by value, which is why
  // later changes to the layout don't reach them.
  LabelPlacer(ViewCanvas& canvas, FontDescriptor& font, const FloatRect& bounds, float gap,
              std::vector<ReportChartLabel>& kept, std::vector<FloatRect> obstacles = {})
      : canvas_(canvas), font_(font), bounds_(bounds), gap_(gap), kept_(kept), obstacles_(std::move(obstacles)) {}

  // The size the text takes (a pixel over, so that drawing it into exactly
  // that box needs no ellipsis).
  FloatPoint Measure(const std::wstring& text) {
    const FloatPoint size = canvas_.MeasureText(text, font_);
    return {std::ceil(size.x) + 1, std::ceil(size.y)};
  }
  // `own` is the index of the obstacle the label belongs to, if any.
  bool Place(std::wstring text, const FloatRect& box, bool on_fill = false, size_t own = SIZE_MAX) {
    // A box that a caller has narrowed to nothing is refused here. The half pixel of slack on the
    // right and at the bottom absorbs rounding for boxes laid flush against the bounds.
    const bool inside = box.width > 0 && box.x >= bounds_.x && box.y >= bounds_.y &&
                        box.x + box.width <= bounds_.x + bounds_.width + 0.5f &&
                        box.y + box.height <= bounds_.y + bounds_.height + 0.5f;
    if (!inside) return false;
    // Earlier labels win: a later one that comes too near is dropped, not moved. Callers that have
    // other places to offer try them one after the other.
    for (const ReportChartLabel& other : kept_)
      if (Overlap(box, other.rect, gap_)) return false;
    // Obstacles may be touched, since their gap is 0. A label's own bar or marker is skipped by
    // index; the default SIZE_MAX matches no obstacle.
    for (size_t i = 0; i < obstacles_.size(); ++i)
      if (i != own && Overlap(box, obstacles_[i], 0)) return false;
    kept_.push_back({std::move(text), box, on_fill});
    return true;
  }

 private:
  ViewCanvas& canvas_;
  FontDescriptor& font_;
  FloatRect bounds_;
  float gap_;
  std::vector<ReportChartLabel>& kept_;
  std::vector<FloatRect> obstacles_;
};

// Slice labels show the value itself: pies have no value axis.
std::wstring SliceValueText(double value) {
  // Whole values below 1e15 show no decimals, others two: 12 gives "12" and 3.5 gives "3.50".
  const double v = Finite(value);
  // Locale-free: "%.2f" would follow the desktop's decimal comma.
  return GroupDigits(FormatFixed(v, v == std::floor(v) && std::abs(v) < 1e15 ? 0 : 2),
                     CostDisplaySymbols().digit_group_symbol);
}

bool InWedge(FloatPoint point, FloatPoint centre, const ReportChartWedge& wedge) {
  const double dx = point.x - centre.x, dy = point.y - centre.y;
  const double r = std::hypot(dx, dy);
  // Written as a negated conjunction so that a NaN distance counts as outside.
  if (!(r >= wedge.inner && r <= wedge.outer)) return false;
  // A full circle has no side edges to test, and rounding could otherwise leave out angles just
  // before its end.
  if (wedge.sweep >= kTwoPi - 1e-9) return true;
  // The angle is taken relative to the slice's start and folded into one turn. For a slice
  // starting at pi/2, a point at -3pi/4 gives -5pi/4, which folds to 3pi/4 and is then compared
  // with the sweep.
  double a = std::atan2(dy, dx) - wedge.start;
  a -= kTwoPi * std::floor(a / kTwoPi);
  return a <= wedge.sweep;
}

// Corners and edge middles of the box inside the slice (enough for text
// boxes, which are small against the ring).
bool BoxInWedge(const FloatRect& box, FloatPoint centre, const ReportChartWedge& wedge) {
  for (FloatPoint at : {box.GetTopLeft(), box.GetTopCentre(), box.GetTopRight(), box.GetRightCentre(),
                        box.GetBottomRight(), FloatPoint{box.x + box.width / 2, box.y + box.height}, box.GetBottomLeft(), box.GetLeftCentre()})
    if (!InWedge(at, centre, wedge)) return false;
  return true;
}

// Sets the circle, then the rings, then a wedge per positive value, then the labels. Each step
// reads what the one before stored, and an early return leaves the later parts empty.
void LayoutPie(ViewCanvas& canvas, const ReportChart& chart, const FloatRect& rest, float scale,
               ReportChartLayout& layout) {
  layout.plot = rest;
  if (chart.series.empty()) return;
  FontDescriptor font = MakeFont(scale, kFontHeight, false);
  const float pad = 8.0f * scale;
  // Nesting needs two series: series 0 becomes the inner ring and series 1 the outer one. With a
  // single series the same category falls back to one ring.
  const bool nested = chart.category == chart_doughnut_nested && chart.series.size() >= 2;
  const ReportChartSeries& outermost = chart.series[nested ? 1 : 0];
  // Room around the circle for the labels of slices too thin to hold theirs.
  float room_x = 0, room_y = 0;
  if (chart.show_data_labels && !chart.flagged_empty) {
    for (const ReportChartPoint& point : outermost.points)
      room_x = std::max(room_x, canvas.MeasureText(SliceValueText(point.value), font).x);
    // At most a fifth of the width goes to labels on each side, so that long numbers can't squeeze
    // the circle away.
    room_x = std::min(room_x + pad / 2, rest.width * 0.2f);
    room_y = canvas.MeasureText(L"Ag", font).y + pad / 2;
  }
  layout.centre = rest.GetCentre();
  // A rest of 400 by 300 with label room 40 and 20 at scale 1 gives min(160, 130) - 4 = 126.
  const float radius = std::min(rest.width / 2 - room_x, rest.height / 2 - room_y) - pad / 2;
  // Too small to be readable: no rings are stored, so DrawSlices has nothing to paint. A NaN
  // radius ends here as well.
  if (!(radius >= 4 * scale)) return;
  layout.radius = radius;
  // With radius 100 the nested rings span 40 to 68 and 72 to 100, which leaves a gap of 4 between
  // them.
  if (nested)
    layout.rings = {{0, 0.40f * radius, 0.68f * radius}, {1, 0.72f * radius, radius}};
  else if (chart.category == chart_doughnut || chart.category == chart_doughnut_nested)
    layout.rings = {{0, 0.5f * radius, radius}};
  else
    layout.rings = {{0, 0.0f, radius}};
  // The rings must be stored before this return: DrawSlices paints a ring without wedges as a grey
  // frame.
  if (chart.flagged_empty) return;
  for (const ReportChartRing& ring : layout.rings) {
    const ReportChartSeries& series = chart.series[ring.series];
    double total = 0;
    // Negative values can't be a share of a circle and count as 0: values 3, 1 and -2 total 4 and
    // take three quarters, one quarter and nothing.
    for (const ReportChartPoint& point : series.points) total += std::max(0.0, Finite(point.value));
    // Nothing positive to share out, or a sum that overflowed: the ring keeps no wedges.
    if (!(total > 0) || !std::isfinite(total)) continue;
    double angle = kTop;
    for (size_t i = 0; i < series.points.size(); ++i) {
      const double share = std::max(0.0, Finite(series.points[i].value)) / total;
      // The point gets no wedge, but `i` goes on counting, so the following slices keep the
      // colours the legend shows for them.
      if (!(share > 0)) continue;
      layout.wedges.push_back({ring.series, i, angle, share * kTwoPi, ring.inner, ring.outer});
      angle += share * kTwoPi;
    }
  }
  if (!chart.show_data_labels) return;
  // The bounds are the whole rest, not the circle, so that labels can stand in the room reserved
  // around it.
  LabelPlacer labels(canvas, font, rest, 2 * scale, layout.data_labels);
  for (const ReportChartWedge& wedge : layout.wedges) {
    const std::wstring text = SliceValueText(chart.series[wedge.series].points[wedge.point].value);
    const FloatPoint size = labels.Measure(text);
    const double middle = wedge.start + wedge.sweep / 2;
    // Halfway across the band for a ring with a hole; 62 percent outwards for a full pie, where a
    // slice is wider than near its tip.
    const float along = wedge.inner > 0 ? (wedge.inner + wedge.outer) / 2 : wedge.outer * 0.62f;
    const FloatRect inside = Around(OnCircle(layout.centre, along, middle), size);
    // Place runs only when the box fits its slice. If either test fails, a wedge of the outermost
    // ring gets a second try outside the circle, while an inner ring's label is dropped.
    if (BoxInWedge(inside, layout.centre, wedge) && labels.Place(text, inside, true)) continue;
    // Beside the outer ring when it does not fit on its slice.
    if (wedge.outer >= radius)
      labels.Place(text, AwayFromCentre(OnCircle(layout.centre, radius + 3 * scale, middle), size, middle));
  }
}

// Handed from LayoutReportChart to the polar and axis layouts so that both use the same categories
// and units. Dividing a value by `divisor` gives the number its label shows.
struct AxisFrame {
  const ReportChartSeries* longest = nullptr;
  size_t categories = 0;
  double divisor = 1.0;
};

// Shared by the obstacles of the layout and the squares that DrawReportChart paints, so that
// labels keep off what is really drawn.
float MarkerSize(float scale) { return 5 * scale; }

// Adds one square per point, line by line. PlacePointLabels advances its marker index in the same
// order, so the two loops must change together.
void AddMarkers(const std::vector<ReportChartPolyline>& lines, float scale, std::vector<FloatRect>& rects) {
  const float marker = MarkerSize(scale);
  for (const ReportChartPolyline& polyline : lines)
    for (const FloatPoint& point : polyline.points)
      rects.push_back({point.x - marker / 2, point.y - marker / 2, marker, marker});
}

// Points along the lines' segments, so that labels of crowded lines keep
// off the lines themselves.
void AddSegments(const std::vector<ReportChartPolyline>& lines, float scale, std::vector<FloatRect>& rects) {
  const float step = 2 * scale;
  for (const ReportChartPolyline& polyline : lines) {
    const std::vector<FloatPoint>& points = polyline.points;
    // A closed line has as many segments as points, an open one has one fewer. Subtracting
    // min(size, 1) keeps the unsigned result at 0 for an empty line instead of wrapping round.
    const size_t segments = polyline.closed ? points.size() : points.size() - std::min<size_t>(points.size(), 1);
    for (size_t i = 0; i < segments; ++i) {
      // The modulo leads the last point of a closed line back to the first.
      const FloatPoint a = points[i], b = points[(i + 1) % points.size()];
      const float length = std::hypot(b.x - a.x, b.y - a.y);
      // A segment 10 long at scale 1 is cut into 5 parts and adds 4 boxes; its ends are left out
      // because the markers cover them. The cap bounds the number of obstacles that each label is
      // tested against.
      const int samples = std::min(1000, static_cast<int>(length / step));
      for (int k = 1; k < samples; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(samples);
        rects.push_back({a.x + (b.x - a.x) * t - 0.5f, a.y + (b.y - a.y) * t - 0.5f, 1, 1});
      }
    }
  }
}

// A label over (or right of) each point of the lines; the points' markers
// are the obstacles from `first_marker` on, in the order of AddMarkers.
void PlacePointLabels(const ReportChart& chart, const std::vector<ReportChartPolyline>& lines, bool beside,
                      float scale, double divisor, size_t first_marker, LabelPlacer& labels) {
  // Moves on with each point whether or not its label finds a place; otherwise later labels would
  // be excused from the wrong marker.
  size_t marker = first_marker;
  for (const ReportChartPolyline& polyline : lines)
    for (size_t i = 0; i < polyline.points.size(); ++i, ++marker) {
      // The text shows the point's own value, even where the point was drawn clamped to the end of
      // a fixed range.
      const std::wstring text = chart.axis.LabelText(Finite(chart.series[polyline.series].points[i].value) / divisor);
      const FloatPoint size = labels.Measure(text);
      const FloatPoint point = polyline.points[i];
      const float off = 4 * scale;
      const FloatRect above{point.x - size.x / 2, point.y - size.y - off, size.x, size.y};
      const FloatRect below{point.x - size.x / 2, point.y + off, size.x, size.y};
      const FloatRect right{point.x + off, point.y - size.y / 2, size.x, size.y};
      const FloatRect left{point.x - off - size.x, point.y - size.y / 2, size.x, size.y};
      // The first of the places around the point that is free.
      const std::array<FloatRect, 4> places =
          beside ? std::array<FloatRect, 4>{right, left, above, below} : std::array<FloatRect, 4>{above, below, right, left};
      for (const FloatRect& box : places)
        if (labels.Place(text, box, false, marker)) break;
    }
}

// Works from the range and ticks already stored in `layout`. Category names are placed first, then
// tick labels, then values; each group treats the earlier ones as obstacles, so names have
// priority when space is short.
void LayoutPolar(ViewCanvas& canvas, const ReportChart& chart, const FloatRect& rest, float scale,
                 const AxisFrame& frame, ReportChartLayout& layout) {
  FontDescriptor font = MakeFont(scale, kFontHeight, false);
  const float pad = 8.0f * scale;
  const float line = canvas.MeasureText(L"Ag", font).y;
  float widest = 0;
  // The pointer can't be null here: LayoutReportChart returns earlier for a chart without series.
  for (const ReportChartPoint& point : frame.longest->points)
    widest = std::max(widest, canvas.MeasureText(point.label, font).x);
  widest = std::min(widest + 1, rest.width * 0.2f);
  layout.plot = rest;
  layout.centre = rest.GetCentre();
  const float radius = std::min(rest.width / 2 - widest - pad, rest.height / 2 - line - pad);
  if (!(radius >= 4 * scale)) return;
  layout.radius = radius;
  const size_t n = frame.categories;
  // Divides by n, and is called only from loops that don't run when n is 0. DrawPolarGrid uses the
  // same formula, so points fall on its spokes.
  const auto angle_of = [n](size_t i) { return kTop + kTwoPi * static_cast<double>(i) / static_cast<double>(n); };
  const auto at = [&](size_t i, double value) {
    // The lowest value of the range sits at the centre, the highest on the rim: in a range of 0 to
    // 100 the value 25 lies a quarter of the way out. Clamping keeps points within the circle
    // under a fixed range.
    const double share = (std::clamp(Finite(value), layout.low, layout.high) - layout.low) / (layout.high - layout.low);
    return OnCircle(layout.centre, radius * static_cast<float>(share), angle_of(i));
  };
  LabelPlacer names(canvas, font, rest, 2 * scale, layout.category_labels);
  for (size_t i = 0; i < n; ++i) {
    const std::wstring& text = frame.longest->points[i].label;
    FloatPoint size = names.Measure(text);
    // Matches the room taken off the radius; DrawReportChart ends a narrowed name with an
    // ellipsis.
    size.x = std::min(size.x, widest);
    names.Place(text, AwayFromCentre(OnCircle(layout.centre, radius + 4 * scale, angle_of(i)), size, angle_of(i)));
  }
  // The grid's values up the top spoke, where no category label is.
  LabelPlacer ticks(canvas, font, rest, 2 * scale, layout.tick_labels, RectsOf(layout.category_labels));
  for (double tick : layout.ticks) {
    const std::wstring text = chart.axis.LabelText(tick / frame.divisor);
    const FloatPoint size = ticks.Measure(text);
    const float from_centre = radius * static_cast<float>((tick - layout.low) / (layout.high - layout.low));
    ticks.Place(text, FloatRect{layout.centre.x + 3 * scale, layout.centre.y - from_centre - size.y, size.x, size.y});
  }
  // Names and ticks are already placed, so an empty chart still shows its web without lines.
  if (chart.flagged_empty || n == 0) return;
  for (size_t s = 0; s < chart.series.size(); ++s) {
    ReportChartPolyline polyline{s, {}, false};
    for (size_t i = 0; i < chart.series[s].points.size() && i < n; ++i)
      polyline.points.push_back(at(i, chart.series[s].points[i].value));
    // A series that lacks points for some categories stays open, and closing fewer than three
    // points would only retrace a line.
    polyline.closed = polyline.points.size() == n && n >= 3;
    layout.lines.push_back(std::move(polyline));
  }
  if (!chart.show_data_labels) return;
  std::vector<FloatRect> taken;
  // Markers must come first in `taken`, because PlacePointLabels is told below that they start at
  // index 0.
  AddMarkers(layout.lines, scale, taken);
  // Measured along the rim: with radius 100 and 24 categories the spokes are about 26 apart, less
  // than two text lines of 15, so the lines themselves become obstacles too.
  if (kTwoPi * radius / static_cast<float>(n) < 2 * line) AddSegments(layout.lines, scale, taken);
  for (const ReportChartLabel& name : layout.category_labels) taken.push_back(name.rect);
  for (const ReportChartLabel& tick : layout.tick_labels) taken.push_back(tick.rect);
  LabelPlacer values(canvas, font, rest, 2 * scale, layout.data_labels, std::move(taken));
  PlacePointLabels(chart, layout.lines, false, scale, frame.divisor, 0, values);
}

// Columns, bars and lines against the value axis of `layout.plot`.
void LayoutAxisMarks(ViewCanvas& canvas, const ReportChart& chart, const FloatRect& area, const FloatRect& rest,
                     float scale, const AxisFrame& frame, ReportChartLayout& layout) {
  FontDescriptor font = MakeFont(scale, kFontHeight, false);
  const float pad = 8.0f * scale;
  const float line = canvas.MeasureText(L"Ag", font).y;
  const bool horizontal = layout.horizontal;
  // A reference, so that shrinking for the depth also changes the plot DrawReportChart reads.
  FloatRect& plot = layout.plot;
  const size_t categories = frame.categories;
  if (Is3D(chart.category)) {
    const float first_slot = (horizontal ? plot.height : plot.width) / static_cast<float>(std::max<size_t>(categories, 1));
    // Three tenths of a slot within fixed limits: at scale 1 a slot of 60 would give 18 and is
    // held at 14, a slot of 5 is raised to 3.
    const float depth = std::clamp(first_slot * 0.3f, 3 * scale, 14 * scale);
    // The negative y makes the depth run up and to the right.
    layout.depth = {depth, -depth};
    // Moves the front down and takes the depth off both sizes, so that the faces drawn behind it
    // end within the original plot.
    plot = {plot.x, plot.y + depth, plot.width - depth, plot.height - depth};
    if (plot.width < 1 || plot.height < 1) {
      // A plot without size makes DrawReportChart skip the grid, bars and lines.
      plot = {};
      return;
    }
  }
  // Must come before the slot is computed, which divides by the number of categories.
  if (categories == 0) return;
  const float slot = (horizontal ? plot.height : plot.width) / static_cast<float>(categories);
  const float start = horizontal ? plot.y : plot.x;

  // Category labels, every k-th when the slots are narrower than the texts.
  float widest = 0;
  for (const ReportChartPoint& point : frame.longest->points)
    widest = std::max(widest, canvas.MeasureText(point.label, font).x);
  // Bounded by the whole area, not by the padded rest, so names may reach into the outer margin.
  LabelPlacer names(canvas, font, area, 0, layout.category_labels);
  if (horizontal) {
    const size_t every = std::max<size_t>(1, static_cast<size_t>(std::ceil(line / slot)));
    const float room = std::max(0.0f, plot.x - rest.x - pad / 2);
    for (size_t i = 0; i < categories; i += every) {
      const std::wstring& text = frame.longest->points[i].label;
      FloatPoint size = names.Measure(text);
      size.x = std::min(size.x, room);
      const float middle = start + slot * (static_cast<float>(i) + 0.5f);
      names.Place(text, FloatRect{plot.x - pad / 2 - size.x, middle - size.y / 2, size.x, size.y});
    }
  } else {
    // The cap keeps one very long name from thinning out the others; names beyond it are narrowed
    // below.
    const float needed = std::min(widest + pad, 150 * scale);
    const size_t every = std::max<size_t>(1, static_cast<size_t>(std::ceil(needed / slot)));
    for (size_t i = 0; i < categories; i += every) {
      const std::wstring& text = frame.longest->points[i].label;
      FloatPoint size = names.Measure(text);
      // A name may spread over the slots of the names skipped after it, less a small gap to the
      // next one shown.
      size.x = std::min(size.x, slot * static_cast<float>(every) - pad / 2);
      const float middle = start + slot * (static_cast<float>(i) + 0.5f);
      // Shifts the first and last names inwards; centred on their slots they could cross the edge,
      // and Place would refuse them.
      const float x = std::clamp(middle - size.x / 2, area.x, area.x + area.width - size.x);
      names.Place(text, FloatRect{x, plot.y + plot.height + 2 * scale, size.x, size.y});
    }
  }
  // Category names stay on an empty chart; only bars, lines and data labels are left out.
  if (chart.flagged_empty) return;

  const double low = layout.low, high = layout.high;
  const auto to_pixel = [&](double value) {
    return horizontal ? ValueToPixel(value, low, high, plot.x, plot.width)
                      : ValueToPixel(value, low, high, plot.y + plot.height, -plot.height);
  };
  // `from` and `thickness` run across the value axis, `begin` and `end` along it. Taking the
  // minimum and the absolute difference gives a positive size for negative values and for the
  // upward-running column axis alike.
  const auto bar = [&](float from, float thickness, double begin, double end) {
    const float a = to_pixel(begin), b = to_pixel(end);
    return horizontal ? FloatRect{std::min(a, b), from, std::abs(b - a), thickness}
                      : FloatRect{from, std::min(a, b), thickness, std::abs(b - a)};
  };
  std::vector<size_t> bars, lines;
  // Holds indices into chart.series, not copies: the placed bars and lines carry them on so that
  // drawing can look up colours and labels.
  for (size_t s = 0; s < chart.series.size(); ++s)
    (IsLine(chart.series[s].category) || IsLine(chart.category) ? lines : bars).push_back(s);
  const FloatPoint depth = layout.depth;
  const float gap = 2 * scale;
  if (!bars.empty()) {
    // A quarter of the slot stays free between groups. A slot of 80 leaves 60: three series get 20
    // each side by side, or the full 60 when stacked.
    const float group = slot * 0.75f;
    const float thickness = chart.stacked ? group : group / static_cast<float>(bars.size());
    for (size_t i = 0; i < categories; ++i) {
      const float from = start + slot * static_cast<float>(i) + (slot - group) / 2;
      double up = 0, down = 0;
      for (size_t b = 0; b < bars.size(); ++b) {
        const ReportChartSeries& series = chart.series[bars[b]];
        // Shorter series simply have no bar in the later categories; their place in the group
        // stays empty.
        if (i >= series.points.size()) continue;
        const double value = std::clamp(Finite(series.points[i].value), low, high);
        FloatRect rect;
        if (chart.stacked) {
          // Positive and negative values grow two separate stacks away from zero: 5, -2 and 3 give
          // bars from 0 to 5, 0 to -2 and 5 to 8. ValueRange sums the same way, so the stacks fit
          // the range.
          double& stack = value >= 0 ? up : down;
          rect = bar(from, thickness, stack, std::clamp(stack + value, low, high));
          stack += value;
        } else {
          rect = bar(from + thickness * static_cast<float>(b), thickness, 0.0, value);
        }
        layout.bars.push_back({bars[b], i, rect});
      }
    }
    // A 3-D bar's faces go behind its neighbour towards the depth: those
    // nearer the back are painted first.
    if (depth.x > 0)
      std::stable_sort(layout.bars.begin(), layout.bars.end(), [horizontal](const ReportChartBar& a, const ReportChartBar& b) {
        // Depth points up and right, so horizontal bars are painted from the bottom up and columns
        // from left to right. Stacked columns of one category compare equal and keep their
        // stacking order. Sorting must be finished before the labels below, which use positions in
        // layout.bars.
        return horizontal ? a.rect.y > b.rect.y : a.rect.x < b.rect.x;
      });
  }
  for (size_t s : lines) {
    ReportChartPolyline polyline{s, {}, false};
    const ReportChartSeries& series = chart.series[s];
    for (size_t i = 0; i < series.points.size() && i < categories; ++i) {
      // Points sit in the middle of their slots, in line with the category names and the bar
      // groups.
      const float along = start + slot * (static_cast<float>(i) + 0.5f);
      const float value = to_pixel(std::clamp(Finite(series.points[i].value), low, high));
      polyline.points.push_back(horizontal ? FloatPoint{value, along} : FloatPoint{along, value});
    }
    layout.lines.push_back(std::move(polyline));
  }
  // Data labels keep off other labels, off the other bars (with their depth
  // faces) and off the other points of lines.
  std::vector<FloatRect> taken;
  // One obstacle per bar, in the order of layout.bars, so that a bar's index is also the index of
  // its own obstacle. Since depth.y is negative, adding it raises the top and subtracting it adds
  // height.
  for (const ReportChartBar& placed : layout.bars)
    taken.push_back({placed.rect.x, placed.rect.y + depth.y, placed.rect.width + depth.x, placed.rect.height - depth.y});
  // Taken before the markers are added: it ends the bars and tells PlacePointLabels where the
  // markers begin.
  const size_t bar_count = taken.size();
  AddMarkers(layout.lines, scale, taken);
  if (slot < 2 * line) AddSegments(layout.lines, scale, taken);
  for (const ReportChartLabel& name : layout.category_labels) taken.push_back(name.rect);
  LabelPlacer values(canvas, font, rest, gap, layout.data_labels, std::move(taken));
  // Stacked bars carry no values of their own; line points in the same chart are still labelled
  // further down.
  if (chart.show_data_labels && !chart.stacked)
    for (size_t b = 0; b < bar_count; ++b) {
      const FloatRect& rect = layout.bars[b].rect;
      const double value = Finite(chart.series[layout.bars[b].series].points[layout.bars[b].point].value);
      const std::wstring text = chart.axis.LabelText(value / frame.divisor);
      const FloatPoint size = values.Measure(text);
      // The label goes beyond the bar's far end: past the depth faces for positive values, on the
      // opposite side for negative ones. If that one place is taken, the bar stays unlabelled.
      FloatRect box;
      if (horizontal)
        box = value >= 0 ? FloatRect{rect.x + rect.width + depth.x + gap,
                                     rect.y + rect.height / 2 - size.y / 2 + depth.y / 2, size.x, size.y}
                         : FloatRect{rect.x - gap - size.x, rect.y + rect.height / 2 - size.y / 2, size.x, size.y};
      else
        box = value >= 0 ? FloatRect{rect.x + rect.width / 2 - size.x / 2 + depth.x / 2,
                                     rect.y + depth.y - gap - size.y, size.x, size.y}
                         : FloatRect{rect.x + rect.width / 2 - size.x / 2, rect.y + rect.height + gap, size.x, size.y};
      values.Place(text, box, false, b);
    }
  if (chart.show_data_labels) PlacePointLabels(chart, layout.lines, horizontal, scale, frame.divisor, bar_count, values);
}

// Factors below 1 scale the channels towards black; above 1 the excess is the share of the way to
// white: 100 at 1.35 becomes 100 + 155 * 0.35, cut to 154.
RgbaColour Shade(RgbaColour colour, float factor) {
  const auto channel = [factor](uint8_t value) {
    const float shaded = factor < 1 ? value * factor : value + (255 - value) * (factor - 1);
    return static_cast<uint8_t>(std::clamp(shaded, 0.0f, 255.0f));
  };
  return MakeColour(channel(colour.red), channel(colour.green), channel(colour.blue));
}

std::vector<FloatPoint> Arc(FloatPoint centre, float radius, double start, double sweep) {
  std::vector<FloatPoint> points;
  // Roughly one step for every two degrees and at least two, so a thin slice keeps a curved edge.
  // Both ends are included; a full circle therefore repeats its first point.
  const int steps = std::max(2, static_cast<int>(std::abs(sweep) / (std::numbers::pi / 90)));
  for (int k = 0; k <= steps; ++k) points.push_back(OnCircle(centre, radius, start + sweep * k / steps));
  return points;
}

void DrawSlices(ViewCanvas& canvas, const ReportChartLayout& layout, float scale) {
  // Rings are slices of a pie over which the hole is painted in the page's
  // white, outermost first, so no ring needs a seam.
  std::vector<const ReportChartRing*> rings;
  for (const ReportChartRing& ring : layout.rings) rings.push_back(&ring);
  // A smaller ring has to follow a larger one, because painting the larger ring's white hole would
  // cover it.
  std::sort(rings.begin(), rings.end(), [](const ReportChartRing* a, const ReportChartRing* b) { return a->outer > b->outer; });
  for (const ReportChartRing* ring : rings) {
    bool any = false;
    for (const ReportChartWedge& wedge : layout.wedges) {
      if (wedge.series != ring->series) continue;
      any = true;
      std::vector<FloatPoint> slice = Arc(layout.centre, ring->outer, wedge.start, wedge.sweep);
      // The centre turns the arc into a sector. A full circle goes without it and without the
      // white outline, which would draw a cut from the rim to the middle.
      if (wedge.sweep < kTwoPi - 1e-9) slice.push_back(layout.centre);
      canvas.FillPolygonSmooth(slice, DefaultSeriesColour(wedge.point));
      if (wedge.sweep < kTwoPi - 1e-9) canvas.DrawPolygonSmooth(std::move(slice), 1.5f * scale, ColourWhite());
    }
    if (!any) {
      // Nothing to share out: the ring's frame alone.
      canvas.FillPolygonSmooth(Arc(layout.centre, ring->outer, 0, kTwoPi), ColourGrey240());
      canvas.DrawPolygonSmooth(Arc(layout.centre, ring->outer, 0, kTwoPi), 1.0f * scale, ColourGrey200());
    }
    if (ring->inner > 0) {
      canvas.FillPolygonSmooth(Arc(layout.centre, ring->inner, 0, kTwoPi), ColourWhite());
      if (!any) canvas.DrawPolygonSmooth(Arc(layout.centre, ring->inner, 0, kTwoPi), 1.0f * scale, ColourGrey200());
    }
  }
}

void DrawPolarGrid(ViewCanvas& canvas, const ReportChartLayout& layout, size_t categories) {
  const auto angle_of = [categories](size_t i) {
    return kTop + kTwoPi * static_cast<double>(i) / static_cast<double>(categories);
  };
  // From three categories on the grid lines are polygons with a corner on each spoke; fewer
  // corners enclose no area, so a circle is used.
  const auto web = [&](float radius) {
    if (categories < 3) return Arc(layout.centre, radius, 0, kTwoPi);
    std::vector<FloatPoint> points;
    for (size_t i = 0; i < categories; ++i) points.push_back(OnCircle(layout.centre, radius, angle_of(i)));
    return points;
  };
  // Rounds up so that at most 36 spokes are drawn: 100 categories give a step of 3 and 34 spokes.
  const size_t every = std::max<size_t>(1, (categories + 35) / 36);
  for (size_t i = 0; i < categories; i += every)
    canvas.DrawSmoothLine(layout.centre, OnCircle(layout.centre, layout.radius, angle_of(i)), 1.0f, ColourGrey230());
  for (double tick : layout.ticks) {
    const float radius = layout.radius * static_cast<float>((tick - layout.low) / (layout.high - layout.low));
    // The tick at the low end has radius 0 and leaves nothing to draw. The outermost line gets a
    // darker grey as the chart's border.
    if (radius > 0)
      canvas.DrawPolygonSmooth(web(radius), 1.0f, tick >= layout.high ? MakeColour(160, 160, 160) : ColourGrey230());
  }
}

}  // namespace

RgbaColour DefaultSeriesColour(size_t index) {
  static constexpr RgbaColour kPalette[] = {
      MakeColour(79, 129, 189), MakeColour(192, 80, 77),  MakeColour(155, 187, 89), MakeColour(128, 100, 162),
      MakeColour(75, 172, 198), MakeColour(247, 150, 70), MakeColour(44, 77, 117),  MakeColour(119, 44, 42),
      MakeColour(95, 117, 48),  MakeColour(77, 59, 98),   MakeColour(39, 106, 124), MakeColour(182, 87, 8),
  };
  // The twelve colours repeat: index 12 looks like index 0.
  return kPalette[index % std::size(kPalette)];
}

ReportChartSeries& ReportChart::AddSeries(std::wstring name, int32_t series_category) {
  ReportChartSeries& added = series.emplace_back();
  added.name = std::move(name);
  added.category = series_category;
  // The new series is already counted, hence the - 1: the first one added gets palette colour 0.
  added.colour = DefaultSeriesColour(series.size() - 1);
  return added;
}

size_t ReportChart::PointCount() const {
  size_t count = 0;
  for (const ReportChartSeries& one : series) count += one.points.size();
  return count;
}

// Looks at the points present when it is called, so it belongs after filling. A chart without
// points is flagged too, and NaN or infinite values count as zero.
void ReportChart::FlagEmptyWhenAllZero() {
  flagged_empty = true;
  for (const ReportChartSeries& one : series)
    for (const ReportChartPoint& point : one.points)
      if (Finite(point.value) != 0.0) flagged_empty = false;
}

// Carves the area from the outside in: padding, title at the top, legend at the bottom, and what
// remains goes to the chart. Range and ticks must be settled before the plot is sized, because the
// widest tick label decides how much room the value axis needs.
ReportChartLayout LayoutReportChart(ViewCanvas& canvas, const ReportChart& chart, const FloatRect& area, float scale) {
  ReportChartLayout layout;
  layout.pie = IsPie(chart.category);
  layout.polar = chart.category == chart_polar;
  layout.horizontal = IsHorizontal(chart.category);
  // Series without points still show the chart's frame: its title,
  // axes and legend, with nothing plotted.
  if (!(area.width > 0) || !(area.height > 0) || chart.series.empty()) return layout;
  const float pad = 8.0f * scale;
  FloatRect rest{area.x + pad, area.y + pad, area.width - 2 * pad, area.height - 2 * pad};
  if (!chart.title.empty()) {
    FontDescriptor font = MakeFont(scale, kTitleHeight, true);
    const float height = canvas.MeasureText(chart.title, font).y + pad / 2;
    layout.title = {rest.x, rest.y, rest.width, height};
    rest.y += height;
    rest.height -= height;
  }
  if (chart.legend_position != kLegendNone) {
    FontDescriptor font = MakeFont(scale, kFontHeight, false);
    const std::vector<LegendEntry> entries = LegendEntries(canvas, chart, layout.pie, font, scale);
    // Wrapped to the same width that is stored in layout.legend, so DrawReportChart arrives at the
    // same number of lines as the height allows for.
    const size_t lines = WrapLegend(entries, rest.width).size();
    if (lines > 0) {
      const float line = canvas.MeasureText(L"Ag", font).y;
      // The 6 is a margin of 3 above and below the lines; drawing starts 3 below the top.
      const float height = static_cast<float>(lines) * line + 6.0f * scale;
      layout.legend = {rest.x, rest.y + rest.height - height, rest.width, height};
      rest.height -= height + pad / 2;
    }
  }
  if (!(rest.width >= 1) || !(rest.height >= 1)) return layout;
  if (layout.pie) {
    LayoutPie(canvas, chart, rest, scale, layout);
    return layout;
  }
  AxisFrame frame;
  frame.longest = LongestSeries(chart);
  frame.categories = frame.longest != nullptr ? frame.longest->points.size() : 0;
  frame.divisor = chart.axis.GetDisplayDivisor();
  auto [low, high] = ValueRange(chart, frame.categories);
  if (chart.show_data_labels) {
    // Room beyond the longest bars for their labels.
    const double headroom = (high - low) * 0.08;
    // Only a side that holds values grows: 0 to 100 becomes 0 to 108 and keeps its zero.
    if (high > 0) high += headroom;
    if (low < 0) low -= headroom;
  }
  // Applied after the headroom, so a fixed end is not moved by it.
  if (chart.fixed_minimum) low = *chart.fixed_minimum;
  if (chart.fixed_maximum) high = *chart.fixed_maximum;
  const double divisor = frame.divisor;
  // Ticks are chosen in the units the labels show, so that the labels come out round. Values up to
  // 3,400,000 with a divisor of 1,000,000 and a resolution of 0.01 become 0 to 3.4, get step 1 and
  // end at 4, which is turned back into 4,000,000 below.
  double shown_low = low / divisor, shown_high = high / divisor;
  std::vector<double> ticks = NiceTicks(shown_low, shown_high, std::pow(10.0, -chart.axis.LabelDigits()));
  // With both ends fixed, NiceTicks' outward rounding is undone: for 0 to 23 the axis ends at 23
  // and the tick at 25 goes. With one end fixed, the rounded range stays.
  if (chart.fixed_minimum && chart.fixed_maximum && *chart.fixed_maximum > *chart.fixed_minimum) {
    shown_low = low / divisor;
    shown_high = high / divisor;
    // A fixed range keeps only the ticks within it.
    const double slack = (shown_high - shown_low) * 1e-9;
    std::erase_if(ticks, [&](double tick) { return tick < shown_low - slack || tick > shown_high + slack; });
  }
  // From here on range and ticks are in the units of the points again; only label texts are
  // divided.
  layout.low = shown_low * divisor;
  layout.high = shown_high * divisor;
  for (double& tick : ticks) tick *= divisor;
  layout.ticks = std::move(ticks);
  if (layout.polar) {
    LayoutPolar(canvas, chart, rest, scale, frame, layout);
    return layout;
  }

  FontDescriptor font = MakeFont(scale, kFontHeight, false);
  const float line = canvas.MeasureText(L"Ag", font).y;
  float value_labels = 0;
  // Measures the very texts that are drawn later, so the widest one fits the room reserved.
  for (double tick : layout.ticks)
    value_labels = std::max(value_labels, canvas.MeasureText(chart.axis.LabelText(tick / divisor), font).x);
  const float axis_name = chart.value_axis_name.empty() ? 0.0f : line + pad / 2;
  if (layout.horizontal) {
    float category_labels = 0;
    for (const ReportChartPoint& point : frame.longest->points)
      category_labels = std::max(category_labels, canvas.MeasureText(point.label, font).x);
    // Names take at most 30 percent of the width; LayoutAxisMarks narrows longer ones to the room
    // left.
    category_labels = std::min(category_labels + pad / 2, rest.width * 0.3f);
    // Tick labels are centred under their grid lines, so half of the widest one may stick out to
    // the right of the plot.
    layout.plot = {rest.x + category_labels, rest.y, rest.width - category_labels - value_labels / 2,
                   rest.height - line - pad / 2 - axis_name};
  } else {
    const float left = value_labels + pad / 2 + axis_name;
    // Half a text line stays free at the top for the highest tick label, which is centred on its
    // grid line; a full line and a small gap below hold the category names.
    layout.plot = {rest.x + left, rest.y + line / 2, rest.width - left, rest.height - line / 2 - line - pad / 2};
  }
  if (layout.plot.width < 1 || layout.plot.height < 1) {
    layout.plot = {};
    return layout;
  }
  LayoutAxisMarks(canvas, chart, area, rest, scale, frame, layout);
  return layout;
}

void DrawReportChart(ViewCanvas& canvas, const ReportChart& chart, const FloatRect& area, float scale) {
  const ReportChartLayout layout = LayoutReportChart(canvas, chart, area, scale);
  // Repeats the early exit of LayoutReportChart, which leaves title, plot and legend unset in
  // these cases.
  if (!(area.width > 0) || !(area.height > 0) || chart.series.empty()) return;
  const FloatRect clip = area;
  const float pad = 8.0f * scale;
  if (!chart.title.empty()) {
    FontDescriptor font = MakeFont(scale, kTitleHeight, true);
    canvas.DrawText(chart.title, font, layout.title, MakeColour(64, 64, 64),
                    kTextCentre | kTextSingleLine | kTextEndEllipsis);
  }
  FontDescriptor font = MakeFont(scale, kFontHeight, false);
  const RgbaColour text_colour = MakeColour(64, 64, 64);
  const RgbaColour grid_colour = ColourGrey230();
  const RgbaColour axis_colour = MakeColour(128, 128, 128);
  const ReportChartSeries* longest = LongestSeries(chart);
  const size_t categories = longest != nullptr ? longest->points.size() : 0;
  const double divisor = chart.axis.GetDisplayDivisor();
  const float line = canvas.MeasureText(L"Ag", font).y;

  // Joins neighbouring points, adds the closing segment for full polar lines, and paints the
  // markers last so that they cover the joints. A series with one point shows as a marker alone.
  const auto draw_series_line = [&](const ReportChartPolyline& polyline) {
    const RgbaColour colour = chart.series[polyline.series].colour;
    const std::vector<FloatPoint>& points = polyline.points;
    for (size_t i = 1; i < points.size(); ++i) canvas.DrawSmoothLine(points[i - 1], points[i], 2 * scale, colour);
    if (polyline.closed && points.size() > 2) canvas.DrawSmoothLine(points.back(), points.front(), 2 * scale, colour);
    const float marker = MarkerSize(scale);
    for (const FloatPoint& point : points)
      canvas.FillRect(FloatRect{point.x - marker / 2, point.y - marker / 2, marker, marker}, colour, clip);
  };

  if (layout.pie) {
    DrawSlices(canvas, layout, scale);
  } else if (layout.polar && layout.radius > 0) {
    DrawPolarGrid(canvas, layout, categories);
    for (const ReportChartPolyline& polyline : layout.lines) draw_series_line(polyline);
  } else if (!layout.polar && layout.plot.width > 0 && layout.plot.height > 0) {
    const FloatRect& plot = layout.plot;
    const double low = layout.low, high = layout.high;
    const FloatPoint depth = layout.depth;
    const bool deep = depth.x > 0;
    // Value grid lines and labels; with depth the grid runs along the floor
    // or side wall to the back wall.
    for (double tick : layout.ticks) {
      const std::wstring label = chart.axis.LabelText(tick / divisor);
      if (layout.horizontal) {
        const float x = ValueToPixel(tick, low, high, plot.x, plot.width);
        const FloatPoint front{x, plot.y + plot.height}, back{x + depth.x, plot.y + plot.height + depth.y};
        // In 3-D the line first runs from the front edge of the floor to the back, then up the
        // back wall. Without depth front and back coincide, and this piece is left out.
        if (deep) canvas.DrawLine(front, back, 0, 1, grid_colour);
        canvas.DrawLine({back.x, plot.y + depth.y}, back, 0, 1, grid_colour);
        // The box is centred on the grid line and wider than the text needs, so no ellipsis is
        // asked for.
        canvas.DrawText(label, font, FloatRect{x - 60 * scale, plot.y + plot.height + 2 * scale, 120 * scale, line},
                        text_colour, kTextCentre | kTextSingleLine);
      } else {
        const float y = ValueToPixel(tick, low, high, plot.y + plot.height, -plot.height);
        const FloatPoint front{plot.x, y}, back{plot.x + depth.x, y + depth.y};
        if (deep) canvas.DrawLine(front, back, 0, 1, grid_colour);
        canvas.DrawLine(back, {plot.x + plot.width + depth.x, back.y}, 0, 1, grid_colour);
        canvas.DrawText(label, font, FloatRect{area.x, y - line / 2, plot.x - area.x - pad / 2, line}, text_colour,
                        kTextRight | kTextVCentre | kTextSingleLine);
      }
    }
    if (!chart.value_axis_name.empty()) {
      if (layout.horizontal)
        canvas.DrawText(chart.value_axis_name, font,
                        FloatRect{plot.x, plot.y + plot.height + line + pad / 2, plot.width, line}, text_colour,
                        kTextCentre | kTextSingleLine | kTextEndEllipsis);
      else
        canvas.DrawVerticalText(chart.value_axis_name, font, FloatRect{area.x + pad, plot.y, line, plot.height},
                                text_colour);
    }
    // Painted after the grid and in the order the layout sorted them, since later bars cover the
    // faces of earlier ones.
    for (const ReportChartBar& bar : layout.bars) {
      const RgbaColour colour = chart.series[bar.series].colour;
      const FloatRect& rect = bar.rect;
      if (deep) {
        const auto shifted = [depth](FloatPoint point) { return FloatPoint{point.x + depth.x, point.y + depth.y}; };
        // The top face is lightened and the right face darkened; the front is painted last in the
        // plain colour and so gets clean edges.
        canvas.FillPolygonSmooth({rect.GetTopLeft(), rect.GetTopRight(), shifted(rect.GetTopRight()),
                                  shifted(rect.GetTopLeft())},
                                 Shade(colour, 1.35f));
        canvas.FillPolygonSmooth({rect.GetTopRight(), rect.GetBottomRight(), shifted(rect.GetBottomRight()),
                                  shifted(rect.GetTopRight())},
                                 Shade(colour, 0.7f));
      }
      canvas.FillRect(rect, colour, clip);
    }
    // A 3-D line is a ribbon towards the depth, its front edge the line.
    if (deep)
      for (const ReportChartPolyline& polyline : layout.lines) {
        const RgbaColour colour = Shade(chart.series[polyline.series].colour, 1.3f);
        const auto shifted = [depth](FloatPoint point) { return FloatPoint{point.x + depth.x, point.y + depth.y}; };
        for (size_t i = 1; i < polyline.points.size(); ++i) {
          const FloatPoint a = polyline.points[i - 1], b = polyline.points[i];
          // One quadrilateral per segment, drawn before the lines so that the front edge stays
          // visible on top of the ribbon.
          canvas.FillPolygonSmooth({a, b, shifted(b), shifted(a)}, colour);
        }
      }
    for (const ReportChartPolyline& polyline : layout.lines) draw_series_line(polyline);
    // The zero line and the axis over the bars.
    const float base = layout.horizontal ? ValueToPixel(std::clamp(0.0, low, high), low, high, plot.x, plot.width)
                                         : ValueToPixel(std::clamp(0.0, low, high), low, high, plot.y + plot.height,
                                                        -plot.height);
    // Zero is clamped into the range, so with a fixed range that leaves zero out the axis runs
    // along the nearer edge of the plot.
    if (layout.horizontal)
      canvas.DrawLine({base, plot.y}, {base, plot.y + plot.height}, 0, 1, axis_colour);
    else
      canvas.DrawLine({plot.x, base}, {plot.x + plot.width, base}, 0, 1, axis_colour);
  }
  // Labels are painted over the marks. Only category names ask for an ellipsis, as their boxes may
  // have been narrowed; the other boxes were measured to fit.
  for (const ReportChartLabel& label : layout.category_labels)
    canvas.DrawText(label.text, font, label.rect, text_colour, kTextCentre | kTextVCentre | kTextSingleLine | kTextEndEllipsis);
  for (const ReportChartLabel& label : layout.tick_labels)
    canvas.DrawText(label.text, font, label.rect, text_colour, kTextCentre | kTextVCentre | kTextSingleLine);
  // Labels lying on a slice are white, those beside one use the normal text colour.
  for (const ReportChartLabel& label : layout.data_labels)
    canvas.DrawText(label.text, font, label.rect, label.on_fill ? ColourWhite() : text_colour,
                    kTextCentre | kTextVCentre | kTextSingleLine);

  if (layout.legend.width > 0 && layout.legend.height > 0) {
    const std::vector<LegendEntry> entries = LegendEntries(canvas, chart, layout.pie, font, scale);
    // legend.width is the width the layout wrapped to, so the lines break at the same entries.
    const std::vector<std::vector<size_t>> wrapped = WrapLegend(entries, layout.legend.width);
    const float m = 3.0f * scale, key = 10.0f * scale;
    float y = layout.legend.y + m;
    for (const std::vector<size_t>& entries_of_line : wrapped) {
      float width = 0;
      for (size_t i : entries_of_line) width += entries[i].width;
      // Each line is centred under the plot.
      float x = layout.legend.x + std::max(0.0f, (layout.legend.width - width) / 2);
      for (size_t i : entries_of_line) {
        // Centres the key on the text line. The text starts 3 * scale after it, and the next entry
        // begins a full entry width further on.
        canvas.FillRect(FloatRect{x + m, y + (line - key) / 2, key, key}, entries[i].colour, clip);
        canvas.DrawText(entries[i].label, font, FloatRect{x + m + key + m, y, entries[i].width - key - m, line},
                        text_colour, kTextSingleLine | kTextVCentre | kTextEndEllipsis);
        x += entries[i].width;
      }
      y += line;
    }
  }
}

void FillChartFromPrimaveraTable(ReportChart& chart, reports::PrimaveraTableChart* table) {
  // Leaves before clearing, so a chart given no usable table keeps the series it had.
  if (table == nullptr || table->columns.empty() || table->columns.front() == nullptr) return;
  chart.RemoveAllSeries();
  const DisplaySettings& settings = SettingsInUse();
  // Codes outside 0 to 4 give an empty text, which leaves empty parentheses in the series name.
  const auto letter = [](int32_t code) { return code >= 0 && code <= 4 ? GetUnitOfTimeAbbreviation(code) : L""; };
  // The activity rows that pass the filters, in tree order, at most 100.
  std::vector<Row*> rows;
  // Walks the tree with an explicit stack instead of recursion and stops as soon as enough rows
  // are found.
  std::vector<Row*> stack{table->root_row.get()};
  while (!stack.empty() && rows.size() < kMaxPrimaveraPoints) {
    Row* row = stack.back();
    stack.pop_back();
    if (row == nullptr) continue;
    // A row that is no activity or fails the filter is not collected, but its children are still
    // visited.
    if (row->IsActivityRow() && (table->filters == nullptr || table->filters->Matches(*row))) rows.push_back(row);
    // Pushed in reverse so that the first child is popped first: a row's whole subtree comes
    // before its next sibling.
    for (auto child = row->children.rbegin(); child != row->children.rend(); ++child) stack.push_back(child->get());
  }
  // The value axis speaks the first column's units; the legend names the
  // others' in their series names.
  chart.axis.value_kind = AxisKindOf(table->columns.front()->value_type);
  // Collects the values of all columns, because the axis settles its scale from them together once
  // the last column is read.
  std::vector<double> values;
  for (const auto& column : table->columns) {
    if (column == nullptr) continue;
    std::wstring name = column->GetCaption();
    switch (column->value_type) {
      case ValueType::kCost: name += L", (" + CostDisplaySymbols().currency_symbol + L")"; break;
      case ValueType::kUnit: name += L", (" + letter(settings.unit_UnitOfTime) + L")"; break;
      case ValueType::kDuration: name += L", (" + letter(settings.duration_UnitOfTime) + L")"; break;
      case ValueType::kPercent: name += L", (%)"; break;
      default: break;
    }
    ReportChartSeries& series = chart.AddSeries(std::move(name), table->chart_category);
    for (Row* row : rows) {
      const s_val* label = row->GetValue(kActivityNameField);
      const s_val* value = row->GetValue(column->field_id);
      double number = 0.0;
      if (value != nullptr) {
        // Costs are taken as numbers; other values are parsed back from their text, so the chart
        // plots the number that the text states. A missing value or an empty text counts as 0.
        if (value->is_cost()) {
          number = value->as_double();
        } else {
          const std::wstring text = value->to_text();
          number = text.empty() ? 0.0 : ParseDouble(text);
        }
      }
      // Added even when the row has no value in this column, so that point i belongs to the same
      // row in each series.
      series.points.push_back({label != nullptr ? label->to_text() : std::wstring(), number});
      values.push_back(Finite(number));
    }
  }
  chart.axis.UpdateMillionsFromValues(values);
}

void FillChartFromSimpleTable(ReportChart& chart, reports::TableChart* table) {
  // Cleared before the null check: unlike with the other table type, a missing table leaves the
  // chart without series.
  chart.RemoveAllSeries();
  if (table == nullptr) return;
  chart.axis.value_kind =
      !table->columns.empty() && table->columns.front() != nullptr ? AxisKindOf(table->columns.front()->value_type) : 0;
  ReportChartSeries& series = chart.AddSeries(L"Activities", chart_bar);
  for (const auto& row : table->rows) {
    // Rows without a first cell add no point and so no category.
    if (row == nullptr || row->cells.empty() || row->cells.front() == nullptr) continue;
    // Only the first cell of a row is charted: its text names the category and its value sets the
    // length, 0 when there is none.
    const reports::ReportCell& cell = *row->cells.front();
    series.points.push_back({cell.text, cell.value != nullptr ? cell.value->as_double() : 0.0});
  }
}

}  // namespace primavera::view
