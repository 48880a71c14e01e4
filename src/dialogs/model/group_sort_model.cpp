/*
 * Edits the grouping levels of a layout as a grid with a fixed number of rows. The constructor
 * copies the stored levels into levels_, the edits change only that copy, and Apply replaces the
 * layout's levels with it. A hierarchical level can fill several grid rows, so a grid row is not a
 * level index: each edit goes through LevelOfRow, which has to count rows just as Rows lays them
 * out. After an edit the rows must be fetched again, since levels may have moved.
 */
#include "dialogs/model/group_sort_model.h"

#include <cwchar>

#include "catalog/field_catalog.h"
#include "dialogs/model/model_texts.h"
#include "model/document.h"
#include "settings/document_context.h"
#include "values/translator.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"

namespace primavera::dialogs {

namespace {

constexpr int32_t kNoneText = 2447, kLevelText = 3009, kAllText = 30160;
constexpr int32_t kDeepestLevel = 20;
constexpr int32_t kPrimaryResource = 148, kWBS = 153, kResponsibleManager = 391, kWBSCategories = 395;

// Both ranges leave out their ends: 2000001 and 2999999 count as hierarchical, 2000000 and 3000000
// do not.
bool IsHierarchicalId(int32_t id) {
  return id == kPrimaryResource || id == kWBS || id == kResponsibleManager || (id > 2000000 && id < 3000000) ||
         (id > 3000000 && id < 4000000);
}

std::wstring LevelCaption(const std::wstring& title, int depth) {
  return title + L" " + GetText(kLevelText) + L" " + std::to_wstring(depth);
}

// Rows one level takes: one, or one per depth when it unfolds.
int RowsOf(const GroupLevelRow& level) {
  // A hierarchical level with indent set and max_level 3 takes three rows; with indent off, or
  // max_level 0 or 1, it takes one. Rows and LevelOfRow both rely on this count.
  return level.IsHierarchical() && level.indent && level.max_level > 1 ? level.max_level : 1;
}

}  // namespace

// --- GroupLevelRow ---

void GroupLevelRow::SetField(const FieldDescriptor* descriptor) {
  // Resets what depends on the field but leaves interval and hide_if_empty alone. Callers that
  // want their own indent, depth or title flags must set them after this call, or they are lost.
  field = descriptor;
  bool hierarchical = false;
  if (descriptor) {
    const int32_t id = descriptor->field_id;
    const int32_t code = descriptor->field_code;
    // The ranges are those of IsHierarchicalId written with closed ends, so a change to one
    // belongs in the other. The three single fields are recognised by field_code here and by id
    // there.
    hierarchical = (id >= 2000001 && id <= 2999999) || (id >= 3000001 && id <= 3999999) ||
                   code == kPrimaryResource || code == kWBS || code == kResponsibleManager;
  }
  indent = false;
  max_level = hierarchical ? kDeepestLevel : 0;
  options = IntervalOptions::Create(descriptor);
  use_title = false;
  show_code = false;
  show_name = true;
}

bool GroupLevelRow::IsHierarchical() const { return IsHierarchicalId(FieldId()); }

// --- GroupSortModel ---

GroupSortModel::GroupSortModel(const DocumentContext* context, GroupingTable table) : context_(context) {
  // The entry without a field stands for "no grouping"; without a catalog it remains the only
  // choice.
  choices_[GetText(kNoneText)] = nullptr;
  const document::Document* document = context ? context->GetDocument() : nullptr;
  const FieldCatalog* catalog = document ? document->field_catalog.get() : nullptr;
  if (!catalog) return;
  if (table == GroupingTable::kActivities) layout_ = context->GetCurrentActivityLayout();
  if (table == GroupingTable::kProjects) layout_ = context->GetCurrentProjectLayout();
  // emplace keeps the entry already there, so of two fields with the same title only the first can
  // be chosen.
  if (table == GroupingTable::kActivities || table == GroupingTable::kProjects)
    for (const FieldDescriptor* field : GroupingFields(*catalog, table)) choices_.emplace(field->title, field);
  const view::GroupSortBy* grouping = layout_ ? layout_->GetGroupSortBy() : nullptr;
  if (!grouping) return;
  for (const auto& stored : grouping->group_bys) {
    GroupLevelRow& level = levels_.emplace_back();
    // Must come before the stored values are copied, because it resets indent, max_level and the
    // title flags.
    level.SetField(catalog->FindField(stored->field_id));
    level.indent = stored->groupby_type;
    level.max_level = stored->max_level;
    level.interval = {stored->date_unit, stored->double_interval};
    level.use_title = stored->use_title;
    level.hide_if_empty = !stored->include_all;
    // The stored number packs two flags: 0 is the code alone, 1 the name alone, 2 both. Apply
    // packs them the same way.
    level.show_code = stored->show_code_value == 0 || stored->show_code_value == 2;
    level.show_name = stored->show_code_value != 0;
  }
}

std::vector<std::wstring> GroupSortModel::FieldChoiceTexts() const {
  // "<None>" heads the list in every language: sorted with the titles it
  // fell behind those that start with "%" or a digit, which sort before "<".
  std::vector<std::wstring> titles;
  for (const auto& [title, field] : choices_)
    if (field != nullptr) titles.push_back(title);
  std::vector<std::wstring> texts{GetText(kNoneText)};
  for (std::wstring& title : SortedIgnoringCase(std::move(titles))) texts.push_back(std::move(title));
  return texts;
}

std::vector<std::wstring> GroupSortModel::LevelChoiceTexts() const {
  std::vector<std::wstring> texts{GetText(kAllText)};
  for (int depth = 1; depth <= kDeepestLevel; ++depth) texts.push_back(std::to_wstring(depth));
  return texts;
}

// The answer has exactly kGridRows rows. An indented hierarchical level of depth 3 followed by a
// plain one gives the level in row 0, continuations in rows 1 and 2, the plain level in row 3 and
// empty rows after it. What does not fit is cut off here but stays in levels_.
std::vector<GroupGridRow> GroupSortModel::Rows() const {
  std::vector<GroupGridRow> rows;
  for (size_t index = 0; index < levels_.size() && rows.size() < kGridRows; ++index) {
    const GroupLevelRow& level = levels_[index];
    const std::wstring title = level.field ? level.field->title : std::wstring();
    const bool hierarchical = level.IsHierarchical();
    GroupGridRow row;
    row.kind = GroupGridRow::Kind::kLevel;
    row.level = static_cast<int>(index);
    // An unfolded level is captioned as depth 1, and its continuation rows carry on from 2.
    row.text[0] = hierarchical && level.indent ? LevelCaption(title, 1) : title;
    row.enabled[0] = true;
    if (hierarchical) {
      row.text[1] = level.indent ? L"1" : L"";
      row.enabled[1] = true;
      row.text[2] = level.max_level != 0 ? std::to_wstring(level.max_level) : std::wstring();
      row.enabled[2] = true;
    }
    if (level.options) {
      row.enabled[3] = true;
      row.text[3] = level.options->GetText(level.interval);
      // An interval is either typed or picked from a list; the choices are filled in both cases.
      row.typed_interval = !level.options->IsChoiceList();
      for (int choice = 0; choice < level.options->GetChoiceCount(); ++choice)
        row.interval_choices.push_back(level.options->GetChoiceText(choice));
    }
    rows.push_back(std::move(row));
    for (int depth = 2; depth <= RowsOf(level) && rows.size() < kGridRows; ++depth) {
      GroupGridRow continuation;
      continuation.kind = GroupGridRow::Kind::kContinuation;
      continuation.level = static_cast<int>(index);
      continuation.text[0] = LevelCaption(title, depth);
      continuation.grey = true;
      rows.push_back(std::move(continuation));
    }
  }
  // Empty rows have only the field cell enabled, since choosing a field there is how a new level
  // is added.
  while (rows.size() < kGridRows) {
    GroupGridRow empty;
    empty.enabled[0] = true;
    empty.grey = true;
    rows.push_back(std::move(empty));
  }
  return rows;
}

// Only the first row of a level answers with its index. If level 0 takes three rows, row 0 gives
// 0, rows 1 and 2 give -1 and row 3 gives 1. Empty rows give -1 too, so a caller that must tell
// them from continuations has to look at the row's kind.
int GroupSortModel::LevelOfRow(int grid_row) const {
  int position = 0;
  for (size_t index = 0; index < levels_.size() && position < kGridRows; ++index) {
    if (position == grid_row) return static_cast<int>(index);
    position += RowsOf(levels_[index]);
  }
  return -1;
}

GroupLevelRow* GroupSortModel::LevelAt(int grid_row) {
  const int index = LevelOfRow(grid_row);
  return index >= 0 ? &levels_[static_cast<size_t>(index)] : nullptr;
}

// Answers 0 when the text was taken or ignored, else the id of the message to show.
int32_t GroupSortModel::ChangeCell(int grid_row, int column, const std::wstring& text) {
  if (grid_row < 0 || grid_row >= kGridRows) return 0;
  // Points into levels_, so it must not be used once a level has been erased or added.
  GroupLevelRow* level = LevelAt(grid_row);
  switch (column) {
    case 0: {
      if (text == GetText(kNoneText)) {
        if (level) levels_.erase(levels_.begin() + LevelOfRow(grid_row));
        return 0;
      }
      // Only an empty row takes a new level; continuation rows are not
      // editable.
      if (!level && Rows()[static_cast<size_t>(grid_row)].kind != GroupGridRow::Kind::kEmpty) return 0;
      const auto choice = choices_.find(text);
      // A new level goes to the end of the list, so whichever empty row was used, it shows up in
      // the first free one.
      if (!level) level = &levels_.emplace_back();
      level->SetField(choice != choices_.end() ? choice->second : nullptr);
      // SetField leaves the interval alone, and the old unit was chosen for the previous field.
      level->interval.date_unit = 0;
      // SetField has just turned indent off. Turned on again with a max_level of 20, the level
      // unfolds at once over as many rows as the grid has left.
      if (level->IsHierarchical()) level->indent = true;
      return 0;
    }
    case 1:
      if (!level || !level->IsHierarchical()) return 0;
      // The cell works as a switch, so the text passed in is ignored.
      level->indent = !level->indent;
      level->interval.date_unit = 0;
      return 0;
    case 2:
      if (!level || !level->IsHierarchical()) return 0;
      // The "all" choice is kept as 20 and the cell then shows "20". Text that does not start with
      // a number gives 0, which shows as an empty cell and takes one row.
      level->max_level = text == GetText(kAllText) ? kDeepestLevel : static_cast<int32_t>(std::wcstoul(text.c_str(), nullptr, 10));
      return 0;
    case 3:
      if (!level || !level->options) return 0;
      // Checked before parsing, so a refused text leaves the old interval in place.
      if (!level->options->IsValidText(text)) return kRefusedIntervalMessage;
      level->options->ParseText(text, level->interval);
      return 0;
    default: return 0;
  }
}

const GroupLevelRow* GroupSortModel::FlagsOf(int grid_row) const {
  const int index = LevelOfRow(grid_row);
  return index >= 0 ? &levels_[static_cast<size_t>(index)] : nullptr;
}

void GroupSortModel::ToggleUseTitle(int grid_row) {
  if (GroupLevelRow* level = LevelAt(grid_row)) level->use_title = !level->use_title;
}

void GroupSortModel::ToggleShowCode(int grid_row) {
  GroupLevelRow* level = LevelAt(grid_row);
  if (!level) return;
  // Band titles always show the code or the name.
  level->show_code = level->show_name ? !level->show_code : true;
}

void GroupSortModel::ToggleShowName(int grid_row) {
  GroupLevelRow* level = LevelAt(grid_row);
  if (!level) return;
  level->show_name = !level->show_name;
  // Hiding the name while the code is off turns the code on; showing the name again leaves both
  // on.
  if (!level->show_name) level->show_code = true;
}

void GroupSortModel::ToggleHideEmpty(int grid_row) {
  if (GroupLevelRow* level = LevelAt(grid_row)) level->hide_if_empty = !level->hide_if_empty;
}

// Rows without a level or a field keep the default button states.
GroupLevelButtons GroupSortModel::ButtonsOf(int grid_row) const {
  GroupLevelButtons buttons;
  const GroupLevelRow* level = FlagsOf(grid_row);
  if (!level || level->FieldId() == 0) return buttons;
  buttons.delete_enabled = true;
  // WBS categories do not unfold into depths, yet their empty bands can be hidden as well.
  buttons.hide_empty_enabled = level->IsHierarchical() || level->FieldId() == kWBSCategories;
  if (buttons.hide_empty_enabled) buttons.hide_empty_checked = level->hide_if_empty;
  return buttons;
}

// Levels below move up, so grid row numbers taken before this call no longer fit. Continuation and
// empty rows delete nothing.
void GroupSortModel::DeleteLevel(int grid_row) {
  const int index = LevelOfRow(grid_row);
  if (index >= 0) levels_.erase(levels_.begin() + index);
}

// Rebuilds the layout's list from nothing, so a level deleted in the dialog disappears there too.
// Without a layout or its grouping nothing is written.
void GroupSortModel::Apply() {
  view::GroupSortBy* grouping = layout_ ? layout_->GetGroupSortBy() : nullptr;
  if (!grouping) return;
  grouping->ClearGroupBys();
  // The limit counts levels, not grid rows, so a level pushed out of the grid by the continuations
  // above it is still written.
  for (size_t index = 0; index < levels_.size() && index < kGridRows; ++index) {
    const GroupLevelRow& level = levels_[index];
    if (level.FieldId() == 0) continue;
    view::GroupBy* stored = grouping->AddGroupBy(level.FieldId());
    stored->include_all = !level.hide_if_empty;
    stored->max_level = level.max_level;
    stored->date_unit = level.interval.date_unit;
    stored->double_interval = level.interval.double_interval;
    stored->use_title = level.use_title;
    // Both flags give 2, the code alone 0 and the name alone 1. The toggles never leave both off,
    // so 1 does mean the name.
    stored->show_code_value = level.show_code && level.show_name ? 2 : (level.show_code ? 0 : 1);
    stored->groupby_type = level.indent;
    stored->document = grouping->GetDocument();
  }
}

}  // namespace primavera::dialogs
