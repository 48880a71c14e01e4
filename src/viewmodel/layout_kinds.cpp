/*
 * Constructs the layout kinds and maps the detail-table enums to the activity layout's own lists.
 * The base class operations reach those lists through these getters, so a null result turns the
 * matching operations into no-ops that report zero or null. The kinds that group rows get their
 * grouping record at construction, tied to the same document as the base.
 */
#include "viewmodel/layout_kinds.h"

#include <algorithm>

namespace primavera::view {

// Create is used instead of CreatePlain because the grouping and bar getters hand out the main
// list's records.
ActivityLayout::ActivityLayout(document::Document* document)
    : Layout(document), main_list_(ColumnList::Create(document)), task_rsrc_filter_view_(document) {}

ActivityLayout::~ActivityLayout() = default;

ColumnArray* ActivityLayout::GetDetailColumns(DetailColumns which) {
  switch (which) {
    case DetailColumns::kTaskRsrc: return &task_rsrc_columns_;
    case DetailColumns::kTaskPred: return &task_pred_columns_;
    case DetailColumns::kTaskSucc: return &task_succ_columns_;
    case DetailColumns::kProjCost: return &proj_cost_columns_;
    case DetailColumns::kDateGrid: return nullptr;
  }
  return nullptr;
}

// The cases must stay paired with GetDetailColumns, or named columns would land beside the wrong
// table.
ColumnArray* ActivityLayout::GetNamedDetailColumns(DetailColumns which) {
  switch (which) {
    case DetailColumns::kTaskRsrc: return &named_task_rsrc_columns_;
    case DetailColumns::kTaskPred: return &named_task_pred_columns_;
    case DetailColumns::kTaskSucc: return &named_task_succ_columns_;
    case DetailColumns::kProjCost: return &named_proj_cost_columns_;
    case DetailColumns::kDateGrid: return nullptr;
  }
  return nullptr;
}

SortKeyArray* ActivityLayout::GetDetailSortKeys(DetailSortKeys which) {
  // The enumerator's value is the array index, from kPred at 0 to kExpense at 5. A further
  // enumerator would get null until the array grows.
  const auto index = static_cast<size_t>(which);
  return index < sort_keys_.size() ? &sort_keys_[index] : nullptr;
}

bool ActivityLayout::AcceptsDetailTab(const std::wstring& tab) const {
  return std::find(std::begin(kAcceptedDetailTabs), std::end(kAcceptedDetailTabs), tab) !=
         std::end(kAcceptedDetailTabs);
}

WBSLayout::WBSLayout(document::Document* document)
    : Layout(document), group_sort_by_(GroupSortBy::Create(document)) {}

ResourceLayout::ResourceLayout(document::Document* document)
    : Layout(document), group_sort_by_(GroupSortBy::Create(document)) {}

AssignmentLayout::AssignmentLayout(document::Document* document)
    : Layout(document), group_sort_by_(GroupSortBy::Create(document)) {}

ProjectCostLayout::ProjectCostLayout(document::Document* document)
    : Layout(document), group_sort_by_(GroupSortBy::Create(document)) {}

}  // namespace primavera::view
