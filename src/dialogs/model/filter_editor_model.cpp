/*
 * Backs a grid that edits one filter as a flat list of indented rows, where a group row is
 * followed by its deeper children. Construction loads the rows and gives an empty filter a
 * starting pair. The grid draws itself from GridRow, then sends each edit to CellChanged or, for
 * values chosen in a picker, through PickerFor and SetPickedValue. These change the working rows
 * and leave the filter alone. Accept checks the name and rows, turns the levels back into a tree
 * and hands the finished tree to the filter in its last steps. Most methods answer bad indexes and
 * unsuitable cells by doing nothing.
 */
#include "dialogs/model/filter_editor_model.h"
#include "dialogs/model/model_texts.h"

#include <algorithm>
#include <cwctype>
#include <map>

#include "catalog/field_descriptor.h"
#include "model/document.h"
#include "values/text_conversions.h"
#include "values/translator.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/filter_options.h"
#include "viewmodel/filter_value.h"
#include "viewmodel/filters.h"

namespace primavera::dialogs {

using view::FilterEditRow;
using view::IsComboOptions;
using view::ValComboOptions;

namespace {

// Text ids of the two group captions. CellChanged recognises a group choice by comparing the
// cell's text with these same texts, so GridRow has to offer exactly them.
constexpr int32_t kAllOfText = 3038, kAnyOfText = 3037;

// Fields whose values come from a picker, never typed.
bool IsPickerField(int32_t code) {
  // ValueCell gives these fields no typing editor and StoreValue drops text typed for them. Apart
  // from codes 4 and 6, which open code pickers, PickerFor maps them to resource, WBS, role or
  // shift pickers. A code added here also needs a case there, or its value could not be entered.
  constexpr int32_t kCodes[] = {4, 6, 148, 153, 597, 598, 604, 800, 801};
  return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

// The two tests that take a second value. For other tests the second value cell is blank and its
// text is refused or cleared.
bool IsRangeTest(int32_t test) { return test == view::kFilterWithinRange || test == view::kFilterNotWithinRange; }

// A text read as a signed decimal integer from its start; 0 without one.
long LeadingInteger(const std::wstring& text) {
  // Skips leading spaces, takes one optional sign, then reads digits up to the first other
  // character. " -7" gives -7, "12abc" gives 12 and "abc" gives 0.
  size_t at = 0;
  while (at < text.size() && text[at] == L' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) negative = text[at++] == L'-';
  long number = 0;
  // Reading stops once the number has reached 100000, so at most six significant digits count and
  // the long cannot overflow: "1234567" gives 123456.
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9' && number < 100000; ++at)
    number = number * 10 + (text[at] - L'0');
  return negative ? -number : number;
}

// Criteria on these codes are created from the field's field_id, while other criteria use the
// field code as key. Accept makes that choice.
bool IsFamilyCode(int32_t code) { return code >= 2 && code <= 6; }

}  // namespace

bool IsWholeNameFileSafe(const std::wstring& name) {
  // The name passes when MakeSafeFileName would leave it unchanged. An empty name is refused
  // before that comparison.
  return !name.empty() && MakeSafeFileName(name) == name;
}

// The filter is held by reference and must outlive the model. The body runs once rows_ is built,
// which StartEmptyFilter relies on.
FilterEditorModel::FilterEditorModel(const document::Document* document, view::FilterDefinition& filter,
                                     view::FilterEditTable table, std::vector<std::wstring> other_names)
    : document_(document), filter_(filter), rows_(document, &filter, table), other_names_(std::move(other_names)) {
  StartEmptyFilter();
}

// entry.filter is dereferenced here, so the entry must already hold a filter.
FilterEditorModel::FilterEditorModel(const document::Document* document, view::StackedFilter& entry,
                                     view::Layout* layout, std::vector<std::wstring> other_names)
    : document_(document), filter_(*entry.filter), rows_(document, &entry, layout), other_names_(std::move(other_names)) {
  StartEmptyFilter();
}

void FilterEditorModel::StartEmptyFilter() {
  name = rows_.GetName();
  // A filter without rows gets a top group and one blank criterion below it, with the criterion,
  // row 1, selected. Accept needs at least these two rows.
  if (rows_.GetRowCount() == 0) {
    rows_.AppendGroupRow();
    rows_.InsertCriterionRow(0);
    initial_selection = 1;
  }
}

const FieldDescriptor* FilterEditorModel::FieldOfTitle(const std::wstring& title) const {
  // Titles are matched exactly as the row model keys them. A text that is no field title gives
  // null, which CellChanged treats as no change.
  const auto it = rows_.Fields().find(title);
  return it == rows_.Fields().end() ? nullptr : it->second;
}

bool FilterEditorModel::IsKitGroupRow(size_t row) const {
  const FilterEditRow* at = rows_.GetRow(row);
  if (!at || !at->is_group) return false;
  // Rows are stored flat, so a group has children exactly when the next row is deeper. The top row
  // counts even when nothing follows it.
  const FilterEditRow* next = rows_.GetRow(row + 1);
  return row == 0 || (next && next->level > at->level);
}

EditorCell FilterEditorModel::ValueCell(const FilterEditRow& row, bool high) const {
  EditorCell cell;
  // Group rows and rows without a field return here with the stored text and no editor.
  cell.text = high ? row.second_text : row.first_text;
  const FieldDescriptor* field = row.parameter.field;
  if (row.is_group || !field) return cell;
  // The second value has a meaning for range tests alone, so its cell is blank and cannot be
  // edited for the others.
  if (high && !IsRangeTest(row.test.value)) {
    cell.text.clear();
    return cell;
  }
  std::unique_ptr<ValComboOptions> editor = ValComboOptions::CreateForField(field);
  if (!editor) {
    cell.text.clear();
    return cell;
  }
  switch (editor->kind) {
    case ValComboOptions::kFreeText:
      // A picker field still shows its text, but kNone keeps the user from typing over it.
      cell.kind = IsPickerField(field->field_code) ? EditorCellKind::kNone : EditorCellKind::kText;
      break;
    case ValComboOptions::kValidatedNumber:
      cell.kind = EditorCellKind::kText;
      break;
    case ValComboOptions::kValueList: {
      cell.kind = EditorCellKind::kChoice;
      for (size_t i = 0; i < editor->GetItemCount(); ++i) cell.choices.push_back(editor->GetItemText(i));
      // A stored text the list lacks shows as empty; the row keeps it.
      if (std::find(cell.choices.begin(), cell.choices.end(), cell.text) == cell.choices.end()) cell.text.clear();
      break;
    }
    case ValComboOptions::kWholeNumber:
      cell.kind = EditorCellKind::kSpin;
      // The spin cell shows the number StoreValue would keep, so a stored "12abc" appears as 12.
      cell.text = std::to_wstring(LeadingInteger(cell.text));
      break;
    default:
      break;
  }
  return cell;
}

EditorGridRow FilterEditorModel::GridRow(size_t index) const {
  EditorGridRow grid;
  const FilterEditRow* row = rows_.GetRow(index);
  if (!row) return grid;
  // Row levels start at 1 for the top group, while the grid's indent starts at 0. A criterion
  // directly below the top group has level 2 and indent 1.
  grid.level = std::max(0, row->level - 1);
  // The top row has no sibling before it to be joined to, so its join cell stays blank.
  if (index > 0) grid.cells[0].text = row->join.GetText();
  grid.cells[1].text = row->parameter.GetText();
  grid.cells[2].text = grid.cells[1].text.empty() ? std::wstring() : row->test.GetText();
  const bool date_field = row->parameter.field && row->parameter.field->value_type == ValueType::kDate;
  // Parameter choices: the two group modes, and the fields for a row that
  // holds no rows of its own.
  if (!date_field) {
    // A criterion on a date field skips this block and the test block below, so its parameter and
    // test cells are shown without an editor.
    EditorCell& parameter = grid.cells[1];
    parameter.kind = EditorCellKind::kChoice;
    parameter.choices = {GetText(kAllOfText), GetText(kAnyOfText)};
    // A group that holds rows may change between the two modes but cannot become a criterion,
    // since its children would lose their parent. CellChanged enforces the same rule.
    if (!IsKitGroupRow(index))
      for (const auto& [title, field] : rows_.Fields()) parameter.choices.push_back(title);
    // The sort covers the whole list, so the two group captions are mixed in among the field
    // titles.
    std::stable_sort(parameter.choices.begin(), parameter.choices.end(), LessIgnoringCase);
  }
  // Test choices by the field, in caption order.
  if (!row->is_group && row->parameter.field && !date_field) {
    if (std::unique_ptr<IsComboOptions> tests = IsComboOptions::CreateForField(row->parameter.field)) {
      EditorCell& test = grid.cells[2];
      test.kind = EditorCellKind::kChoice;
      for (const auto& [caption, code] : tests->tests) test.choices.push_back(caption);
    }
  }
  grid.cells[3] = ValueCell(*row, false);
  grid.cells[4] = ValueCell(*row, true);
  if (row->is_group) grid.cells[2].text.clear();
  return grid;
}

int32_t FilterEditorModel::StoreValue(FilterEditRow& row, bool high, const std::wstring& text) {
  std::wstring& stored = high ? row.second_text : row.first_text;
  const FieldDescriptor* field = row.parameter.field;
  // Uses the same conditions as ValueCell, so text sent to a cell that offers no value is ignored
  // without a message.
  if (!field || row.is_group || (high && !IsRangeTest(row.test.value))) return 0;
  std::unique_ptr<ValComboOptions> editor = ValComboOptions::CreateForField(field);
  if (!editor) return 0;
  switch (editor->kind) {
    case ValComboOptions::kValidatedNumber:
      // GetValidatedText takes no argument, so it is asked on the same editor straight after the
      // check. Empty text that passes the check is stored as empty and clears the value.
      if (!editor->IsValidText(text)) return kMsgNotANumber;
      stored = text.empty() ? text : editor->GetValidatedText();
      return 0;
    case ValComboOptions::kWholeNumber:
      stored = std::to_wstring(LeadingInteger(text));
      return 0;
    case ValComboOptions::kValueList:
      // Text that matches no item leaves the stored value as it was, including one that ValueCell
      // shows as blank.
      for (size_t i = 0; i < editor->GetItemCount(); ++i)
        if (editor->GetItemText(i) == text) stored = text;
      return 0;
    default:
      if (!IsPickerField(field->field_code)) stored = text;
      return 0;
  }
}

int32_t FilterEditorModel::CellChanged(size_t index, int cell, const std::wstring& text) {
  FilterEditRow* row = rows_.GetRow(index);
  if (!row) return 0;
  if (cell == 1) {
    const bool all = text == GetText(kAllOfText);
    const bool any = text == GetText(kAnyOfText);
    if (all || any) {
      // Turning a row into a group drops its field and both values, locks the parameter and test,
      // and passes the new mode on through UpdateChildJoin.
      row->is_group = true;
      row->parameter.field = nullptr;
      row->parameter.value = any ? view::kCombineAny : view::kCombineAll;
      row->parameter.locked = true;
      row->test.locked = true;
      row->first_text.clear();
      row->second_text.clear();
      rows_.UpdateChildJoin(row, all);
      return 0;
    }
    const FieldDescriptor* field = FieldOfTitle(text);
    if (!field) return 0;
    if (row->is_group && IsKitGroupRow(index)) return 0;
    // A row that had no field shows no test yet, so it takes the default.
    const std::wstring shown_test = row->parameter.field ? row->test.GetText() : std::wstring();
    // Values belong to the old field, so they go when another one is chosen. Choosing the same
    // field again keeps them.
    if (text != row->parameter.GetText()) {
      row->first_text.clear();
      row->second_text.clear();
    }
    row->is_group = false;
    row->parameter.locked = false;
    row->parameter.field = field;
    row->parameter.value = field->field_code;
    row->test.locked = false;
    if (std::unique_ptr<IsComboOptions> tests = IsComboOptions::CreateForField(field)) {
      // The earlier test survives a change of field when the new field offers the same caption.
      // Otherwise, and for a row that had no field, the field's default test is set.
      if (!tests->tests.contains(shown_test)) row->test = view::EnumIs::FromCaption(tests->GetDefaultText());
    }
    return 0;
  }
  if (cell == 2) {
    if (row->is_group || !row->parameter.field) return 0;
    std::unique_ptr<IsComboOptions> tests = IsComboOptions::CreateForField(row->parameter.field);
    if (!tests || !tests->tests.contains(text)) return 0;
    row->test = view::EnumIs(tests->tests.at(text));
    // Accept reads a non-empty second text as a range, so it must not outlive a change to a
    // single-value test.
    if (!IsRangeTest(row->test.value)) row->second_text.clear();
    return 0;
  }
  if (cell == 3 || cell == 4) return StoreValue(*row, cell == 4, text);
  return 0;
}

int FilterEditorModel::AddRow(int selected) {
  if (rows_.GetRowCount() == 0) {
    rows_.AppendGroupRow();
    rows_.InsertCriterionRow(0);
    return 1;
  }
  // A selection outside the rows, such as -1, means after the last row. With 4 rows, -1 gives
  // after = 3 and the new row is number 4.
  const size_t after = selected >= 0 && static_cast<size_t>(selected) < rows_.GetRowCount()
                           ? static_cast<size_t>(selected)
                           : rows_.GetRowCount() - 1;
  rows_.InsertCriterionRow(after);
  return static_cast<int>(after + 1);
}

int FilterEditorModel::DeleteRow(int selected) {
  // CanDeleteRow refuses row 0 and negative numbers, so the top group stays, and the size check
  // refuses numbers past the end.
  if (!CanDeleteRow(selected) || static_cast<size_t>(selected) >= rows_.GetRowCount()) return selected;
  rows_.RemoveRow(static_cast<size_t>(selected));
  // The count is read after the removal, so deleting the last row moves the selection to the new
  // last one.
  return std::min(selected, static_cast<int>(rows_.GetRowCount()) - 1);
}

PickerRequest FilterEditorModel::PickerFor(int index, int cell) const {
  PickerRequest request;
  // A request of kind kNone tells the caller that there is nothing to open. Bad rows, groups, rows
  // without a field and fields without a picker all end that way.
  const FilterEditRow* row = index >= 0 ? rows_.GetRow(static_cast<size_t>(index)) : nullptr;
  if (!row || row->is_group || !row->parameter.field) return request;
  const FieldDescriptor& field = *row->parameter.field;
  switch (field.field_code) {
    case 4:
      request.kind = PickerKind::kActivityCode;
      request.code_type = field.GetTitle();
      break;
    case 6:
      request.kind = PickerKind::kResourceCode;
      request.code_type = field.GetTitle();
      break;
    case 148:
    case 598:
      request.kind = PickerKind::kPrimaryResource;
      request.keep_before_dot = true;
      break;
    case 153:
      // This picker opens for the first value cell only. The other cases do not look at the cell.
      if (cell == 3) request.kind = PickerKind::kWBS;
      break;
    case 597:
    case 800:
    case 801:
      request.kind = PickerKind::kRole;
      request.field_code = field.field_code;
      break;
    case 604:
      request.kind = PickerKind::kShift;
      break;
    default:
      break;
  }
  return request;
}

void FilterEditorModel::SetPickedValue(int index, const PickerRequest& request, const std::wstring& picked) {
  FilterEditRow* row = index >= 0 ? rows_.GetRow(static_cast<size_t>(index)) : nullptr;
  if (!row || request.kind == PickerKind::kNone) return;
  // The result goes to the first value whichever cell was clicked, without passing through
  // StoreValue, which refuses picker fields. With keep_before_dot, "ENG.Engineer" becomes "ENG",
  // and a text without a dot is kept whole.
  row->first_text = request.keep_before_dot ? picked.substr(0, picked.find(L'.')) : picked;
}

int32_t FilterEditorModel::Accept() {
  if (name.empty()) return kMsgFilterNameEmpty;
  // The list contains this filter's own name, so an unchanged name has to be let through first.
  // The comparison is exact, so names differing in case count as different.
  if (name != filter_.GetName() && std::find(other_names_.begin(), other_names_.end(), name) != other_names_.end())
    return kMsgFilterNameTaken;
  if (!IsWholeNameFileSafe(name)) return kMsgFilterNameUnsafe;
  const size_t count = rows_.GetRowCount();
  if (count < 2) return kMsgFilterNeedsRows;

  // A group's mode is stored as the join of its children. Row 0 is the root, so row 1 supplies the
  // root's mode. The tree is built apart from the filter, so every early return below leaves the
  // filter untouched.
  auto root = view::FilterGroup::Create(rows_.GetRow(1)->join.value);
  // The group made for each level's latest group row; the root is level 1.
  std::map<int32_t, view::FilterGroup*> groups{{1, root.get()}};
  bool usable = true;
  for (size_t i = 1; i < count; ++i) {
    const FilterEditRow& row = *rows_.GetRow(i);
    // A row at level n hangs under the open group at level n - 1. A row that skips a level, or
    // sits deeper than a criterion, finds no parent and is refused.
    const auto parent = groups.find(row.level - 1);
    if (parent == groups.end()) return kMsgFilterNeedsRows;
    // Deeper levels belong to the previous group and end here.
    groups.erase(groups.upper_bound(row.level - 1), groups.end());
    if (row.is_group) {
      const FilterEditRow* next = rows_.GetRow(i + 1);
      bool has_criteria = false;
      // Looks through the whole run of deeper rows, so a group whose criteria sit in nested groups
      // passes, while one holding just empty groups is refused.
      for (size_t j = i + 1; j < count && rows_.GetRow(j)->level > row.level; ++j)
        if (!rows_.GetRow(j)->is_group) has_criteria = true;
      if (!has_criteria) return kMsgFilterNeedsRows;
      auto group = view::FilterGroup::Create(next ? next->join.value : view::kCombineAll);
      // The raw pointer is taken before ownership moves into the tree and stays good because the
      // tree keeps the object alive.
      view::FilterGroup* made = group.get();
      parent->second->AddChild(std::move(group));
      groups[row.level] = made;
      continue;
    }
    const FieldDescriptor* field = row.parameter.field;
    if (!field || row.first_text.empty()) return kMsgFilterNeedsRows;
    usable = field->available;
    auto entry = IsFamilyCode(field->field_code) ? view::FilterEntry::WithFieldId(field->field_id, row.test.value)
                                                 : view::FilterEntry::WithKey(field->field_code, row.test.value);
    // The presence of a second text, not the test, decides between a single value and a range.
    std::unique_ptr<view::FilterValue> value =
        row.second_text.empty()
            ? view::FilterValue::ParseArgument(row.first_text, *field, document_, view::kEnteredForm)
            : view::FilterValue::ParseArguments(row.first_text, row.second_text, *field, document_,
                                                view::kEnteredForm);
    if (value) {
      value->SetFromTexts(row.first_text, row.second_text, *field, document_);
      entry->AddValue(std::move(value));
    }
    parent->second->AddChild(std::move(entry));
  }
  // Nothing can be refused from here on, so name, tree and usable flag change together.
  filter_.SetName(name);
  filter_.SetRoot(std::move(root));
  filter_.usable = usable;
  return 0;
}

}  // namespace primavera::dialogs
