/*
 * Paints a grid with one column per time period and one band per table row, with a line for each
 * date-grid field of the layout. Rows, row height, header height and selection come from a partner
 * table, so the two show the same rows. BuildPeriods turns the assignments' dates and the project
 * data dates into the period lists that the position methods and the painters share. Draw measures
 * a Frame, works out the visible rows and periods, and then paints from the bottom layer up to the
 * pinned captions and corner. While painting it stores a rectangle in the rows, which a later
 * click uses to find its row.
 */
#include "views/charts/spreadsheet_view.h"

#include <algorithm>
#include <cmath>

#include "model/document.h"
#include "model/records.h"
#include "platform/draw/surface.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/charts/chart_rows.h"
#include "views/charts/timescale.h"
#include "views/tables/assignment_table_view.h"
#include "views/tables/assignment_updates.h"
#include "views/tables/cell_cursor.h"

namespace primavera::view {

namespace {

constexpr uint32_t kProjectDataDate = 325;
constexpr float kFontHeight = 15;
// Width of the pinned column of field captions at zoom 1.
constexpr float kCaptionWidth = 250;
// Seconds in a day, the length of one shaded period unless the scale is hourly.
constexpr int64_t kDay = 86'400;
constexpr unsigned kHeaderFlags = platform::draw::kTextSingleLine | platform::draw::kTextVCentre |
                                  platform::draw::kTextCentre | platform::draw::kTextWordEllipsis;
constexpr unsigned kCellFlags =
    platform::draw::kTextSingleLine | platform::draw::kTextVCentre | platform::draw::kTextWordEllipsis;
const FloatRect kNoClip;

// A zoom factor of zero or below counts as 1, which keeps widths and font heights positive.
float Zoom() { return ZoomFactor() > 0 ? ZoomFactor() : 1.0f; }

std::unique_ptr<FontDescriptor> MakeFont() {
  return FontDescriptor::Create(ColourBlack(), static_cast<int32_t>(kFontHeight * Zoom()), L"Calibri");
}

}  // namespace

// Reduces the layout's date scale to one the spreadsheet can build. A result maps to itself when
// passed in again, and FormatPeriodLabel relies on that to recognise a scale with texts of its
// own.
int32_t SpreadsheetDateScale(int32_t date_scale) {
  switch (date_scale) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
      return date_scale;
    // Financial years and quarters by calendar quarters, periods by months,
    // weeks by weeks.
    case 9:
    case 10:
      return 1;
    case 11:
      return 2;
    // Scale 7 and unknown numbers fall back to 4, which is also the default in Frame.
    default:
      return 4;
  }
}

// What one draw measures once.
struct SpreadsheetView::Frame {
  int32_t date_scale = 4;
  // Zoomed sizes: one period's width, the header height, the content width and height, the caption
  // width, the height of a row's whole band, and the height of one table line.
  float zoom = 1, cell = 0, H = 0, W = 0, C = 0, L = 0, R = 1, line = 1;
  // Number of date-grid fields, which is the number of text lines in a row's band.
  size_t F = 0;
  float origin = 0, hscroll = 0, vscroll = 0;
  // The cell area on screen, in content x: right of the pinned captions.
  float view_left = 0, view_right = 0;
  FloatRect clip;
  // Both ranges are inclusive and start out empty, with first above last. A painter therefore
  // skips its loop when Draw finds nothing in view.
  size_t first_period = 1, last_period = 0;
  size_t first_row = 1, last_row = 0;
  RowList* rows = nullptr;
  bool printing = false;

  bool HasPeriods() const { return first_period <= last_period; }
};

SpreadsheetView::SpreadsheetView(document::Document* document)
    : View(nullptr, document), header_font_(MakeFont()), cell_font_(MakeFont()), caption_width_(kCaptionWidth * Zoom()) {
  // The base class has just been given a null layout, so this call leaves the lists empty. They
  // fill on a Rebuild once a layout and a partner are there.
  BuildPeriods();
}

SpreadsheetView::~SpreadsheetView() = default;

DateRange* SpreadsheetView::Timescale() const { return GetLayout() ? GetLayout()->GetDateRange() : nullptr; }

// The document, the date range and the partner are dereferenced without further tests once this
// holds.
bool SpreadsheetView::Ready() const { return GetDocument() && Timescale() && partner_; }

float SpreadsheetView::GetContentWidth() {
  if (!Ready()) return caption_width_;
  // Captions plus one cell per period: at zoom 1, 40 periods of width 50 give 250 + 2000 = 2250.
  return caption_width_ + Zoom() * Timescale()->cell_width * static_cast<float>(period_dates_.size());
}

// Height, rows, selection and cell cursor are answered by the partner, so the two panes agree on
// them. Without a partner there is no height and no selection.
float SpreadsheetView::GetContentHeight() { return partner_ ? partner_->GetContentHeight() : 0.0f; }

float SpreadsheetView::GetRowHeight() { return partner_ ? partner_->GetRowHeight() : 0.0f; }

RowList* SpreadsheetView::GetVisibleRows() { return partner_ ? partner_->GetVisibleRows() : View::GetVisibleRows(); }

Row* SpreadsheetView::GetSelectedRow() { return partner_ ? partner_->GetSelectedRow() : nullptr; }

CellCursor* SpreadsheetView::GetCellCursor() { return partner_ ? partner_->GetCellCursor() : nullptr; }

void SpreadsheetView::UpdateMetrics() {
  // The caption width is stored zoomed, so it has to follow a zoom change. Otherwise
  // GetContentWidth would add old captions to newly sized cells.
  caption_width_ = kCaptionWidth * Zoom();
  const auto height = static_cast<int32_t>(kFontHeight * Zoom());
  header_font_->SetHeight(height);
  cell_font_->SetHeight(height);
}

void SpreadsheetView::Rebuild() { BuildPeriods(); }

s_date SpreadsheetView::GetFirstPeriodDate() const { return period_dates_.empty() ? s_date() : period_dates_.front(); }

s_date SpreadsheetView::GetLastPeriodDate() const { return period_dates_.empty() ? s_date() : period_dates_.back(); }

// ---------------------------------------------------------------- periods

s_date SpreadsheetView::GetRangeStart() const {
  s_date result;
  document::Document* document = GetDocument();
  if (document == nullptr) return result;
  // The first counted assignment is taken even with a null date, and any later real date replaces
  // it.
  bool first = true;
  for (const auto& assignment : document->taskrsrc_list) {
    // Assignments added in an update do not stretch the range; GetRangeFinish leaves them out as
    // well.
    if (assignment->added_in_update) continue;
    const s_date& start = assignment->start_date;
    // Null dates sort last: they never replace a date.
    if (first || (!start.is_null && (result.is_null || result.seconds > start.seconds))) result = start;
    first = false;
  }
  for (const auto& project : document->project_list) {
    const int64_t seconds = project->GetFieldValue(kProjectDataDate)->as_time();
    // A project data date earlier than the first assignment pulls the start back to it.
    if (seconds < result.seconds) result = s_date(seconds);
  }
  return result;
}

s_date SpreadsheetView::GetRangeFinish() const {
  // Begins at 0 seconds so that a later end date wins; without a usable end date the result stays
  // there.
  s_date result(int64_t{0});
  document::Document* document = GetDocument();
  if (document == nullptr) return result;
  for (const auto& assignment : document->taskrsrc_list) {
    if (assignment->added_in_update) continue;
    const s_date& end = assignment->end_date;
    // A null end would end the range nowhere.
    if (!end.is_null && end.seconds > result.seconds) result = end;
  }
  return result;
}

void SpreadsheetView::BuildPeriods() {
  // Emptied before the early return, so no old periods remain when the view is not ready or there
  // are no assignments.
  period_dates_.clear();
  major_dates_.clear();
  document::Document* document = GetDocument();
  if (!Ready() || document->taskrsrc_list.empty()) return;
  s_date start = GetRangeStart(), finish = GetRangeFinish();
  s_date major_start = start, major_finish = finish;
  // The same mapping as in Draw, so the periods built here match the scale used for values and
  // labels.
  const int32_t scale = SpreadsheetDateScale(Timescale()->date_scale);
  SnapTimescaleRange(start, finish, major_start, major_finish, scale, extra_cells_);
  // Bounded, so a damaged date decades away cannot make the list endless.
  AppendTimescaleUnits(period_dates_, start, finish, scale, true);
  // Ends the major units at the last period, which needs a filled period list; the call above
  // therefore has to come first.
  AppendTimescaleUnits(major_dates_, major_start, period_dates_.back(), scale, false);
  // The table lists the same periods in its clipboard text.
  if (partner_->IsAssignmentTableView()) {
    const SpreadsheetPeriods periods{GetFirstPeriodDate(), GetLastPeriodDate(), static_cast<uint32_t>(extra_cells_)};
    // The cast is valid only after the test above has confirmed the partner's kind.
    static_cast<AssignmentTableView*>(partner_)->SetSpreadsheetPeriods(&periods);
  }
}

// The result leaves out the caption column and the origin; the painters add both. XToDate passes
// the same list and cell width, so the two have to change together.
float SpreadsheetView::DateToX(const s_date& date) const {
  if (!Ready()) return 0;
  return UnitsDateToX(period_dates_, static_cast<double>(Zoom()) * Timescale()->cell_width, date);
}

s_date SpreadsheetView::XToDate(float x) const {
  if (!Ready()) return s_date();
  return UnitsXToDate(period_dates_, static_cast<double>(Zoom()) * Timescale()->cell_width, x);
}

std::wstring SpreadsheetView::FormatPeriodLabel(const s_date& date, int32_t date_scale, bool minor) {
  // The calendar scales share the Gantt chart's texts; others have none.
  if (SpreadsheetDateScale(date_scale) != date_scale) return {};
  return FormatTimescaleLabel(nullptr, date, date_scale, minor);
}

// ---------------------------------------------------------------- drawing

void SpreadsheetView::Draw(const FloatRect& client) {
  if (!Ready()) return;
  document::Document* document = GetDocument();
  // Only documents that report themselves as XER or XML are drawn; for others the pane stays
  // untouched.
  if (!document->IsXER() && !document->IsXML()) return;
  ViewCanvas& canvas = GetCanvas();
  Frame f;
  f.date_scale = SpreadsheetDateScale(Timescale()->date_scale);
  f.zoom = Zoom();
  f.cell = f.zoom * Timescale()->cell_width;
  f.H = partner_->GetHeaderHeight();
  f.W = GetContentWidth();
  f.C = GetContentHeight();
  f.L = caption_width_;
  f.F = GetLayout()->GetDateGridColumnCount();
  // Without date-grid fields a row keeps one table line, as the table does.
  f.line = std::max(partner_->GetRowHeight(), 1.0f);
  f.R = f.line * static_cast<float>(std::max<size_t>(f.F, 1));
  f.origin = static_cast<float>(canvas.GetHorizontalOrigin());
  f.hscroll = static_cast<float>(canvas.GetHorizontalOffset());
  f.vscroll = static_cast<float>(canvas.GetVerticalOffset());
  f.clip = client;
  f.rows = partner_->GetVisibleRows();
  f.printing = canvas.IsPrinting();
  // When printing, the captions are moved right by the print offset, and the cell area starts
  // further right by the same amount.
  const float pinned = f.printing ? static_cast<float>(print_offset_) : 0.0f;
  f.view_left = std::max(f.hscroll, 0.0f) + pinned + f.L + f.origin;
  // Labels stop where the periods do: the header is blank past them.
  f.view_right = std::min(std::max(f.hscroll, 0.0f) + client.x + client.width + f.origin, f.origin + f.W);
  if (f.cell > 0) {
    // The column under the captions' edge shows in part: it is one of them.
    const float shift = f.L + f.origin;
    const UnitsInView view = FindUnitsInView(period_dates_, f.view_left - shift, f.view_right - shift, f.cell,
                                             [this](const s_date& d) { return DateToX(d); });
    f.first_period = view.first;
    f.last_period = view.last;
  }
  if (f.rows != nullptr && f.rows->GetRowCount() > 0) {
    const auto count = static_cast<float>(f.rows->GetRowCount());
    // With bands of 60, a scroll offset of 150 and a pane 500 high, the first row is 2 and the
    // last is 2 + 1 + 8 - 1 = 10. The end is cut to the row count.
    const float first = std::trunc(std::max(f.vscroll, 0.0f) / f.R);
    // A view scrolled past the last row keeps the empty range, and no rows are painted.
    if (first < count) {
      f.first_row = static_cast<size_t>(first);
      f.last_row = static_cast<size_t>(std::min(count, first + 1 + std::trunc(client.height / f.R))) - 1;
    }
  }
  // The order is the stacking: shading under the cells, then the header, then the captions that
  // hide cells scrolled to the left. The corner comes last, because captions that scroll up would
  // otherwise show in the header strip.
  DrawNonWorkShading(f);
  DrawCells(f);
  DrawHeader(f);
  DrawFieldCaptions(f);
  DrawCorner(f);
}

void SpreadsheetView::DrawNonWorkShading(const Frame& f) {
  // Other scales have no shading.
  if (f.date_scale != 5 && f.date_scale != 6 && f.date_scale != 8) return;
  const model::CalendarRecord* calendar = GetDocument()->FindDefaultCalendar();
  if (calendar == nullptr || !f.HasPeriods()) return;
  // Scale 8 tests one hour from the start of the period, scales 5 and 6 one day.
  const int64_t length = f.date_scale == 8 ? 3'600 : kDay;
  for (size_t i = f.first_period; i <= f.last_period; ++i) {
    const s_date& d = period_dates_[i];
    // Any working time in the default calendar leaves the column unshaded.
    if (calendar->GetWorkingMinutes(d, s_date(d.seconds + length)) != 0) continue;
    const float x = std::trunc(DateToX(d) + f.L + f.origin);
    GetCanvas().FillRect({x, f.H, f.cell, f.C - f.H}, ColourGrey240(), kNoClip);
  }
}

// Paints a row's layers and returns the text colour to use on them. A change colour goes into the
// marked area first; the selection or a group's colour then covers the filled area. DrawCells
// passes two different areas, DrawFieldCaptions the same one twice.
RgbaColour SpreadsheetView::DrawRowBackground(const Frame& f, Row& row, const FloatRect& marked,
                                              const FloatRect& filled) {
  const FloatRect& rect = marked;
  ViewCanvas& canvas = GetCanvas();
  // Printed pages show no selection.
  const bool selected = row.selected && !f.printing;
  if (GetLayout()->GetColumnCount() != 0 && updates_ != nullptr && updates_->IsUpdateMode() && row.GetAssignment())
    if (const AssignmentChange* change = updates_->FindAssignmentChange(*row.GetAssignment())) {
      const model::ActivityRecord* activity = row.GetAssignment()->activity;
      const bool added = activity != nullptr && activity->added_in_progress_update;
      if (const auto colour = ChangeRowColour(*change, added, updates_->IsHighlightOn()))
        canvas.FillRect(rect, *colour, kNoClip);
    }
  if (selected) canvas.FillRect(filled, ColourSelectionBlue(), kNoClip);
  RgbaColour text = ColourBlack();
  if (row.IsGroupRow()) {
    const GroupSortBy* group = GetLayout()->GetGroupSortBy();
    // Group levels count from 1 and the list from 0, so level 1 reads entry 0. A level beyond the
    // list keeps black text and gets no fill.
    const size_t index = row.level > 0 ? row.level - 1 : 0;
    if (group != nullptr && row.level > 0 && index < group->levels.size()) {
      const GroupLevel& level = *group->levels[index];
      text = level.colour;
      // A selected group row keeps the selection colour.
      if (!selected) canvas.FillRect(filled, level.back_colour, kNoClip);
    }
  }
  // White replaces even a group's own text colour, since the selection fill lies underneath.
  return selected ? ColourWhite() : text;
}

void SpreadsheetView::DrawCells(const Frame& f) {
  ViewCanvas& canvas = GetCanvas();
  const float X0 = f.hscroll + f.L + f.origin;
  canvas.DrawLine({f.origin, 0}, {f.origin, f.C}, 0, 1, ColourGrey200());
  canvas.DrawLine({f.origin + f.W, 0}, {f.origin + f.W, f.C}, 0, 1, ColourGrey200());
  canvas.DrawLine({f.origin, f.C}, {f.origin + f.W, f.C}, 0, 1, ColourGrey200());
  if (f.rows == nullptr || f.first_row > f.last_row) return;
  // The period x positions once per draw, not once per row.
  std::vector<float> xs;
  if (f.HasPeriods())
    for (size_t p = f.first_period; p <= f.last_period; ++p)
      xs.push_back(std::trunc(DateToX(period_dates_[p]) + f.L + f.origin));
  // The band divided evenly among the fields; without fields the whole band is one line.
  const float line = f.F > 0 ? f.R / static_cast<float>(f.F) : f.R;
  for (size_t i = f.first_row; i <= f.last_row; ++i) {
    Row* row = f.rows->GetRow(i);
    if (row == nullptr) continue;
    // With a header of 40 and bands of 60, row 2 begins at 160.
    const float y = static_cast<float>(i) * f.R + f.H;
    // Remembered for OnLButtonDown, which finds the clicked row by it. Only rows painted in this
    // pass are updated; the others keep what they had.
    row->spreadsheet_rect = FloatRect(0, y + 1, f.W, f.R - 1);
    const RgbaColour text = DrawRowBackground(f, *row, FloatRect(X0, y, f.W, f.R), FloatRect(f.origin, y, f.W, f.R));
    canvas.DrawLine({X0, y}, {X0 + f.W - f.L, y}, 0, 1, ColourGrey200());
    if (!f.HasPeriods()) continue;
    for (size_t p = f.first_period; p <= f.last_period; ++p) {
      // The positions were collected from the first visible period on, so the index is relative to
      // it.
      const float x = xs[p - f.first_period];
      canvas.DrawLine({x, y}, {x, y + f.R}, 0, 1, ColourGrey200());
      // A column partly under the captions writes its values in the part
      // that shows.
      const float from = std::max(x, f.view_left) + 5, to = x + f.cell - 3;
      // After the padding of 5 on the left and 3 on the right, a narrow or mostly covered cell has
      // no room for text.
      if (!(to > from)) continue;
      for (size_t k = 0; k < f.F; ++k) {
        const LayoutColumn* column = GetLayout()->GetDateGridColumn(k);
        // A missing column leaves its line blank; the fields after it keep their places.
        if (column == nullptr) continue;
        const s_val* value = row->GetPeriodValue(column->field_id, period_dates_[p], f.date_scale);
        // A field without a value for the period gives an empty text.
        canvas.DrawText(value != nullptr ? value->to_text() : std::wstring(), *cell_font_,
                        FloatRect(from, y + static_cast<float>(k) * line, to - from, line), text, kCellFlags);
      }
    }
  }
}

void SpreadsheetView::DrawHeader(const Frame& f) {
  ViewCanvas& canvas = GetCanvas();
  // The scroll offset pins the header to the top. Its upper half holds the major units, its lower
  // half the periods.
  const float T = f.vscroll;
  const float half = f.H / 2;
  const float left = f.origin + f.L;
  canvas.FillRect({left + 1, T, f.W - f.L - 1, f.H}, ColourWhite(), kNoClip);
  canvas.DrawLine({left, T}, {f.origin + f.W, T}, 0, 1, ColourGrey200());
  canvas.DrawLine({left, T + half}, {f.origin + f.W, T + half}, 0, 1, ColourGrey100());
  canvas.DrawLine({left, T + f.H}, {f.origin + f.W, T + f.H}, 0, 1, ColourGrey100());
  if (f.HasPeriods()) {
    for (size_t i = f.first_period; i <= f.last_period; ++i) {
      const s_date& d = period_dates_[i];
      const float x = std::trunc(DateToX(d) + f.L + f.origin);
      canvas.DrawLine({x, T + half}, {x, T + f.H}, 0, 1, ColourGrey100());
      // Labels stand in the part of their cell on screen.
      const CellPart part = VisibleCellPart(x, x + f.cell, f.view_left, f.view_right);
      if (part.Width() > 0)
        canvas.DrawText(FormatPeriodLabel(d, f.date_scale, true), *header_font_, {part.from, T + half, part.Width(), half},
                        ColourBlack(), kHeaderFlags);
    }
    const int64_t first = period_dates_[f.first_period].seconds;
    const int64_t last = period_dates_[f.last_period].seconds;
    for (size_t i = 0; i + 1 < major_dates_.size(); ++i) {
      const s_date& m = major_dates_[i];
      const s_date& n = major_dates_[i + 1];
      // Leaves out major units that end before the first visible period or begin after the last.
      if (n.seconds < first || m.seconds > last) continue;
      const float x1 = std::trunc(DateToX(m) + f.L + f.origin);
      const float x2 = std::trunc(DateToX(n) + f.L + f.origin);
      // Truncation can bring both edges together, and a unit may begin past the content; neither
      // gets a line or label.
      if (x1 >= x2 || x1 > f.W) continue;
      canvas.DrawLine({x1, T}, {x1, T + half}, 0, 1, ColourGrey100());
      // A week or month wider than the screen is named where it shows.
      const CellPart part = VisibleCellPart(x1, x2, f.view_left, f.view_right);
      if (part.Width() > 2)
        canvas.DrawText(FormatPeriodLabel(m, f.date_scale, false), *header_font_,
                        {part.from + 2, T, part.Width() - 2, half}, ColourBlack(), kHeaderFlags);
    }
  }
  const float x = f.origin + f.W + 1;
  canvas.FillRect({x, T, std::max(x, f.hscroll + f.clip.x + f.clip.width - f.W), f.H}, ColourWhite(), kNoClip);
}

void SpreadsheetView::DrawFieldCaptions(const Frame& f) {
  ViewCanvas& canvas = GetCanvas();
  // The scroll offset keeps the captions at the left edge of the pane, and on paper the print
  // offset is added.
  const float x = f.hscroll + f.origin + (f.printing ? static_cast<float>(print_offset_) : 0.0f);
  canvas.FillRect({x, 0, f.L, f.C}, ColourWhite(), kNoClip);
  canvas.DrawLine({x + f.L, 0}, {x + f.L, f.C}, 0, 1, ColourGrey200());
  if (f.rows == nullptr || f.first_row > f.last_row) return;
  const float line = f.F > 0 ? f.R / static_cast<float>(f.F) : f.R;
  for (size_t i = f.first_row; i <= f.last_row; ++i) {
    Row* row = f.rows->GetRow(i);
    if (row == nullptr) continue;
    const float y = static_cast<float>(i) * f.R + f.H;
    const FloatRect band(x, y, f.L, f.R);
    // The white fill above has covered what DrawCells painted here, so the row's colours are laid
    // down again for the caption area.
    const RgbaColour text = DrawRowBackground(f, *row, band, band);
    for (size_t k = 0; k < f.F; ++k) {
      LayoutColumn* column = GetLayout()->GetDateGridColumn(k);
      if (column == nullptr) continue;
      // Field k uses the same line as its values in DrawCells, so caption and value stand side by
      // side.
      canvas.DrawText(column->GetCaption(FieldTableKind::kResourceUsage), *cell_font_,
                      FloatRect(x + 5, y + static_cast<float>(k) * line, f.L - 5, line), text, kCellFlags);
    }
    canvas.DrawLine({x, y}, {x + f.L, y}, 0, 1, ColourGrey200());
  }
}

void SpreadsheetView::DrawCorner(const Frame& f) {
  ViewCanvas& canvas = GetCanvas();
  // Pinned in both directions, at the same x as the captions below it.
  const float x = f.hscroll + f.origin + (f.printing ? static_cast<float>(print_offset_) : 0.0f);
  canvas.FillRect({x, f.vscroll, f.L, f.H}, ColourWhite(), kNoClip);
  canvas.DrawLine({x + f.L, f.vscroll}, {x + f.L, f.vscroll + f.H}, 0, 1, ColourGrey200());
  canvas.DrawLine({x, f.vscroll + f.H}, {x + f.L, f.vscroll + f.H}, 0, 1, ColourGrey200());
}

// ---------------------------------------------------------------- input

bool SpreadsheetView::OnLButtonDown(uint32_t /*flags*/, FloatPoint point) {
  if (!Ready()) return false;
  // Tests the point against the rectangles DrawCells stored, so a row has to have been painted to
  // be found. The selection is made on the partner, from which GetSelectedRow reads it back.
  SelectChartRowAt(*partner_, GetCanvas(), point, &Row::spreadsheet_rect);
  return false;
}

}  // namespace primavera::view
