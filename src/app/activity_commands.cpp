#include "app/activity_commands.h"

#include <algorithm>
#include <array>

#include "model/document.h"
#include "model/records/activity_record.h"
#include "settings/document_context.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "viewmodel/row.h"
#include "views/charts/timescale.h"

namespace primavera::app {
namespace {

constexpr int32_t kActivityStartField = 85;
constexpr int32_t kWBSStartField = 495;
constexpr int kActivityAutoFilter = 0;
// Pixels left of the date when Go to scrolls.
constexpr int32_t kGoToMargin = 100;

// The calendar entries of the timescale combo, by position.
constexpr std::array<int32_t, 11> kCalendarScales = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12};
// With timescale type 1 only the three week scales are offered.
constexpr std::array<int32_t, 3> kWeekTypeScales = {4, 5, 6};
constexpr int kOrdinalUnits = 4;

constexpr std::array<int, 4> kBottomChoices = {kBottomDetails, kBottomTraceLogic, kBottomUsageProfile,
                                               kBottomStackedHistogram};

view::GroupSortBy* GroupingOf(view::Layout* layout) { return layout != nullptr ? layout->GetGroupSortBy() : nullptr; }

}  // namespace

std::optional<int> BottomChoiceAtPosition(int position) {
  if (position < 0 || static_cast<size_t>(position) >= kBottomChoices.size()) return std::nullopt;
  return kBottomChoices[static_cast<size_t>(position)];
}

int BottomPositionOfChoice(int choice) {
  const auto found = std::find(kBottomChoices.begin(), kBottomChoices.end(), choice);
  return found == kBottomChoices.end() ? 0 : static_cast<int>(found - kBottomChoices.begin());
}

void ApplyBottomChoiceToLayout(int choice, view::Layout* layout) {
  if (!IsChartBottomChoice(choice) || layout == nullptr) return;
  if (view::HistogramSettings* histogram = layout->GetHistogramSettings())
    histogram->histogram_mode = choice == kBottomUsageProfile ? 1 : 0;
}

bool ApplyTimescalePosition(view::DateRange& range, int position) {
  if (position < 0) return false;
  const auto index = static_cast<size_t>(position);
  if (!range.show_primary_dates) {
    if (position >= kOrdinalUnits) return false;
    range.ordinal_unit = position + 1;
    return true;
  }
  if (range.timescale_type == 1 && index < kWeekTypeScales.size()) {
    range.date_scale = kWeekTypeScales[index];
    return true;
  }
  if (index >= kCalendarScales.size()) return false;
  range.date_scale = kCalendarScales[index];
  return true;
}

void ApplyTimescaleSlider(view::DateRange& range, int position) {
  range.base_cell_width = static_cast<float>(std::clamp(position, kTimescaleSliderMin, kTimescaleSliderMax));
  view::ComputeTimescaleCellWidth(range);
}

std::optional<OutlineLevel> OutlineLevelOfCommand(int id, int base_id, int last_id) {
  if (id < base_id || id > last_id) return std::nullopt;
  const int level = id - base_id;
  return OutlineLevel{level != 0, static_cast<uint16_t>(level)};
}

int32_t GoToScrollPosition(float x) {
  const auto position = static_cast<int32_t>(x);
  return position > kGoToMargin ? position - kGoToMargin : position;
}

int64_t ActivityGoToDate(view::Row* row) {
  if (row == nullptr) return 0;
  if (row->IsActivityRow()) {
    model::ActivityRecord* activity = row->GetActivity();
    return activity != nullptr ? activity->GetFieldValue(kActivityStartField)->as_time() : 0;
  }
  if (row->IsGroupRow()) return row->GetValue(kActivityStartField)->as_time();
  return 0;
}

int64_t WBSGoToDate(view::Row* row) {
  if (row == nullptr || !(row->IsWBSRow() || row->IsGroupRow())) return 0;
  return row->GetValue(kWBSStartField)->as_time();
}

bool ToggleActivityAutoFilter(DocumentContext& context) {
  document::Document* document = context.GetDocument();
  if (document == nullptr) return false;
  if (!document->IsAutoFilterOn(kActivityAutoFilter)) {
    // The row's buttons show at the next paint; the rows stay as they are.
    document->SetAutoFilterOn(kActivityAutoFilter, true);
    return false;
  }
  document->SetAutoFilterOn(kActivityAutoFilter, false);
  for (const auto& layout : context.GetLayouts(DocumentContext::ActivityLayouts)) layout->ClearAutoFilters();
  return true;
}

CommandState FilterButtonState(bool open, bool category_shown, view::Layout* layout) {
  if (!open || !category_shown) return {};
  const view::FilterSelection* filters = layout != nullptr ? layout->GetFilters() : nullptr;
  return {true, filters != nullptr && !filters->filters.empty()};
}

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
