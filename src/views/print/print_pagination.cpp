/*
 * Splits the measured panes of a printout into page slices and page counts, as plain arithmetic on
 * the arguments with no state kept between calls. Paginate slices the rows first, then the table
 * columns, whose last page tells how much room is left for a spreadsheet beside it, and last
 * places the bottom chart or trace diagram under the rows. Widths add up as fractions of a page
 * and are rounded up only at the end. ComputeFitToPagesScale repeats that whole pass at shrinking
 * zooms until the grid is small enough.
 */
#include "views/print/print_pagination.h"

#include <algorithm>
#include <cmath>

namespace primavera::view {

// An index with no slice yields a default one, so callers may ask for the row before the first
// (-1) without a check.
PageSlice SliceAt(const SliceMap& slices, int32_t index) {
  const auto it = slices.find(index);
  return it == slices.end() ? PageSlice{} : it->second;
}

// Fills pages with whole columns, never splitting one. Widths 100, 150 and 200 at zoom 1 on a 300
// pixel page give columns 0-1 (offset 0, extent 250) and column 2 (offset 250, extent 200). No
// value means that the page has no width or a column is wider than it; an empty map means there
// are no columns.
std::optional<SliceMap> PaginateTableColumns(const std::vector<float>& column_widths, float zoom, int32_t width,
                                             bool all_columns, float pane_client_width) {
  if (width <= 0) return std::nullopt;
  SliceMap slices;
  if (column_widths.empty()) return slices;
  PageSlice current;
  int32_t number = 0;
  int64_t total = 0;
  for (size_t i = 0; i < column_widths.size(); ++i) {
    // Each width is cut to whole pixels before it is added, so extents and offsets are sums of the
    // same integers and the slices meet without gaps.
    const auto w = std::max(static_cast<int32_t>(zoom * column_widths[i]), 0);
    if (w > width) return std::nullopt;
    total += w;
    // Only what the pane shows: the column crossing its right edge and all
    // after it stay off the paper.
    if (!all_columns && static_cast<double>(pane_client_width) * zoom < static_cast<double>(total)) {
      slices[number] = current;
      return slices;
    }
    if (current.extent + w < width) {
      current.extent += w;
    } else {
      slices[number++] = current;
      current = {static_cast<int32_t>(i), 0, current.offset + current.extent, w};
    }
    current.end = static_cast<int32_t>(i) + 1;
  }
  slices[number] = current;
  return slices;
}

// The header takes its height on every page. With a header of 40, rows of 20.5, 30 rows and a
// height of 500, 22 rows fit: page 0 has rows 0-21 and extent 491, page 1 starts at offset 451
// with rows 22-29 and extent 204. The map is empty when not even one row fits.
SliceMap PaginateRows(float header_height, float row_height, int32_t visible_rows, int32_t height) {
  SliceMap slices;
  if (!(row_height > 0) || visible_rows <= 0) return slices;
  const double per_page = std::floor((static_cast<double>(height) - header_height) / row_height);
  if (!(per_page >= 1)) return slices;
  // Limiting to the row count before the cast keeps a tiny row height from overflowing the
  // integer.
  const auto q = static_cast<int32_t>(std::min<double>(per_page, visible_rows));
  const int32_t pages = (visible_rows + q - 1) / q;
  const auto body = static_cast<int32_t>(static_cast<float>(q) * row_height);
  for (int32_t i = 0; i < pages; ++i) {
    PageSlice slice;
    slice.first = i * q;
    slice.end = std::min(slice.first + q, visible_rows);
    // Rows stand at fractional pixels at most zooms: a page starts where its
    // first row does, so whole-pixel page bodies do not add up to a lost row.
    slice.offset = static_cast<int32_t>(static_cast<double>(slice.first) * row_height);
    slice.extent = static_cast<int32_t>(header_height) + body;
    slices[i] = slice;
  }
  // The loop gave each page a full body; the last one shrinks to its real rows, because what
  // follows below is placed by this extent.
  const int32_t last_rows = visible_rows - (pages - 1) * q;
  slices[pages - 1].extent = static_cast<int32_t>(header_height + static_cast<float>(last_rows) * row_height);
  return slices;
}

// Breaks only at period boundaries and reserves the caption width on each page. With boundaries 0,
// 100, 200, 300, 400, a caption of 50 and a width of 300, the page closes at 200, since 300 + 50
// is too wide; the second runs from 200 to 400. Both have extent 250.
SliceMap PaginateSpreadsheetColumns(const PrintMeasures& m, int32_t width, bool own_page,
                                    int32_t last_table_extent) {
  SliceMap slices;
  const auto& xs = m.period_x;
  if (xs.empty() || width <= 0) return slices;
  const float x0 = m.sheet_x0, x1 = m.sheet_x1, lw = m.caption_width;
  bool sharing = !own_page;
  int32_t number = 0;
  PageSlice current{0, 0, static_cast<int32_t>(x0), 0};
  float start = x0;
  // The extent includes the caption but the offset does not. `start` stays as it was, so the
  // caller must move it before the next page.
  const auto store = [&](float right, int32_t end) {
    current.offset = static_cast<int32_t>(start);
    current.extent = static_cast<int32_t>((right - start) + lw);
    current.end = end;
    slices[number++] = current;
  };
  for (size_t i = 0; i < xs.size(); ++i) {
    const float xi = xs[i];
    if (!(xi > x0)) continue;
    const auto index = static_cast<int32_t>(i);
    const float available =
        sharing && number == 0 ? static_cast<float>(width - last_table_extent) : static_cast<float>(width);
    if (!((xi - start) + lw < available)) {
      // There is no earlier boundary to break at, so the first page stops sharing with the table
      // and gets the full width.
      if (i < 2) {
        sharing = false;
      } else {
        store(xs[i - 1], index - 1);
        start = xs[i - 1];
        current = {index - 1, 0, 0, 0};
      }
    }
    // The first boundary past the sheet's right edge still closes a page; later ones are dropped.
    if (i + 1 == xs.size() || xi > x1) {
      store(xi, index);
      break;
    }
  }
  return slices;
}

// At a height of 1000, rows down to pixel 666 leave enough room and 667 do not.
bool FitsBelowLastRows(int32_t last_row_extent, int32_t height) {
  return last_row_extent <= (2 * height) / 3;
}

// Not a number, infinite and negative counts become 0, and the cap keeps the cast within range.
int32_t CeilPages(float pages) {
  if (!std::isfinite(pages) || pages <= 0) return 0;
  return static_cast<int32_t>(std::min(std::ceil(pages), 1e9f));
}

// False means no layout, no printable area or a table column wider than the page; the grid may
// then be partly filled. True alone does not mean there is something to print: `grid.valid` tells
// that.
bool Paginate(const PrintMeasures& m, const PrintFlags& flags, float zoom, int32_t width, int32_t height,
              PrintGrid& grid) {
  grid = PrintGrid{};
  if (!m.has_layout || width <= 0 || height <= 0) return false;
  const auto W = static_cast<float>(width);
  const auto H = static_cast<float>(height);
  const bool T = flags.table, G = flags.gantt, B = flags.bottom_chart, R = flags.trace;
  float f = 0;

  if ((G && m.top_right_ready) || (T && m.table_ready))
    grid.row_slices = PaginateRows(m.header_height, m.row_height, m.visible_rows, height);
  const auto rows = static_cast<int32_t>(grid.row_slices.size());
  grid.row_slice_count = rows;

  int32_t n = 0;
  int32_t last_table_extent = 0;
  if (T && m.table_ready) {
    auto columns = PaginateTableColumns(m.column_widths, zoom, width, flags.all_columns, m.pane_client_width);
    if (!columns) return false;
    grid.valid = true;
    grid.table_column_slices = std::move(*columns);
    n = static_cast<int32_t>(grid.table_column_slices.size());
    grid.table_slice_count = n;
    if (n > 0) {
      last_table_extent = grid.table_column_slices.rbegin()->second.extent;
      // Full pages plus the used part of the last. Two table pages, the last filled to 300 of
      // 1000, give 1.3; a chart 1500 wide makes it 2.8, so 3 page columns.
      f = static_cast<float>(n - 1) + static_cast<float>(last_table_extent) / W;
    }
    grid.page_rows = rows;
  }

  if (G && m.top_right_ready) {
    grid.valid = true;
    if (m.top_right == PrintMeasures::TopRight::kSpreadsheet) {
      grid.spreadsheet_column_slices = PaginateSpreadsheetColumns(m, width, !T, last_table_extent);
      int64_t sum = 0;
      for (const auto& [number, slice] : grid.spreadsheet_column_slices) sum += slice.extent;
      grid.time_scaled_width_pages = static_cast<float>(sum) / W;
      grid.time_scaled_row_pages = static_cast<float>(rows);
      if (T && n > 0) f += grid.time_scaled_width_pages;
      else f = grid.time_scaled_width_pages;
      grid.page_rows = rows;
    } else {
      grid.time_scaled_width_pages = std::max(m.gantt_x1 - m.gantt_x0, 0.0f) / W;
      grid.time_scaled_row_pages = static_cast<float>(rows);
      if (T && n > 0) f += grid.time_scaled_width_pages;
      else f = grid.time_scaled_width_pages;
      grid.page_rows = rows;
    }
  }

  // The page row the bottom chart or trace diagram follows.
  const int32_t base = T ? rows : static_cast<int32_t>(grid.time_scaled_row_pages);
  const int32_t base_extent = SliceAt(grid.row_slices, base - 1).extent;

  if (B && m.bottom_ready) {
    grid.valid = true;
    grid.bottom_chart_width_pages = std::max(m.bottom_x1 - m.bottom_x0, 0.0f) / W;
    if (!T && !G) {
      f = grid.bottom_chart_width_pages;
      grid.page_rows = 1;
    } else {
      grid.last_row_free_fraction = (H - static_cast<float>(SliceAt(grid.row_slices, rows - 1).extent)) / H;
      // Beside a Gantt chart the bottom chart adds no width of its own.
      if (!G) f += grid.bottom_chart_width_pages;
      // A chart that does not go below the rows always gets a page row of
      // its own, even when the rows fill the last page to its bottom.
      grid.page_rows = std::max(FitsBelowLastRows(base_extent, height) ? base : base + 1, 1);
    }
  }

  if (R) {
    // When the trace is asked for, it alone decides validity, whatever the panes above set.
    grid.valid = m.trace_ready;
    if (m.trace_ready) {
      grid.trace_pages_across = static_cast<float>(CeilPages(m.trace_width / W));
      grid.trace_pages_down = static_cast<float>(CeilPages(m.trace_height / H));
      if (!T && !G) {
        grid.page_columns = static_cast<int32_t>(grid.trace_pages_across);
        grid.page_rows = static_cast<int32_t>(grid.trace_pages_down);
        f = grid.trace_pages_across;
      } else {
        // The trace lies below the other panes, so the wider of the two counts, not their sum.
        f = std::max(static_cast<float>(CeilPages(f)), grid.trace_pages_across);
        const bool shares = static_cast<float>(base_extent) + m.trace_height < H;
        grid.page_rows = std::max(shares ? base : base + static_cast<int32_t>(grid.trace_pages_down), 1);
      }
    }
  }

  grid.time_scaled_width_pages = static_cast<float>(CeilPages(grid.time_scaled_width_pages));
  grid.page_columns = CeilPages(f);
  grid.bottom_chart_width_pages = static_cast<float>(CeilPages(grid.bottom_chart_width_pages));
  return true;
}

// Starts at 100 percent and never enlarges. A grid of 4 by 2 pages gives steps of min(25, 50) / 5
// = 5 percent. If no zoom fits, the smallest one tried is returned.
float ComputeFitToPagesScale(int32_t width, int32_t height, int32_t across, int32_t down, const PrintFlags& flags,
                             const std::function<PrintMeasures(float zoom)>& measure) {
  if (width <= 0 || height <= 0 || !measure) return 1.0f;
  across = std::max(across, 1);
  down = std::max(down, 1);
  PrintGrid grid;
  if (!Paginate(measure(1.0f), flags, 1.0f, width, height, grid) || grid.page_columns <= 0 || grid.page_rows <= 0)
    return 1.0f;
  const double step = std::min(100.0 / grid.page_columns, 100.0 / grid.page_rows) / 5.0;
  double percent = 100.0;
  for (;;) {
    const auto zoom = static_cast<float>(percent / 100.0);
    // Measured anew for each zoom; a zoom that cannot be paginated counts as not fitting, and the
    // search goes on.
    const bool paginated = Paginate(measure(zoom), flags, zoom, width, height, grid);
    if (paginated && grid.page_columns <= across && grid.page_rows <= down) break;
    // Never down to a zoom of 0, which would measure nothing.
    if (!(percent - step > 0)) break;
    percent -= step;
  }
  return static_cast<float>(percent / 100.0);
}

// A small scale is reported but kept: 0.125 gives a message with 12. Zero, negative or non-finite
// scales add both messages and become 1.
float ChoosePrintScale(float scale, std::vector<PrintMessage>& messages) {
  if (!std::isfinite(scale) || scale < 0) scale = 0;
  if (scale < 0.2f) messages.push_back({kStrPrintScaleSmall, static_cast<int32_t>(scale * 100), 0, {}});
  if (scale == 0) {
    messages.push_back({kStrPrintScaleZero, {}, 0, {}});
    scale = 1.0f;
  }
  return scale;
}

// Adds in 64 bits, then caps, so the sum cannot overflow. The message carries the capped count,
// and the limit is appended only when pages were cut off. The result is at least 1.
int32_t CountPrintPages(int64_t content_pages, int64_t legend_pages, std::vector<PrintMessage>& messages) {
  const int64_t total = std::max<int64_t>(content_pages, 0) + std::max<int64_t>(legend_pages, 0);
  const auto pages = static_cast<int32_t>(std::min<int64_t>(total, kMaxPrintPages));
  if (pages >= kManyPrintPages) {
    PrintMessage message{kStrPrintManyPages, pages, 0, {}};
    if (total > kMaxPrintPages) {
      message.appended_id = kStrPrintPagesCapped;
      message.appended_number = kMaxPrintPages;
    }
    messages.push_back(message);
  }
  return std::max(pages, 1);
}

// The page width alone sets the resolution, which also converts the vertical lengths: 850 pixels
// on 8.5 inches is 100 per inch, so side margins of 0.5 leave a width of 750. Margins larger than
// the page leave 0, which Paginate refuses.
PrintGeometry ComputePrintGeometry(int32_t page_width, int32_t page_height, float paper_width,
                                   const PrintMargins& m) {
  PrintGeometry g;
  g.page_width = std::max(page_width, 0);
  g.page_height = std::max(page_height, 0);
  // Without a paper size no length can be converted: no margins then.
  g.pixels_per_inch = paper_width > 0 && std::isfinite(paper_width) ? static_cast<float>(g.page_width) / paper_width
                                                                    : 0.0f;
  const auto px = [&](float inches) {
    // The cap keeps the sums of margins below within integer range.
    const float v = g.pixels_per_inch * inches;
    return std::isfinite(v) && v > 0 ? static_cast<int32_t>(std::min(v, 1e7f)) : 0;
  };
  g.left = px(m.left);
  g.right = px(m.right);
  g.top = px(m.top);
  g.bottom = px(m.bottom);
  g.header = px(m.header);
  g.footer = px(m.footer);
  g.width = std::max(g.page_width - g.right - g.left, 0);
  g.height = std::max(g.page_height - (g.top + g.bottom + g.footer + g.header), 0);
  return g;
}

}  // namespace primavera::view
