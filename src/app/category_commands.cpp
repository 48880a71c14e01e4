/*
 * Turns ribbon command ids and slider positions into changes of layouts, tables and groupings,
 * with no window involved. An outline id is looked up in a constant table and the entry found is
 * then run on a view. For grouping, menu ids are decoded into entries and a picked entry rewrites
 * the grouping levels; the check functions go the other way, from levels to the id to mark. The
 * code keeps no mutable state of its own: changes land in the context, document, view or structure
 * passed in.
 */
#include "app/category_commands.h"

#include <algorithm>

#include "app/ribbon_lists.h"
#include "catalog/load_time_fields.h"
#include "model/document.h"
#include "model/records/code_records.h"
#include "settings/document_context.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/row.h"
#include "views/charts/timescale.h"
#include "views/tables/view.h"

namespace primavera::app {

// The kind is checked first because it indexes both the context's lists and the array of current
// names. The lookup reports a miss by answering the list's size.
bool SelectCurrentLayout(DocumentContext& context, int kind, const std::wstring& name) {
  if (kind < 0 || kind >= DocumentContext::kLayoutKindCount) return false;
  const settings::LayoutList& list = context.GetLayouts(kind);
  if (settings::FindLayoutInListByName(list, name) == list.size()) return false;
  context.current_layout_names[static_cast<size_t>(kind)] = name;
  return true;
}

namespace {

using Op = OutlineOperation;
using R = DetailRebuild;

// The id ranges do not overlap, so an id matches at most one row; a new row must keep that, since
// the first match wins. The last value is 0 and unread for rows that are not kLevel.
constexpr OutlineCommand kOutlineCommands[] = {
    {1161, 1161, 3, Op::kExpandAll, R::kYes, 0},
    {1162, 1162, 3, Op::kCollapseAll, R::kWhenBottomRowShown, 0},
    {1751, 1799, 3, Op::kLevel, R::kYes, 1751},
    {1154, 1154, 4, Op::kExpandAll, R::kNo, 0},
    {1155, 1155, 4, Op::kCollapseAll, R::kYes, 0},
    {1277, 1277, 5, Op::kExpandAll, R::kYes, 0},
    {1278, 1278, 5, Op::kCollapseAll, R::kYes, 0},
    {1851, 1899, 5, Op::kLevel, R::kYes, 1851},
    {1197, 1197, 6, Op::kExpandAll, R::kNo, 0},
    {1198, 1198, 6, Op::kCollapseAll, R::kYes, 0},
    {1201, 1201, 7, Op::kExpandAll, R::kNo, 0},
    {1202, 1202, 7, Op::kCollapseAll, R::kYes, 0},
};

}  // namespace

const OutlineCommand* FindOutlineCommand(int id) {
  for (const OutlineCommand& command : kOutlineCommands)
    if (id >= command.id && id <= command.last_id) return &command;
  return nullptr;
}

// One level entry covers many ids, so the id itself carries the level: with all-levels id 1751, id
// 1754 expands everything and then collapses to level 3, while 1751 stops after the expansion.
void RunOutlineCommand(const OutlineCommand& command, view::View& table, int id) {
  if (id < command.id || id > command.last_id) return;
  switch (command.operation) {
    case OutlineOperation::kExpandAll:
      table.ExpandAll();
      break;
    case OutlineOperation::kCollapseAll:
      table.CollapseAll();
      break;
    case OutlineOperation::kLevel:
      table.ExpandAll();
      // The range is under 50 entries, so the level always fits.
      if (id != command.all_levels_id) table.CollapseToLevel(static_cast<uint16_t>(id - command.all_levels_id));
      break;
  }
}

std::optional<int64_t> GotoStartTime(view::Row* row, bool assignment) {
  if (row == nullptr) return std::nullopt;
  // A band passes for either command; any other row must be of the kind asked for, because the
  // field read next depends on it.
  const bool kind_ok = row->IsGroupRow() || (assignment ? row->IsAssignmentRow() : row->IsProjectRow());
  if (!kind_ok) return std::nullopt;
  const s_val* value = row->GetValue(assignment ? kAssignmentStartField : kProjectStartField);
  if (value == nullptr || value->is_null) return std::nullopt;
  const int64_t time = value->as_time();
  if (time == 0) return std::nullopt;
  return time;
}

// Beyond 100 the date lands 100 pixels inside the left edge: 350 gives 250. 80 stays 80, and -5
// becomes 0.
int32_t GotoScrollPosition(int32_t x) { return std::max(0, x > 100 ? x - 100 : x); }

// The event's position is held to the slider's range like a dragged one.
void ApplyProjectTimescaleSlider(view::DateRange& range, int position) {
  // The base width must be stored first, since the cell width is then computed from the range.
  range.base_cell_width = static_cast<float>(std::clamp(position, kTimescaleSliderMin, kTimescaleSliderMax));
  view::ComputeTimescaleCellWidth(range);
}

void ApplyAssignmentTimescaleSlider(view::DateRange& range, int position, float screen_scale) {
  // A scale of 0 or less is taken as 1, which keeps the division below from dividing by zero or
  // giving a negative width.
  if (screen_scale <= 0.0F) screen_scale = 1.0F;
  // Unlike the project slider this leaves base_cell_width alone. A clamped position of 60 at scale
  // 1.5 gives a width of 40.
  range.cell_width = static_cast<float>(std::clamp(position, kTimescaleSliderMin, kTimescaleSliderMax)) / screen_scale;
}

const GroupMenuEntry* FindGroupEntry(std::span<const GroupMenuEntry> entries, int id) {
  for (const GroupMenuEntry& entry : entries)
    if (entry.id == id) return &entry;
  return nullptr;
}

namespace {

// 0 means no field: no document, an index past the list, an empty slot or an id without a field.
// EntryOfChoice relies on this when it tests the result as a condition.
int32_t CodeTypeField(const document::Document* document, size_t index) {
  if (document == nullptr || index >= document->pcattype_list.size() || document->pcattype_list[index] == nullptr)
    return 0;
  // The field of the code type's id, as the loader made it.
  return ProjectCodeFieldId(document->pcattype_list[index]->proj_catg_type_id.value).value_or(0);
}

// Holds the choices both menus share. The manager's field differs between projects (391) and WBS
// (535), so the two callers answer that choice before they get here.
std::optional<GroupMenuEntry> EntryOfChoice(const document::Document* document, int id, const GroupCommand& command) {
  switch (command.choice) {
    case GroupChoice::kCustomize:
      return GroupMenuEntry{id, GroupEntryKind::kCustomize, 0};
    case GroupChoice::kList:
      return GroupMenuEntry{id, GroupEntryKind::kList, 0};
    case GroupChoice::kDefault:
      return GroupMenuEntry{id, GroupEntryKind::kField, kWBSGroupField};
    case GroupChoice::kWBSPath:
      return GroupMenuEntry{id, GroupEntryKind::kField, kWBSPathField};
    case GroupChoice::kStatus:
      return GroupMenuEntry{id, GroupEntryKind::kField, kProjectStatusField};
    case GroupChoice::kPriority:
      return GroupMenuEntry{id, GroupEntryKind::kField, kProjectPriorityField};
    case GroupChoice::kCodeType:
      if (const int32_t field = CodeTypeField(document, command.code_type))
        return GroupMenuEntry{id, GroupEntryKind::kField, field};
      return std::nullopt;
    case GroupChoice::kManager:
    case GroupChoice::kNone:
      break;
  }
  return std::nullopt;
}

// Entries keep the menu's order, which WBSGroupCheck depends on when it takes the first one.
template <typename Decode>
std::vector<GroupMenuEntry> EntriesOf(const document::Document* document, const MenuEntries& menu, Decode decode) {
  std::vector<GroupMenuEntry> entries;
  for (const MenuEntry& item : menu)
    if (!item.IsSeparator())
      if (const auto entry = decode(document, item.id)) entries.push_back(*entry);
  return entries;
}

}  // namespace

std::optional<GroupMenuEntry> ProjectGroupEntry(const document::Document* document, int id) {
  const GroupCommand command = DecodeProjectGroupCommand(document, id);
  // The manager entry of the project menu groups by the project's manager field.
  if (command.choice == GroupChoice::kManager)
    return GroupMenuEntry{id, GroupEntryKind::kField, kProjectFirstGroupField};
  return EntryOfChoice(document, id, command);
}

std::optional<GroupMenuEntry> WBSGroupEntry(const document::Document* document, int id) {
  const GroupCommand command = DecodeWBSGroupCommand(document, id);
  if (command.choice == GroupChoice::kManager) return GroupMenuEntry{id, GroupEntryKind::kField, kWBSManagerField};
  return EntryOfChoice(document, id, command);
}

std::vector<GroupMenuEntry> ProjectGroupEntries(const document::Document* document, const MenuEntries& menu) {
  return EntriesOf(document, menu, ProjectGroupEntry);
}

std::vector<GroupMenuEntry> WBSGroupEntries(const document::Document* document, const MenuEntries& menu) {
  return EntriesOf(document, menu, WBSGroupEntry);
}

void ApplyGroupEntry(view::GroupSortBy& group_sort, const GroupMenuEntry& entry) {
  if (entry.kind == GroupEntryKind::kCustomize) return;
  // The old levels go before the new one is added, so a field entry leaves one level and List
  // leaves none, the states ProjectGroupCheck reads back as that field's entry and as List.
  group_sort.ClearGroupBys();
  if (entry.kind == GroupEntryKind::kField) group_sort.AddGroupBy(entry.field);
}

int ProjectGroupCheck(const view::GroupSortBy& group_sort, std::span<const GroupMenuEntry> entries) {
  if (group_sort.group_bys.empty()) return kProjectGroupListId;
  if (group_sort.group_bys.size() > 1 || group_sort.group_bys.front() == nullptr) return kProjectGroupCustomizeId;
  const int32_t field = group_sort.group_bys.front()->field_id;
  for (const GroupMenuEntry& entry : entries)
    if (entry.kind == GroupEntryKind::kField && entry.field == field) return entry.id;
  return kProjectGroupCustomizeId;
}

// No matching entry is looked for: a single level by a menu field still checks Customize here,
// where ProjectGroupCheck would check that field's entry.
int ResetProjectGroupCheck(const view::GroupSortBy& group_sort) {
  return group_sort.group_bys.empty() ? kProjectGroupListId : kProjectGroupCustomizeId;
}

// Only the first level decides, so further levels do not lead to a Customize entry as they do for
// projects.
int WBSGroupCheck(const view::GroupSortBy& group_sort, std::span<const GroupMenuEntry> entries) {
  if (group_sort.group_bys.empty()) {
    for (const GroupMenuEntry& entry : entries)
      if (entry.kind == GroupEntryKind::kList) return entry.id;
    return 1;
  }
  const view::GroupBy* first = group_sort.group_bys.front().get();
  if (first == nullptr) return 1;
  if (first->field_id == kWBSGroupField && !entries.empty()) return entries.front().id;
  int checked = 1;
  // The loop does not stop at a match, so the last entry with the field wins, while in
  // ProjectGroupCheck the first does.
  for (const GroupMenuEntry& entry : entries)
    if (entry.kind == GroupEntryKind::kField && entry.field == first->field_id) checked = entry.id;
  return checked;
}

// table_kind picks the document's flag and layout_kind the list of layouts to clear; the two are
// separate numberings. False covers both switching on and having no document.
bool ToggleAutoFilterRow(DocumentContext& context, int table_kind, int layout_kind) {
  document::Document* document = context.GetDocument();
  if (document == nullptr) return false;
  if (!document->IsAutoFilterOn(table_kind)) {
    // The row's buttons show at the next paint; the rows stay as they are.
    document->SetAutoFilterOn(table_kind, true);
    return false;
  }
  document->SetAutoFilterOn(table_kind, false);
  for (const auto& layout : context.GetLayouts(layout_kind))
    if (layout != nullptr) layout->ClearAutoFilters();
  return true;
}

bool ToggleProjectAutoFilter(DocumentContext& context) {
  return ToggleAutoFilterRow(context, kProjectAutoFilterKind, DocumentContext::ProjectLayouts);
}

// The two heights add up to the client height: 900 with a hidden row gives 400 and 500, and
// toggling again gives 900 and 0.
BottomRowSizes ToggleBottomRow(int client_height, int bottom_pane_height) {
  if (bottom_pane_height <= 0) return {client_height - kOpenedBottomRowHeight, kOpenedBottomRowHeight, true};
  return {client_height, 0, false};
}

}  // namespace primavera::app
