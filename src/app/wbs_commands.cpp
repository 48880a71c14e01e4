#include "app/wbs_commands.h"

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
}  // namespace

bool ApplyWBSGroupChoice(view::GroupSortBy& grouping, const GroupCommand& command, const document::Document& document) {
  int32_t field_id = 0;
  switch (command.choice) {
    case GroupChoice::kDefault:
      field_id = kWBSCodeField;
      break;
    case GroupChoice::kWBSPath:
      field_id = kWBSPathField;
      break;
    case GroupChoice::kManager:
      field_id = kResponsibleManagerField;
      break;
    case GroupChoice::kCodeType: {
      // The code type's WBS field carries the type's name as its title.
      if (command.code_type >= document.pcattype_list.size() || document.field_catalog == nullptr) break;
      const std::wstring name = document.pcattype_list[command.code_type]->proj_catg_type.to_text();
      if (const FieldDescriptor* field = document.field_catalog->FindWBSCodeFieldByTitle(name))
        field_id = field->field_id;
      break;
    }
    case GroupChoice::kList:
      break;
    default:
      return false;
  }
  grouping.ClearGroupBys();
  grouping.ClearSortBys();
  if (field_id != 0) grouping.AddGroupBy(field_id);
  return true;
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
