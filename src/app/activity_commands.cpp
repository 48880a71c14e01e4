/*
 * Answers what the activity commands need to know or change: the date a selected row leads to, the
 * scroll position to keep, the outline level behind a command id, and the state of the filter,
 * group and sort buttons. The functions keep no state of their own; they work on the layout, row,
 * table or context passed in. Most accept null and answer with 0, an empty state or no change.
 */
#include "app/activity_commands.h"

#include <algorithm>
#include <cmath>

#include "app/category_commands.h"
#include "app/ribbon_lists.h"
#include "model/document.h"
#include "model/records/activity_record.h"
#include "settings/document_context.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "viewmodel/row.h"
#include "views/tables/view.h"

namespace primavera::app {
namespace {

constexpr int32_t kActivityStartField = 85;
constexpr int32_t kWBSStartField = 495;
constexpr int kActivityAutoFilter = 0;

view::GroupSortBy* GroupingOf(view::Layout* layout) { return layout != nullptr ? layout->GetGroupSortBy() : nullptr; }

}  // namespace

// A choice that is not a chart leaves the stored mode alone, so the last chart mode survives it.
void ApplyBottomChoiceToLayout(int choice, view::Layout* layout) {
  if (!IsChartBottomChoice(choice) || layout == nullptr) return;
  if (view::HistogramSettings* histogram = layout->GetHistogramSettings())
    histogram->histogram_mode = choice == kBottomUsageProfile ? 1 : 0;
}

void ApplyTimescaleSlider(view::DateRange& range, int position) {
  ApplyProjectTimescaleSlider(range, position);
}

// Puts x at the anchor's distance from the left edge: x 1450.4 with anchor 200 gives 1250, and an
// x left of the anchor gives 0. The cap of 2e9 keeps the cast within int32_t, and a NaN or
// infinite x keeps the old position.
int32_t KeptScrollPosition(int32_t position, int32_t anchor, double x) {
  if (!std::isfinite(x)) return position;
  return static_cast<int32_t>(std::clamp(std::round(x - anchor), 0.0, 2e9));
}

// Ids run from base_id to last_id, both included. With base 100, id 103 gives {true, 3} and id 100
// gives {false, 0}.
std::optional<OutlineLevel> OutlineLevelOfCommand(int id, int base_id, int last_id) {
  if (id < base_id || id > last_id) return std::nullopt;
  const int level = id - base_id;
  return OutlineLevel{level != 0, static_cast<uint16_t>(level)};
}

// An activity row is read through its record, a group row through the row's own value. Here 0
// means there is no date to go to.
int64_t ActivityGoToDate(view::Row* row) {
  if (row == nullptr) return 0;
  if (row->IsActivityRow()) {
    model::ActivityRecord* activity = row->GetActivity();
    return activity != nullptr ? activity->GetFieldValue(kActivityStartField)->as_time() : 0;
  }
  if (row->IsGroupRow()) return row->GetValue(kActivityStartField)->as_time();
  return 0;
}

// The kind of table decides how its row is read; an unknown kind gives 0.
int64_t SelectedRowStart(view::View* table) {
  if (table == nullptr) return 0;
  view::Row* row = table->GetSelectedRow();
  if (table->IsActivityTableView()) return ActivityGoToDate(row);
  if (table->IsWBSTableView()) return WBSGoToDate(row);
  if (table->IsProjectTableView() || table->IsAssignmentTableView())
    return GotoStartTime(row, table->IsAssignmentTableView()).value_or(0);
  return 0;
}

int64_t WBSGoToDate(view::Row* row) {
  if (row == nullptr || !(row->IsWBSRow() || row->IsGroupRow())) return 0;
  return row->GetValue(kWBSStartField)->as_time();
}

// Uses the same index that AutoFilterButtonState reads, so the button follows the toggle.
bool ToggleActivityAutoFilter(DocumentContext& context) {
  return ToggleAutoFilterRow(context, kActivityAutoFilter, DocumentContext::ActivityLayouts);
}

// The second value is true only when the layout has at least one filter; a null layout still gives
// a state whose first value is true.
CommandState FilterButtonState(bool open, bool category_shown, view::Layout* layout) {
  if (!open || !category_shown) return {};
  const view::FilterSelection* filters = layout != nullptr ? layout->GetFilters() : nullptr;
  return {true, filters != nullptr && !filters->filters.empty()};
}

// When both flags are true, a non-null context must already have its document, which is used
// without a check.
CommandState AutoFilterButtonState(bool open, bool category_shown, const DocumentContext* context) {
  if (!open || !category_shown || context == nullptr) return {};
  return {true, context->GetDocument()->IsAutoFilterOn(kActivityAutoFilter)};
}

CommandState GroupButtonState(bool open, bool category_shown, view::Layout* layout) {
  if (!open || !category_shown) return {};
  const view::GroupSortBy* grouping = GroupingOf(layout);
  return {true, grouping != nullptr && !grouping->group_bys.empty()};
}

CommandState SortButtonState(bool open, bool category_shown, view::Layout* layout) {
  if (!open || !category_shown) return {};
  const view::GroupSortBy* grouping = GroupingOf(layout);
  return {true, grouping != nullptr && !grouping->sort_bys.empty()};
}

}  // namespace primavera::app
