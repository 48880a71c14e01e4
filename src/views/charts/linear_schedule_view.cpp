/*
 * Turns activities with dates and locations into a chart and paints it. Rebuild derives the shared
 * state first: the two date lists, the top and bottom location and the data date. DateToX and
 * LocationToY read that state to place things, so they give useful positions only after a Rebuild.
 * Draw measures a Frame once and hands it to the painters, which work in content coordinates and
 * add the scroll offsets to whatever must stay pinned. The pinned location axis and time header
 * are painted last, over the activities. A second, much smaller view paints a centred panel with a
 * picture and a message.
 */
#include "views/charts/linear_schedule_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"
#include "platform/draw/surface.h"
#include "values/translator.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/charts/timescale.h"

namespace primavera::view {

namespace {

// Activity fields numbered from here up are user fields: the type id is added to the base, so type
// 42 is read as field 1000042. That leaves 0 free to mean that no such field exists.
constexpr uint32_t kUserFieldBase = 1'000'000;
constexpr uint32_t kProjectDataDate = 325;
constexpr float kFontHeight = 15;
constexpr unsigned kLabelFlags = platform::draw::kTextCentre | platform::draw::kTextSingleLine |
                                 platform::draw::kTextVCentre | platform::draw::kTextWordEllipsis;

// A zoom factor of zero or below counts as 1, so font heights and cell sizes stay positive.
float Zoom() { return ZoomFactor() > 0 ? ZoomFactor() : 1.0f; }

// The height is cut to a whole number: at zoom 1.5 the 15 units become 22, not 22.5. UpdateMetrics
// repeats the same sum when the zoom changes.
std::unique_ptr<FontDescriptor> MakeFont(bool bold) {
  auto font = FontDescriptor::Create(ColourBlack(), static_cast<int32_t>(kFontHeight * Zoom()), L"Calibri");
  if (bold) font->SetBold();
  return font;
}

// The activity field of the user field with that label; 0 without one.
uint32_t UserFieldId(const document::Document* document, std::wstring_view label) {
  if (document == nullptr) return 0;
  const model::UDFTypeRecord* type = document->FindUDFTypeByLabel(label);
  return type != nullptr ? kUserFieldBase + type->udf_type_id.value : 0;
}

// Three cases end as nothing: field 0 from UserFieldId, a missing value, and a value
// LinearLocationOf turns down. Callers therefore need a single test before they use a location.
std::optional<int32_t> LocationValue(model::ActivityRecord& activity, uint32_t field) {
  if (field == 0) return std::nullopt;
  const s_val* value = activity.GetFieldValue(field);
  return value != nullptr ? LinearLocationOf(*value) : std::nullopt;
}

// DrawActivity tells the two codes apart: 3 is placed by its start date and start location, 4 by
// its finish.
bool IsMilestone(const model::ActivityRecord& activity) {
  const int32_t type = activity.task_type.code;
  return type == 3 || type == 4;
}

}  // namespace

// What one draw measures once.
struct LinearScheduleView::Frame {
  // Zoom, then the zoomed width of one time cell and the zoomed height of one location step.
  float z = 1, c = 0, h = 0;
  // Locations per step; GetLocationStep keeps it at 1 or more, so VisibleSteps can divide by it.
  int32_t s = 1;
  // The origin is added to x positions when painting; the two scroll offsets turn pane positions
  // into content positions.
  float origin = 0, hscroll = 0, vscroll = 0;
  FloatRect client;
  // Content width and height, as the two GetContent methods return them.
  float W = 0, C = 0;
  // Field ids looked up by label once per draw, so the location lookups need not search for every
  // activity. 0 means the document has no such field.
  uint32_t start_field = 0, end_field = 0, code_field = 0;
  // Content rectangle the client shows.
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Without a layout nothing is built: the date lists stay empty and both locations stay 0 until
// SetLayout brings a layout.
LinearScheduleView::LinearScheduleView(Layout* layout, document::Document* document)
    : View(layout, document), label_font_(MakeFont(true)), text_font_(MakeFont(false)) {
  data_date_ = s_date();
  if (layout != nullptr) Rebuild();
}

LinearScheduleView::~LinearScheduleView() = default;

// Draw and its helpers dereference the document, the date range and the location scale without
// further tests, so this check has to come before them.
bool LinearScheduleView::Ready() const {
  return GetDocument() != nullptr && GetLayout() != nullptr && GetLayout()->GetDateRange() != nullptr &&
         GetLayout()->GetLocationScale() != nullptr;
}

float LinearScheduleView::GetContentWidth() {
  if (GetDocument() == nullptr || GetLayout() == nullptr || GetLayout()->GetDateRange() == nullptr) return 0;
  const float z = Zoom();
  // One cell per minor date plus the 30 unit location axis: at zoom 1, 20 dates of width 50 give
  // 1030.
  return z * GetLayout()->GetDateRange()->cell_width * static_cast<float>(minor_dates_.size()) + 30 * z;
}

float LinearScheduleView::GetContentHeight() {
  if (GetDocument() == nullptr || GetLayout() == nullptr || GetLayout()->GetLocationScale() == nullptr) return 0;
  const float z = Zoom();
  // The minimum height: with the cell width of 80 that Rebuild sets, eleven bands at zoom 1 take
  // 880 + 50 = 930.
  const float eleven_bands = z * GetLayout()->GetLocationScale()->cell_width * 11 + 50 * z;
  // Tall enough for the deepest band, which eleven need not reach.
  return std::max(eleven_bands, LocationToY(bottom_location_) + 20 * z);
}

// Only the font heights are stored zoomed. The chart's geometry multiplies by the zoom whenever it
// is asked, so it needs no refresh here.
void LinearScheduleView::UpdateMetrics() {
  const auto height = static_cast<int32_t>(kFontHeight * Zoom());
  label_font_->SetHeight(height);
  text_font_->SetHeight(height);
}

void LinearScheduleView::SetLayout(Layout* layout) {
  if (layout == GetLayout()) return;
  // The layout is stored before the rebuild because Rebuild reads it back through GetLayout. With
  // a null layout the old dates stay in the lists, but Ready then stops the drawing.
  StoreLayout(layout);
  Rebuild();
}

int32_t LinearScheduleView::GetLocationStep() const {
  const LocationScale* scale = GetLayout() != nullptr ? GetLayout()->GetLocationScale() : nullptr;
  // The result is a divisor in LocationToY, VisibleSteps and the rounding of the top and bottom
  // location, hence the floor of 1.
  return scale != nullptr && scale->segment_value > 0 ? scale->segment_value : 1;
}

// Searches the user field by its label on each call. Draw keeps the field ids in its Frame instead
// and calls LocationValue directly.
std::optional<int32_t> LinearScheduleView::StartLocation(model::ActivityRecord& activity) const {
  return LocationValue(activity, UserFieldId(GetDocument(), kLinearStartPositionLabel));
}

std::optional<int32_t> LinearScheduleView::EndLocation(model::ActivityRecord& activity) const {
  return LocationValue(activity, UserFieldId(GetDocument(), kLinearEndPositionLabel));
}

// ---------------------------------------------------------------- axes

void LinearScheduleView::Rebuild() {
  text_font_->SetHeight(static_cast<int32_t>(kFontHeight * Zoom()));
  Layout* layout = GetLayout();
  if (layout != nullptr && layout->GetDateRange() != nullptr) {
    // Unzoomed widths, whatever the layout held before; the zoom is multiplied in at each use. The
    // location scale's width serves as the height of one step.
    layout->GetDateRange()->cell_width = 50;
    if (LocationScale* scale = layout->GetLocationScale()) scale->cell_width = 80.0f;
    // With the primary dates switched off, the timescale, both locations and the legend keep their
    // earlier values, while the data date below is still refreshed.
    if (layout->GetDateRange()->show_primary_dates) {
      BuildTimescale();
      top_location_ = GetTopLocation();
      bottom_location_ = GetBottomLocation();
      // The legend is built only while it is empty, so entries already in the layout are not
      // rebuilt.
      if (LinearCodeArray* codes = layout->GetLinearCodes(); codes != nullptr && codes->empty())
        layout->BuildLinearCodes();
    }
  }
  ComputeDataDate();
}

void LinearScheduleView::BuildTimescale() {
  // Cleared before the first early return, so a missing layout or an empty task list leaves an
  // empty axis. DateToX then answers 0 and Draw leaves out the time header.
  minor_dates_.clear();
  major_dates_.clear();
  document::Document* document = GetDocument();
  Layout* layout = GetLayout();
  if (document == nullptr || layout == nullptr || layout->GetDateRange() == nullptr) return;
  s_date start = GetEarliestActivityStart(*document);
  s_date finish = GetLatestActivityFinish(*document);
  ResolveEmptyActivityRange(start, finish);
  if (document->task_list.empty()) return;
  const int32_t scale = EffectiveDateScale(layout->GetDateRange()->date_scale);
  // The major pair is copied from the raw dates before the snapping call, which is handed both
  // pairs.
  s_date major_start = start, major_finish = finish;
  SnapTimescaleRange(start, finish, major_start, major_finish, scale, extra_cells_);
  // Bounded, so a stray date decades away cannot make the axis endless.
  AppendTimescaleUnits(minor_dates_, start, finish, scale, true);
  // The major units run to the last minor date, so both header rows cover the same stretch.
  // Reading that date needs a filled minor list, hence the order of the two calls.
  AppendTimescaleUnits(major_dates_, major_start, minor_dates_.back(), scale, false);
}

// Looks at start locations alone; an activity without a usable one is passed over, and with none
// at all the result is 0.
int32_t LinearScheduleView::GetTopLocation() const {
  document::Document* document = GetDocument();
  const uint32_t field = UserFieldId(document, kLinearStartPositionLabel);
  if (field == 0) return 0;
  std::optional<int32_t> smallest;
  for (const auto& activity : document->task_list)
    if (const auto location = LocationValue(*activity, field); location && (!smallest || *location < *smallest))
      smallest = location;
  const int64_t value = smallest.value_or(0);
  // A smallest value of 0 or more is returned as it stands, without rounding to the step.
  if (value >= 0) return static_cast<int32_t>(value);
  // The largest multiple of the step at or below the value.
  const int64_t s = GetLocationStep();
  // Integer division cuts towards zero, so the value is made positive and rounded up first. With
  // step 100, -130 gives (130 + 99) / 100 = 2 and so -200, while -200 stays -200.
  return static_cast<int32_t>(-((-value + s - 1) / s) * s);
}

int32_t LinearScheduleView::GetBottomLocation() const {
  document::Document* document = GetDocument();
  const uint32_t field = UserFieldId(document, kLinearEndPositionLabel);
  if (field == 0) return 0;
  // Starting from 0 means that a chart whose end locations are all negative still reaches down to
  // 0. The 64-bit type leaves room for the addition in the rounding below.
  int64_t largest = 0;
  for (const auto& activity : document->task_list)
    if (const auto location = LocationValue(*activity, field)) largest = std::max<int64_t>(largest, *location);
  const int64_t s = GetLocationStep();
  // Rounds up to a full step: with step 100, 230 becomes 300, and 300 stays 300 because 399 / 100
  // is 3.
  return static_cast<int32_t>((largest + s - 1) / s * s);
}

void LinearScheduleView::ComputeDataDate() {
  // Reset first, so a missing catalog, field or project leaves a default date instead of the one
  // from an earlier rebuild.
  data_date_ = s_date();
  document::Document* document = GetDocument();
  if (document == nullptr || document->field_catalog == nullptr) return;
  const FieldDescriptor* field = document->field_catalog->FindProjectField(kProjectDataDate);
  if (field == nullptr || !field->available) return;
  // The earliest project data date wins. The flag makes the first project count whatever the
  // default date holds.
  bool first = true;
  for (const auto& project : document->project_list) {
    const int64_t seconds = project->GetFieldValue(kProjectDataDate)->as_time();
    if (first || seconds < data_date_.seconds) data_date_ = s_date(seconds);
    first = false;
  }
}

// Places a date by its share of the seconds between the first and last minor date, so months of
// unequal length get unequal widths. Dates outside that span are extrapolated, not clamped. Fewer
// than two dates leave nothing to scale by and give 0.
float LinearScheduleView::DateToX(const s_date& date) const {
  if (GetDocument() == nullptr || GetLayout() == nullptr || GetLayout()->GetDateRange() == nullptr ||
      minor_dates_.size() < 2)
    return 0;
  const float z = Zoom();
  const double first = static_cast<double>(minor_dates_.front().seconds);
  const double last = static_cast<double>(minor_dates_.back().seconds);
  // The span is a divisor below, so two equal dates must not get past this line.
  if (!(last > first)) return 0;
  const double c = z * GetLayout()->GetDateRange()->cell_width;
  // With 21 dates of width 50 at zoom 1 this is 1050 + 30 - 50 = 1030. The first date then stands
  // at 30, the last at 1060, and one halfway between at 545.
  const double width = c * static_cast<double>(minor_dates_.size()) + 30 * z - c;
  return static_cast<float>((static_cast<double>(date.seconds) - first) / ((last - first) / width) + 30 * z);
}

// Location 0 lies |top| below the first row. With top -200, step 100 and height 80 at zoom 1,
// location -200 stands at 30 and location 100 at 30 + 300 / 100 * 80 = 270. The division is done
// in doubles, so locations between two steps keep their place.
float LinearScheduleView::LocationToY(int64_t location) const {
  const LocationScale* scale = GetLayout() != nullptr ? GetLayout()->GetLocationScale() : nullptr;
  if (scale == nullptr) return 0;
  const double z = Zoom();
  const double h = z * scale->cell_width;
  const double top = std::fabs(static_cast<double>(top_location_));
  return static_cast<float>(30 * z + (top + static_cast<double>(location)) / GetLocationStep() * h);
}

// Matches the text of the activity's shape code against the names in the legend. A missing user
// field, legend or value gives null, and DrawActivities then leaves the activity out.
LinearCode* LinearScheduleView::FindLinearCode(model::ActivityRecord& activity) const {
  const uint32_t field = UserFieldId(GetDocument(), kLinearShapeCodeLabel);
  if (field == 0 || GetLayout() == nullptr || GetLayout()->GetLinearCodes() == nullptr) return nullptr;
  const s_val* value = activity.GetFieldValue(field);
  if (value == nullptr) return nullptr;
  return FindLinearCodeByName(*GetLayout()->GetLinearCodes(), value->to_text());
}

// ---------------------------------------------------------------- drawing

void LinearScheduleView::Draw(const FloatRect& client) {
  if (!Ready()) return;
  ViewCanvas& canvas = GetCanvas();
  Frame frame;
  frame.z = Zoom();
  frame.c = frame.z * GetLayout()->GetDateRange()->cell_width;
  frame.h = frame.z * GetLayout()->GetLocationScale()->cell_width;
  frame.s = GetLocationStep();
  frame.origin = static_cast<float>(canvas.GetHorizontalOrigin());
  frame.hscroll = static_cast<float>(canvas.GetHorizontalOffset());
  frame.vscroll = static_cast<float>(canvas.GetVerticalOffset());
  frame.client = client;
  frame.W = GetContentWidth();
  frame.C = GetContentHeight();
  // The pane in content coordinates, used to leave out activities and location steps that are out
  // of view.
  frame.left = frame.hscroll + client.x;
  frame.right = frame.left + client.width;
  frame.top = frame.vscroll + client.y;
  frame.bottom = frame.top + client.height;
  frame.start_field = UserFieldId(GetDocument(), kLinearStartPositionLabel);
  frame.end_field = UserFieldId(GetDocument(), kLinearEndPositionLabel);
  frame.code_field = UserFieldId(GetDocument(), kLinearShapeCodeLabel);
  // The order is the stacking: grid lines under the activities, the data date line over both. The
  // axis and header fill their strips white and so cover whatever has scrolled beneath them.
  DrawLocationGrid(frame);
  DrawActivities(frame);
  DrawDataDateLine(frame);
  DrawLocationAxis(frame);
  if (!minor_dates_.empty()) DrawTimeHeader(frame);
}

// Returns an inclusive range, empty when last is below first. With m = -200, M = 300 and s = 100
// there are 7 steps, 0 to 6. If h is 80 at zoom 1 and the view runs from y 350 to 450, steps 3 to
// 6 come back.
void LinearScheduleView::VisibleSteps(const Frame& frame, int64_t& first, int64_t& last) const {
  // Steps g = m + k s for k from 0 while g < |m| + M; step k lies at
  // y = 30z + ((|m| + m) / s + k) h.
  const double m = top_location_, M = bottom_location_, s = frame.s;
  const double count = std::ceil((std::fabs(m) + M - m) / s);
  first = 0;
  last = static_cast<int64_t>(count) - 1;
  // No steps, or rows without height: the range 0 to -1 makes the callers' loops run zero times,
  // and h is not used as a divisor.
  if (last < 0 || !(frame.h > 0)) {
    last = -1;
    return;
  }
  const double offset = (std::fabs(m) + m) / s;
  // One step more on both sides keeps a band that shows only in part.
  const double from = std::floor((frame.top - 30 * frame.z) / frame.h - offset) - 1;
  const double to = std::ceil((frame.bottom - 30 * frame.z) / frame.h - offset) + 1;
  first = std::max<int64_t>(0, static_cast<int64_t>(std::max(from, -1.0)));
  // The upper end is cut to the step count while still a double, so the cast does not depend on
  // how far down the view reaches.
  last = std::min<int64_t>(last, static_cast<int64_t>(std::min(to, count)));
}

void LinearScheduleView::DrawLocationGrid(const Frame& frame) {
  int64_t first = 0, last = -1;
  VisibleSteps(frame, first, last);
  for (int64_t k = first; k <= last; ++k) {
    const float y = LocationToY(int64_t{top_location_} + k * frame.s);
    // A line this high would fall inside the time header, which covers the top 30 zoomed units of
    // the pane.
    if (y - frame.vscroll < 30 * frame.z) continue;
    GetCanvas().DrawLine({frame.origin, y}, {frame.W + 30 * frame.z, y}, 0, 1, ColourMarkerBlue());
  }
}

void LinearScheduleView::DrawActivities(const Frame& frame) {
  if (frame.code_field == 0) return;
  for (const auto& owned : GetDocument()->task_list) {
    model::ActivityRecord& activity = *owned;
    LinearCode* code = FindLinearCode(activity);
    // An activity needs a matching legend entry that is switched on; otherwise neither its shape
    // nor its markers appear.
    if (code == nullptr || !code->display) continue;
    DrawActivity(frame, activity, *code);
  }
}

// Code type 3 draws a diamond at one point; types 0, 1 and 2 draw a line, a slanted band and a
// block between two points and need both locations. Shapes wholly outside the visible rectangle
// are dropped before anything is painted.
void LinearScheduleView::DrawActivity(const Frame& frame, model::ActivityRecord& activity, const LinearCode& code) {
  ViewCanvas& canvas = GetCanvas();
  const std::optional<int32_t> start = LocationValue(activity, frame.start_field);
  const std::optional<int32_t> end = LocationValue(activity, frame.end_field);
  const float z = frame.z;
  const bool milestone = IsMilestone(activity);
  if (code.type == 3) {
    // Task type 3 is placed by its start date and location, every other task type by its finish.
    // Only the location of that end has to be present.
    const bool at_start = activity.task_type.code == 3;
    const std::optional<int32_t> location = at_start ? start : end;
    if (!location) return;
    const float x = DateToX(at_start ? activity.start_date : activity.end_date) + frame.origin;
    const float y = LocationToY(*location);
    if (x + 8 * z < frame.left || x - 8 * z > frame.right || y + 8 * z < frame.top || y - 8 * z > frame.bottom)
      return;
    std::vector<FloatPoint> diamond{{x - 8 * z, y}, {x, y - 8 * z}, {x + 8 * z, y}, {x, y + 8 * z}};
    // The fill comes first because the outline call below takes the points over by move.
    canvas.FillPolygonSmooth(diamond, code.main_color);
    canvas.DrawPolygonSmooth(std::move(diamond), 1, code.border_color);
    return;
  }
  // A milestone whose legend entry is not of type 3 draws nothing.
  if (milestone || code.type < 0 || code.type > 2 || !start || !end) return;
  const float x1 = DateToX(activity.start_date) + frame.origin;
  const float x2 = DateToX(activity.end_date) + frame.origin;
  const float y1 = LocationToY(*start), y2 = LocationToY(*end);
  // How far a shape may stick out past its two points: an end marker reaches 10 zoomed units, and
  // the rest is the band's fixed half width of 5.
  const float reach = 10 * z + 5;
  if (std::max(x1, x2) + reach < frame.left || std::min(x1, x2) - reach > frame.right ||
      std::max(y1, y2) + reach < frame.top || std::min(y1, y2) - reach > frame.bottom)
    return;
  switch (code.type) {
    case 0:
      DrawEndMarker({x1, y1}, code.start_shape, true);
      DrawEndMarker({x2, y2}, code.end_shape, false);
      canvas.DrawSmoothLine({x1, y1}, {x2, y2}, 4, code.main_color);
      break;
    case 1: {
      // A band 10 units wide whatever the zoom, slanting from the start point to the finish point.
      // The fifth point repeats the first and closes the outline.
      std::vector<FloatPoint> band{{x1 - 5, y1}, {x1 + 5, y1}, {x2 + 5, y2}, {x2 - 5, y2}, {x1 - 5, y1}};
      canvas.FillPolygonSmooth(band, code.main_color);
      canvas.DrawPolygonSmooth(std::move(band), 1, code.border_color);
      DrawEndMarker({x1, y1}, code.start_shape, true);
      DrawEndMarker({x2, y2}, code.end_shape, false);
      break;
    }
    case 2: {
      // The upper edge is the smaller y, so an activity that runs towards lower locations still
      // gives a block of positive height. The start marker then sits at the top left and the end
      // marker at the bottom right, whichever location is larger.
      const float top = std::min(y1, y2), bottom = std::max(y1, y2);
      const FloatRect block(x1, top, x2 - x1, bottom - top);
      const FloatRect no_clip;
      canvas.FillRect(block, code.main_color, no_clip);
      canvas.DrawText(activity.task_name.to_text(), *text_font_, block, ColourBlack(), kLabelFlags);
      // The frame follows the fill and the name, so neither covers the border.
      canvas.FrameRect(block, 1, code.border_color, no_clip);
      DrawEndMarker({x1, top}, code.start_shape, true);
      DrawEndMarker({x2, bottom}, code.end_shape, false);
      break;
    }
    default:
      break;
  }
}

// Shapes 1, 2, 10 and 11 are triangles pointing up, down, left and right. For 1 and 2 the start
// marker lies above the point and the end marker below it; for 10 and 11 they lie left and right
// of it. A marker thus stays on the outer side of its end.
void LinearScheduleView::DrawEndMarker(FloatPoint p, int32_t shape, bool at_start) {
  ViewCanvas& canvas = GetCanvas();
  const float z = Zoom();
  // No corner lies more than 10 zoomed units from the point, so this square holds the whole
  // marker.
  const FloatRect clip(p.x - 10 * z, p.y - 10 * z, 20 * z, 20 * z);
  std::vector<FloatPoint> points;
  switch (shape) {
    case 1:
      points = at_start ? std::vector<FloatPoint>{{p.x - 8 * z, p.y}, {p.x, p.y - 10 * z}, {p.x + 8 * z, p.y}}
                        : std::vector<FloatPoint>{p, {p.x + 8 * z, p.y + 10 * z}, {p.x - 8 * z, p.y + 10 * z}};
      break;
    case 2:
      points = at_start ? std::vector<FloatPoint>{p, {p.x - 8 * z, p.y - 8 * z}, {p.x + 8 * z, p.y - 8 * z}}
                        : std::vector<FloatPoint>{{p.x - 8 * z, p.y}, {p.x + 8 * z, p.y}, {p.x, p.y + 10 * z}};
      break;
    case 3: {
      // The rounded square is 10 zoomed units wide. At a start it runs from 8 before the point to
      // 2 past it, at an end from the point to 10 past it.
      const FloatPoint at = at_start ? FloatPoint{p.x - 8 * z, p.y - 8 * z} : p;
      canvas.FillRoundRect(FloatRect(at.x, at.y, 10 * z, 10 * z), ColourBlack(), 8 * z, clip);
      return;
    }
    case 10:
      points = at_start ? std::vector<FloatPoint>{{p.x, p.y - 6 * z}, {p.x - 8 * z, p.y}, {p.x, p.y + 6 * z}}
                        : std::vector<FloatPoint>{p, {p.x + 8 * z, p.y - 6 * z}, {p.x + 8 * z, p.y + 6 * z}};
      break;
    case 11:
      points = at_start ? std::vector<FloatPoint>{p, {p.x - 8 * z, p.y - 6 * z}, {p.x - 8 * z, p.y + 6 * z}}
                        : std::vector<FloatPoint>{{p.x, p.y - 6 * z}, {p.x + 8 * z, p.y}, {p.x, p.y + 6 * z}};
      break;
    // Other shape numbers leave the end without a marker.
    default:
      return;
  }
  canvas.FillPolygon(std::move(points), ColourBlack(), clip);
}

void LinearScheduleView::DrawDataDateLine(const Frame& frame) {
  const float x = DateToX(data_date_) + frame.origin;
  const float top = frame.vscroll + 30 * frame.z;
  // The line starts under the header and stops at the content's end or the pane's lower edge,
  // whichever comes first.
  const float bottom = std::min(frame.C, frame.vscroll + frame.client.height);
  GetCanvas().DrawLine({x, top}, {x, bottom}, 0, 1, ColourSelectionBlue());
}

void LinearScheduleView::DrawLocationAxis(const Frame& frame) {
  ViewCanvas& canvas = GetCanvas();
  const float z = frame.z;
  // Adding the scroll offset cancels the scrolling, which pins the strip to the left edge of the
  // pane.
  const float x = frame.origin + frame.hscroll;
  const float width = 30 * z;
  const FloatRect no_clip;
  canvas.FillRect(FloatRect(x, 30 * z, width, frame.C), ColourWhite(), no_clip);
  int64_t first = 0, last = -1;
  VisibleSteps(frame, first, last);
  for (int64_t k = first; k <= last; ++k) {
    const int64_t g = int64_t{top_location_} + k * frame.s;
    const float y = LocationToY(g);
    if (y - frame.vscroll >= 30 * z) canvas.DrawLine({x, y}, {x + width, y}, 0, 1, ColourGrey200());
    // The label stays while the header hides no more than a third of its band; at a height of 80
    // that is about 26 units. The text is the band's far end: with step 100, the band that starts
    // at 100 reads 200.
    if (frame.h / 3 + y - frame.vscroll >= 30 * z)
      canvas.DrawVerticalText(std::to_wstring(g + frame.s), *label_font_, FloatRect(x, y, width, frame.h),
                              ColourBlack());
  }
  const float top = frame.vscroll + 30 * z;
  canvas.DrawLine({x, top}, {x, frame.C}, 0, 1, ColourBlack());
  canvas.DrawLine({x + width, top}, {x + width, frame.C}, 0, 1, ColourBlack());
  canvas.DrawLine({x, top}, {x + width, top}, 0, 1, ColourBlack());
  // Carries the axis edge up through the height of the time header.
  canvas.DrawLine({x + width, frame.vscroll}, {x + width, top}, 0, 1, ColourBlack());
}

void LinearScheduleView::DrawTimeHeader(const Frame& frame) {
  ViewCanvas& canvas = GetCanvas();
  const float z = frame.z;
  const float Y = frame.vscroll;
  const float X0 = frame.origin + 30 * z;
  const float W = frame.W;
  const FloatRect no_clip;
  const int32_t scale = EffectiveDateScale(GetLayout()->GetDateRange()->date_scale);
  // A half-open range, while the search below returns an inclusive last index. Left at 0 and 0,
  // both label loops are skipped.
  size_t first = 0, end = 0;
  // The time cells on screen lie right of the pinned location axis.
  const float left = std::max(frame.hscroll, 0.0f) + 30 * z;
  // Right of the time cells the header is blank.
  const float right = std::min(std::max(frame.hscroll, 0.0f) + frame.client.width, X0 + W - frame.origin);
  if (frame.c > 0) {
    const UnitsInView view =
        FindUnitsInView(minor_dates_, left, right, frame.c, [this](const s_date& d) { return DateToX(d); });
    if (!view.Empty()) {
      first = view.first;
      end = view.last + 1;
    }
  }
  // The white fill hides activities that have scrolled up under the header, so it must come before
  // the lines and labels.
  canvas.FillRect(FloatRect(X0 + 1, Y, W - 1, 30 * z), ColourWhite(), no_clip);
  const float line_from = X0 + frame.hscroll;
  canvas.DrawLine({line_from, Y}, {line_from + W, Y}, 0, 1, ColourGrey200());
  canvas.DrawLine({line_from, Y + 15 * z}, {line_from + W, Y + 15 * z}, 0, 1, ColourGrey100());
  canvas.DrawLine({line_from, Y + 30 * z}, {line_from + W, Y + 30 * z}, 0, 1, ColourGrey100());
  for (size_t i = first; i < end; ++i) {
    const s_date& d = minor_dates_[i];
    const float x = std::trunc(DateToX(d) + frame.origin);
    const float r = x - frame.hscroll;
    // A divider under the pinned axis is left out, though its cell may still show a label in the
    // part beyond it.
    if (r > 30 * z) canvas.DrawLine({x, Y + 15 * z}, {x, Y + 30 * z}, 0, 1, ColourGrey100());
    // A cell cut by the axis or the pane's edge is named in the part that
    // shows.
    const CellPart part = VisibleCellPart(x, x + frame.c, left + frame.origin, right + frame.origin);
    if (part.Width() > 0)
      canvas.DrawText(FormatTimescaleLabel(GetDocument(), d, scale, true), *label_font_,
                      FloatRect(part.from, Y + 15 * z, part.Width(), 15 * z), ColourBlack(), kLabelFlags);
  }
  if (first < end) {
    const s_date& first_visible = minor_dates_[first];
    const s_date& last_visible = minor_dates_[end - 1];
    // The last major date serves only as the right edge of the cell before it, so a single major
    // date draws no cell.
    for (size_t i = 0; i + 1 < major_dates_.size(); ++i) {
      const s_date& date = major_dates_[i];
      const s_date& next = major_dates_[i + 1];
      if (next.seconds < first_visible.seconds || date.seconds > last_visible.seconds) continue;
      const float x1 = std::trunc(DateToX(date) + frame.origin);
      const float x2 = std::trunc(DateToX(next) + frame.origin);
      // Leaves out cells that shrink to nothing after truncation and cells that begin past the
      // content width.
      if (x1 == x2 || x1 > W) continue;
      const float r = x1 - frame.hscroll;
      if (r >= 30 * z) canvas.DrawLine({x1, Y}, {x1, Y + 15 * z}, 0, 1, ColourGrey100());
      const CellPart part = VisibleCellPart(x1, x2, left + frame.origin, right + frame.origin);
      // The label is set in by 2, so the visible part has to be wider than that.
      if (part.Width() > 2)
        canvas.DrawText(FormatTimescaleLabel(GetDocument(), date, scale, false), *label_font_,
                        FloatRect(part.from + 2, Y, part.Width() - 2, 15 * z), ColourBlack(), kLabelFlags);
    }
  }
  const float fill_from = X0 + W + 1;
  // The maximum keeps the width of the blank part at 0 or more when the chart reaches past the
  // pane.
  const float fill_to = std::max(fill_from, frame.right + 1);
  canvas.FillRect(FloatRect(fill_from, Y, fill_to - fill_from, 30 * z), ColourWhite(), no_clip);
  canvas.DrawLine({line_from, Y}, {line_from, Y + 30 * z}, 0, 1, ColourBlack());
  canvas.DrawLine({X0 + W, 0}, {X0 + W, frame.C}, 0, 1, ColourBlack());
}

// ---------------------------------------------------------------- missing fields

MissingLinearFieldsView::MissingLinearFieldsView(Layout* layout, document::Document* document)
    : View(layout, document),
      font_(FontDescriptor::Create(MakeColour(47, 79, 79), static_cast<int32_t>(16 * Zoom()), L"Calibri")) {}

MissingLinearFieldsView::~MissingLinearFieldsView() = default;

// Everything hangs from the centre of the pane, and the text height is measured first because the
// panel's height and top edge follow from it.
void MissingLinearFieldsView::Draw(const FloatRect& client) {
  ViewCanvas& canvas = GetCanvas();
  const float z = Zoom();
  const std::wstring message = GetText(300318);
  // The message runs longer in some languages than in others: the panel
  // grows to the height the drawing device wraps it to, clear of the frame.
  const float wrapped = canvas.MeasureWrappedText(message, *font_, FloatRect(0, 0, 350 * z, 140 * z)).y;
  // At zoom 1 a message 100 high keeps the minimum of 140 and a panel of 240; one 200 high gets
  // 208 and a panel of 308.
  const float text_height = std::max(140 * z, wrapped + 8 * z);
  const float height = 100 * z + text_height;
  const float x = client.x + client.width / 2 - 200 * z;
  const float y = client.y + client.height / 2 - height / 2;
  const FloatRect panel(x, y, 410 * z, height);
  const FloatRect no_clip;
  canvas.FillRect(panel, MakeColour(242, 242, 242), no_clip);
  canvas.DrawRoundRect(panel, MakeColour(211, 211, 211), 4, 0, no_clip);
  // The picture takes the upper part of the panel, and the message area starts 100 zoomed units
  // down.
  canvas.DrawBitmapStretched(615, FloatRect(x + 5 * z, y + 5 * z, 400 * z, 100 * z), {400, 100});
  canvas.DrawTextInFontColour(message, *font_, FloatRect(x + 20 * z, y + 100 * z, 350 * z, text_height),
                              platform::draw::kTextWordBreak | platform::draw::kTextVCentre |
                                  platform::draw::kTextWordEllipsis);
}

}  // namespace primavera::view
