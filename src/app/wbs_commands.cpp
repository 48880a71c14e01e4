/*
 * Applies a chosen Group entry to a grouping and works out the states of the Group and Sort
 * buttons. The state functions return an empty state as soon as a precondition fails; the rest
 * comes from the grouping's levels and sort keys.
 */
#include "app/wbs_commands.h"

#include "app/category_commands.h"
#include "catalog/field_catalog.h"
#include "model/document.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"

namespace primavera::app {
namespace {

// Compared with a field's code, not its id; the two can differ for fields added with an id of
// their own.
constexpr int32_t kProjectCodeFieldCode = 5;
}  // namespace

bool ApplyWBSGroupEntry(view::GroupSortBy& grouping, const document::Document* document, int id) {
  const std::optional<GroupMenuEntry> entry = WBSGroupEntry(document, id);
  if (!entry) return false;
  // A WBS entry drops the sort keys as well as the grouping.
  grouping.ClearSortBys();
  ApplyGroupEntry(grouping, *entry);
  return true;
}

CommandState WBSSortButtonState(bool open, bool category_shown, view::Layout* layout) {
  if (!open || !category_shown || layout == nullptr) return {};
  const view::GroupSortBy* grouping = layout->GetGroupSortBy();
  if (grouping == nullptr) return {};
  if (!grouping->group_bys.empty()) {
    const int32_t field_id = grouping->group_bys.front()->field_id;
    if (field_id == kWBSGroupField) return {};
    const document::Document* document = layout->GetDocument();
    // No document or no catalogue counts like an unknown field, so the button is off.
    const FieldDescriptor* field = document != nullptr && document->field_catalog != nullptr
                                       ? document->field_catalog->FindField(field_id)
                                       : nullptr;
    if (field == nullptr || field->field_code == kProjectCodeFieldCode) return {};
  }
  return {true, !grouping->sort_bys.empty()};
}

CommandState WBSGroupButtonState(bool open, bool category_shown, view::Layout* layout, int checked_entry) {
  if (!open || !category_shown) return {};
  // A missing layout leaves the button enabled but unchecked.
  const view::GroupSortBy* grouping = layout != nullptr ? layout->GetGroupSortBy() : nullptr;
  return {true, grouping != nullptr && !grouping->group_bys.empty() && checked_entry != kNoCheckedGroup};
}

}  // namespace primavera::app
