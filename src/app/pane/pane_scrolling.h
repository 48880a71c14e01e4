#pragma once
// The arithmetic of a pane window's scrolling and keyboard movement: scroll
// ranges from content sizes, scroll-bar steps, wheel steps, row reveal, page
// moves of the selected row and steps to column edges. Plain functions of
// plain numbers, so that every rule is tested without a display; the pane
// window only reads its bars and its View and applies the answers.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace primavera::app {

// Scroll-bar steps in pixels.
inline constexpr int32_t kHorizontalLineStep = 20;
inline constexpr int32_t kVerticalLineStep = 18;
inline constexpr int32_t kPageStep = 100;
// One wheel notch (120) moves 20 pixels.
inline constexpr int32_t kWheelDivisor = -6;

// The largest scroll position for a content extent shown in a client extent:
// content - client + 1, or 0 when that is negative. Content exactly as wide
// as the client still scrolls by one pixel; narrower content does not scroll.
int32_t ScrollMaximum(float content, int32_t client);

// What a scroll-bar event asks for.
enum class ScrollRequest { kLineUp, kLineDown, kPageUp, kPageDown, kThumb, kTop, kBottom, kEnd };

struct ScrollBarState {
  int32_t minimum = 0;
  int32_t maximum = 0;
  int32_t position = 0;
  int32_t track = 0;  // the thumb's place while it is dragged
};

// The new position for a request; `lineStep` is the bar's line step. Line and
// page steps never pass the range and do nothing at its ends.
int32_t ScrolledPosition(ScrollRequest request, const ScrollBarState& bar, int32_t lineStep);

// The vertical position after a wheel turn of `delta` (120 a notch, positive
// away from the user: upwards). A position outside minimum..limit is left as
// it is; the result is kept inside the range.
int32_t WheelPosition(int32_t position, int32_t minimum, int32_t limit, int32_t delta);

// The vertical position that brings the row at visible index `index` into a
// view of `clientHeight` below a header of `header` pixels, keeping two rows
// of margin; nothing when the row already lies inside that margin.
std::optional<int32_t> RevealRowPosition(int32_t index, int32_t pitch, int32_t header, int32_t position,
                                         int32_t clientHeight);

// The keys the pane's navigation knows. As in a spreadsheet, Home and End go
// to the first and last column, Ctrl+Home and Ctrl+End (kFirst, kLast) to
// the first and last row and column.
enum class NavigationKey { kLeft, kUp, kRight, kDown, kPageUp, kPageDown, kHome, kEnd, kFirst, kLast, kOther };
// Keys that move to a column at the start or the end of the row.
inline bool GoesToFirstColumn(NavigationKey key) { return key == NavigationKey::kHome || key == NavigationKey::kFirst; }
inline bool GoesToLastColumn(NavigationKey key) { return key == NavigationKey::kEnd || key == NavigationKey::kLast; }

// Rows per page step: (client height - header) / row height; 0 for a row
// height that is not positive.
int32_t RowsPerPage(int32_t clientHeight, int32_t header, int32_t rowHeight);

// The visible index the selection moves to from `index` among `rowCount`
// rows, with `rowsPerPage` rows per page step.
int32_t MovedSelectionIndex(NavigationKey key, int32_t index, int32_t rowCount, int32_t rowsPerPage);

// The vertical position after a key in a pane without a selected row:
// Up and Down move by a row height, the page keys by a client height less
// the header, Ctrl+Home to the top and Ctrl+End to `maximum`. Nothing for
// other keys.
std::optional<int32_t> KeyScrollPosition(NavigationKey key, int32_t position, int32_t rowHeight, int32_t header,
                                         int32_t clientHeight, int32_t maximum = 0);

// The horizontal position after Left or Right in a table whose columns are
// `widths` pixels wide: the start of the current column (or of the previous
// one at a column start) for Left, the next column edge for Right. Nothing
// when no edge qualifies.
std::optional<int32_t> ColumnEdgePosition(NavigationKey key, int32_t position, std::span<const int32_t> widths);

// The horizontal position after Left or Right in a time chart of `cells`
// timescale cells `step` pixels wide: Left goes to the start of the cell the
// position lies in (of the previous one at a cell start), Right to the next
// cell start, up to the chart's end. Nothing past those or without cells.
std::optional<int32_t> TimescaleCellPosition(NavigationKey key, int32_t position, int32_t step, int32_t cells);

// Screen origin of the auto-filter popup for a press at screen x `clickX`:
// moved left so that its right edge stays inside the work area (which ends
// before `workRight`), its top just under the header band of a client area
// whose top is at `clientTop`.
std::pair<int32_t, int32_t> PopupOrigin(int32_t clickX, int32_t popupWidth, int32_t workRight, int32_t clientTop,
                                        int32_t header);

}  // namespace primavera::app
