#pragma once
// How a printout is cut into pages, from plain measures of the printed views:
// the table's columns and rows, the Gantt chart's or spreadsheet's span, the
// bottom chart's span and the trace diagram's size, all in screen pixels at
// the print scale. Pages form a grid that mirrors the window: table top left,
// the time-scaled chart right of it, the bottom chart or trace diagram below.
// Every quantity is computed once here; drawing a page only reads it.
//
// Plain arithmetic, no views and no drawing: the printing job fills the
// measures from the views and draws from the grid.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace primavera::view {

// A run of columns, periods or rows shown on one page.
struct PageSlice {
  int32_t first = 0;
  int32_t end = 0;     // exclusive
  int32_t offset = 0;  // pixels from the start of the view's drawing
  int32_t extent = 0;  // pixels shown on the page
  friend bool operator==(const PageSlice&, const PageSlice&) = default;
};
using SliceMap = std::map<int32_t, PageSlice>;

// A slice that does not exist reads as all zeros.
PageSlice SliceAt(const SliceMap& slices, int32_t index);

// What is printed, after the parts that cannot print were switched off.
struct PrintFlags {
  bool table = false;         // T
  bool gantt = false;         // G: the Gantt chart or the spreadsheet
  bool bottom_chart = false;  // B
  bool trace = false;         // R
  bool legend = false;
  bool all_columns = true;
};

// The printed views measured at one zoom. Widths of table columns are taken
// before the zoom; everything else is in pixels at the zoom.
struct PrintMeasures {
  enum class TopRight : uint8_t { kNone, kGantt, kSpreadsheet };

  bool has_layout = false;
  bool table_ready = false;  // a table view with a document
  std::vector<float> column_widths;
  float pane_client_width = 0;
  float header_height = 0;
  float row_height = 0;
  int32_t visible_rows = 0;
  float table_content_width = 0;

  TopRight top_right = TopRight::kNone;
  bool top_right_ready = false;  // with a document (and a layout)
  // Gantt chart: x of the print start and of the snapped print end, and its width.
  float gantt_x0 = 0;
  float gantt_x1 = 0;
  float gantt_content_width = 0;
  // Spreadsheet: x of every period start, of the print start and snapped
  // end, and the width of the field caption column.
  std::vector<float> period_x;
  float sheet_x0 = 0;
  float sheet_x1 = 0;
  float caption_width = 0;

  bool bottom_ready = false;
  float bottom_x0 = 0;
  float bottom_x1 = 0;

  bool trace_ready = false;
  float trace_width = 0;
  float trace_height = 0;
};

// The page grid and the slices; everything a page is drawn from.
struct PrintGrid {
  bool valid = false;
  int32_t page_columns = 0;
  int32_t page_rows = 0;
  SliceMap table_column_slices;
  SliceMap row_slices;
  SliceMap spreadsheet_column_slices;
  int32_t table_slice_count = 0;
  int32_t row_slice_count = 0;
  float time_scaled_width_pages = 0;
  float time_scaled_row_pages = 0;
  float bottom_chart_width_pages = 0;
  float last_row_free_fraction = 0;
  float trace_pages_across = 0;
  float trace_pages_down = 0;
};

// Column slices of the table for printable width `width`; nullopt when a
// column is wider than the page (or the page has no width).
std::optional<SliceMap> PaginateTableColumns(const std::vector<float>& column_widths, float zoom, int32_t width,
                                             bool all_columns, float pane_client_width);
// Row slices for printable height `height`: every page shows the header and
// then its rows. None when not one row fits under the header.
SliceMap PaginateRows(float header_height, float row_height, int32_t visible_rows, int32_t height);
// Period slices of the spreadsheet; each also shows the field caption column.
// `own_page`: the spreadsheet does not share the table's last page.
SliceMap PaginateSpreadsheetColumns(const PrintMeasures& m, int32_t width, bool own_page,
                                    int32_t last_table_extent);

// Whole pages for a fraction of pages; 0 for none or no number.
int32_t CeilPages(float pages);

// Whether the bottom chart or trace diagram fits below the rows of the last
// row page: one rule for pagination and drawing. The chart goes below when the
// rows fill no more than two thirds of the page.
bool FitsBelowLastRows(int32_t last_row_extent, int32_t height);

// The whole grid; false without a layout, when the page has no room or when
// a table column is wider than the page.
bool Paginate(const PrintMeasures& m, const PrintFlags& flags, float zoom, int32_t width, int32_t height,
              PrintGrid& grid);

// The largest scale (1.0 = 100 %) at which the grid fits `across` x `down`
// pages, trying from 100 % down in steps of a fifth of the fraction one page
// holds. `measure` re-measures the views at a zoom. 1.0 when nothing is
// printed at 100 % or the page has no room.
float ComputeFitToPagesScale(int32_t width, int32_t height, int32_t across, int32_t down, const PrintFlags& flags,
                             const std::function<PrintMeasures(float zoom)>& measure);

// Resource messages of printing, shown in one box each.
struct PrintMessage {
  int32_t id = 0;
  std::optional<int32_t> number;  // the number the text is formatted with
  int32_t appended_id = 0;        // a second text in the same box (0: none)
  std::optional<int32_t> appended_number;
  friend bool operator==(const PrintMessage&, const PrintMessage&) = default;
};

inline constexpr int32_t kStrPrintScaleSmall = 214;
inline constexpr int32_t kStrPrintScaleZero = 215;
inline constexpr int32_t kStrPrintColumnTooWide = 216;
inline constexpr int32_t kStrPrintManyPages = 217;
inline constexpr int32_t kStrPrintNothing = 218;
inline constexpr int32_t kStrPrintPageNumber = 219;
inline constexpr int32_t kStrPrintPagesCapped = 309;
inline constexpr int32_t kStrPrintNoLegend = 369;

// The scale printing uses, with its messages: below 20 % is said (214); a
// scale of 0 (or no usable number) is said too (215) and prints at 100 %.
float ChoosePrintScale(float scale, std::vector<PrintMessage>& messages);

inline constexpr int32_t kMaxPrintPages = 32000;
inline constexpr int32_t kManyPrintPages = 101;

// The number of pages offered: content pages plus legend pages, capped, and
// at least 1. 101 pages or more are said (217), a capped count with 309.
int32_t CountPrintPages(int64_t content_pages, int64_t legend_pages, std::vector<PrintMessage>& messages);

// The printable area of a page in screen pixels, from the page in screen
// pixels, the paper in inches and the page setup's margins and bands (inches).
struct PrintGeometry {
  int32_t page_width = 0;
  int32_t page_height = 0;
  float pixels_per_inch = 0;
  int32_t left = 0, right = 0, top = 0, bottom = 0, header = 0, footer = 0;
  int32_t width = 0;   // W
  int32_t height = 0;  // H
};
struct PrintMargins {
  float left = 0, right = 0, top = 0, bottom = 0, header = 0, footer = 0;
};
PrintGeometry ComputePrintGeometry(int32_t page_width, int32_t page_height, float paper_width, const PrintMargins& m);

}  // namespace primavera::view
