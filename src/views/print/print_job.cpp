/*
 * Prints a table, the time-scaled chart beside it, a usage chart and a trace diagram as numbered
 * pages. Begin works out the page geometry and scale, measures the views at that scale, cuts them
 * into a grid of page slices and counts the legend pages that follow. DrawPage then turns a page
 * number into a grid cell or a legend page and draws the views with their scroll offsets set to
 * that slice. The views and the zoom factor are shared with the rest of the program, so Begin
 * saves zoom and offsets and End puts them back; content is drawn only between the two.
 */
#include "views/print/print_job.h"

#include <algorithm>
#include <cmath>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records/project_record.h"
#include "platform/draw/font_descriptor.h"
#include "platform/draw/offset_surface.h"
#include "platform/draw/surface.h"
#include "values/display_settings.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/canvas/view_canvas.h"
#include "views/charts/gantt_view.h"
#include "views/charts/spreadsheet_view.h"
#include "views/charts/stacked_histogram_view.h"
#include "views/charts/timescale.h"
#include "views/charts/trace_logic_view.h"
#include "views/charts/usage_chart.h"
#include "views/charts/usage_profile_view.h"
#include "views/tables/view.h"

namespace primavera::view {

namespace {

using platform::draw::DeviceRect;
using platform::draw::OffsetSurface;
using platform::draw::Surface;

constexpr unsigned kCentredLine = platform::draw::kTextCentre | platform::draw::kTextVCentre |
                                  platform::draw::kTextSingleLine | platform::draw::kTextWordEllipsis;

// The helpers below return null for a null view or one of another kind. The kind is asked before
// the static_cast, which checks nothing itself.
GanttView* AsGantt(View* view) { return view && view->IsGanttView() ? static_cast<GanttView*>(view) : nullptr; }
SpreadsheetView* AsSpreadsheet(View* view) {
  return view && view->IsSpreadsheetView() ? static_cast<SpreadsheetView*>(view) : nullptr;
}
TraceLogicView* AsTrace(View* view) {
  return view && view->IsTraceLogicView() ? static_cast<TraceLogicView*>(view) : nullptr;
}
ResourceUsageProfileView* AsProfile(View* view) {
  return view && view->IsResourceUsageProfileView() ? static_cast<ResourceUsageProfileView*>(view) : nullptr;
}
RUPStackedHistogramView* AsHistogram(View* view) {
  return view && view->IsRUPStackedHistogramView() ? static_cast<RUPStackedHistogramView*>(view) : nullptr;
}
// Accepts either kind of usage chart, so callers that need just the common base do not have to
// tell them apart.
UsageChartView* AsUsageChart(View* view) {
  if (ResourceUsageProfileView* profile = AsProfile(view)) return profile;
  return AsHistogram(view);
}
StackedFilterListView* AsFilterList(View* view) {
  return view && (view->IsRUPStackedHistogramViewByResource() || view->IsRUPStackedHistogramViewByRole())
             ? static_cast<StackedFilterListView*>(view)
             : nullptr;
}

// The first and last dates of the printed time axis; false without one.
bool AxisDates(View* top_right, s_date& first, s_date& last) {
  // An empty date list means the axis has not been built. Both dates are then left untouched, and
  // PrepareDates changes nothing.
  if (GanttView* gantt = AsGantt(top_right)) {
    if (gantt->GetMinorUnitDates().empty()) return false;
    first = gantt->GetFirstUnitDate();
    last = gantt->GetLastUnitDate();
    return true;
  }
  if (SpreadsheetView* sheet = AsSpreadsheet(top_right)) {
    if (sheet->GetPeriodDates().empty()) return false;
    first = sheet->GetFirstPeriodDate();
    last = sheet->GetLastPeriodDate();
    return true;
  }
  return false;
}

// DrawGanttLegendPage skips bars by the same three conditions. If the two differ, the number of
// legend cells no longer matches the bars drawn.
int32_t ShownBarCount(Layout* layout) {
  GanttBarList* bars = layout ? layout->GetGanttBars() : nullptr;
  if (!bars) return 0;
  int32_t count = 0;
  for (const auto& bar : bars->Bars())
    if (bar && bar->visible && !bar->suppressed) ++count;
  return count;
}

// The date's text with the time format replaced for the call.
std::wstring DateText(const s_date& date, int time_format) {
  int& format = SettingsInUse().dateFormat_TimeFormat;
  // The format is a shared setting that to_text reads, so it has to be put back before anything
  // else formats a date.
  const int saved = format;
  format = time_format;
  std::wstring text = date.to_text();
  format = saved;
  return text;
}

constexpr int kNoTime = 2;
constexpr int k24Hour = 1;

}  // namespace

// Each number replaces the first placeholder still left: "%d / %d" with 3 and 12 becomes "3 / 12".
// Numbers without a placeholder are dropped, and placeholders without a number stay in the text.
std::wstring FormatNumbers(std::wstring text, std::initializer_list<int32_t> numbers) {
  for (const int32_t number : numbers) {
    const size_t at = text.find(L"%d");
    if (at == std::wstring::npos) break;
    text.replace(at, 2, std::to_wstring(number));
  }
  return text;
}

FloatRect FitImageInSection(float iw, float ih, const FloatRect& section) {
  // The negated comparisons also catch NaN, which would pass a plain test for zero or less. The
  // result is then an empty rectangle at the section's corner.
  if (!(iw > 0) || !(ih > 0) || !(section.width > 0) || !(section.height > 0)) return {section.x, section.y, 0, 0};
  // The cap of 1 means an image is shrunk but never enlarged. A 400 by 200 image in a 200 by 50
  // section gets 0.25, so it is 100 by 50 and sits 50 from the left.
  const float s = std::min({section.width / iw, section.height / ih, 1.0f});
  const auto w = static_cast<float>(static_cast<int32_t>(iw * s));
  const auto h = static_cast<float>(static_cast<int32_t>(ih * s));
  return {section.x + (section.width - w) * 0.5f, section.y + (section.height - h) * 0.5f, w, h};
}

// Fills a grid of legend cells, row by row, for as many pages as the bars need. At zoom 1 an area
// of 1000 by 700 holds 2 across and 28 down, so 56 a page, and 60 bars take 2 pages. An area too
// small for one cell gives no pages, which Begin reports.
GanttLegendLayout LayoutGanttLegend(int32_t width, int32_t height, float zoom, int32_t shown_bars) {
  GanttLegendLayout legend;
  if (!(zoom > 0) || width <= 0 || height <= 0) return legend;
  // Held to a count that multiplies without overflow, however small the zoom.
  const auto fit = [zoom](int32_t extent, float pitch) {
    // With at most 10000 cells either way, the product is at most 100 million and fits 32 bits.
    return static_cast<int32_t>(std::min(static_cast<double>(extent) / (pitch * zoom), 10000.0));
  };
  const int32_t across = fit(width, 360), down = fit(height, 25);
  legend.items_per_page = across * down;
  if (across <= 0 || down <= 0 || shown_bars <= 0) return legend;
  // Division rounded up: 60 bars at 56 a page give 115 / 56, which is 2.
  legend.pages = (shown_bars + legend.items_per_page - 1) / legend.items_per_page;
  for (int32_t page = 1; page <= legend.pages; ++page) {
    std::vector<FloatRect>& cells = legend.cells[page];
    // Every page gets its full set of cells, even the last; the drawing code decides which of them
    // are used.
    for (int32_t j = 0; j < down; ++j)
      for (int32_t k = 0; k < across; ++k)
        cells.push_back({360 * zoom * static_cast<float>(k), 25 * zoom * static_cast<float>(j), 350 * zoom, 18 * zoom});
  }
  return legend;
}

// Centres a legend that does not fill its page. With 56 cells and 10 bars, g is 23 and the result
// 22: the index is kept even, so that with two cells across the first bar starts in the left one.
// With a full page or more the legend starts at cell 0.
int32_t FirstLegendCell(int32_t items_per_page, int32_t shown_bars) {
  if (shown_bars >= items_per_page) return 0;
  const int32_t g = (items_per_page - shown_bars) / 2;
  return g - (g % 2);
}

std::vector<SectionPlace> PlaceSections(const std::vector<const PageSetupSection*>& sections, float left,
                                        float width) {
  std::vector<SectionPlace> places;
  float x = left;
  for (const PageSetupSection* section : sections) {
    // Sections without a positive width are left out and take no space; NaN counts as such.
    if (!section || !(section->width_percent > 0)) continue;
    // Widths are shares of the whole width and are not adjusted to add up to 100. Shares of 25, 50
    // and 25 on a width of 800 start at 0, 200 and 600 from the left edge.
    const float w = width * section->width_percent / 100.0f;
    places.push_back({section, x, w});
    x += w;
  }
  return places;
}

PrintJob::PrintJob(PrintArrangement arrangement) : a_(std::move(arrangement)) {}

PrintJob::~PrintJob() { End(); }

PageSetup* PrintJob::Setup() const { return a_.layout ? a_.layout->GetPageSetup() : nullptr; }

std::wstring PrintJob::String(int32_t id) const { return a_.strings ? a_.strings(id) : std::wstring(); }

// Narrows the page setup's dates to the chart's axis and writes them back into the setup. A start
// before the axis moves to its first date; an end that is unset or after the axis moves to its
// last. Dates already inside the axis are kept.
void PrintJob::PrepareDates() {
  PageSetup* setup = Setup();
  s_date first, last;
  if (!setup || !a_.top_right || !AxisDates(a_.top_right, first, last)) return;
  if (setup->start_date.seconds < first.seconds) setup->start_date = first;
  if (last.seconds < setup->end_date.seconds || setup->end_date.seconds == 0) setup->end_date = last;
}

// Combines the options of the page setup with the views that are there to print. Without a page
// setup the default flags are returned.
PrintFlags PrintJob::EffectiveFlags() const {
  PrintFlags f;
  const PageSetup* setup = Setup();
  if (!setup) return f;
  // This is about the pane, not the show_gantt option. The bottom chart and the legend test it
  // directly, so they can print with show_gantt off, a case DrawBottomChart handles.
  const bool shown = a_.top_right && a_.top_right_shown;
  f.table = setup->show_table && a_.table;
  f.all_columns = setup->show_all_cols;
  // No check of the view's kind: the flag is also set for a spreadsheet in the top right pane, and
  // DrawContentPage tells the two apart.
  f.gantt = setup->show_gantt && shown;
  // The usage chart lies under the Gantt chart: it prints only beside a
  // shown Gantt chart, never beside the spreadsheet.
  f.bottom_chart = setup->print_bottom_chart && shown && !AsSpreadsheet(a_.top_right) && AsUsageChart(a_.bottom_chart);
  f.trace = setup->print_trace_logic && AsTrace(a_.trace) != nullptr;
  f.legend = setup->legend_mode && shown && !AsSpreadsheet(a_.top_right);
  return f;
}

std::vector<View*> PrintJob::PrintedViews() const {
  std::vector<View*> views;
  for (View* view : {a_.table, a_.top_right, a_.trace, a_.bottom_chart, a_.bottom_list})
    if (view) views.push_back(view);
  return views;
}

void PrintJob::UpdateMetrics() {
  for (View* view : PrintedViews()) view->UpdateMetrics();
}

// Sizes the printed views at the given zoom. The zoom factor has to be set first and the metrics
// updated next, since what the views report afterwards depends on both. The zoom is left changed
// on return, so this may run only while a job holds the saved value.
PrintMeasures PrintJob::Measure(float zoom) {
  ZoomFactor() = zoom;
  UpdateMetrics();
  PrintMeasures m;
  m.has_layout = a_.layout != nullptr;
  const PageSetup* setup = Setup();
  if (View* table = a_.table; table && table->GetDocument()) {
    m.table_ready = true;
    if (Layout* layout = table->GetLayout())
      for (size_t i = 0; i < layout->GetColumnCount(); ++i) m.column_widths.push_back(layout->GetColumn(i)->width);
    m.pane_client_width = a_.pane_client_width;
    m.header_height = table->GetHeaderHeight();
    m.row_height = table->GetRowHeight();
    RowList* rows = table->GetVisibleRows();
    m.visible_rows = rows ? static_cast<int32_t>(rows->GetRowCount()) : 0;
    // An assignment row shows one line per date-grid field.
    if (table->IsAssignmentTableView() && m.visible_rows > 0) {
      // The row height becomes an average: a body of 600 over 20 rows gives 30, whatever the table
      // reports for a single row.
      const float body = table->GetContentHeight() - m.header_height;
      if (body > 0) m.row_height = body / static_cast<float>(m.visible_rows);
    }
    m.table_content_width = table->GetContentWidth();
  }
  if (GanttView* gantt = AsGantt(a_.top_right); gantt && gantt->GetDocument() && gantt->GetLayout() && setup) {
    m.top_right = PrintMeasures::TopRight::kGantt;
    m.top_right_ready = true;
    // Built once only: a rebuild sets the cell width from the zoom, so that
    // the axis would keep its screen width at every print scale.
    if (gantt->GetMinorUnitDates().empty()) gantt->Rebuild();
    // Snapping works on copies, so the page setup keeps its dates. Of the results only the end is
    // used; the start is measured at the date as set.
    s_date start = setup->start_date, end = setup->end_date, major_start = start, major_end = end;
    const DateRange* range = gantt->GetLayout()->GetDateRange();
    SnapTimescaleRange(start, end, major_start, major_end, range ? range->date_scale : 4, 1);
    m.gantt_x0 = gantt->DateToX(setup->start_date);
    m.gantt_x1 = gantt->DateToX(end);
    m.gantt_content_width = gantt->GetContentWidth();
  } else if (SpreadsheetView* sheet = AsSpreadsheet(a_.top_right); sheet && sheet->GetDocument() && setup) {
    m.top_right = PrintMeasures::TopRight::kSpreadsheet;
    m.top_right_ready = true;
    if (sheet->GetPeriodDates().empty()) sheet->Rebuild();
    const auto& periods = sheet->GetPeriodDates();
    for (const s_date& d : periods) m.period_x.push_back(sheet->DateToX(d));
    m.sheet_x0 = sheet->DateToX(setup->start_date);
    // The end snapped to the period after the one it falls in.
    const auto after = std::upper_bound(periods.begin(), periods.end(), setup->end_date.seconds,
                                        [](int64_t s, const s_date& d) { return s < d.seconds; });
    // For periods starting on days 1, 8 and 15, an end on day 10 gives day 15, and so does an end
    // on day 8 at the same time. Past the last period the last one is used, and without periods
    // the end itself.
    const s_date end = after == periods.end() ? (periods.empty() ? setup->end_date : periods.back()) : *after;
    m.sheet_x1 = sheet->DateToX(end);
    m.caption_width = sheet->GetCaptionColumnWidth();
  }
  if (UsageChartView* chart = AsUsageChart(a_.bottom_chart);
      chart && chart->GetDocument() && chart->GetLayout() && setup) {
    m.bottom_ready = true;
    // Measured with the chart's own DateToX, as its positions need not be those of the view above
    // it.
    s_date start = setup->start_date, end = setup->end_date, major_start = start, major_end = end;
    const DateRange* range = chart->GetLayout()->GetDateRange();
    SnapTimescaleRange(start, end, major_start, major_end, range ? range->date_scale : 4, 1);
    m.bottom_x0 = chart->DateToX(setup->start_date);
    m.bottom_x1 = chart->DateToX(end);
  }
  if (TraceLogicView* trace = AsTrace(a_.trace)) {
    trace->SetBoxGapBase(100);
    trace->SetVerticalSpacing(10);
    // The diagram is rebuilt for every zoom tried, after the spacing is set, so that its size
    // below belongs to this zoom.
    trace->Rebuild();
    m.trace_ready = true;
    m.trace_width = trace->GetContentWidth();
    m.trace_height = trace->GetContentHeight();
  }
  return m;
}

// Prepares a job: saves the view state, picks a scale, measures and paginates. The messages tell
// the caller about a column that is too wide or a legend without pages. A failed pagination still
// counts one page, which DrawPage leaves white.
PrintJob::Begun PrintJob::Begin(int32_t page_width, int32_t page_height, float paper_width, float paper_height) {
  // A job still open is closed first; otherwise its print zoom and offsets would be saved below as
  // the state to return to.
  End();
  Begun begun;
  grid_ = PrintGrid{};
  legend_ = GanttLegendLayout{};
  PageSetup* setup = Setup();
  if (!setup) {
    page_count_ = 1;
    return begun;
  }
  flags_ = EffectiveFlags();
  setup->paper_width = paper_width;
  setup->paper_height = paper_height;
  // A margin may take a fifth of the paper at most: on paper 11 high, a top margin of 3 is cut to
  // 2.2. The cut values are stored in the page setup itself.
  setup->max_vertical_margin = 0.2f * paper_height;
  setup->max_horizontal_margin = 0.2f * paper_width;
  // The upper limit is held at 0 or more because std::clamp is undefined when it lies below the
  // lower one.
  const auto clamp = [](float& margin, float most) { margin = std::clamp(margin, 0.0f, std::max(most, 0.0f)); };
  clamp(setup->top_margin, setup->max_vertical_margin);
  clamp(setup->bottom_margin, setup->max_vertical_margin);
  clamp(setup->left_margin, setup->max_horizontal_margin);
  clamp(setup->right_margin, setup->max_horizontal_margin);
  geometry_ = ComputePrintGeometry(page_width, page_height, paper_width,
                                   {setup->left_margin, setup->right_margin, setup->top_margin, setup->bottom_margin,
                                    std::max(setup->header_height, 0.0f), std::max(setup->footer_height, 0.0f)});

  saved_offsets_.clear();
  for (View* view : PrintedViews())
    saved_offsets_.push_back({view, {view->GetCanvas().GetHorizontalOffset(), view->GetCanvas().GetVerticalOffset()}});
  // Has to be read before the first call of Measure, which overwrites the zoom factor.
  saved_zoom_ = ZoomFactor();
  // Set before measuring, so that End restores the views even when pagination fails further down.
  begun_ = true;

  const int32_t W = geometry_.width, H = geometry_.height;
  float scale = 1.0f;
  // A fixed scale wins over fitting to pages when both options are on; with neither, the scale is
  // 1.
  if (setup->use_scale)
    scale = setup->scale;
  else if (setup->use_fit_to)
    scale = ComputeFitToPagesScale(W, H, setup->fit_to_x, setup->fit_to_y, flags_,
                                   [this](float zoom) { return Measure(zoom); });
  scale_ = ChoosePrintScale(scale, begun.messages);
  // Measured once more because the search for a fitting scale may have left the views at another
  // zoom, and the chosen scale can differ from the one computed. DrawPage relies on the views
  // staying at this zoom.
  measures_ = Measure(scale_);
  if (!Paginate(measures_, flags_, scale_, W, H, grid_)) {
    grid_.valid = false;
    begun.messages.push_back({kStrPrintColumnTooWide, {}, 0, {}});
    page_count_ = 1;
    begun.max_page = 1;
    return begun;
  }
  if (flags_.legend && AsGantt(a_.top_right) && a_.top_right->GetLayout()) {
    legend_ = LayoutGanttLegend(W, H, scale_, ShownBarCount(a_.top_right->GetLayout()));
    if (legend_.pages == 0) begun.messages.push_back({kStrPrintNoLegend, {}, 0, {}});
  }
  bottom_list_pages_ = 0;
  if (flags_.legend && flags_.bottom_chart) {
    bottom_list_pages_ = CountBottomListPages(H);
    if (bottom_list_pages_ == 0) begun.messages.push_back({kStrPrintNoLegend, {}, 0, {}});
  }
  // Counted in 64 bits, as is the product of columns and rows below, so that a huge grid cannot
  // overflow before CountPrintPages sees it.
  int64_t legend_pages = 0;
  if (flags_.legend && AsGantt(a_.top_right)) {
    // Legend pages count only when their chart prints. DrawPage uses the same flags to work back
    // from the total, so the two have to agree.
    if (flags_.gantt) legend_pages += legend_.pages;
    if (flags_.bottom_chart) legend_pages += bottom_list_pages_;
  }
  page_count_ = CountPrintPages(int64_t{grid_.page_columns} * grid_.page_rows, legend_pages, begun.messages);
  begun.max_page = page_count_;
  return begun;
}

// Puts the views back as Begin found them. Repeated calls do nothing, and the destructor calls it
// too, so the views must outlive a job that has begun.
void PrintJob::End() {
  if (!begun_) return;
  begun_ = false;
  // The zoom comes before the metrics and the rebuild of the diagram, which both work from it.
  ZoomFactor() = saved_zoom_;
  UpdateMetrics();
  if (TraceLogicView* trace = AsTrace(a_.trace)) {
    trace->SetBoxGapBase(100);
    trace->SetVerticalSpacing(10);
    trace->Rebuild();
  }
  for (const auto& [view, offsets] : saved_offsets_) view->GetCanvas().SetOffsets(offsets.first, offsets.second);
  saved_offsets_.clear();
}

std::wstring PrintJob::GetPredefinedFieldText(int32_t code, int32_t page) const {
  // Reads from the first project of the list alone. A missing document, project, catalogue, field
  // or value gives an empty text, so the header or footer section stays blank.
  const auto project_field = [this](const wchar_t* name) -> std::wstring {
    document::Document* document = a_.document;
    if (!document || document->project_list.empty() || !document->field_catalog) return {};
    const FieldDescriptor* field = document->field_catalog->FindProjectFieldByName(name);
    if (!field) return {};
    const s_val* value = document->project_list.front()->GetFieldValue(static_cast<uint32_t>(field->field_id));
    return value ? value->to_text() : std::wstring();
  };
  switch (code) {
    case 0:
      return a_.document_title;
    case 1:
      // The page count is shown as at least 1, even before a job has counted its pages.
      return FormatNumbers(String(kStrPrintPageNumber), {page, std::max(page_count_, 1)});
    case 2:
      return DateText(s_date::make_today(), kNoTime);
    case 3: {
      // This text is meant to carry the time, so a setting that hides it is replaced by the
      // 24-hour format; other settings are used as they are.
      const int format = SettingsInUse().dateFormat_TimeFormat;
      return DateText(s_date::make_now(), format == kNoTime ? k24Hour : format);
    }
    case 4:
      return DateText(s_date::make_current_week_start(), kNoTime);
    case 5:
      return DateText(s_date::make_current_month_start(), kNoTime);
    case 6:
      return project_field(L"project\\7Cdata_date");
    case 7:
      return project_field(L"project\\7Cproj_name");
    case 8:
      return project_field(L"project\\7Cproj_short_name");
    case 9:
      return project_field(L"start_date");
    case 10:
      return project_field(L"end_date");
    case 11:
      return a_.layout_name;
    default:
      return {};
  }
}

// Draws one page, numbered from 1. The whole sheet is painted white first, and it stays white when
// no job has begun or the pagination failed. Content pages come first, then the Gantt legend, then
// the pages of the bottom chart's list.
void PrintJob::DrawPage(Surface& surface, int32_t page, const PrintImageDrawer& images) {
  const PrintGeometry& g = geometry_;
  ViewCanvas canvas;
  ViewCanvas::Pass pass(canvas, surface);
  const auto page_w = static_cast<float>(g.page_width), page_h = static_cast<float>(g.page_height);
  canvas.FillRect({0, 0, page_w, page_h}, ColourWhite(), {});
  if (!begun_) return;
  // Moves the origin to the printable area, inside the left margin and below the header, so
  // content is placed from 0, 0.
  OffsetSurface content(surface, g.left, g.top + g.header);
  const auto W = static_cast<float>(g.width), H = static_cast<float>(g.height);
  if (!a_.table && !a_.top_right) {
    ViewCanvas text;
    ViewCanvas::Pass inner(text, content);
    auto font = FontDescriptor::Create(ColourBlack(), 15, L"Calibri");
    text.DrawText(String(kStrPrintNothing), *font, {0, 0, W, H}, ColourBlack(), kCentredLine);
  }
  if (!grid_.valid) return;
  const int32_t N = page_count_;
  // E is the last page before the bottom list and S the last content page. With 10 pages, 1 list
  // page and 2 legend pages, E is 9 and S is 7: pages 8 and 9 hold the legend and page 10 the
  // list.
  const int32_t E = flags_.bottom_chart && flags_.legend ? N - bottom_list_pages_ : N;
  const int32_t S = flags_.gantt && flags_.legend ? E - legend_.pages : E;
  if (flags_.legend && flags_.gantt && page > S && page <= E && a_.top_right && a_.top_right->GetLayout()) {
    // The last legend page comes first: numbers run down to 1.
    DrawGanttLegendPage(content, E - page + 1);
    return;
  }
  if (flags_.legend && flags_.bottom_chart && page > E) {
    // The first list page is E + 1, so page - 1 less E counts from 0 there.
    DrawBottomListPage(content, page - 1, E);
    return;
  }
  DrawContentPage(surface, page, images);
}

// Draws one cell of the page grid. The chart comes before the table because the Gantt branch
// paints white below its rows across the full width, which would wipe out a table drawn earlier.
// The size of what was drawn is kept for the frame at the end.
void PrintJob::DrawContentPage(Surface& surface, int32_t page, const PrintImageDrawer& images) {
  const PrintGeometry& g = geometry_;
  const int32_t W = g.width, H = g.height;
  const auto Wf = static_cast<float>(W), Hf = static_cast<float>(H);
  OffsetSurface content(surface, g.left, g.top + g.header);
  ViewCanvas lines;
  ViewCanvas::Pass pass(lines, content);
  const int32_t columns = grid_.page_columns;
  // Pages run across first, then down: with 3 columns, page 5 is column 1 of row 1, both counted
  // from 0.
  const int32_t c = columns > 0 ? (page - 1) % columns : 0;
  const int32_t r = columns > 0 ? (page - 1) / columns : 0;
  const PageSlice R = SliceAt(grid_.row_slices, r);
  const int32_t n = grid_.table_slice_count;
  const int32_t e_t = SliceAt(grid_.table_column_slices, n - 1).extent;
  // Both stay 0 when no part falls on this page, and the frame then takes the whole printable
  // area.
  int32_t drawn_w = 0, drawn_h = 0;

  const auto draw_part = [&](View& view, int32_t x, int32_t y, std::initializer_list<DeviceRect> clips) {
    ViewCanvas& canvas = view.GetCanvas();
    // The slice is chosen by scrolling the view. The offsets remain on the view afterwards, and
    // End restores them.
    canvas.SetOffsets(x, y);
    ViewCanvas::Pass part(canvas, content);
    for (const DeviceRect& clip : clips) content.PushClip(clip);
    // The view is handed the full page area; the clips alone cut it down to the slice. They are
    // popped one for one, so later parts are not cut by them.
    view.Draw({0, 0, Wf, Hf});
    for (size_t i = 0; i < clips.size(); ++i) content.PopClip();
  };
  const auto grey_rule = [&](float x0, float y0, float x1, float y1) {
    lines.DrawLine({x0, y0}, {x1, y1}, 0, 1, ColourGrey100());
  };

  const PrintMeasures* m = flags_.gantt && measures_.top_right_ready ? &measures_ : nullptr;
  // a. The chart beside the table.
  if (m && m->top_right == PrintMeasures::TopRight::kSpreadsheet) {
    SpreadsheetView& sheet = *AsSpreadsheet(a_.top_right);
    if (!flags_.table || n == 0) {
      const PageSlice C = SliceAt(grid_.spreadsheet_column_slices, c);
      sheet.SetPrintOffset(0);
      draw_part(sheet, C.offset, R.offset, {{0, 0, C.extent, R.extent}});
      drawn_w = C.extent;
      drawn_h = R.extent;
    } else {
      // The sheet starts beside the table only if its whole first slice fits there. With pages 700
      // wide and a last table slice of 300, a first slice of 350 shares the page, while one of 400
      // starts on the next page column.
      const bool shares = SliceAt(grid_.spreadsheet_column_slices, 0).extent < W - e_t;
      const int32_t s = shares ? n - 1 : n;
      if (c >= s) {
        const int32_t sigma = c == s && shares ? e_t : 0;
        const PageSlice C = SliceAt(grid_.spreadsheet_column_slices, c - s);
        // Set for this drawing only and put back to 0 below, since the view itself is shared.
        sheet.SetPrintOffset(sigma);
        if (c == s)
          draw_part(sheet, C.offset - sigma, R.offset, {{0, 0, C.extent + sigma, R.extent}, {sigma, 0, W, H}});
        else
          draw_part(sheet, C.offset - sigma, R.offset, {{0, 0, C.extent + sigma, R.extent}});
        // The rule between table and chart ends with their last row.
        if (c == s) grey_rule(static_cast<float>(sigma), 0, static_cast<float>(sigma), static_cast<float>(R.extent));
        drawn_w = C.extent + sigma;
        drawn_h = R.extent;
      }
    }
    sheet.SetPrintOffset(0);
  } else if (m && m->top_right == PrintMeasures::TopRight::kGantt) {
    View& gantt = *a_.top_right;
    const auto x0 = static_cast<int32_t>(m->gantt_x0);
    const auto x1 = static_cast<int32_t>(m->gantt_x1);
    const bool beside = flags_.table && n > 0;
    // The chart starts on the last table page if the table leaves any room there, else on the next
    // page column. With pages 700 wide, a last table slice of 300 gives s = n - 1 and sigma 300; a
    // slice of 700 gives s = n and sigma 0.
    const int32_t s = beside ? (e_t < W ? n - 1 : n) : 0;
    const int32_t sigma = beside && e_t < W ? e_t : 0;
    if (c >= s) {
      // Puts the start date right at sigma. With x0 50 and sigma 300 the first page scrolls to
      // -250 and the next to 450, just where the first one stopped.
      const int32_t X = (c - s) * W - sigma + x0;
      GanttView* dated = AsGantt(&gantt);
      if (dated != nullptr) dated->SetPrintOffset(c == s ? sigma : 0);
      if (c == s && sigma > 0)
        draw_part(gantt, X, R.offset, {{0, 0, W, R.extent}, {sigma, 0, W, R.extent}});
      else
        draw_part(gantt, X, R.offset, {{0, 0, W, R.extent}});
      if (dated != nullptr) dated->SetPrintOffset(0);
      // The chart can draw past the end date, so the rest of the page is painted white and left
      // out of the frame.
      const bool ends_here = x1 < X + W;
      if (ends_here) lines.FillRect({static_cast<float>(x1 - X) + 1, 0, static_cast<float>(W - (x1 - X)), Hf},
                                    ColourWhite(), {});
      lines.FillRect({-3, static_cast<float>(R.extent) + 1, Wf + 5, Hf - static_cast<float>(R.extent) + 3},
                     ColourWhite(), {});
      if (c == s && sigma > 0)
        grey_rule(static_cast<float>(sigma), 0, static_cast<float>(sigma), static_cast<float>(R.extent));
      drawn_w = ends_here ? std::max(x1 - X, 0) : W;
      drawn_h = R.extent;
    }
  }
  // b. The table.
  if (flags_.table && a_.table && a_.table->GetDocument() && n > 0) {
    const PageSlice C = SliceAt(grid_.table_column_slices, c);
    if (C.extent > 0) draw_part(*a_.table, C.offset, R.offset, {{0, 0, C.extent, R.extent}});
    // The table sets the framed size only where no chart did; on a shared page the chart's size
    // already includes the table.
    if (drawn_w == 0 && drawn_h == 0) {
      drawn_w = C.extent;
      drawn_h = R.extent;
    }
  }
  // c. The bottom chart below the rows.
  if (flags_.bottom_chart && measures_.bottom_ready) DrawBottomChart(content, c, r, drawn_w, drawn_h);
  // d. The trace diagram.
  if (flags_.trace && a_.trace) {
    View& trace = *a_.trace;
    if (!flags_.table && !flags_.gantt) {
      draw_part(trace, c * W, r * H, {{0, 0, W, H}});
      drawn_w = W;
      drawn_h = H;
    } else {
      const int32_t base = flags_.table ? grid_.row_slice_count : static_cast<int32_t>(grid_.time_scaled_row_pages);
      const int32_t e_r = SliceAt(grid_.row_slices, base - 1).extent;
      // The diagram goes below the last rows only if all of it fits there in height. On pages 700
      // high, with rows ending at 200, a height of 400 shares the page, while one of 500 starts on
      // a new page row.
      const bool shares = static_cast<float>(e_r) + trace.GetContentHeight() < Hf && base > 0;
      const int32_t first = shares ? base - 1 : base;
      if (r >= first) {
        if (shares) {
          // The negative offset moves the diagram down by the height of the rows.
          draw_part(trace, c * W, -e_r, {{0, 0, W, H}});
          grey_rule(0, static_cast<float>(e_r), Wf, static_cast<float>(e_r));
        } else {
          draw_part(trace, c * W, (r - first) * H, {{0, 0, W, H}});
        }
        drawn_w = W;
        drawn_h = H;
      }
    }
    trace.GetCanvas().SetOffsets(0, 0);
  }

  // White-out of the margins and bands, then the header, footer and border.
  {
    ViewCanvas page_canvas;
    ViewCanvas::Pass page_pass(page_canvas, surface);
    const auto L = static_cast<float>(g.left);
    const auto top_band = static_cast<float>(g.top + g.header);
    const auto Pw = static_cast<float>(g.left + W + g.right);
    const auto Ph = static_cast<float>(g.top + g.header + H + g.footer + g.bottom);
    page_canvas.FillRect({0, 0, L, Ph}, ColourWhite(), {});
    page_canvas.FillRect({L + Wf, 0, Pw - (L + Wf), Ph}, ColourWhite(), {});
    page_canvas.FillRect({0, 0, Pw, top_band}, ColourWhite(), {});
    page_canvas.FillRect({0, top_band + Hf, Pw, Ph - (top_band + Hf)}, ColourWhite(), {});
  }
  // Drawn after the white-out, which would otherwise cover the header and footer.
  DrawBands(surface, page, images);
  const float bw = drawn_w > 0 ? static_cast<float>(drawn_w) : Wf;
  const float bh = drawn_h > 0 ? static_cast<float>(drawn_h) : Hf;
  lines.FrameRect({0, 0, bw, bh}, 1, ColourGrey100(), {});
  if (flags_.bottom_chart && r == grid_.row_slice_count - 1) {
    const auto e = static_cast<float>(SliceAt(grid_.row_slices, r).extent);
    lines.DrawLine({0, e}, {bw, e}, 0, 1, ColourGrey100());
  }
}

// Draws the part of the usage chart that falls on page column c and page row r, and sets drawn_w
// and drawn_h if there is one. It turns off the legend in the layout's shared settings and
// restores it at the end, so a return added in between would leave it off.
void PrintJob::DrawBottomChart(Surface& content, int32_t c, int32_t r, int32_t& drawn_w, int32_t& drawn_h) {
  UsageChartView& chart = *AsUsageChart(a_.bottom_chart);
  const int32_t W = geometry_.width, H = geometry_.height;
  const auto Wf = static_cast<float>(W), Hf = static_cast<float>(H);
  const auto x0 = static_cast<int32_t>(measures_.bottom_x0);
  const auto x1 = static_cast<int32_t>(measures_.bottom_x1);
  // The chart's own legend stays off the pages: it prints on a legend page.
  HistogramSettings* settings = chart.GetLayout()->GetHistogramSettings();
  const bool legend = settings && settings->Legend;
  if (settings) settings->Legend = false;
  ViewCanvas lines;
  ViewCanvas::Pass pass(lines, content);
  const auto draw = [&](int32_t X, int32_t Y, std::initializer_list<DeviceRect> clips, const FloatRect& rect) {
    ViewCanvas& canvas = chart.GetCanvas();
    canvas.SetOffsets(X, Y);
    ViewCanvas::Pass part(canvas, content);
    for (const DeviceRect& clip : clips) content.PushClip(clip);
    chart.Draw(rect);
    for (size_t i = 0; i < clips.size(); ++i) content.PopClip();
  };
  const auto white_after_end = [&](int32_t X) {
    // Clears what the chart drew past its end date.
    if (x1 < X + W)
      lines.FillRect({static_cast<float>(x1 - X), 0, static_cast<float>(W - (x1 - X)), Hf}, ColourWhite(), {});
  };
  // With x1 at 900 and a page 700 wide scrolled to 450, 450 is left to draw. A page that starts
  // beyond the end gets 0 instead of a negative width.
  const auto width_here = [&](int32_t X) { return x1 < X + W ? std::max(x1 - X, 0) : W; };
  if (!flags_.table && !flags_.gantt) {
    // The chart prints on its own here, so it starts at the first page column with nothing to
    // leave room for.
    const int32_t X = c * W + x0;
    const PageSlice R = SliceAt(grid_.row_slices, r);
    if (x1 < X + W)
      draw(X, R.offset, {{0, 0, W, H}, {0, 0, x1 - X, H}}, {0, 0, Wf - 1, Hf - 1});
    else
      draw(X, R.offset, {{0, 0, W, H}}, {0, 0, Wf - 1, Hf - 1});
    drawn_w = width_here(X);
    drawn_h = H;
  } else {
    // Below the last rows when they leave room on their page, else on a
    // page row of its own.
    const int32_t last = flags_.table ? grid_.row_slice_count - 1 : static_cast<int32_t>(grid_.time_scaled_row_pages) - 1;
    const int32_t e_r = SliceAt(grid_.row_slices, last).extent;
    const bool below = FitsBelowLastRows(e_r, H);
    const int32_t first = below ? last : last + 1;
    const int32_t rho = below ? e_r : 0;
    if (r >= first) {
      // On a page 500 high with rows ending at 200, Y is -200 on the shared page, so the chart's
      // rectangle below starts at 200 and is 300 high. On a page row of its own, Y starts at 0 and
      // the chart gets the full height.
      const int32_t Y = (r - first) * H - rho;
      const bool last_page_row = r == grid_.page_rows - 1;
      if (!flags_.table) {
        const int32_t X = c * W + x0;
        const int32_t w = width_here(X);
        draw(X, 0, {{0, 0, W, H}}, {0, static_cast<float>(-Y), static_cast<float>(w), Hf + static_cast<float>(Y)});
        if (last_page_row && Y != 0)
          lines.DrawLine({0, static_cast<float>(e_r)}, {static_cast<float>(w), static_cast<float>(e_r)}, 0, 1,
                         ColourGrey100());
        white_after_end(X);
        drawn_w = w;
        drawn_h = H;
      } else {
        const int32_t n = grid_.table_slice_count;
        const int32_t e_t = SliceAt(grid_.table_column_slices, n - 1).extent;
        const bool shares = e_t < W;
        const int32_t s = shares ? n - 1 : n;
        // As with the Gantt chart, the width the table takes on the shared page; using the same
        // rule keeps the two charts lined up by date.
        const int32_t sigma = shares ? e_t : 0;
        const auto end_column = static_cast<int32_t>(static_cast<float>(n) + grid_.bottom_chart_width_pages -
                                                     (shares ? 1.0f : 0.0f));
        if (c >= s && c <= end_column) {
          const int32_t X = (c - s) * W - sigma + x0;
          const FloatRect rect{0, static_cast<float>(-Y), Wf, Hf + static_cast<float>(Y)};
          // On the shared page the chart has to know how far it is moved right. The value is reset
          // straight after drawing, as the chart is shared with the screen.
          chart.SetPrintOffset(c == s ? sigma : 0);
          if (c == s && sigma > 0)
            draw(X, 0, {{0, -Y, W, H}, {sigma, -Y, W, H}}, rect);
          else
            draw(X, 0, {{0, -Y, W, H}}, rect);
          chart.SetPrintOffset(0);
          if (last_page_row && Y != 0)
            lines.DrawLine({0, static_cast<float>(e_r)}, {Wf, static_cast<float>(e_r)}, 0, 1, ColourGrey100());
          if (c == s && sigma > 0)
            lines.DrawLine({static_cast<float>(sigma), 0}, {static_cast<float>(sigma), Hf}, 0, 1, ColourGrey100());
          white_after_end(X);
          drawn_w = width_here(X);
          drawn_h = H;
        }
      }
    }
  }
  chart.GetCanvas().SetOffsets(0, 0);
  if (settings) settings->Legend = legend;
}

// Zero means there is nothing to print, and Begin then tells the user. A usage profile has one
// legend page, and only if its legend is lower than the page.
int32_t PrintJob::CountBottomListPages(int32_t height) {
  UsageChartView* chart = AsUsageChart(a_.bottom_chart);
  if (!chart || !chart->GetLayout() || height <= 0) return 0;
  if (ResourceUsageProfileView* profile = AsProfile(chart)) return profile->GetLegendHeight() < static_cast<float>(height) ? 1 : 0;
  StackedFilterListView* list = AsFilterList(a_.bottom_list);
  const HistogramSettings* settings = chart->GetLayout()->GetHistogramSettings();
  if (!list || !settings) return 0;
  // Stays 0 for settings other than the two handled here, which have no list to print.
  float extent = 0;
  if (settings->rup_option == 3) extent = list->ComputeListHeight();
  else if (settings->rup_option == 7) extent = list->GetContentHeight();
  return CeilPages(extent / static_cast<float>(height));
}

// Draws either the profile's legend or one page of the filter list, clipped to the printable area
// so that a long list does not run into the margins.
void PrintJob::DrawBottomListPage(Surface& content, int32_t page_index, int32_t first_list_page) {
  const int32_t W = geometry_.width, H = geometry_.height;
  const auto Wf = static_cast<float>(W), Hf = static_cast<float>(H);
  content.PushClip({0, 0, W, H});
  if (ResourceUsageProfileView* profile = AsProfile(a_.bottom_chart)) {
    ViewCanvas& canvas = profile->GetCanvas();
    canvas.SetOffsets(0, 0);
    ViewCanvas::Pass pass(canvas, content);
    profile->DrawLegend({static_cast<float>(W / 3), static_cast<float>(H / 3), Wf, Hf});
  } else if (StackedFilterListView* list = AsFilterList(a_.bottom_list)) {
    const float z = scale_;
    float h = list->ComputeListHeight();
    // Held just inside the page so that the lower edge of the frame is not clipped away; the width
    // below is treated the same way.
    if (h > Hf) h = Hf - z;
    float w = 0;
    {
      ViewCanvas& canvas = list->GetCanvas();
      // Each further list page scrolls down by one full page height, starting from 0 on the first.
      canvas.SetOffsets(0, H * (page_index - first_list_page));
      ViewCanvas::Pass pass(canvas, content);
      // Measured on the page, in the list's font; the list draws its rows
      // that wide times the scale.
      w = std::trunc(list->GetContentWidth() * z);
      if (w > Wf) w = Wf - z;
      list->Draw({0, 0, w, h});
      canvas.SetOffsets(0, 0);
    }
    ViewCanvas frame;
    ViewCanvas::Pass pass(frame, content);
    frame.FrameRect({0, 0, w, h}, 1, ColourGrey100(), {});
  }
  content.PopClip();
}

// Draws the header and footer sections straight on the sheet, not on the shifted content area. A
// band needs both its option and a height above 0.
void PrintJob::DrawBands(Surface& surface, int32_t page, const PrintImageDrawer& images) {
  const PageSetup* setup = Setup();
  if (!setup) return;
  const PrintGeometry& g = geometry_;
  ViewCanvas canvas;
  ViewCanvas::Pass pass(canvas, surface);
  auto font = FontDescriptor::Create(ColourBlack(), 15, L"Calibri");
  const auto band = [&](const std::vector<std::unique_ptr<PageSetupSection>>& list, int32_t top, int32_t height) {
    std::vector<const PageSetupSection*> sections;
    for (const auto& section : list) sections.push_back(section.get());
    const auto bandTop = static_cast<float>(top), bandHeight = static_cast<float>(height);
    for (const SectionPlace& place :
         PlaceSections(sections, static_cast<float>(g.left), static_cast<float>(g.width))) {
      // Both edges are truncated, not the width, so neighbours meet without a gap or overlap. A
      // section at 10.6 that is 20.6 wide runs from 10 to 31, and the next one starts at 31.
      const FloatRect rect{std::trunc(place.x), bandTop, std::trunc(place.x + place.width) - std::trunc(place.x),
                           bandHeight};
      switch (place.section->type) {
        case 0:
          canvas.DrawText(place.section->section_text, *font, rect, ColourBlack(),
                          kCentredLine | platform::draw::kTextNoClip);
          break;
        case 1:
          if (images && !place.section->image_path.empty()) {
            // The image drawer gets no surface and paints on its own, so what is pending has to go
            // out first to keep the order.
            surface.Flush();
            images(place.section->image_path, {place.x, bandTop, place.width, bandHeight});
          }
          break;
        case 2:
          canvas.DrawText(GetPredefinedFieldText(place.section->predefined_field, page), *font, rect, ColourBlack(),
                          kCentredLine | platform::draw::kTextNoClip);
          break;
        default:
          break;
      }
    }
  };
  if (setup->show_header && g.header > 0) band(setup->header_sections, g.top, g.header);
  if (setup->show_footer && g.footer > 0) band(setup->footer_sections, g.top + g.header + g.height, g.footer);
}

namespace {

// Draws the middle of a bar as a filled and framed band. A bar without a middle shape, or with a
// shape number not in the table, gets no band.
void DrawLegendBarSample(ViewCanvas& canvas, const GanttBar& bar, const FloatRect& rect, float z) {
  const GanttBarShape* shape = bar.middle_shape.get();
  if (!shape) return;
  struct Band {
    int32_t type;
    float top, height;
  };
  // Tops and heights are given for zoom 1 and multiplied by z: at zoom 2 the first entry lies 10
  // below the cell's top and is 16 high.
  constexpr Band kBands[] = {{1, 5, 8}, {2, 5, 4}, {3, 9, 4}, {4, 5, 3}, {5, 7, 4}, {6, 11, 3}};
  for (const Band& b : kBands) {
    if (b.type != shape->shape) continue;
    const FloatRect band{rect.x, rect.y + b.top * z, rect.width, b.height * z};
    canvas.FillRect(band, shape->colour, {});
    canvas.FrameRect(band, 1, shape->border_colour, {});
  }
}

// Draws a start or end shape around an anchor on the cell's top edge. Shape numbers not in the
// table draw nothing.
void DrawLegendEndShape(ViewCanvas& canvas, const GanttBarShape* shape, FloatPoint anchor, float z) {
  if (!shape) return;
  struct Outline {
    int32_t type;
    std::vector<FloatPoint> points;
  };
  // Points are offsets from the anchor at zoom 1; they are scaled before the anchor is added, so
  // the anchor itself is not scaled twice.
  static const Outline kOutlines[] = {
      {2, {{-4, 5}, {0, 13}, {4, 5}}},
      {4, {{-4, 9}, {0, 5}, {4, 9}, {0, 13}}},
      {5, {{-4, 13}, {-4, 9}, {0, 5}, {4, 9}, {4, 13}}},
      {12, {{-1, 5}, {-1, 9}, {3, 13}, {3, 5}}},
      {13, {{-1, 9}, {-1, 13}, {3, 13}, {3, 5}}},
      {14, {{-4, 5}, {-4, 13}, {0, 9}, {0, 5}}},
      {15, {{-4, 5}, {-4, 13}, {0, 13}, {0, 9}}},
  };
  for (const Outline& outline : kOutlines) {
    if (outline.type != shape->shape) continue;
    std::vector<FloatPoint> points;
    for (const FloatPoint& p : outline.points) points.push_back({anchor.x + p.x * z, anchor.y + p.y * z});
    // The copy has to be made before the points are moved into FillPolygon. The first point is
    // added again at its end, as a polyline does not close by itself.
    std::vector<FloatPoint> closed = points;
    closed.push_back(points.front());
    canvas.FillPolygon(std::move(points), shape->colour, {});
    canvas.DrawPolyline(std::move(closed), shape->border_colour, {});
  }
}

}  // namespace

// Draws one page of the Gantt legend, numbered from 1, with name, band and end shapes for each
// bar. Nothing is drawn when the layout has no bars or no cells were laid out for the page.
void PrintJob::DrawGanttLegendPage(Surface& surface, int32_t legend_page) {
  Layout* layout = a_.top_right ? a_.top_right->GetLayout() : nullptr;
  GanttBarList* bars = layout ? layout->GetGanttBars() : nullptr;
  const auto cells = legend_.cells.find(legend_page);
  if (!bars || cells == legend_.cells.end()) return;
  const float z = scale_;
  ViewCanvas canvas;
  ViewCanvas::Pass pass(canvas, surface);
  auto font = FontDescriptor::Create(ColourBlack(), static_cast<int32_t>(14 * z), L"Calibri");
  const int32_t count = ShownBarCount(layout);
  const int32_t per_page = legend_.items_per_page;
  // Above 0 only when all the bars fit on one page with room to spare, so a legend of several
  // pages starts each one at its first cell.
  const int32_t first_cell = FirstLegendCell(per_page, count);
  // The bars of this page, with the upper end left out: at 56 a page, page 2 takes numbers 56 to
  // 111.
  const int32_t from = per_page * (legend_page - 1), to = per_page * legend_page;
  int32_t k = 0;
  size_t cell = static_cast<size_t>(first_cell);
  float top = -1, bottom = 0;
  for (const auto& bar : bars->Bars()) {
    if (!bar || !bar->visible || bar->suppressed) continue;
    // Counted before the range test, so that bars belonging to other pages still use up their
    // numbers.
    const int32_t number = k++;
    if (number < from || number >= to || cell >= cells->second.size()) continue;
    const FloatRect& r = cells->second[cell++];
    // The value -1 marks that nothing has been drawn yet; cells start at 0 or below it on the
    // page, so it cannot be mistaken for a real position.
    if (top < 0) top = r.y;
    bottom = r.y + r.height;
    canvas.DrawText(bar->name, *font, {r.x, r.y, 223 * z, r.height}, ColourBlack(),
                    platform::draw::kTextRight | platform::draw::kTextVCentre | platform::draw::kTextSingleLine |
                        platform::draw::kTextWordEllipsis);
    DrawLegendBarSample(canvas, *bar, {r.x + 230 * z, r.y, 120 * z, 18 * z}, z);
    DrawLegendEndShape(canvas, bar->start_shape.get(), {r.x + 230 * z, r.y}, z);
    DrawLegendEndShape(canvas, bar->end_shape.get(), {r.x + r.width, r.y}, z);
  }
  // The frame runs across the full width, from the first cell used to the last, and is left out
  // when no bar fell on this page.
  if (top >= 0)
    canvas.FrameRect({0, top, static_cast<float>(geometry_.width), bottom - top}, 1, ColourGrey100(), {});
}

}  // namespace primavera::view
