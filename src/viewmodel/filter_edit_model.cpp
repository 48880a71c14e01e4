/*
 * Flattens a filter tree into a list of editable rows and collects the fields a criterion may
 * test. The constructors turn the definition into rows in depth-first order, and from then on the
 * nesting exists only as each row's level: the rows of a group are those that follow it with a
 * greater level. Inserting, removing and rejoining rows all read that order, so a row's place and
 * level must change together. Edits touch the rows and leave the source definition as it was.
 */
#include "viewmodel/filter_edit_model.h"

#include <algorithm>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "values/translator.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"

namespace primavera::view {

namespace {

constexpr int32_t kAndText = 3076, kOrText = 3077;
constexpr int32_t kAllOfText = 3038, kAnyOfText = 3037;

// Project fields offered besides the project codes and user-defined fields.
constexpr int32_t kProjectFilterFields[] = {340, 276, 277, 385, 386, 392, 393};
// Resource fields of a by-resource stacked filter (and every resource code).
constexpr int32_t kResourceFilterFields[] = {577, 581, 583, 586, 589, 590, 597,
                                             598, 599, 601, 602, 603, 604, 607};
constexpr int32_t kRoleFilterFields[] = {800, 801, 802};
constexpr int32_t kResourceCodeFieldCode = 6;

template <size_t N>
bool Contains(const int32_t (&codes)[N], int32_t code) {
  return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

const FieldCatalog* CatalogOf(const document::Document* document) {
  return document ? document->field_catalog.get() : nullptr;
}

// join_mode is the mode of the enclosing group and own_mode that of the group itself. A group has
// no field or test of its own, so both cells are locked.
std::unique_ptr<FilterEditRow> GroupRow(int32_t level, int32_t join_mode, int32_t own_mode) {
  auto row = std::make_unique<FilterEditRow>();
  row->level = level;
  row->is_group = true;
  row->join.value = join_mode;
  row->parameter.value = own_mode;
  row->parameter.locked = true;
  row->test.locked = true;
  return row;
}

}  // namespace

std::wstring EnumDisplayAllRows::GetText() const {
  if (value == kCombineAll) return primavera::GetText(kAndText);
  if (value == kCombineAny) return primavera::GetText(kOrText);
  return {};
}

std::wstring EnumParameter::GetText() const {
  // The field goes first: on a criterion row value holds a field code, which must not be read as a
  // combine mode.
  if (field) return field->GetTitle();
  if (value == kCombineAll) return primavera::GetText(kAllOfText);
  if (value == kCombineAny) return primavera::GetText(kAnyOfText);
  return {};
}

EnumIs EnumIs::FromCaption(const std::wstring& caption) {
  for (int32_t test = 0; test < kFilterTestCount; ++test)
    if (FilterTestCaption(test) == caption) return EnumIs(test);
  return EnumIs(-1);
}

std::wstring EnumIs::GetText() const { return locked ? std::wstring() : FilterTestCaption(value); }

FilterEditModel::FilterEditModel(const document::Document* document, const FilterDefinition* definition,
                                 FilterEditTable table)
    : document_(document), source_(definition) {
  // Rows come before the catalog check, so a document without a catalog still gets its rows, just
  // no fields to choose from.
  AddRows(definition);
  const FieldCatalog* catalog = CatalogOf(document);
  if (!catalog) return;
  if (table == FilterEditTable::kActivityTable) {
    for (const FieldDescriptor& field : catalog->Fields(CatalogTable::kActivity))
      if (field.available && field.value_type != ValueType::kDate) AddField(field);
  } else if (table == FilterEditTable::kProjectTable) {
    for (const FieldDescriptor& field : catalog->Fields(CatalogTable::kProject)) {
      if (!field.available) continue;
      const bool code_or_user_field =
          field.column_group == ColumnGroup::kProjectCodes || field.column_group == ColumnGroup::kUserDefined;
      if (code_or_user_field || Contains(kProjectFilterFields, field.field_code)) AddField(field);
    }
  }
}

FilterEditModel::FilterEditModel(const document::Document* document, const StackedFilter* filter,
                                 Layout* current_activity_layout)
    : document_(document), source_(filter ? filter->filter : nullptr) {
  AddRows(source_);
  const FieldCatalog* catalog = CatalogOf(document);
  const HistogramSettings* histograms =
      current_activity_layout ? current_activity_layout->GetHistogramSettings() : nullptr;
  // Without histogram settings, or with an option other than 3 or 7, the rows are there but no
  // field is offered.
  if (!catalog || !histograms) return;
  if (histograms->rup_option == 3) {
    for (const FieldDescriptor& field : catalog->Fields(CatalogTable::kResource))
      if (field.available &&
          (Contains(kResourceFilterFields, field.field_code) || field.field_code == kResourceCodeFieldCode))
        AddField(field);
  } else if (histograms->rup_option == 7) {
    for (const FieldDescriptor& field : catalog->Fields(CatalogTable::kRole))
      if (field.available && Contains(kRoleFilterFields, field.field_code)) AddField(field);
  }
}

// Keeps the descriptor's address, so the catalog must outlive this model.
void FilterEditModel::AddField(const FieldDescriptor& field) { fields_.emplace(field.GetTitle(), &field); }

void FilterEditModel::AddRows(const FilterDefinition* definition) {
  if (!definition) return;
  name_ = definition->GetName();
  id_ = definition->GetId();
  const FilterGroup* root = definition->GetRoot();
  if (!root) return;
  auto row = GroupRow(1, root->combine_mode, root->combine_mode);
  rows_.push_back(std::move(row));
  AddGroupRows(*root, 2);
}

void FilterEditModel::AddGroupRows(const FilterGroup& group, int32_t depth) {
  // Depth first without recursion, so a deeply nested filter cannot
  // exhaust the stack.
  struct Frame {
    const FilterGroup* group;
    size_t next;
    int32_t depth;
  };
  std::vector<Frame> pending{{&group, 0, depth}};
  while (!pending.empty()) {
    Frame& frame = pending.back();
    if (frame.next == frame.group->GetChildCount()) {
      pending.pop_back();
      continue;
    }
    // next advances before the null check, or a null child would be visited forever.
    const FilterGroup* child = frame.group->GetChild(frame.next++);
    if (!child) continue;
    const int32_t mode = frame.group->combine_mode;
    const int32_t level = frame.depth;
    if (const FilterEntry* entry = child->AsEntry()) {
      AddCriterionRow(*entry, level, mode);
      continue;
    }
    // The group's row goes in before its children. All(a, Any(b, c), d) gives the levels 1, 2, 2,
    // 3, 3, 2, the first being the root.
    rows_.push_back(GroupRow(level, mode, child->combine_mode));
    // push_back may move the frames and leave the frame reference dangling, so nothing reads it
    // after this.
    pending.push_back({child, 0, level + 1});
  }
}

void FilterEditModel::AddCriterionRow(const FilterEntry& entry, int32_t depth, int32_t parent_mode) {
  auto row = std::make_unique<FilterEditRow>();
  row->level = depth;
  row->join.value = parent_mode;
  if (const FieldCatalog* catalog = CatalogOf(document_)) {
    const int32_t id = entry.GetFieldId() != 0 ? entry.GetFieldId() : entry.GetKey();
    if (const FieldDescriptor* field = catalog->FindField(id)) {
      row->parameter.field = field;
      row->parameter.value = field->field_code;
    }
  }
  row->test.value = entry.GetTest();
  if (const FilterValue* value = entry.GetValue(0)) {
    row->first_text = value->GetFirstText();
    row->second_text = value->GetSecondText();
  }
  rows_.push_back(std::move(row));
}

FilterEditRow* FilterEditModel::InsertCriterionRow(size_t index) {
  if (index >= rows_.size()) return nullptr;
  const FilterEditRow* governing = rows_.front().get();
  // Finds the nearest group row at or above index, with row 0 as the default. With levels 1, 2, 2
  // (group), 3, 3 and index 4, the group at 2 governs and the new row gets level 3 at position 5.
  for (size_t i = index; i >= 1; --i) {
    if (rows_[i]->is_group) {
      governing = rows_[i].get();
      break;
    }
  }
  auto row = std::make_unique<FilterEditRow>();
  row->level = governing->level + 1;
  row->join.value = governing->parameter.value;
  FilterEditRow* made = row.get();
  // Only pointers shift in the vector, so rows handed out earlier stay valid.
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index + 1), std::move(row));
  return made;
}

FilterEditRow* FilterEditModel::AppendGroupRow() {
  // Level 1 ends the span of any group before it, so removing or rejoining an earlier group does
  // not reach this one.
  auto row = GroupRow(1, kCombineAll, kCombineAll);
  row->join.locked = true;
  rows_.push_back(std::move(row));
  return rows_.back().get();
}

void FilterEditModel::RemoveRow(size_t index) {
  if (index >= rows_.size()) return;
  const bool is_group = rows_[index]->is_group;
  const int32_t level = rows_[index]->level;
  auto at = rows_.begin() + static_cast<std::ptrdiff_t>(index);
  // A group takes its whole subtree with it: in levels 1, 2, 2 (group), 3, 3, 2, removing index 2
  // erases three rows and stops at the last.
  auto end = at + 1;
  if (is_group)
    while (end != rows_.end() && (*end)->level > level) ++end;
  rows_.erase(at, end);
}

// Sets how the group's direct children join; deeper rows answer to their own group and are passed
// over. The row is matched by address, so one from another model changes nothing. The group's own
// parameter.value, which InsertCriterionRow copies, is left as it is.
void FilterEditModel::UpdateChildJoin(const FilterEditRow* group_row, bool all) {
  if (!group_row || !group_row->is_group) return;
  auto it = std::find_if(rows_.begin(), rows_.end(), [group_row](const auto& row) { return row.get() == group_row; });
  if (it == rows_.end()) return;
  const int32_t level = group_row->level;
  for (++it; it != rows_.end() && (*it)->level > level; ++it) {
    if ((*it)->level != level + 1) continue;
    (*it)->join.value = all ? kCombineAll : kCombineAny;
    (*it)->join.locked = false;
  }
}

}  // namespace primavera::view
