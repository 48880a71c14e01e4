#include "app/wbs_commands.h"

#include <algorithm>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records/code_records.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"

namespace primavera::app {
namespace {

constexpr int32_t kWBSCodeField = 433;
constexpr int32_t kWBSPathField = 537;
constexpr int32_t kResponsibleManagerField = 535;
constexpr int32_t kProjectCodeFieldCode = 5;
// Default, WBS Path and Responsible Manager.
constexpr int kFixedEntries = 3;

}  // namespace

size_t WBSGroupCodeTypeCount(size_t code_types) {
  // The ids after the fixed entries, less one for List.
  constexpr auto room = static_cast<size_t>(kWBSGroupLast - kWBSGroupFirst - kFixedEntries);
  return std::min(code_types, room);
}

std::optional<WBSGroupEntry> WBSGroupEntryOfCommand(int id, size_t code_types) {
  const size_t shown = WBSGroupCodeTypeCount(code_types);
  if (id < kWBSGroupFirst || id > kWBSGroupLast) return std::nullopt;
  const auto index = static_cast<size_t>(id - kWBSGroupFirst);
  switch (index) {
    case 0:
      return WBSGroupEntry{id, WBSGroupKind::kDefault};
    case 1:
      return WBSGroupEntry{id, WBSGroupKind::kWBSPath};
    case 2:
      return WBSGroupEntry{id, WBSGroupKind::kResponsibleManager};
    default:
      break;
  }
  const size_t code_type = index - kFixedEntries;
  if (code_type < shown) return WBSGroupEntry{id, WBSGroupKind::kCodeType, code_type};
  if (code_type == shown) return WBSGroupEntry{id, WBSGroupKind::kList};
  return std::nullopt;
}

void ApplyWBSGroupEntry(view::GroupSortBy& grouping, const WBSGroupEntry& entry, const document::Document& document) {
  grouping.ClearGroupBys();
  grouping.ClearSortBys();
  switch (entry.kind) {
    case WBSGroupKind::kDefault:
      grouping.AddGroupBy(kWBSCodeField);
      break;
    case WBSGroupKind::kWBSPath:
      grouping.AddGroupBy(kWBSPathField);
      break;
    case WBSGroupKind::kResponsibleManager:
      grouping.AddGroupBy(kResponsibleManagerField);
      break;
    case WBSGroupKind::kCodeType: {
      if (entry.code_type >= document.pcattype_list.size() || document.field_catalog == nullptr) break;
      const std::wstring name = document.pcattype_list[entry.code_type]->proj_catg_type.to_text();
      if (const FieldDescriptor* field = document.field_catalog->FindWBSCodeFieldByTitle(name))
        grouping.AddGroupBy(field->field_id);
      break;
    }
    case WBSGroupKind::kList:
      break;
  }
}

CommandState WBSSortButtonState(bool open, bool category_shown, view::Layout* layout) {
  if (!open || !category_shown || layout == nullptr) return {};
  const view::GroupSortBy* grouping = layout->GetGroupSortBy();
  if (grouping == nullptr) return {};
  if (!grouping->group_bys.empty()) {
    const int32_t field_id = grouping->group_bys.front()->field_id;
    if (field_id == kWBSCodeField) return {};
    const document::Document* document = layout->GetDocument();
    const FieldDescriptor* field = document != nullptr && document->field_catalog != nullptr
                                       ? document->field_catalog->FindField(field_id)
                                       : nullptr;
    if (field == nullptr || field->field_code == kProjectCodeFieldCode) return {};
  }
  return {true, !grouping->sort_bys.empty()};
}

CommandState WBSGroupButtonState(bool open, bool category_shown, view::Layout* layout, int checked_entry) {
  if (!open || !category_shown) return {};
  const view::GroupSortBy* grouping = layout != nullptr ? layout->GetGroupSortBy() : nullptr;
  return {true, grouping != nullptr && !grouping->group_bys.empty() && checked_entry != kNoCheckedGroup};
}

}  // namespace primavera::app
