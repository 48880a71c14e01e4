/*
 * Draws the chart pane beside a partner table: time axis, grid, bars, relationship lines and data
 * date. The build methods turn the activities' date range into lists of minor and major unit
 * dates, and dates are mapped to x through the minor list. Draw rebuilds the axis when it is
 * flagged, fills a Frame with the geometry of the pass and hands it to the drawing methods, which
 * keep their answers about rows in it. Rows, selection and cell cursor belong to the partner, so
 * drawing needs a partner as well as a document and a date range.
 */
#include "views/charts/gantt_view.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"
#include "platform/draw/surface.h"
#include "settings/app_settings.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/charts/bar_shapes.h"
#include "views/charts/chart_rows.h"
#include "views/charts/timescale.h"
#include "views/tables/activity_updates.h"
#include "views/tables/cell_cursor.h"

namespace primavera::view {

// What a draw pass works out once for a row, however many bar styles and lines
// ask: the answers of the filters, and the ends of its relationship lines.
struct GanttView::RowAnswers {
  // Looked up by the definition's address, so two equal definitions held separately are tested
  // separately.
  std::vector<std::pair<const FilterDefinition*, bool>> filters;
  bool extent_known = false;
  // -1 means that no bar was found; find_bar_extent replaces it with content x, the origin
  // included.
  float left = -1, right = -1;
  // Set by a progress-update bar on an added activity. While it is empty, the caller of bar_extent
  // keeps the row position it passed in.
  std::optional<int32_t> position;

  bool Matches(const FilterSelection& selection, Row& row) {
    return selection.MatchesWith([&](const FilterDefinition* definition) {
      for (const auto& [known, answer] : filters)
        if (known == definition) return answer;
      const bool answer = FilterSelection::DefinitionMatches(definition, row);
      filters.emplace_back(definition, answer);
      return answer;
    });
  }
};

// What one draw pass measures once: the geometry conventions of the chart
// and the part of it the clip shows.
struct GanttView::Frame {
  const DateRange* range = nullptr;
  int32_t date_scale = 4;
  float zoom = 1;
  // One minor cell, the partner's header and row height, content width and height.
  float cell = 0, H = 0, R = 1, W = 0, C = 0;
  float origin = 0;
  FloatRect clip;
  float hscroll = 0, vscroll = 0;
  // Content x (origin included) and y the clip shows.
  float left = 0, right = 0, top = 0, bottom = 0;
  // Visible minor units, inclusive; none when first > last.
  size_t first_minor = 1, last_minor = 0;
  RowList* rows = nullptr;
  bool printing = false;
  // Progress update: the mode is on, and the ids of the fields that hold
  // the progress-update bar's dates (0 when a setting names none).
  bool update_mode = false;
  int32_t update_start_field = 0, update_finish_field = 0;

  // Kept for this pass only: rows and their values stay as they are while
  // it draws.
  mutable std::unordered_map<const Row*, RowAnswers> answers;
  // Makes the entry on the first request. An unordered_map does not move its elements when it
  // grows, so a caller may hold the reference while other rows are added. The key is the row's
  // address, so rows must stay alive for the pass.
  RowAnswers& AnswersFor(const Row& row) const { return answers[&row]; }

  // The defaults 1 and 0 make this false, so a frame with a cell width of 0 shows no units. Code
  // that indexes minor_dates_ by these two must ask here first.
  bool HasMinor() const { return first_minor <= last_minor; }
  // True when the span [from, to] of content x lies wholly outside the clip.
  bool OutsideX(float from, float to) const { return to < left || from > right; }
  // Where header labels may stand: in the clip, right of what the table
  // covers on a printed page, and left of the blank header past the
  // chart's end.
  float label_left = 0;
  float LabelRight() const { return std::min(right, origin + W); }
};

namespace {

constexpr int32_t kProjectDataDate = 325;
constexpr float kFontHeight = 15;
constexpr unsigned kLabelFlags = platform::draw::kTextSingleLine | platform::draw::kTextVCentre;
constexpr unsigned kHeaderFlags = platform::draw::kTextSingleLine | platform::draw::kTextVCentre |
                                  platform::draw::kTextCentre | platform::draw::kTextWordEllipsis;
// Dotted grid lines: 3 on, 3 off.
constexpr int kGridPen = 2;
constexpr int kDottedRelationshipPen = 2;

// A factor of 0 or less counts as 1, so that cell widths and font heights do not fall to nothing.
float Zoom() { return ZoomFactor() > 0 ? ZoomFactor() : 1.0f; }

bool IsBaselineDateField(int32_t id) {
  return (id >= 206 && id <= 213) || (id >= 229 && id <= 236) || (id >= 252 && id <= 267);
}

s_date EmptyDate() { return s_date(); }

std::unique_ptr<FontDescriptor> MakeFont(bool bold) {
  auto font = FontDescriptor::Create(ColourBlack(), static_cast<int32_t>(kFontHeight * Zoom()), L"Calibri");
  if (bold) font->SetBold();
  return font;
}

// Days, hours and the like on the financial and grid steps.
constexpr int64_t kDay = 86'400;
constexpr int64_t kWeek = 7 * kDay;

}  // namespace

GanttView::GanttView(document::Document* document)
    : View(nullptr, document),
      header_font_(MakeFont(true)),
      label_font_(MakeFont(false)),
      extra_cells_(settings::GetAppSettings().timescale_ExtraCells) {}

GanttView::~GanttView() = default;

DateRange* GanttView::Timescale() const { return GetLayout() ? GetLayout()->GetDateRange() : nullptr; }

// The guard for geometry and drawing, which go on to use the document, Timescale() and partner_
// without further null tests.
bool GanttView::Ready() const { return GetDocument() && Timescale() && partner_; }

// ---------------------------------------------------------------- geometry

float GanttView::GetContentWidth() {
  if (!Ready()) return 0;
  // Every minor date takes one cell, the closing date of the list included: 100 dates of 20 pixels
  // at zoom 1.5 make 3000.
  return Zoom() * Timescale()->cell_width * static_cast<float>(minor_dates_.size());
}

float GanttView::GetContentHeight() { return partner_ ? partner_->GetContentHeight() : 0.0f; }

// Asking the partner keeps both panes on the same rows. Without one the rows come from the base
// class, while the selected row and the cell cursor are null.
RowList* GanttView::GetVisibleRows() { return partner_ ? partner_->GetVisibleRows() : View::GetVisibleRows(); }

Row* GanttView::GetSelectedRow() { return partner_ ? partner_->GetSelectedRow() : nullptr; }

CellCursor* GanttView::GetCellCursor() { return partner_ ? partner_->GetCellCursor() : nullptr; }

// Must run after a zoom change: the fonts are made once in the constructor and keep their height
// until it is set here. The product is cut to a whole number as in MakeFont, so zoom 1.5 gives 22
// from 22.5.
void GanttView::UpdateMetrics() {
  const auto height = static_cast<int32_t>(kFontHeight * Zoom());
  header_font_->SetHeight(height);
  label_font_->SetHeight(height);
}

s_date GanttView::GetFirstUnitDate() const { return minor_dates_.empty() ? EmptyDate() : minor_dates_.front(); }

// Leaves out the units ExtendToViewport added to fill the pane: with 30 built units in a list of
// 50 it returns the date at index 29. When the built count does not fit the list, the last date is
// returned.
s_date GanttView::GetLastUnitDate() const {
  if (minor_dates_.empty()) return EmptyDate();
  return built_minor_ > 0 && built_minor_ <= minor_dates_.size() ? minor_dates_[built_minor_ - 1] : minor_dates_.back();
}

// The result does not hold the canvas's horizontal origin; the drawing code adds it. XToDate works
// from the same dates and cell width, without the origin too.
float GanttView::DateToX(const s_date& date) const {
  if (!Ready()) return 0;
  return UnitsDateToX(minor_dates_, static_cast<double>(Zoom()) * Timescale()->cell_width, date);
}

s_date GanttView::XToDate(float x) const {
  if (!Ready()) return EmptyDate();
  return UnitsXToDate(minor_dates_, static_cast<double>(Zoom()) * Timescale()->cell_width, x);
}

// ---------------------------------------------------------------- timescale

void GanttView::Rebuild() {
  // The steps depend on each other: the extension needs the dates of the build and the range's
  // cell width, and the grid dates are worked out from the extended lists. Without a date range
  // nothing is changed.
  DateRange* range = Timescale();
  if (!range) return;
  ComputeTimescaleCellWidth(*range);
  if (!range->show_primary_dates) {
    BuildOrdinalTimescale();
  } else if (IsFinancialDateScale(EffectiveDateScale(range->date_scale))) {
    BuildFinancialTimescale();
  } else {
    BuildCalendarTimescale();
  }
  ExtendToViewport();
  BuildGridLineDates();
  ComputeDataDate();
}

// Marks where the schedule's own units end. The builders call it after their last push and before
// Rebuild extends the lists, because ExtendToViewport cuts the lists back to these counts before
// it adds units again.
void GanttView::KeepBuiltUnits() {
  built_minor_ = minor_dates_.size();
  built_major_ = major_dates_.size();
}

void GanttView::SetViewportSize(float width, float /*height*/) {
  // While a rebuild is due or there are no dates, keeping the width is enough, since Rebuild
  // extends the axis itself. The grid dates follow from the unit lists, so they are made again
  // once a list has changed length.
  viewport_width_ = width;
  if (timescale_rebuild_ || minor_dates_.empty()) return;
  const size_t minor = minor_dates_.size(), major = major_dates_.size();
  ExtendToViewport();
  if (minor_dates_.size() != minor || major_dates_.size() != major) BuildGridLineDates();
}

void GanttView::ExtendToViewport() {
  const DateRange* range = Timescale();
  // The units only the pane needed go first: after a zoom in they would
  // run the axis on for years past the schedule.
  if (built_minor_ > 0 && built_minor_ <= minor_dates_.size() && built_major_ <= major_dates_.size()) {
    minor_dates_.resize(built_minor_);
    major_dates_.resize(built_major_);
  }
  if (!range || minor_dates_.size() < 2) return;
  const float cell = Zoom() * range->cell_width;
  if (!(cell > 0)) return;
  const bool ordinal = !range->show_primary_dates;
  const int32_t scale = EffectiveDateScale(range->date_scale);
  // Cells of 20 pixels in a pane 1000 wide extend 30 units to 50. A step that does not move the
  // date forward ends the loop, which would otherwise fill the list with one date up to the cap.
  while (cell * static_cast<float>(minor_dates_.size()) < viewport_width_ &&
         minor_dates_.size() + 1 < kMaxTimescaleUnits) {
    s_date next = minor_dates_.back();
    if (ordinal) {
      StepOrdinalUnit(next, range->ordinal_unit);
    } else {
      StepTimescaleUnit(next, scale, true);
    }
    if (next.seconds <= minor_dates_.back().seconds) break;
    minor_dates_.push_back(next);
  }
  // Calendar major units end with the first one after the last minor date,
  // as the build leaves them; financial periods are the document's own.
  if (ordinal || IsFinancialDateScale(scale) || major_dates_.empty()) return;
  while (major_dates_.back().seconds <= minor_dates_.back().seconds && major_dates_.size() + 1 < kMaxTimescaleUnits) {
    s_date next = major_dates_.back();
    StepTimescaleUnit(next, scale, false);
    if (next.seconds <= major_dates_.back().seconds) break;
    major_dates_.push_back(next);
  }
}

bool GanttView::ActivityRange(s_date& start, s_date& finish) const {
  const document::Document& document = *GetDocument();
  // With no activities the answer is false, and start and finish stay as the caller passed them.
  if (document.task_list.empty()) return false;
  const ActivityDateRange range = GetActivityDateRange(document);
  start = range.start;
  finish = range.finish;
  ResolveEmptyActivityRange(start, finish);
  return true;
}

void GanttView::FillMinorDates(s_date date, const s_date& finish, int32_t date_scale, int32_t ordinal_unit) {
  // A date_scale above 0 selects the calendar step; the ordinal build passes 0 and its own unit.
  auto step = [&](s_date& d) {
    if (date_scale > 0) {
      StepTimescaleUnit(d, date_scale, true);
    } else {
      StepOrdinalUnit(d, ordinal_unit);
    }
  };
  // The cap keeps a date decades away from making a header of millions of
  // cells; a step that does not advance ends the list too.
  while (date.seconds <= finish.seconds && minor_dates_.size() + 1 < kMaxTimescaleUnits) {
    minor_dates_.push_back(date);
    const int64_t before = date.seconds;
    step(date);
    if (date.seconds <= before) break;
  }
  // Closes the list with the date reached after the last unit, so a fill leaves at least one date
  // even when start lies after finish. The loop's size plus one keeps room for it under the cap.
  minor_dates_.push_back(date);
}

bool GanttView::BeginBuild(s_date& start, s_date& finish) {
  // Cleared before the checks, so a build that cannot go on leaves an empty axis and not the
  // former one. timescale_rebuild_ is then left alone, so a rebuild that was due is tried again by
  // the next Draw.
  minor_dates_.clear();
  major_dates_.clear();
  built_minor_ = built_major_ = 0;
  extra_cells_ = settings::GetAppSettings().timescale_ExtraCells;
  return Ready() && ActivityRange(start, finish);
}

void GanttView::BuildCalendarTimescale() {
  s_date start, finish;
  if (!BeginBuild(start, finish)) return;
  const DateRange& range = *Timescale();
  const int32_t scale = EffectiveDateScale(range.date_scale);
  s_date major_start = start, major_finish = finish;
  SnapTimescaleRange(start, finish, major_start, major_finish, scale, extra_cells_);
  // With timescale type 1, scale 4 starts its minor units a day later, and scales 5 and 6 do so
  // with their major units below. The shift has to come before the fill, because the later dates
  // are stepped from the first.
  if (range.timescale_type == 1 && scale == 4) start.seconds += kDay;
  FillMinorDates(start, finish, scale, 0);
  s_date m = major_start;
  if (range.timescale_type == 1 && (scale == 5 || scale == 6)) m.seconds += kDay;
  // Major units run on until one starts after the last minor date; that one is pushed after the
  // loop and ends the last major cell. Calling back() needs a filled list, which FillMinorDates
  // leaves.
  const int64_t last = minor_dates_.back().seconds;
  while (m.seconds <= last && major_dates_.size() + 1 < kMaxTimescaleUnits) {
    major_dates_.push_back(m);
    const int64_t before = m.seconds;
    StepTimescaleUnit(m, scale, false);
    if (m.seconds <= before) break;
  }
  major_dates_.push_back(m);
  KeepBuiltUnits();
  timescale_rebuild_ = false;
}

void GanttView::BuildFinancialTimescale() {
  s_date start, finish;
  if (!BeginBuild(start, finish)) return;
  const int32_t scale = EffectiveDateScale(Timescale()->date_scale);
  s_date major_start = start, major_finish = finish;
  SnapTimescaleRange(start, finish, major_start, major_finish, scale, extra_cells_);
  FillMinorDates(start, finish, scale, 0);
  const auto& periods = GetDocument()->findates_list;
  if (!periods.empty()) {
    // The major cells are the document's own periods, taken in list order. A period's cell ends
    // where the next date starts, so the last one needs a closing date: if it ends on 31 March, 1
    // April and 2 April are added. With no periods the major list stays empty.
    for (const auto& period : periods) major_dates_.push_back(period->start_date);
    const int64_t end = periods.back()->end_date.seconds;
    major_dates_.emplace_back(end + kDay);
    major_dates_.emplace_back(end + 2 * kDay);
  }
  KeepBuiltUnits();
  timescale_rebuild_ = false;
}

void GanttView::BuildOrdinalTimescale() {
  s_date start, finish;
  if (!BeginBuild(start, finish)) return;
  const DateRange& range = *Timescale();
  // No major dates are made here, so BuildGridLineDates leaves the grid empty; Draw does not ask
  // for a grid on an ordinal axis either.
  SnapOrdinalRange(start, finish, range.ordinal_unit, extra_cells_ / 2);
  FillMinorDates(start, finish, 0, range.ordinal_unit);
  KeepBuiltUnits();
  timescale_rebuild_ = false;
}

void GanttView::BuildGridLineDates() {
  if (!GetLayout()) return;
  grid_dates_.clear();
  if (minor_dates_.empty() || major_dates_.empty()) return;
  const int32_t scale = Timescale() ? EffectiveDateScale(Timescale()->date_scale) : 4;
  const int64_t first = minor_dates_.front().seconds;
  s_date last = minor_dates_.back();
  // The last minor date starts a unit, so the search for boundaries is carried on past it: by a
  // week, by a day or to the next month start. Scales 1 and 8 stop at the date itself.
  switch (scale) {
    case 4: last.seconds += kWeek; break;
    case 5:
    case 6: last.seconds += kDay; break;
    case 1:
    case 8: break;
    default: last = last.get_next_month_start(); break;
  }
  const int interval = settings::GetAppSettings().gridlines_VerticalScale;
  auto boundary = [interval](const s_date& d) {
    switch (interval) {
      case 2: return d.get_day() == 1;
      case 4: return d.get_weekday() == 1;
      default: return d.get_hour() == 0;
    }
  };
  // Interval 2 gives month starts, 4 the weekday numbered 1 and 5 each day; other values leave the
  // list empty. With interval 2 and a first date of 10 January, day steps reach 1 February and
  // month steps then give 1 March and so on. The dates come out ascending, which the binary search
  // in DrawGrid needs.
  if (interval == 2 || interval == 4 || interval == 5) {
    s_date d(first);
    // Day steps keep the time of day: a first date off midnight never meets
    // a day boundary.
    const bool reachable = interval != 5 || d.get_hour() == 0;
    while (reachable && d.seconds <= last.seconds && !boundary(d)) d.seconds += kDay;
    while (reachable && d.seconds <= last.seconds && grid_dates_.size() < kMaxTimescaleUnits) {
      grid_dates_.emplace_back(d.seconds);
      if (interval == 2) {
        d = d.get_next_month_start();
      } else {
        d.seconds += interval == 4 ? kWeek : kDay;
      }
    }
  }
  grid_rebuild_ = false;
}

void GanttView::ComputeDataDate() {
  data_date_ = EmptyDate();
  document::Document* document = GetDocument();
  if (!document || !document->field_catalog) return;
  const FieldDescriptor* field = document->field_catalog->FindProjectField(kProjectDataDate);
  if (!field || !field->available) return;
  // The earliest data date of the projects wins: 10 March and 3 March give 3 March. The flag lets
  // the first project replace the empty date whatever its value, since a plain minimum could keep
  // the empty one. With no projects or no available field the date stays empty.
  bool first = true;
  for (const auto& project : document->project_list) {
    const int64_t seconds = project->GetFieldValue(kProjectDataDate)->as_time();
    if (first || seconds < data_date_.seconds) data_date_ = s_date(seconds);
    first = false;
  }
}

// ---------------------------------------------------------------- drawing

void GanttView::Draw(const FloatRect& client) {
  if (!Ready()) return;
  // Comes before the frame is filled, because the content width and the units in view are taken
  // from the rebuilt dates.
  if (timescale_rebuild_) Rebuild();
  ViewCanvas& canvas = GetCanvas();
  Frame frame;
  frame.range = Timescale();
  frame.date_scale = EffectiveDateScale(frame.range->date_scale);
  frame.zoom = Zoom();
  frame.cell = frame.zoom * frame.range->cell_width;
  frame.H = partner_->GetHeaderHeight();
  // A row height of 0 (a bad settings file) would divide by zero below.
  frame.R = std::max(partner_->GetRowHeight(), 1.0f);
  frame.W = GetContentWidth();
  frame.C = GetContentHeight();
  frame.origin = static_cast<float>(canvas.GetHorizontalOrigin());
  frame.clip = client;
  frame.hscroll = static_cast<float>(canvas.GetHorizontalOffset());
  frame.vscroll = static_cast<float>(canvas.GetVerticalOffset());
  frame.left = frame.hscroll + client.x;
  frame.right = frame.left + client.width;
  frame.top = frame.vscroll + client.y;
  frame.bottom = frame.top + client.height;
  frame.rows = partner_->GetVisibleRows();
  frame.printing = canvas.IsPrinting();
  frame.label_left = frame.left + (frame.printing ? static_cast<float>(print_offset_) : 0.0f);
  frame.update_mode = updates_ != nullptr && updates_->IsUpdateMode();
  if (frame.update_mode && GetDocument()->field_catalog) {
    const settings::AppSettings& settings = settings::GetAppSettings();
    const FieldCatalog& catalog = *GetDocument()->field_catalog;
    // An empty or unknown field name gives 0, and ProgressUpdateDates then refuses, so the bar
    // falls back on the row's own values.
    const auto id_of = [&](const std::wstring& name) {
      const FieldDescriptor* field = name.empty() ? nullptr : catalog.FindActivityFieldByName(name);
      return field ? field->field_id : 0;
    };
    frame.update_start_field = id_of(settings.ProgressUpdateStart);
    frame.update_finish_field = id_of(settings.ProgressUpdateFinish);
  }
  // With a cell width of 0 the frame keeps its empty unit range, and the shading, the vertical
  // grid lines and the unit labels are left out.
  if (frame.cell > 0) {
    // Found where the cells lie: months and quarters are not all one cell
    // long, so the unit cut by the pane's edge is not a multiple away.
    const float left = std::max(frame.hscroll, 0.0f) + client.x;
    const UnitsInView view = FindUnitsInView(minor_dates_, left, left + client.width, frame.cell,
                                             [this](const s_date& d) { return DateToX(d); });
    frame.first_minor = view.first;
    frame.last_minor = view.last;
  }

  // The order is the stacking: shading and grid lie under the bars, the data date line crosses
  // them, and the header comes last because its white fill has to cover rows scrolled up beneath
  // it.
  if (frame.range->show_primary_dates) {
    DrawNonWorkShading(frame);
    DrawGrid(frame);
    DrawRows(frame);
    DrawDataDateLine(frame);
    if (IsFinancialDateScale(frame.date_scale)) {
      DrawFinancialHeader(frame);
    } else {
      DrawCalendarHeader(frame);
    }
  } else {
    DrawRows(frame);
    DrawDataDateLine(frame);
    DrawOrdinalHeader(frame);
  }
}

void GanttView::DrawNonWorkShading(const Frame& f) {
  // Shading is drawn for three scales: a cell stands for an hour on scale 8 and for a day on 5 and
  // 6. One calendar, the document's default, decides for the whole chart and not for single rows.
  if (f.date_scale != 5 && f.date_scale != 6 && f.date_scale != 8) return;
  const model::CalendarRecord* calendar = GetDocument()->FindDefaultCalendar();
  if (!calendar || !f.HasMinor()) return;
  const int64_t length = f.date_scale == 8 ? 3'600 : kDay;
  // Only the rows' part in view is filled; the header covers the rest.
  const float top = std::max(f.H, f.vscroll);
  const float bottom = std::min(f.C, f.vscroll + f.clip.height);
  if (bottom <= top) return;
  for (size_t i = f.first_minor; i <= f.last_minor; ++i) {
    const s_date& d = minor_dates_[i];
    // A unit is shaded when the calendar has no working minutes in it at all; a day with a single
    // working hour stays unshaded.
    if (calendar->GetWorkingMinutes(d, s_date(d.seconds + length)) != 0) continue;
    const float x = std::trunc(DateToX(d) + f.origin);
    GetCanvas().FillRect({x, top, f.cell, bottom - top}, ColourGrey240(), {});
  }
}

void GanttView::DrawGridLine(const Frame& f, const s_date& date) {
  const float x = DateToX(date) + f.origin;
  // The line starts below the header when the clip begins at the pane's top, and at the scroll
  // offset itself otherwise. It ends at the content's bottom or the clip height, whichever comes
  // first.
  const float y0 = f.vscroll + (f.clip.y == 0 ? f.H : 0.0f);
  const float y1 = std::min(f.C, f.vscroll + f.clip.height);
  GetCanvas().DrawLine({x, y0}, {x, y1}, kGridPen, 1, ColourGrey200());
}

void GanttView::DrawGrid(const Frame& f) {
  if (grid_rebuild_) BuildGridLineDates();
  if (grid_dates_.empty()) return;
  const settings::AppSettings& settings = settings::GetAppSettings();
  if (settings.gridlines_VerticalEnabled && f.HasMinor()) {
    const int64_t from = minor_dates_[f.first_minor].seconds;
    const int64_t to = minor_dates_[f.last_minor].seconds;
    // Jumps to the first grid date not before the first visible unit, so a long schedule is not
    // walked from its start. This relies on ascending grid dates.
    auto it = std::lower_bound(grid_dates_.begin(), grid_dates_.end(), from,
                               [](const s_date& d, int64_t s) { return d.seconds < s; });
    for (; it != grid_dates_.end() && it->seconds <= to; ++it) DrawGridLine(f, *it);
  }
  if (settings.gridlines_HorizontalEnabled) {
    // A scale of 0 from the settings file would never move on.
    const float step = static_cast<float>(std::max<uint32_t>(settings.gridlines_HorizontalScale, 1)) * f.R;
    const float limit = std::min(f.C, f.vscroll + f.clip.height);
    const float x0 = std::max(f.hscroll, 0.0f) + f.origin;
    const float x1 = f.W < x0 + f.clip.width ? f.W : x0 + f.clip.width;
    // The first line at or below the header's bottom edge in view.
    float k = std::max(1.0f, std::ceil(f.vscroll / step));
    // With rows of 20 and a scale of 5 the step is 100; scrolled to 250, k starts at 3 and the
    // first line lies 300 below the header's height. Working y out from k each time avoids adding
    // up rounding errors.
    for (float y = f.H + k * step; y < f.C && y < limit; y = f.H + (++k) * step) {
      if (f.vscroll + f.H <= y) GetCanvas().DrawLine({x0, y}, {x1, y}, kGridPen, 1, ColourGrey200());
    }
  }
}

void GanttView::DrawDataDateLine(const Frame& f) {
  const float x = DateToX(data_date_) + f.origin;
  GetCanvas().DrawLine({x, f.vscroll + f.H}, {x, std::min(f.C, f.vscroll + f.clip.height)}, 0, 1,
                       ColourSelectionBlue());
}

void GanttView::DrawHeaderFrame(const Frame& f) {
  ViewCanvas& canvas = GetCanvas();
  // The canvas takes the vertical scroll off again, so drawing at the scroll offset keeps the
  // header at the top of the pane. The white fill hides what the rows left there, and must come
  // before the lines and labels.
  const float T = f.vscroll;
  canvas.FillRect({f.origin + 1, T, f.W - 1, f.H}, ColourWhite(), {});
  canvas.DrawLine({f.origin, T}, {f.origin + f.W, T}, 0, 1, ColourGrey200());
  canvas.DrawLine({f.origin, T + f.H / 2}, {f.origin + f.W, T + f.H / 2}, 0, 1, ColourGrey100());
  canvas.DrawLine({f.origin, T + f.H}, {f.origin + f.W, T + f.H}, 0, 1, ColourGrey100());
}

namespace {

// The blank header right of the chart.
void BlankRightOfChart(ViewCanvas& canvas, float origin, float W, float T, float H, const FloatRect& clip) {
  const float x = origin + W + 1;
  canvas.FillRect({x, T, std::max(x, clip.x + clip.width - W), H}, ColourWhite(), {});
}

}  // namespace

void GanttView::DrawMajorCells(const Frame& f, float top,
                               const std::function<std::wstring(const s_date&)>& label) {
  ViewCanvas& canvas = GetCanvas();
  const float half = f.H / 2;
  // Callers must have tested HasMinor, since these two lines index the minor dates.
  const int64_t first = minor_dates_[f.first_minor].seconds;
  const int64_t last = minor_dates_[f.last_minor].seconds;
  for (size_t i = 0; i < major_dates_.size(); ++i) {
    const s_date& m = major_dates_[i];
    const s_date& n = i + 1 < major_dates_.size() ? major_dates_[i + 1] : m;
    // Units that end before the first visible minor date or start after the last are passed over.
    // The last major date has no successor and ends at itself, so it gives a cell without width,
    // which is dropped below; it serves to end the cell before it.
    if (n.seconds < first || m.seconds > last) continue;
    const float x1 = std::trunc(DateToX(m) + f.origin);
    const float x2 = std::trunc(DateToX(n) + f.origin);
    // Dates out of order (financial periods of a damaged file) would give a
    // cell of negative width.
    if (x1 >= x2 || x1 > f.W) continue;
    canvas.DrawLine({x1, top}, {x1, top + half}, 0, 1, ColourGrey100());
    // A unit partly in view keeps its label inside the part that shows, so
    // a year or month cut by the pane's edge is still named.
    const CellPart part = VisibleCellPart(x1, x2, f.label_left, f.LabelRight());
    if (part.Width() > 2)
      canvas.DrawText(label(m), *header_font_, {part.from + 2, top, part.Width() - 2, half}, ColourBlack(),
                      kHeaderFlags);
  }
}

void GanttView::DrawMinorLabel(const Frame& f, const std::wstring& text, float x, float top) {
  // A cell cut by the pane's edge shows its label in the part on screen.
  const CellPart part = VisibleCellPart(x, x + f.cell, f.label_left, f.LabelRight());
  if (part.Width() > 0)
    GetCanvas().DrawText(text, *header_font_, {part.from, top, part.Width(), f.H / 2}, ColourBlack(), kHeaderFlags);
}

void GanttView::DrawCalendarHeader(const Frame& f) {
  ViewCanvas& canvas = GetCanvas();
  const float T = f.vscroll;
  const float half = f.H / 2;
  DrawHeaderFrame(f);
  // Minor units fill the lower half of this header and major units the upper; the financial header
  // has them the other way round.
  if (f.HasMinor()) {
    const bool weeks = f.range->timescale_type == 1;
    for (size_t i = f.first_minor; i <= f.last_minor; ++i) {
      const s_date& d = minor_dates_[i];
      const float x = std::trunc(DateToX(d) + f.origin);
      canvas.DrawLine({x, T + half}, {x, T + f.H}, 0, 1, ColourGrey100());
      const std::wstring text = weeks ? FormatWeekTimescaleLabel(d, f.date_scale, true)
                                      : FormatTimescaleLabel(GetDocument(), d, f.date_scale, true);
      DrawMinorLabel(f, text, x, T + half);
    }
    DrawMajorCells(f, T, [&](const s_date& m) {
      return weeks ? FormatWeekTimescaleLabel(m, f.date_scale, false)
                   : FormatTimescaleLabel(GetDocument(), m, f.date_scale, false);
    });
  }
  BlankRightOfChart(canvas, f.origin, f.W, T, f.H, f.clip);
}

void GanttView::DrawFinancialHeader(const Frame& f) {
  ViewCanvas& canvas = GetCanvas();
  const float T = f.vscroll;
  const float half = f.H / 2;
  DrawHeaderFrame(f);
  if (f.HasMinor()) {
    for (size_t i = f.first_minor; i <= f.last_minor; ++i) {
      const s_date& d = minor_dates_[i];
      const float x = std::trunc(DateToX(d) + f.origin);
      // Minor units on or outside the first and last period dates have no period cell below them,
      // so their line runs the full height. Between those dates it stops at half height, and
      // DrawMajorCells draws the period boundaries in the lower half.
      const bool outside = major_dates_.empty() || d.seconds <= major_dates_.front().seconds ||
                           d.seconds >= major_dates_.back().seconds;
      canvas.DrawLine({x, T}, {x, outside ? T + f.H : T + half}, 0, 1, ColourGrey100());
      s_date next = d;
      StepTimescaleUnit(next, f.date_scale, true);
      const float next_x = DateToX(next) + f.origin;
      // A narrow first cell shows its text ending at the next boundary.
      const float text_x = f.cell > x && f.cell > next_x - x ? next_x + x - f.cell : x;
      DrawMinorLabel(f, FormatTimescaleLabel(GetDocument(), d, f.date_scale, true), text_x, T);
    }
    DrawMajorCells(f, T + half,
                   [&](const s_date& m) { return FormatTimescaleLabel(GetDocument(), m, f.date_scale, false); });
  }
  BlankRightOfChart(canvas, f.origin, f.W, T, f.H, f.clip);
}

void GanttView::DrawOrdinalHeader(const Frame& f) {
  ViewCanvas& canvas = GetCanvas();
  const float T = f.vscroll;
  const float half = f.H / 2;
  DrawHeaderFrame(f);
  const int32_t unit = f.range->ordinal_unit;
  if (f.HasMinor() && f.cell > 0) {
    // The cell holding the earliest project start is number 1; none is 0.
    const double k0 = std::floor(DateToX(GetDocument()->GetEarliestProjectStart()) / f.cell);
    for (size_t k = f.first_minor; k <= f.last_minor; ++k) {
      // If the earliest project start falls in cell 3, cell 3 shows 1, cell 2 shows -1 and cell 1
      // shows -2. The clamp keeps the number within the range of int32_t for the cast below.
      const double i = static_cast<double>(k) - k0 + 1;
      const double shown = std::clamp(i >= 1 ? i : i - 1, -2e9, 2e9);
      const float x = std::trunc(DateToX(minor_dates_[k]) + f.origin);
      canvas.DrawLine({x, T + half}, {x, T + f.H}, 0, 1, ColourGrey100());
      DrawMinorLabel(f, FormatOrdinalTimescaleLabel(*f.range, static_cast<int32_t>(shown), unit, true), x, T + half);
    }
  }
  canvas.DrawText(FormatOrdinalTimescaleLabel(*f.range, 0, unit, false), *header_font_,
                  {f.label_left + f.origin + 2, T, f.clip.width, half}, ColourBlack(), kHeaderFlags);
  BlankRightOfChart(canvas, f.origin, f.W, T, f.H, f.clip);
}

// ---------------------------------------------------------------- rows and bars

void GanttView::DrawRows(const Frame& f) {
  ViewCanvas& canvas = GetCanvas();
  RowList* rows = f.rows;
  if (!rows) return;
  const size_t count = rows->GetRowCount();
  // The rectangles clicks are found by; a printed page leaves the screen's.
  if (!f.printing)
    for (size_t j = 0; j < count; ++j)
      rows->GetRow(j)->gantt_rect.Set(0, f.H + 1 + static_cast<float>(j) * f.R, f.W, f.R - 1);

  canvas.DrawLine({f.origin, 0}, {f.origin, f.C}, 0, 1, ColourGrey100());
  canvas.DrawLine({f.origin + f.W, 0}, {f.origin + f.W, f.C}, 0, 1, ColourGrey100());
  canvas.DrawLine({f.origin, f.C}, {f.origin + f.W, f.C}, 0, 1, ColourGrey100());

  const document::Document& document = *GetDocument();
  // The switch alone is not enough: the document must be XER or XML, or an XLS with usable date
  // columns.
  const bool lines = relationship_lines_ &&
                     (document.IsXER() || document.IsXML() || (document.IsXLS() && document.HasUsableDateColumns()));
  // Only rows near the view are visited: with rows of 20, a scroll of 130 and a clip height of
  // 400, drawing starts at row 6 and stops before row 27, or at the end of the list if that comes
  // sooner.
  const double first = std::trunc(std::max(f.vscroll, 0.0f) / f.R);
  // One spare row, so that a row cut by the bottom edge is drawn too.
  const double end = std::min(static_cast<double>(count), first + std::trunc(f.clip.height / f.R) + 1);
  for (double index = first; index < end; ++index) {
    const auto i = static_cast<size_t>(index);
    Row* row = rows->GetRow(i);
    const float y = static_cast<float>(index) * f.R + f.H;
    // The backgrounds come before the bars. In update mode a row's change colour is filled after
    // the selection colour, so it lies on top where a row has both.
    if (row->selected && !f.printing) canvas.FillRect({0, y, f.W, f.R}, ColourSelectionBlue(), {});
    if (f.update_mode && row->GetActivity())
      if (const AssignmentChange* change = updates_->FindActivityChange(*row->GetActivity()))
        if (const auto colour =
                ChangeRowColour(*change, row->GetActivity()->added_in_progress_update, updates_->IsHighlightOn()))
          canvas.FillRect({1, y, f.W - 1, f.R}, *colour, {});

    // The extents start afresh for each row. The labels wait until the row's bars are done,
    // because they stand outside the leftmost and rightmost of them.
    BarExtents extents;
    draw_activity_bars(f, *row, y, extents, false);
    if (!settings::GetAppSettings().HideBarLabels && extents.min_x != -1 && extents.max_x != -1)
      DrawBarLabels(f, *row, extents);
    // A closed band shows the bars of its hidden descendants on its own line, in addition to its
    // own bars.
    if (row->IsGroupRow() && !row->expanded) DrawCollapsedBars(f, *row, y);

    if (!lines || !row->IsActivityRow()) continue;
    model::ActivityRecord* activity = row->GetActivity();
    if (!activity) continue;
    // On paper a line between two drawn rows is drawn once, from the lower
    // row, where it is drawn last (over the bars between) on screen.
    const auto drawn_below = [&](const Row& other) {
      return f.printing && other.position > row->position && static_cast<double>(other.position) < end &&
             rows->GetRow(static_cast<size_t>(other.position)) == &other;
    };
    // Successors and predecessors are both followed, so a line appears when either of its ends is
    // a drawn row. An activity without a row in the list has no line. The two loops pass the rows
    // in opposite order, since draw_relationship_line expects the predecessor first.
    for (model::RelationshipRecord* relationship : activity->successors) {
      if (!relationship || !relationship->successor) continue;
      if (Row* other = rows->FindRowOf(relationship->successor); other && !drawn_below(*other))
        draw_relationship_line(f, *row, *other, *relationship);
    }
    for (model::RelationshipRecord* relationship : activity->predecessors) {
      if (!relationship || !relationship->predecessor) continue;
      if (Row* other = rows->FindRowOf(relationship->predecessor); other && !drawn_below(*other))
        draw_relationship_line(f, *other, *row, *relationship);
    }
  }
}

void GanttView::DrawCollapsedBars(const Frame& f, Row& row, float y) {
  // Every descendant, walked without recursion: bands may nest deeply.
  std::vector<Row*> pending;
  // Children are pushed in reverse so that the stack gives them back in list order, a child's own
  // children before its next sibling: A with child A1, then B, are drawn as A, A1, B. They share
  // the y of the collapsed row, so a later bar covers an earlier one.
  for (auto it = row.children.rbegin(); it != row.children.rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    Row* child = pending.back();
    pending.pop_back();
    BarExtents extents;
    draw_activity_bars(f, *child, y, extents, true);
    if (!settings::GetAppSettings().HideBarLabels && extents.min_x != -1 && extents.max_x != -1)
      DrawBarLabels(f, *child, extents);
    for (auto it = child->children.rbegin(); it != child->children.rend(); ++it) pending.push_back(it->get());
  }
}

void GanttView::draw_activity_bars(const Frame& f, Row& row, float y, BarExtents& extents, bool collapsed) {
  GanttBarList* bars = GetLayout()->GetGanttBars();
  if (!bars) return;
  const bool record_row = row.IsActivityRow() || row.IsWBSRow() || row.IsProjectRow();
  const float z = f.zoom;
  RowAnswers& answers = f.AnswersFor(row);
  for (const auto& bar_ptr : bars->Bars()) {
    const GanttBar& bar = *bar_ptr;
    if (!bar.visible || bar.suppressed) continue;
    const bool has_filters = bar.filters && !bar.filters->filters.empty();
    // Summary bars belong to group rows and their filters are not asked. Other bars need an
    // activity, WBS or project row, and a bar without filters applies to each of these.
    const bool applies =
        bar.summary ? row.IsGroupRow() : record_row && (!has_filters || answers.Matches(*bar.filters, row));
    if (!applies) continue;
    if (collapsed && !bar.collapsed) continue;
    // Field id 1 at either end is accepted for progress-update bars alone.
    if ((bar.start_field == 1 || bar.end_field == 1) && !bar.isPU_bar) continue;
    const s_val* start_value = row.GetValue(bar.start_field);
    const s_val* finish_value = row.GetValue(bar.end_field);
    s_date start(start_value->as_time()), finish(finish_value->as_time());
    const bool dates = !start_value->is_null && !finish_value->is_null;
    // Dates from the progress update replace the row's values, so such a bar is drawn even when
    // the row's own fields are null. In other cases both fields must hold a value.
    if (!(bar.isPU_bar && ProgressUpdateDates(f, row, start, finish)) && !dates) continue;

    const float left = DateToX(start) + f.origin;
    // A finish before the start gives a bar of no width at the start, not a negative one; its end
    // shapes are still drawn there.
    const float right = std::max(left, DateToX(finish) + f.origin);
    const float bx = std::trunc(left);
    const float bw = std::trunc(right) - std::trunc(left);
    float top = std::trunc(y);
    // Positions 2 and 3 lie 8 and 16 pixels times the zoom below the row's top: 12 and 24 at zoom
    // 1.5. Other values stay at the top.
    if (bar.row_position == 2) top = std::trunc(y + 8 * z);
    if (bar.row_position == 3) top = std::trunc(y + 16 * z);
    const FloatRect rect(bx, top, bw, std::trunc(f.R));
    // Set again by each bar that gets here, so the labels of a row stand at the height of the last
    // such bar.
    extents.band_top = std::trunc(y);
    extents.band_bottom = std::trunc(y) + std::trunc(f.R);
    if (bar.row_position == 1) {
      extents.band_top -= f.R / 6 * z;
      extents.band_bottom -= f.R / 6 * z;
    } else if (bar.row_position != 2) {
      extents.band_top += 2 * f.R / 6 * z;
      extents.band_bottom += 2 * f.R / 6 * z;
    }
    // -1 on both sides means that no bar has been counted yet. Negative ends are not taken over
    // from there, and the callers draw labels only when both sides are set.
    if (extents.min_x == -1 && extents.max_x == -1) {
      if (left >= 0) extents.min_x = left;
      if (right >= 0) extents.max_x = right;
    } else {
      extents.min_x = std::min(extents.min_x, left);
      extents.max_x = std::max(extents.max_x, right);
    }
    // Extents and labels are gathered before the clip test, because a label can be in view while
    // its bar is not. The pointers are borrowed from the layout's bars and used only while this
    // row is drawn.
    for (const auto& label : bar.labels) {
      if (label->position == 0) extents.left_labels.push_back(label.get());
      if (label->position == 1) extents.right_labels.push_back(label.get());
    }
    // Shapes reach at most 5 x zoom beyond the bar's ends.
    if (f.OutsideX(bx - 5 * z, bx + bw + 5 * z)) continue;
    if (bar.middle_shape)
      DrawBarMiddleShape(GetCanvas(), *bar.middle_shape, rect, z, {bx - 5 * z, y, bw + 10 * z, f.R});
    if (bar.start_shape)
      DrawBarPointShape(GetCanvas(), *bar.start_shape, rect.GetTopLeft(), z, {bx - 5 * z, y, 10 * z, f.R});
    if (bar.end_shape)
      DrawBarPointShape(GetCanvas(), *bar.end_shape, rect.GetTopRight(), z, {bx + bw - 5 * z, y, 10 * z, f.R});
  }
}

void GanttView::DrawBarLabels(const Frame& f, Row& row, const BarExtents& extents) {
  ViewCanvas& canvas = GetCanvas();
  // White stands out on the selection colour, which a printed page does not get.
  const RgbaColour colour = row.selected && !f.printing ? ColourWhite() : ColourBlack();
  const float gap = 10 * f.zoom;
  const float top = extents.band_top;
  const float height = extents.band_bottom - extents.band_top;
  auto draw = [&](const GanttBarLabel& label, bool leftwards, float& edge) {
    // Labels only move further out: once one edge has left the clip, the
    // rest are not measured.
    if (leftwards ? edge < f.left : edge > f.right) return;
    // The lambda moves the edge on for the next label. With the leftmost bar at 200 and zoom 1 the
    // edge starts at 190; a label 40 wide covers 150 to 190 and the next ends at 140. A null value
    // takes no room, so its neighbours close up.
    const s_val* value = row.GetValue(label.field_id);
    if (value->is_null) return;
    const std::wstring text = value->to_text();
    const float width = canvas.MeasureText(text, *label_font_).x;
    const float x = leftwards ? edge - width : edge;
    if (!f.OutsideX(x, x + width)) canvas.DrawText(text, *label_font_, {x, top, width, height}, colour, kLabelFlags);
    edge = leftwards ? x - gap : x + width + gap;
  };
  float edge = extents.min_x - gap;
  for (const GanttBarLabel* label : extents.left_labels) draw(*label, true, edge);
  edge = extents.max_x + gap;
  for (const GanttBarLabel* label : extents.right_labels) draw(*label, false, edge);
}

bool GanttView::ProgressUpdateDates(const Frame& f, const Row& row, s_date& start, s_date& finish) const {
  const model::ActivityRecord* activity = row.GetActivity();
  if (!f.update_mode || !activity || f.update_start_field == 0 || f.update_finish_field == 0) return false;
  const AssignmentChange* change = updates_->FindActivityChange(*activity);
  if (!change) return false;
  // An edited value goes before the saved one. An edited value that is null does not fall back on
  // the saved one: the test below then returns false. start and finish are written only when both
  // dates are there, so on false the caller's own dates still hold.
  const auto value_of = [change](int32_t field) {
    const s_val* value = change->GetEditedValue(field);
    return value ? value : change->GetSavedValue(field);
  };
  const s_val* s = value_of(f.update_start_field);
  const s_val* e = value_of(f.update_finish_field);
  if (!s || !e || s->is_null || e->is_null) return false;
  start = s_date(s->as_time());
  finish = s_date(e->as_time());
  return true;
}

void GanttView::bar_extent(const Frame& f, Row& row, float& left, float& right, int32_t& row_position) {
  // A row is the end of many lines: its extent is found once a pass.
  RowAnswers& answers = f.AnswersFor(row);
  if (!answers.extent_known) {
    // Set before the search, so a row without a suitable bar is not searched again for its other
    // lines; its ends stay at -1.
    answers.extent_known = true;
    find_bar_extent(f, row, answers);
  }
  left = answers.left;
  right = answers.right;
  if (answers.position) row_position = *answers.position;
}

void GanttView::find_bar_extent(const Frame& f, Row& row, RowAnswers& answers) {
  float& left = answers.left;
  float& right = answers.right;
  GanttBarList* bars = GetLayout()->GetGanttBars();
  if (!bars) return;
  const bool record_row = row.IsActivityRow() || row.IsWBSRow() || row.IsProjectRow();
  for (const auto& bar_ptr : bars->Bars()) {
    const GanttBar& bar = *bar_ptr;
    if (!bar.visible || bar.suppressed) continue;
    auto shown = [](const std::unique_ptr<GanttBarShape>& shape) { return shape && shape->shape != 0; };
    // A bar that shows no shape must not pull a relationship line to an empty spot. Shape kind 0
    // counts as none.
    if (!shown(bar.start_shape) && !shown(bar.end_shape) && !shown(bar.middle_shape)) continue;
    const bool has_filters = bar.filters && !bar.filters->filters.empty();
    bool applies = false;
    if (bar.summary) {
      applies = row.IsGroupRow();
    } else if (record_row) {
      // Without filters only a progress-update bar on an added activity
      // counts; its dates come from the change store.
      applies = has_filters ? answers.Matches(*bar.filters, row)
                            : bar.isPU_bar && row.GetActivity() && row.GetActivity()->added_in_progress_update;
    }
    if (!applies) continue;
    // A bar that runs from a baseline date to another kind of date is left out of the extent; one
    // with baseline dates at both ends counts. A field id of 1,000,000 or more at either end
    // switches this test off.
    if (bar.start_field < 1'000'000 && bar.end_field < 1'000'000 && IsBaselineDateField(bar.start_field) &&
        !IsBaselineDateField(bar.end_field))
      continue;
    const s_val* start_value = row.GetValue(bar.start_field);
    const s_val* finish_value = row.GetValue(bar.end_field);
    s_date start(start_value->as_time()), finish(finish_value->as_time());
    const bool added = row.GetActivity() && row.GetActivity()->added_in_progress_update;
    // For an added activity the dates of the change store go first, and the bar's row position is
    // kept so that the line meets the bar at its height. Other bars need both dates, with the
    // start not after the finish.
    if (bar.isPU_bar && added && ProgressUpdateDates(f, row, start, finish)) {
      answers.position = bar.row_position;
    } else if (start_value->is_null || finish_value->is_null || start.seconds > finish.seconds) {
      continue;
    }
    const float l = DateToX(start) + f.origin;
    const float r = std::max(l, DateToX(finish) + f.origin);
    // The extent spans the bars that count: 100 to 180 and 140 to 260 give 100 to 260. -1 on the
    // left means still unset, so it must not win the minimum.
    if (left == -1 || left > l) left = l;
    right = std::max(right, r);
  }
}

void GanttView::draw_relationship_line(const Frame& f, Row& predecessor, Row& successor,
                                       const model::RelationshipRecord& relationship) {
  RowList* rows = f.rows;
  // A row's position is stale once a band above it is collapsed: the row
  // must still be the one at that place in the list.
  auto placed = [rows](const Row& row) {
    return row.position >= 0 && rows->GetRow(static_cast<size_t>(row.position)) == &row;
  };
  if (!placed(predecessor) || !placed(successor)) return;
  // A relationship added in progress update and deleted again is gone; a
  // deletion mark on one of the schedule's own leaves its line.
  if (relationship.added_in_update && updates_ && updates_->IsRelationshipDeleted(relationship)) return;
  const int32_t type = relationship.pred_type.code;
  float pl, pr, sl, sr;
  int32_t pp = 1, sp = 1;
  bar_extent(f, predecessor, pl, pr, pp);
  bar_extent(f, successor, sl, sr, sp);
  // Starting at the origin makes an unknown type fail the test below and draw nothing. For type 1
  // the line runs from the predecessor's right end to the successor's left end.
  float px = f.origin, sx = f.origin;
  switch (type) {
    case 0: px = pr, sx = sr; break;
    case 1: px = pr, sx = sl; break;
    case 2: px = pl, sx = sr; break;
    case 3: px = pl, sx = sl; break;
    default: break;
  }
  // The extents already hold the origin; an end before the chart's left
  // edge (or none found) draws nothing.
  if (!(px > f.origin) || !(sx > f.origin)) return;
  const float z = f.zoom;
  // The point shapes reach from 5 to 13 below the bar's top, so 9 is their middle, and each row
  // position adds 8. At zoom 1, row 3 with a row height of 24 and a header of 40 gives 72 + 40 + 9
  // = 121, or 129 for row position 2.
  const float py = static_cast<float>(predecessor.position) * f.R + f.H + static_cast<float>(pp - 1) * 8 * z + 9 * z;
  const float sy = static_cast<float>(successor.position) * f.R + f.H + static_cast<float>(sp - 1) * 8 * z + 9 * z;
  // The routed line runs at most a stub (12 x zoom) and an arrowhead beyond
  // its ends.
  const float reach = 20 * z;
  if (f.OutsideX(std::min(px, sx) - reach, std::max(px, sx) + reach)) return;
  if (std::max(py, sy) + reach < f.top || std::min(py, sy) - reach > f.bottom) return;
  RgbaColour colour = ColourGrey50();
  // Later tests override earlier ones: a driving link is solid and others dotted, a critical link
  // is solid red, and one added in the update is solid blue even when it is critical.
  int pen = relationship.driving_flag.value ? 0 : kDottedRelationshipPen;
  if (relationship.critical_flag.value) {
    colour = ColourRed();
    pen = 0;
  }
  if (relationship.added_in_update) {
    colour = ColourSelectionBlue();
    pen = 0;
  }
  GetCanvas().DrawRelationshipLine({px, py}, {sx, sy}, type, pen, colour, z);
}

// ---------------------------------------------------------------- input

bool GanttView::OnLButtonDown(uint32_t /*flags*/, FloatPoint point) {
  if (!Ready()) return false;
  // The click is matched against the rectangles DrawRows wrote in the last screen pass, so rows
  // can be found only after one. The selection is set on the partner's rows, which both panes
  // show.
  SelectChartRowAt(*partner_, GetCanvas(), point, &Row::gantt_rect);
  return false;
}

}  // namespace primavera::view
