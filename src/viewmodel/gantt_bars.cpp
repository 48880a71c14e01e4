/*
 * Copies bars, translates between timescale codes and field pairs, and appends new bars to the
 * list that owns them. A copied bar gets its own shapes, labels and selection record, while the
 * filter definitions inside that record stay shared by pointer. The two timescale setters work in
 * opposite directions over kBarTimescaleFields: one derives the fields from a code, the other the
 * code from a field pair.
 */
#include "viewmodel/gantt_bars.h"

#include "viewmodel/filters.h"

namespace primavera::view {

namespace {

constexpr int32_t kStartField = 85;
constexpr int32_t kFinishField = 73;

// Field 1 marks a field the document lacks, so a pair of missing fields also counts as user
// defined.
bool IsUserDefinedOrMissing(int32_t field) { return field == 1 || (field >= 1'000'000 && field <= 1'999'999); }

std::unique_ptr<GanttBarShape> CopyShape(const std::unique_ptr<GanttBarShape>& shape) {
  return shape ? std::make_unique<GanttBarShape>(*shape) : nullptr;
}

// A new selection record of the same mode holding the same definitions.
std::unique_ptr<FilterSelection> CopySelection(const std::unique_ptr<FilterSelection>& selection) {
  if (!selection) return nullptr;
  auto copy = FilterSelection::Create(selection->combine_mode);
  copy->filters = selection->filters;
  return copy;
}

}  // namespace

GanttBar::GanttBar() = default;
GanttBar::~GanttBar() = default;

// The members take their in-class defaults first and are then assigned, so a member added to the
// class must also be added to operator=.
GanttBar::GanttBar(const GanttBar& other) { *this = other; }

GanttBar& GanttBar::operator=(const GanttBar& other) {
  // Without this check a self-assignment would clear the labels before the loop below reads them.
  if (this == &other) return *this;
  start_field_name = other.start_field_name;
  end_field_name = other.end_field_name;
  name = other.name;
  bar_timescale = other.bar_timescale;
  start_field = other.start_field;
  end_field = other.end_field;
  visible = other.visible;
  summary = other.summary;
  collapsed = other.collapsed;
  row_position = other.row_position;
  isPU_bar = other.isPU_bar;
  suppressed = other.suppressed;
  document_only = other.document_only;
  middle_shape = CopyShape(other.middle_shape);
  start_shape = CopyShape(other.start_shape);
  end_shape = CopyShape(other.end_shape);
  filters = CopySelection(other.filters);
  labels.clear();
  for (const auto& label : other.labels) labels.push_back(std::make_unique<GanttBarLabel>(*label));
  return *this;
}

void GanttBar::SetTimescale(int32_t code) {
  bar_timescale = code;
  for (const BarTimescaleFields& entry : kBarTimescaleFields) {
    if (entry.code == code) {
      start_field = entry.start_field;
      end_field = entry.end_field;
      return;
    }
  }
}

void GanttBar::SetTimescaleFromFields(int32_t start, int32_t end, int32_t variant) {
  // This pair is listed under codes 1, 3 and 8, so the variant decides: 0 gives 3, 1 gives 1, 2
  // gives 8. It must be handled before the table search, which would stop at code 1.
  if (start == kStartField && end == kFinishField) {
    constexpr int32_t kCodeOfVariant[] = {3, 1, 8};
    if (variant >= 0 && variant <= 2) bar_timescale = kCodeOfVariant[variant];
    return;
  }
  if (variant != 0) return;
  for (const BarTimescaleFields& entry : kBarTimescaleFields) {
    if (entry.start_field == start && entry.end_field == end) {
      bar_timescale = entry.code;
      return;
    }
  }
  if (IsUserDefinedOrMissing(start) && IsUserDefinedOrMissing(end)) bar_timescale = kUserDefinedTimescale;
}

GanttBarLabel* GanttBar::AddLabel(int32_t field_id, int32_t position) {
  labels.push_back(std::make_unique<GanttBarLabel>(GanttBarLabel{field_id, position}));
  // The label lives on the heap, so this pointer survives growth of the vector, but not an
  // assignment to the bar.
  return labels.back().get();
}

bool GanttBar::HasUnusableFilter() const {
  if (!filters) return false;
  for (const FilterDefinition* definition : filters->filters)
    if (!definition || !definition->usable) return true;
  return false;
}

bool IsNotAllEpsElementsFilter(std::wstring_view name) { return name != L"All EPS Elements"; }

GanttBar* GanttBarList::AddBar(const std::wstring& name, const int32_t& start_field, const int32_t& end_field,
                               const bool& visible, const bool& summary, const bool& collapsed,
                               const int32_t& row_position) {
  auto bar = std::make_unique<GanttBar>();
  bar->name = name;
  bar->start_field = start_field;
  bar->end_field = end_field;
  bar->visible = visible;
  bar->summary = summary;
  bar->collapsed = collapsed;
  bar->row_position = row_position;
  bars_.push_back(std::move(bar));
  return bars_.back().get();
}

GanttBar* GanttBarList::AddBarCopy(const GanttBar& bar) {
  bars_.push_back(std::make_unique<GanttBar>(bar));
  return bars_.back().get();
}

}  // namespace primavera::view
