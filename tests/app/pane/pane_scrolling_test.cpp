// Scroll ranges, scroll-bar and wheel steps, row reveal and key movement of
// the pane window, as plain arithmetic.

#include "app/pane/pane_scrolling.h"

#include <gtest/gtest.h>

#include <array>

namespace primavera::app {
namespace {

// The expected values fit the whole part of content minus client, plus one, once the content is at
// least as large as the client: 1000.5 - 400 = 600.5 gives 601, and 400 - 400 = 0 gives 1. Content
// even slightly narrower gives 0. So an exact fit still has one pixel to scroll, also when both
// sizes are 0.
TEST(ScrollMaximum, ContentNarrowerThanClientDoesNotScrollAndEqualScrollsOnePixel) {
  EXPECT_EQ(ScrollMaximum(300.0F, 400), 0);
  EXPECT_EQ(ScrollMaximum(400.0F, 400), 1);
  EXPECT_EQ(ScrollMaximum(1000.5F, 400), 601);
  EXPECT_EQ(ScrollMaximum(0.0F, 0), 1);
}

// A negative size is simply smaller than the client. NaN compares false with everything, so the
// result must not depend on which way round a comparison is written.
TEST(ScrollMaximum, UnusableContentSizesScrollNowhere) {
  EXPECT_EQ(ScrollMaximum(-5.0F, 100), 0);
  EXPECT_EQ(ScrollMaximum(std::numeric_limits<float>::quiet_NaN(), 100), 0);
  // Only the sign is checked. Converting an infinite float to an integer is undefined in C++, so
  // the value has to be bounded before the conversion, and the test leaves that bound open.
  EXPECT_GT(ScrollMaximum(std::numeric_limits<float>::infinity(), 100), 0);
}

// Each request is run against a bar ending at 200. Line requests move by the step passed in, page
// requests by 100 whatever the step, and the sum is then held in the range: 190 + 20 = 210 gives
// 200, 10 - 18 = -8 gives 0.
TEST(ScrolledPosition, LineAndPageStepsStayInsideTheRange) {
  struct Case {
    ScrollRequest request;
    int32_t position;
    int32_t step;
    int32_t expected;
  };
  // The last rows do no step arithmetic: kThumb takes the tracked position, kTop and kBottom take
  // the ends of the range, and kEnd leaves the position at 60.
  const Case cases[] = {
      {ScrollRequest::kLineUp, 50, kVerticalLineStep, 32},
      {ScrollRequest::kLineDown, 50, kVerticalLineStep, 68},
      {ScrollRequest::kLineUp, 50, kHorizontalLineStep, 30},
      {ScrollRequest::kLineDown, 50, kHorizontalLineStep, 70},
      {ScrollRequest::kLineUp, 0, kVerticalLineStep, 0},      // at the minimum
      {ScrollRequest::kLineDown, 200, kVerticalLineStep, 200},  // at the maximum
      {ScrollRequest::kLineUp, 10, kVerticalLineStep, 0},
      {ScrollRequest::kLineDown, 190, kHorizontalLineStep, 200},
      {ScrollRequest::kPageUp, 150, kVerticalLineStep, 50},
      {ScrollRequest::kPageDown, 50, kVerticalLineStep, 150},
      {ScrollRequest::kPageDown, 150, kVerticalLineStep, 200},
      {ScrollRequest::kPageUp, 60, kVerticalLineStep, 0},
      {ScrollRequest::kThumb, 60, kVerticalLineStep, 123},
      {ScrollRequest::kTop, 60, kVerticalLineStep, 0},
      {ScrollRequest::kBottom, 60, kVerticalLineStep, 200},
      {ScrollRequest::kEnd, 60, kVerticalLineStep, 60},
  };
  for (const Case& c : cases) {
    // The lower bound is not set here, so the zeros expected above rely on the default that
    // ScrollBarState gives it.
    ScrollBarState bar;
    bar.maximum = 200;
    bar.position = c.position;
    // No other case expects 123, so a request that wrongly reads the track position shows up at
    // once.
    bar.track = 123;
    EXPECT_EQ(ScrolledPosition(c.request, bar, c.step), c.expected)
        << static_cast<int>(c.request) << " from " << c.position;
  }
  // The table's results are literals worked out from these three values. Changing a step means
  // working out the rows again.
  EXPECT_EQ(kVerticalLineStep, 18);
  EXPECT_EQ(kHorizontalLineStep, 20);
  EXPECT_EQ(kPageStep, 100);
}

// The move is delta * 20 / 120, and a positive delta lowers the position. A delta of 100 gives
// 16.67, cut to 16, hence 84 where rounding would give 83. Results are held in the range: 10 - 20
// gives 0 and 990 + 40 gives 1000.
TEST(WheelPosition, NotchesMoveTwentyPixelsTruncatingTowardZero) {
  EXPECT_EQ(WheelPosition(100, 0, 1000, 120), 80);    // up 20
  EXPECT_EQ(WheelPosition(100, 0, 1000, -240), 140);  // down 40
  EXPECT_EQ(WheelPosition(100, 0, 1000, 100), 84);    // up 16
  EXPECT_EQ(WheelPosition(10, 0, 1000, 120), 0);      // kept inside the range
  EXPECT_EQ(WheelPosition(990, 0, 1000, -240), 1000);
  // A position already past the end is neither pulled back to 1000 nor moved to 1180.
  EXPECT_EQ(WheelPosition(1200, 0, 1000, 120), 1200);  // outside the range: unchanged
}

// A row's top is index * row height + header, 210 for row 10, and the margin is two rows, 36
// pixels. For row 100 the top is 1830, and 1830 + 36 - 300 scrolls to 1566.
TEST(RevealRowPosition, KeepsTwoRowsOfMargin) {
  constexpr int32_t kRow = 18, kHeader = 30, kClient = 300;
  // Top 3 rows below the position and well above the bottom: no move.
  const int32_t position = 10 * kRow + kHeader - 3 * kRow;
  // The position is 156, so the row's top lies 54 pixels below it, more than the margin of 36. The
  // empty result means no scrolling, which differs from scrolling to 0.
  EXPECT_EQ(RevealRowPosition(10, kRow, kHeader, position, kClient), std::nullopt);
  // One row below the position: scrolled so it lies two rows below.
  const int32_t close = 10 * kRow + kHeader - kRow;
  // From 192 the row is only 18 pixels down, so the position goes back to 210 - 36 = 174.
  EXPECT_EQ(RevealRowPosition(10, kRow, kHeader, close, kClient), 10 * kRow + kHeader - 2 * kRow);
  // Far below: it comes up to two rows above the bottom.
  EXPECT_EQ(RevealRowPosition(100, kRow, kHeader, 0, kClient), 100 * kRow + kHeader + 2 * kRow - kClient);
}

// A page holds (300 - 30) / 18 = 15 rows, but a page key moves by 14, so one row of the old page
// stays in view: 5 + 14 = 19 and 30 - 14 = 16. The result is held between 0 and the last row, so 5
// + 14 in a list of 10 gives 9.
TEST(MovedSelectionIndex, PageKeysMoveByRowsPerPage) {
  const int32_t k = RowsPerPage(300, 30, 18);
  EXPECT_EQ(k, 15);
  EXPECT_EQ(MovedSelectionIndex(NavigationKey::kPageDown, 5, 100, k), 19);
  EXPECT_EQ(MovedSelectionIndex(NavigationKey::kPageDown, 5, 10, k), 9);
  EXPECT_EQ(MovedSelectionIndex(NavigationKey::kPageUp, 5, 100, k), 0);
  EXPECT_EQ(MovedSelectionIndex(NavigationKey::kPageUp, 30, 100, k), 16);
  EXPECT_EQ(MovedSelectionIndex(NavigationKey::kUp, 0, 100, k), 0);
  EXPECT_EQ(MovedSelectionIndex(NavigationKey::kDown, 99, 100, k), 99);
  EXPECT_EQ(MovedSelectionIndex(NavigationKey::kDown, 4, 100, k), 5);
  EXPECT_EQ(MovedSelectionIndex(NavigationKey::kLeft, 4, 100, k), 4);
  // With no rows the last index would be -1; the answer must still be 0.
  EXPECT_EQ(MovedSelectionIndex(NavigationKey::kDown, 0, 0, k), 0);
  // A row height of 0 has to be caught before the division.
  EXPECT_EQ(RowsPerPage(300, 30, 0), 0);
}

TEST(MovedSelectionIndex, CtrlHomeAndCtrlEndGoToTheFirstAndLastRowHomeAndEndStay) {
  EXPECT_EQ(MovedSelectionIndex(NavigationKey::kFirst, 42, 100, 15), 0);
  EXPECT_EQ(MovedSelectionIndex(NavigationKey::kLast, 42, 100, 15), 99);
  EXPECT_EQ(MovedSelectionIndex(NavigationKey::kLast, 0, 0, 15), 0);
  EXPECT_EQ(MovedSelectionIndex(NavigationKey::kHome, 42, 100, 15), 42);
  EXPECT_EQ(MovedSelectionIndex(NavigationKey::kEnd, 42, 100, 15), 42);
  // kFirst and kLast change both row and column, while kHome and kEnd change the column alone,
  // which is why the row stays 42 above.
  EXPECT_TRUE(GoesToFirstColumn(NavigationKey::kFirst) && GoesToFirstColumn(NavigationKey::kHome));
  EXPECT_TRUE(GoesToLastColumn(NavigationKey::kLast) && GoesToLastColumn(NavigationKey::kEnd));
  EXPECT_FALSE(GoesToFirstColumn(NavigationKey::kUp) || GoesToLastColumn(NavigationKey::kPageDown));
}

// Row keys move by the row height. An empty result means the key does not scroll vertically, as
// for kLeft and kHome.
TEST(KeyScrollPosition, RowAndPageSteps) {
  EXPECT_EQ(KeyScrollPosition(NavigationKey::kDown, 100, 18, 30, 300), 118);
  EXPECT_EQ(KeyScrollPosition(NavigationKey::kUp, 100, 18, 30, 300), 82);
  // A page is the client height less the header, 300 - 30 = 270 pixels. That is a full page,
  // unlike the 14 rows the selection moves.
  EXPECT_EQ(KeyScrollPosition(NavigationKey::kPageDown, 100, 18, 30, 300), 370);
  EXPECT_EQ(KeyScrollPosition(NavigationKey::kPageUp, 400, 18, 30, 300), 130);
  EXPECT_EQ(KeyScrollPosition(NavigationKey::kLeft, 100, 18, 30, 300), std::nullopt);
  EXPECT_EQ(KeyScrollPosition(NavigationKey::kFirst, 100, 18, 30, 300, 5000), 0);
  // The last argument is the end of the range and is returned as it is; the calls above that leave
  // it out do not need it.
  EXPECT_EQ(KeyScrollPosition(NavigationKey::kLast, 100, 18, 30, 300, 5000), 5000);
  EXPECT_EQ(KeyScrollPosition(NavigationKey::kHome, 100, 18, 30, 300, 5000), std::nullopt);
}

// Edges are running sums of the widths. Left at 0 answers 0, but right at the last edge, and left
// from beyond it, have no answer.
TEST(ColumnEdgePosition, LeftAndRightStopAtColumnEdges) {
  const std::array<int32_t, 3> widths{100, 80, 120};  // edges 0, 100, 180, 300
  EXPECT_EQ(ColumnEdgePosition(NavigationKey::kLeft, 150, widths), 100);  // start of this column
  EXPECT_EQ(ColumnEdgePosition(NavigationKey::kLeft, 100, widths), 0);    // at a start: the previous one
  EXPECT_EQ(ColumnEdgePosition(NavigationKey::kLeft, 0, widths), 0);
  EXPECT_EQ(ColumnEdgePosition(NavigationKey::kRight, 0, widths), 100);
  EXPECT_EQ(ColumnEdgePosition(NavigationKey::kRight, 100, widths), 180);
  EXPECT_EQ(ColumnEdgePosition(NavigationKey::kRight, 300, widths), std::nullopt);
  EXPECT_EQ(ColumnEdgePosition(NavigationKey::kLeft, 400, widths), std::nullopt);
  EXPECT_EQ(ColumnEdgePosition(NavigationKey::kUp, 150, widths), std::nullopt);
}

// Left goes to the nearest cell start strictly before the position and right to the nearest edge
// strictly after it. Unlike the column version, left at 0 gives no answer. The end, 200, still
// counts as inside for left, but 201 does not.
TEST(TimescaleCellPosition, LeftAndRightStepByWholeCellsInsideTheChart) {
  struct Case {
    NavigationKey key;
    int32_t position;
    std::optional<int32_t> expected;
  };
  // Four cells of 50 pixels: starts 0, 50, 100, 150, end 200.
  const Case cases[] = {
      {NavigationKey::kLeft, 120, 100},  // start of this cell
      {NavigationKey::kLeft, 100, 50},   // at a start: the previous one
      {NavigationKey::kLeft, 1, 0},
      {NavigationKey::kLeft, 0, std::nullopt},
      {NavigationKey::kLeft, 200, 150},
      {NavigationKey::kLeft, 201, std::nullopt},  // beyond the last cell
      {NavigationKey::kRight, 0, 50},
      {NavigationKey::kRight, 120, 150},
      {NavigationKey::kRight, 150, 200},  // the chart's end
      {NavigationKey::kRight, 200, std::nullopt},
      {NavigationKey::kUp, 120, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimescaleCellPosition(c.key, c.position, 50, 4), c.expected)
        << static_cast<int>(c.key) << " from " << c.position;
  // A cell width of 0 would otherwise be a divisor, and a count of 0 leaves no cell to step to.
  EXPECT_EQ(TimescaleCellPosition(NavigationKey::kRight, 0, 0, 4), std::nullopt);
  EXPECT_EQ(TimescaleCellPosition(NavigationKey::kRight, 0, 50, 0), std::nullopt);
}

// The left edge moves only when the popup would cross the right limit: 1800 + 250 = 2050 exceeds
// 1920, so it becomes 1920 - 250 = 1670. Starting at 1670 it fits exactly and stays. The top is
// 100 + 30 = 130.
TEST(PopupOrigin, StaysInsideTheWorkAreaJustUnderTheHeader) {
  using Origin = std::pair<int32_t, int32_t>;
  EXPECT_EQ(PopupOrigin(1800, 250, 1920, 100, 30), (Origin{1670, 130}));  // right edge on the work area's edge
  EXPECT_EQ(PopupOrigin(400, 250, 1920, 100, 30), (Origin{400, 130}));
  EXPECT_EQ(PopupOrigin(1670, 250, 1920, 100, 30), (Origin{1670, 130}));
}

}  // namespace
}  // namespace primavera::app
