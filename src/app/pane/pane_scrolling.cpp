/*
 * Computes scroll ranges, new positions and selection moves from the numbers passed in, holding no
 * state, so the caller reads its bars first and applies the answer afterwards. Bar steps stop at
 * the ends of the range they are given, but row reveal and key scrolling can answer outside the
 * scrollable range. An empty optional means the position stays as it is, which is different from
 * an answer of 0.
 */
#include "app/pane/pane_scrolling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace primavera::app {

// The fraction is dropped before the subtraction: 500.9 in a client of 400 gives 101.
int32_t ScrollMaximum(float content, int32_t client) {
  // The content size converts as a C cast would; a NaN or huge size scrolls
  // nowhere rather than overflowing.
  if (!(content >= 0.0F)) return 0;
  // Infinite and huge sizes are cut to 1073741823, which keeps the cast to an integer defined.
  const double extent = std::min<double>(content, std::numeric_limits<int32_t>::max() / 2);
  const int64_t maximum = static_cast<int64_t>(extent) - client + 1;
  return maximum < 0 ? 0 : static_cast<int32_t>(maximum);
}

// A step that would overshoot lands on the end: from 10 with minimum 0, a line step of 18 goes to
// 0. The thumb's track value is passed on without a range check, and kEnd leaves the position
// alone.
int32_t ScrolledPosition(ScrollRequest request, const ScrollBarState& bar, int32_t lineStep) {
  const int32_t position = bar.position;
  switch (request) {
    case ScrollRequest::kLineUp:
      return position > bar.minimum ? std::max(bar.minimum, position - lineStep) : position;
    case ScrollRequest::kLineDown:
      return position < bar.maximum ? std::min(bar.maximum, position + lineStep) : position;
    case ScrollRequest::kPageUp:
      return position > bar.minimum ? std::max(bar.minimum, position - kPageStep) : position;
    case ScrollRequest::kPageDown:
      return position < bar.maximum ? std::min(bar.maximum, position + kPageStep) : position;
    case ScrollRequest::kThumb:
      return bar.track;
    case ScrollRequest::kTop:
      return bar.minimum;
    case ScrollRequest::kBottom:
      return bar.maximum;
    case ScrollRequest::kEnd:
      break;
  }
  return position;
}

int32_t WheelPosition(int32_t position, int32_t minimum, int32_t limit, int32_t delta) {
  if (position < minimum || position > limit) return position;
  // Integer division truncates toward zero: +100 moves 16 pixels up.
  return std::clamp(position + delta / kWheelDivisor, minimum, std::max(minimum, limit));
}

std::optional<int32_t> RevealRowPosition(int32_t index, int32_t pitch, int32_t header, int32_t position,
                                         int32_t clientHeight) {
  // With index 10, pitch 20 and header 40, top is 240 and the margin 40. From position 300 the row
  // is above the view and the answer is 200; from position 0 in a client of 200 it is too low and
  // the answer is 80. The lower margin counts from the row's top, so it covers the row itself and
  // one more. When the client is too small for both margins, the upper test wins.
  const int64_t top = int64_t{index} * pitch + header;
  const int64_t margin = 2 * int64_t{pitch};
  int64_t wanted;
  if (top - position < margin) {
    wanted = top - margin;
  } else if (top + margin - position > clientHeight) {
    wanted = top + margin - clientHeight;
  } else {
    return std::nullopt;
  }
  wanted = std::clamp<int64_t>(wanted, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  // Both branches give a value different from position, so equality can only come from the clamp.
  if (wanted == position) return std::nullopt;
  return static_cast<int32_t>(wanted);
}

int32_t RowsPerPage(int32_t clientHeight, int32_t header, int32_t rowHeight) {
  return rowHeight > 0 ? (clientHeight - header) / rowHeight : 0;
}

// A page moves one row less than it holds, so one row stays in common: from 20 with 10 rows a
// page, the page keys reach 11 and 29. With no rows last is 0, so an answer of 0 does not prove
// that a row exists.
int32_t MovedSelectionIndex(NavigationKey key, int32_t index, int32_t rowCount, int32_t rowsPerPage) {
  const int32_t last = rowCount > 0 ? rowCount - 1 : 0;
  switch (key) {
    case NavigationKey::kUp:
      return std::max(index - 1, 0);
    case NavigationKey::kDown:
      return index + 1 > last ? last : index + 1;
    case NavigationKey::kPageUp:
      return std::max(index - rowsPerPage + 1, 0);
    case NavigationKey::kPageDown:
      return std::min(index + rowsPerPage - 1, last);
    case NavigationKey::kFirst:
      return 0;
    case NavigationKey::kLast:
      return last;
    default:
      return index;
  }
}

// Nothing is clamped here: Up from 10 with a row height of 20 gives -10.
std::optional<int32_t> KeyScrollPosition(NavigationKey key, int32_t position, int32_t rowHeight, int32_t header,
                                         int32_t clientHeight, int32_t maximum) {
  switch (key) {
    case NavigationKey::kUp:
      return position - rowHeight;
    case NavigationKey::kDown:
      return position + rowHeight;
    case NavigationKey::kPageUp:
      return position - (clientHeight - header);
    case NavigationKey::kPageDown:
      return position + (clientHeight - header);
    case NavigationKey::kFirst:
      return 0;
    case NavigationKey::kLast:
      return maximum;
    default:
      return std::nullopt;
  }
}

std::optional<int32_t> ColumnEdgePosition(NavigationKey key, int32_t position, std::span<const int32_t> widths) {
  if (key != NavigationKey::kLeft && key != NavigationKey::kRight) return std::nullopt;
  int64_t left = 0;
  // Widths 100, 50 and 80 put edges at 0, 100, 150 and 230. From 100, Left gives 0 because >=
  // accepts the column ending there, and Right gives 150 because > skips that edge. Left at 0
  // still answers 0, while Right at 230 finds nothing.
  for (const int32_t width : widths) {
    const int64_t right = left + width;
    if (key == NavigationKey::kLeft && right >= position) return static_cast<int32_t>(left);
    if (key == NavigationKey::kRight && right > position) return static_cast<int32_t>(right);
    left = right;
  }
  return std::nullopt;
}

std::optional<int32_t> TimescaleCellPosition(NavigationKey key, int32_t position, int32_t step, int32_t cells) {
  if (step <= 0 || cells <= 0) return std::nullopt;
  const int64_t d = step;
  if (key == NavigationKey::kLeft) {
    if (position <= 0) return std::nullopt;
    // The cell whose start lies below the position and whose end reaches it.
    const int64_t cell = (int64_t{position} - 1) / d;
    if (cell > int64_t{cells} - 1) return std::nullopt;
    return static_cast<int32_t>(cell * d);
  }
  if (key == NavigationKey::kRight) {
    const int64_t cell = position < 0 ? 0 : int64_t{position} / d + 1;
    // The cell number may equal cells, since that is the chart's end: with 10 cells of 50, Right
    // from 450 gives 500, and from 500 nothing.
    if (cell > cells) return std::nullopt;
    return static_cast<int32_t>(std::min<int64_t>(cell * d, std::numeric_limits<int32_t>::max()));
  }
  return std::nullopt;
}

std::pair<int32_t, int32_t> PopupOrigin(int32_t clickX, int32_t popupWidth, int32_t workRight, int32_t clientTop,
                                        int32_t header) {
  // A click at 1800 with a popup 300 wide and a work area ending at 1920 gives 1620. The left edge
  // is not limited.
  const int32_t x = clickX + popupWidth > workRight ? workRight - popupWidth : clickX;
  return {x, clientTop + header};
}

}  // namespace primavera::app
