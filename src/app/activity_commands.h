#pragma once
// What the Activities and WBS ribbon commands change, apart from the window:
// the base cell width behind the timescale slider, the kind of usage chart a
// bottom-view choice keeps in the layout, the outline levels, the Go to
// position and the auto-filter row, and the enabled and checked state of
// their ribbon elements. The frame's handlers call these and then rearrange
// or redraw. What a picked combo item or menu entry stands for comes from
// the ribbon lists (ribbon_lists.h), by value or id, never by caption.

#include <cstdint>
#include <optional>

#include "values/date_value.h"

class DocumentContext;

namespace primavera::view {
class Layout;
class Row;
class View;
struct DateRange;
}  // namespace primavera::view

namespace primavera::app {

// The state update-UI gives a ribbon element.
struct CommandState {
  bool enabled = false;
  bool checked = false;
  bool operator==(const CommandState&) const = default;
};

// The bottom-view choice of the frame and the top-pane mode.
inline constexpr int kBottomDetails = 0, kBottomTraceLogic = 1, kBottomUsageProfile = 2, kBottomStackedHistogram = 8;
inline constexpr int kTopTableOnly = 8, kTopTableBesideChart = 9;
// Whether the choice puts a usage chart in the bottom row.
inline bool IsChartBottomChoice(int choice) {
  return choice == kBottomUsageProfile || choice == kBottomStackedHistogram;
}

// A chart choice sets the kind of chart the layout shows (usage profile 1,
// stacked histogram 0); other choices and a layout without histogram
// settings change nothing.
void ApplyBottomChoiceToLayout(int choice, view::Layout* layout);

// The base cell width becomes the slider position, clamped to the slider's
// range, and the cell width follows.
void ApplyTimescaleSlider(view::DateRange& range, int position);

// The horizontal position that shows the chart point now at content x `x`
// `anchor` pixels right of the pane's edge, as it was before its timescale
// changed; never below 0, and `position` when x is no number.
int32_t KeptScrollPosition(int32_t position, int32_t anchor, double x);

// An outline-level command of the range base_id..last_id: expand all, then,
// unless it is the all-levels entry, collapse to `level`.
struct OutlineLevel {
  bool collapse = false;
  uint16_t level = 0;
};
std::optional<OutlineLevel> OutlineLevelOfCommand(int id, int base_id, int last_id);

// The start date Go to Activity scrolls to for a table row: the activity's
// start for an activity row, the band's start for a group row; 0 otherwise.
int64_t ActivityGoToDate(view::Row* row);
// The same for a WBS table row: the WBS start of a WBS row or a band.
int64_t WBSGoToDate(view::Row* row);
// The start of the selected row of a table beside a chart (activity, WBS,
// project or assignment table), which a change of the chart's timescale
// keeps in place; 0 without one.
int64_t SelectedRowStart(view::View* table);

// Auto Filter: switches the document's activity auto-filter row. Switching
// it off also clears the auto-filters of every activity layout; the answer
// is then true, the table needs its rows built again.
bool ToggleActivityAutoFilter(DocumentContext& context);

// Update-UI of the layout-dependent elements. `open` is whether a document
// is open, `category_shown` whether the element's category is on screen.
CommandState FilterButtonState(bool open, bool category_shown, view::Layout* layout);
CommandState AutoFilterButtonState(bool open, bool category_shown, const DocumentContext* context);
CommandState GroupButtonState(bool open, bool category_shown, view::Layout* layout);
CommandState SortButtonState(bool open, bool category_shown, view::Layout* layout);

}  // namespace primavera::app
