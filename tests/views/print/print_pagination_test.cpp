#include "views/print/print_pagination.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace primavera::view {
namespace {

TEST(PrintRows, EveryPageShowsTheHeaderAndItsRows) {
  // 20 rows of 20 pixels fit under a 40-pixel header on a 440-pixel page.
  struct Case {
    int32_t rows;
    size_t slices;
    int32_t last_extent;
    int32_t last_first;
  } cases[] = {{40, 2, 40 + 400, 20}, {41, 3, 40 + 20, 40}, {20, 1, 440, 0}, {1, 1, 60, 0}};
  for (const Case& c : cases) {
    const SliceMap slices = PaginateRows(40, 20, c.rows, 440);
    ASSERT_EQ(slices.size(), c.slices) << c.rows;
    EXPECT_EQ(slices.at(0).extent, c.rows >= 20 ? 440 : 40 + 20 * c.rows) << c.rows;
    EXPECT_EQ(slices.rbegin()->second.extent, c.last_extent) << c.rows;
    EXPECT_EQ(slices.rbegin()->second.first, c.last_first) << c.rows;
    // The header is not part of the offset: page i starts at its first row.
    EXPECT_EQ(slices.rbegin()->second.offset, c.last_first * 20) << c.rows;
  }
}

TEST(PrintRows, PagesAtAFractionalRowHeightLoseNoRow) {
  // A fitted print zooms rows to fractional heights; the pages' offsets must
  // follow the rows, not add up whole-pixel page bodies.
  struct Case {
    float header;
    float row;
    int32_t rows;
    int32_t height;
  } cases[] = {{40, 20.4f, 100, 440}, {13.7f, 9.93f, 5000, 560}, {30, 7.25f, 97, 300}};
  for (const Case& c : cases) {
    const SliceMap slices = PaginateRows(c.header, c.row, c.rows, c.height);
    ASSERT_FALSE(slices.empty());
    EXPECT_EQ(slices.rbegin()->second.end, c.rows);
    for (const auto& [index, slice] : slices) {
      const double top = slice.first * static_cast<double>(c.row);
      const double bottom = slice.end * static_cast<double>(c.row);
      EXPECT_LE(slice.offset, top) << c.row << " page " << index;
      EXPECT_GT(slice.offset, top - 1) << c.row << " page " << index;
      // The page shows its last row but for less than a pixel.
      EXPECT_GT(slice.offset + slice.extent - static_cast<int32_t>(c.header), bottom - 1.5) << c.row << " page " << index;
      EXPECT_LE(slice.extent, c.height) << c.row << " page " << index;
    }
  }
}

TEST(PrintRows, NoSliceWhenNotOneRowFitsUnderTheHeader) {
  EXPECT_TRUE(PaginateRows(40, 20, 10, 59).empty());
  EXPECT_TRUE(PaginateRows(40, 0, 10, 500).empty()) << "a row height of 0";
  EXPECT_TRUE(PaginateRows(40, 20, 0, 500).empty()) << "no rows";
}

TEST(PrintTableColumns, ColumnsFillSlicesNarrowerThanThePage) {
  const auto slices = PaginateTableColumns({100, 150, 200, 80}, 1.0f, 300, true, 0);
  ASSERT_TRUE(slices);
  ASSERT_EQ(slices->size(), 2u);
  EXPECT_EQ(slices->at(0), (PageSlice{0, 2, 0, 250}));
  EXPECT_EQ(slices->at(1), (PageSlice{2, 4, 250, 280}));
}

TEST(PrintTableColumns, EdgeCases) {
  // A column wider than the page: pagination fails (one page is offered).
  EXPECT_FALSE(PaginateTableColumns({100, 301}, 1.0f, 300, true, 0));
  // The zoom counts: 200 at 200 % is wider than 300.
  EXPECT_FALSE(PaginateTableColumns({200}, 2.0f, 300, true, 0));
  // A page without width never divides anything.
  EXPECT_FALSE(PaginateTableColumns({10}, 1.0f, 0, true, 0));
  // A column exactly as wide as the page begins a slice of its own, leaving
  // slice 0 empty when it is the first.
  const auto exact = PaginateTableColumns({300, 50}, 1.0f, 300, true, 0);
  ASSERT_TRUE(exact);
  ASSERT_EQ(exact->size(), 3u);
  EXPECT_EQ(exact->at(0).extent, 0);
  EXPECT_EQ(exact->at(1), (PageSlice{0, 1, 0, 300}));
  EXPECT_EQ(exact->at(2), (PageSlice{1, 2, 300, 50}));
  // Without all columns, the one crossing the pane's right edge and all
  // after it stay off the paper.
  const auto shown = PaginateTableColumns({100, 100, 100, 100}, 1.0f, 1000, false, 250);
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->size(), 1u);
  EXPECT_EQ(shown->at(0), (PageSlice{0, 2, 0, 200}));
  EXPECT_TRUE(PaginateTableColumns({}, 1.0f, 300, true, 0)->empty());
}

PrintMeasures TableAndGantt(float zoom) {
  PrintMeasures m;
  m.has_layout = true;
  m.table_ready = true;
  m.column_widths = {200, 200, 150};
  m.header_height = 40 * zoom;
  m.row_height = 20 * zoom;
  m.visible_rows = 100;
  m.top_right = PrintMeasures::TopRight::kGantt;
  m.top_right_ready = true;
  m.gantt_x0 = 100 * zoom;
  m.gantt_x1 = 2100 * zoom;
  return m;
}

TEST(PrintGridLayout, GanttStartsBesideTheLastTableSlice) {
  PrintFlags flags{true, true, false, false, false, true};
  PrintGrid grid;
  ASSERT_TRUE(Paginate(TableAndGantt(1.0f), flags, 1.0f, 500, 440, grid));
  EXPECT_TRUE(grid.valid);
  // Table: 400 + 150 on two page columns; the Gantt's 2000 pixels follow
  // the last 150: 1 + 150/500 + 2000/500 = 5.3 page columns.
  EXPECT_EQ(grid.table_slice_count, 2);
  EXPECT_EQ(grid.page_columns, 6);
  EXPECT_EQ(grid.row_slice_count, 5);
  EXPECT_EQ(grid.page_rows, 5);
  EXPECT_FLOAT_EQ(grid.time_scaled_width_pages, 4.0f);
}

TEST(PrintGridLayout, FailsWithoutLayoutRoomOrForAColumnTooWide) {
  PrintFlags flags{true, true, false, false, false, true};
  PrintGrid grid;
  PrintMeasures m = TableAndGantt(1.0f);
  EXPECT_FALSE(Paginate(m, flags, 1.0f, 0, 440, grid)) << "a printable width of 0";
  EXPECT_FALSE(Paginate(m, flags, 1.0f, 500, 0, grid));
  m.column_widths.push_back(600);
  EXPECT_FALSE(Paginate(m, flags, 1.0f, 500, 440, grid));
  m.has_layout = false;
  m.column_widths.pop_back();
  EXPECT_FALSE(Paginate(m, flags, 1.0f, 500, 440, grid));
}

TEST(PrintGridLayout, TraceDiagramBelowTheRowsOrOnPagesOfItsOwn) {
  PrintFlags flags{true, false, false, true, false, true};
  PrintMeasures m = TableAndGantt(1.0f);
  m.visible_rows = 30;  // 20 + 10 rows: the last page holds 40 + 200 pixels
  m.trace_ready = true;
  m.trace_width = 900;
  m.trace_height = 150;
  PrintGrid grid;
  ASSERT_TRUE(Paginate(m, flags, 1.0f, 500, 440, grid));
  EXPECT_EQ(grid.page_rows, 2) << "fits below the last rows";
  EXPECT_EQ(grid.page_columns, 2);
  m.trace_height = 1000;
  ASSERT_TRUE(Paginate(m, flags, 1.0f, 500, 440, grid));
  EXPECT_EQ(grid.page_rows, 2 + 3);
  // Alone, the diagram takes its own grid.
  flags.table = false;
  ASSERT_TRUE(Paginate(m, flags, 1.0f, 500, 440, grid));
  EXPECT_EQ(grid.page_columns, 2);
  EXPECT_EQ(grid.page_rows, 3);
}

TEST(PrintGridLayout, BottomChartTwoThirdsRuleIsOneRule) {
  // Integer thirds: 2 x 440 / 3 = 293.
  EXPECT_TRUE(FitsBelowLastRows(293, 440));
  EXPECT_FALSE(FitsBelowLastRows(294, 440));
  PrintFlags flags{true, false, true, false, false, true};
  PrintMeasures m = TableAndGantt(1.0f);
  m.bottom_ready = true;
  m.bottom_x1 = 1000;
  struct Case {
    int32_t rows;
    int32_t page_rows;
  } cases[] = {{12, 1}, {13, 2}, {20, 2}};  // last extents 280, 300 and 440
  for (const Case& c : cases) {
    m.visible_rows = c.rows;
    PrintGrid grid;
    ASSERT_TRUE(Paginate(m, flags, 1.0f, 500, 440, grid));
    EXPECT_EQ(grid.page_rows, c.page_rows) << c.rows;
  }
}

TEST(PrintFitToPages, LargestScaleThatFitsAndNeverZero) {
  PrintFlags flags{true, true, false, false, false, true};
  std::vector<float> tried;
  const auto measure = [&](float zoom) {
    tried.push_back(zoom);
    return TableAndGantt(zoom);
  };
  const float scale = ComputeFitToPagesScale(500, 440, 1, 1000, flags, measure);
  EXPECT_GT(scale, 0.0f);
  EXPECT_LT(scale, 0.5f);
  PrintGrid grid;
  ASSERT_TRUE(Paginate(TableAndGantt(scale), flags, scale, 500, 440, grid));
  EXPECT_LE(grid.page_columns, 1);
  for (float z : tried) EXPECT_GT(z, 0.0f);
  // A grid that cannot shrink enough stops above a zoom of 0.
  tried.clear();
  ComputeFitToPagesScale(500, 440, 1, 1, flags, measure);
  for (float z : tried) EXPECT_GT(z, 0.0f);
  // Nothing to measure, no room: 100 %.
  EXPECT_FLOAT_EQ(ComputeFitToPagesScale(0, 440, 1, 1, flags, measure), 1.0f);
  EXPECT_FLOAT_EQ(ComputeFitToPagesScale(500, 440, 1, 1, flags, [](float) { return PrintMeasures{}; }), 1.0f);
}

TEST(PrintScale, SmallAndZeroScalesAreSaid) {
  struct Case {
    float scale;
    float used;
    std::vector<PrintMessage> messages;
  } cases[] = {
      {0.0f, 1.0f, {{kStrPrintScaleSmall, 0, 0, {}}, {kStrPrintScaleZero, {}, 0, {}}}},
      {0.15f, 0.15f, {{kStrPrintScaleSmall, 15, 0, {}}}},
      {0.5f, 0.5f, {}},
      {NAN, 1.0f, {{kStrPrintScaleSmall, 0, 0, {}}, {kStrPrintScaleZero, {}, 0, {}}}},
      {-2.0f, 1.0f, {{kStrPrintScaleSmall, 0, 0, {}}, {kStrPrintScaleZero, {}, 0, {}}}},
  };
  for (const Case& c : cases) {
    std::vector<PrintMessage> messages;
    EXPECT_FLOAT_EQ(ChoosePrintScale(c.scale, messages), c.used) << c.scale;
    EXPECT_EQ(messages, c.messages) << c.scale;
  }
}

TEST(PrintPageCount, ManyPagesAreSaidAndCapped) {
  struct Case {
    int64_t content, legend;
    int32_t pages;
    std::vector<PrintMessage> messages;
  } cases[] = {
      {0, 0, 1, {}},
      {100, 0, 100, {}},
      {99, 2, 101, {{kStrPrintManyPages, 101, 0, {}}}},
      {150, 0, 150, {{kStrPrintManyPages, 150, 0, {}}}},
      {40000, 0, 32000, {{kStrPrintManyPages, 32000, kStrPrintPagesCapped, 32000}}},
  };
  for (const Case& c : cases) {
    std::vector<PrintMessage> messages;
    EXPECT_EQ(CountPrintPages(c.content, c.legend, messages), c.pages) << c.content;
    EXPECT_EQ(messages, c.messages) << c.content;
  }
}

TEST(PrintGeometry, MarginsAndBandsInScreenPixels) {
  // 11 x 8.5 inches at 96 pixels an inch.
  const PrintGeometry g = ComputePrintGeometry(1056, 816, 11.0f, {0.5f, 0.5f, 0.25f, 0.25f, 0.3f, 0.3f});
  EXPECT_FLOAT_EQ(g.pixels_per_inch, 96.0f);
  EXPECT_EQ(g.left, 48);
  EXPECT_EQ(g.header, 28);
  EXPECT_EQ(g.width, 1056 - 96);
  EXPECT_EQ(g.height, 816 - 24 - 24 - 28 - 28);
  // A paper width of 0 converts no length; margins wider than the page leave no room.
  const PrintGeometry none = ComputePrintGeometry(1056, 816, 0.0f, {0.5f, 0.5f, 0.25f, 0.25f, 0.3f, 0.3f});
  EXPECT_EQ(none.width, 1056);
  EXPECT_EQ(none.left, 0);
  EXPECT_EQ(ComputePrintGeometry(100, 100, 1.0f, {1, 1, 1, 1, 0, 0}).width, 0);
}

TEST(PrintSpreadsheet, PeriodsCutWhereTheNextWouldOverflow) {
  PrintMeasures m;
  m.period_x = {0, 100, 200, 300, 400, 500, 600};
  m.sheet_x0 = 0;
  m.sheet_x1 = 600;
  m.caption_width = 50;
  const SliceMap slices = PaginateSpreadsheetColumns(m, 320, true, 0);
  ASSERT_EQ(slices.size(), 3u);
  EXPECT_EQ(slices.at(0).offset, 0);
  EXPECT_EQ(slices.at(0).extent, 200 + 50);
  EXPECT_EQ(slices.at(1).offset, 200);
  EXPECT_EQ(slices.at(2).offset, 400);
  EXPECT_EQ(slices.at(2).extent, 200 + 50);
  for (const auto& [number, slice] : slices) EXPECT_LE(slice.extent, 320);
}

}  // namespace
}  // namespace primavera::view
