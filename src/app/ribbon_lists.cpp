/*
 * Builds the contents of the ribbon's combo boxes and drop-down menus from the document, its
 * layouts and the views, and translates what was picked back into a meaning. Each builder has to
 * agree with its reverse function on how values and ids are laid out: the Group menus, for
 * instance, compute their ids from the number of code types, and the decoders repeat that
 * computation on the document they are given. A menu and its decoding must therefore see the same
 * document state. Apart from ApplyTimescaleItem, which writes to the date range, the functions
 * only read what they are passed.
 */
#include "app/ribbon_lists.h"

#include <algorithm>

#include "app/category_commands.h"
#include "app/outline_menu.h"
#include "app/resource_strings.h"
#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records/code_records.h"
#include "settings/document_context.h"
#include "values/translator.h"
#include "viewmodel/layout.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "viewmodel/row.h"
#include "views/tables/view.h"

namespace primavera::app {
namespace {

// The index is the layout kind, so the order here must follow the kinds of DocumentContext; both
// lookups between kind and combo rest on it.
constexpr int kLayoutCombos[DocumentContext::kLayoutKindCount] = {
    kActivityLayoutCombo,   kWBSLayoutCombo,    kProjectLayoutCombo,     kResourceLayoutCombo,
    kAssignmentLayoutCombo, kLinearLayoutCombo, kProjectCostLayoutCombo,
};

// Calendar timescale items: caption string, date scale set.
struct ScaleItem {
  int32_t caption;
  int date_scale;
};
// The order counts as well as the values: BuildTimescaleList picks items 3 to 5 by position and
// BuildAssignmentTimescaleList the first seven. A scale inserted among those would shift both
// choices. No item carries the value 7.
constexpr ScaleItem kCalendarScales[] = {
    {272, 1}, {273, 2}, {274, 3}, {275, 4}, {276, 5}, {277, 6}, {278, 8}, {455, 9}, {456, 10}, {457, 11}, {458, 12},
};
constexpr ScaleItem kOrdinalUnits[] = {{260, 1}, {248, 2}, {249, 3}, {250, 4}};

// The Outline drop-down of each button: Expand All and Collapse All with
// their images; the level rule for the four grouped kinds.
struct OutlineButton {
  int button;
  int expand_id;
  int expand_image;
  int collapse_id;
  int collapse_image;
  const OutlineMenuRule* levels;
};
constexpr OutlineButton kOutlineButtons[] = {
    {kActivityOutlineButton, 1121, 2, 1122, 3, &kActivityOutline},
    {kWBSOutlineButton, 1151, 0, 1152, 1, &kWBSOutline},
    {kProjectOutlineButton, 1161, 2, 1162, 3, &kProjectOutline},
    {kResourceOutlineButton, 1154, 1, 1155, 2, nullptr},
    {kAssignmentOutlineButton, 1277, 2, 1278, 3, &kAssignmentOutline},
    {kOBSOutlineButton, 1197, 0, 1198, 1, nullptr},
    {kRoleOutlineButton, 1201, 0, 1202, 1, nullptr},
};

// WBS group: fixed entries, then code types, then List.
constexpr int kWBSDefault = 2340, kWBSPath = 2341, kWBSManager = 2342, kWBSFirstCodeType = 2343;
// Project group: fixed entries, then code types.
constexpr int kProjCustomize = 2394, kProjList = 2395, kProjManager = 2396, kProjStatus = 2397, kProjPriority = 2398,
              kProjFirstCodeType = 2399;
constexpr int32_t kProjManagerField = 391, kProjPriorityField = 385;

constexpr int32_t kTextDefault = 84070, kTextList = 20331, kTextCustomize = 84066, kTextStatus = 51945;

// The position in this array is the box style's value.
constexpr int32_t kBoxStyleTexts[] = {57640, 50662, 4199, 2840, 4195, 4198};

// Empty without a document, a catalogue or the field, so callers need no checks of their own.
std::wstring FieldTitle(const document::Document* document, int32_t field_id) {
  if (document == nullptr || document->field_catalog == nullptr) return {};
  const FieldDescriptor* field = document->field_catalog->FindField(field_id);
  return field != nullptr ? field->title : std::wstring();
}

// The Group builders ask this first, so that a field the catalogue lacks gets no entry instead of
// an entry with an empty caption.
bool HasField(const document::Document* document, int32_t field_id) {
  return document != nullptr && document->field_catalog != nullptr &&
         document->field_catalog->FindField(field_id) != nullptr;
}

size_t CodeTypeCount(const document::Document* document) {
  return document != nullptr ? document->pcattype_list.size() : 0;
}

// How many code types fit before the range's end, `reserved` ids kept for
// entries after them.
size_t FittingCodeTypes(const document::Document* document, int first, const IdRange& range, int reserved) {
  // For the WBS menu, 2390 - 2343 + 1 - 1 gives room for 47 types, ids 2343 to 2389, which leaves
  // 2390 for List. For the project menu, 2444 - 2399 + 1 gives 46 with nothing reserved. The lower
  // bound of 0 keeps the cast below from turning a negative room into a huge count.
  const int room = std::max(0, range.last - first + 1 - reserved);
  return std::min(CodeTypeCount(document), static_cast<size_t>(room));
}

std::wstring CodeTypeName(const document::Document* document, size_t index) {
  // Makes no check: the document must not be null and the index must be below CodeTypeCount. The
  // builders keep to this by looping up to FittingCodeTypes.
  return document->pcattype_list[index]->proj_catg_type.text;
}

// A Group entry shows the mark of the grouping in use, so each can carry one.
void AddGroupEntry(MenuEntries& menu, int id, std::wstring caption) {
  menu.push_back({id, std::move(caption), -1, true});
}

}  // namespace

int FindComboValue(const ComboList& list, int value) {
  for (size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i].value == value) return static_cast<int>(i);
  return -1;
}

int LayoutKindOfCombo(int combo_id) {
  for (int kind = 0; kind < DocumentContext::kLayoutKindCount; ++kind)
    if (kLayoutCombos[kind] == combo_id) return kind;
  return -1;
}

int LayoutComboOfKind(int kind) {
  return kind >= 0 && kind < DocumentContext::kLayoutKindCount ? kLayoutCombos[kind] : 0;
}

ComboList BuildLayoutComboList(const DocumentContext& context, int kind) {
  ComboList list;
  if (kind < 0 || kind >= DocumentContext::kLayoutKindCount) return list;
  const auto& layouts = context.GetLayouts(kind);
  const std::wstring& current = context.current_layout_names[static_cast<size_t>(kind)];
  for (size_t i = 0; i < layouts.size(); ++i) {
    const view::Layout* layout = layouts[i].get();
    if (kind == DocumentContext::LinearSchedulingLayouts) {
      const auto* linear = dynamic_cast<const view::LinearSchedulingLayout*>(layout);
      // A skipped layout makes an item's position differ from its value. If layout 1 of three is
      // skipped, the items carry the values 0 and 2, and the item at position 1 stands for layout
      // 2. The selection is a position, the value a layout index.
      if (linear == nullptr || !linear->IsForFirstProject()) continue;
    }
    // The first item of the current name, as the context's own lookup finds it.
    if (list.selection < 0 && layout->GetName() == current) list.selection = static_cast<int>(list.items.size());
    list.items.push_back({layout->GetName(), static_cast<int>(i)});
  }
  return list;
}

view::Layout* LayoutOfComboValue(const DocumentContext& context, int kind, int value) {
  if (kind < 0 || kind >= DocumentContext::kLayoutKindCount || value < 0) return nullptr;
  const auto& layouts = context.GetLayouts(kind);
  // The pointer is borrowed from the context's list, which keeps the ownership, so it must not
  // outlive the layout there.
  return static_cast<size_t>(value) < layouts.size() ? layouts[static_cast<size_t>(value)].get() : nullptr;
}

ComboList BuildBottomViewList(bool spreadsheet_export, int bottom_view_choice) {
  ComboList list;
  list.items.push_back({GetText(51633), 0});
  list.items.push_back({GetText(84061), 1});
  if (!spreadsheet_export) {
    list.items.push_back({GetText(84060), 2});
    list.items.push_back({GetText(300344), 8});
  }
  // The two usage views are not in an export's list, so choices 2 and 8 show as 0. Choice 1 stays
  // as it is, and a choice that no item carries leaves the list without a selection.
  const int shown = spreadsheet_export && (bottom_view_choice == 2 || bottom_view_choice == 8) ? 0 : bottom_view_choice;
  list.selection = FindComboValue(list, shown);
  return list;
}

TimescaleList BuildTimescaleList(const view::DateRange* range) {
  TimescaleList list;
  if (range == nullptr) return list;
  if (range->show_primary_dates) {
    if (range->timescale_type == 1) {
      // Positions 3 to 5 carry the date scales 4, 5 and 6. A range of this type with another date
      // scale, such as 9, gets no selection.
      for (size_t i = 3; i < 6; ++i) list.items.push_back({ResourceString(kCalendarScales[i].caption), kCalendarScales[i].date_scale});
    } else {
      for (const ScaleItem& item : kCalendarScales) list.items.push_back({ResourceString(item.caption), item.date_scale});
    }
    list.selection = FindComboValue(list, range->date_scale);
  } else {
    // Unit 1 and date scale 1 are the same number, so this flag is what tells ApplyTimescaleItem
    // which of the two fields to write.
    list.ordinal = true;
    for (const ScaleItem& item : kOrdinalUnits) list.items.push_back({ResourceString(item.caption), item.date_scale});
    // An unknown unit falls back to the first item, while the calendar branch leaves an unknown
    // scale unselected.
    list.selection = std::max(0, FindComboValue(list, range->ordinal_unit));
  }
  return list;
}

TimescaleList BuildAssignmentTimescaleList(const view::DateRange* range) {
  TimescaleList list;
  // The items do not depend on the range, so the list is filled even when the range is null.
  for (size_t i = 0; i < 7; ++i) list.items.push_back({ResourceString(kCalendarScales[i].caption), kCalendarScales[i].date_scale});
  if (range != nullptr) list.selection = FindComboValue(list, range->date_scale);
  return list;
}

bool ApplyTimescaleItem(view::DateRange& range, const TimescaleList& list, int position) {
  // Also turns away -1, the position that stands for no selection, and leaves the range unchanged.
  if (position < 0 || static_cast<size_t>(position) >= list.items.size()) return false;
  const int value = list.items[static_cast<size_t>(position)].value;
  if (list.ordinal)
    range.ordinal_unit = value;
  else
    range.date_scale = value;
  return true;
}

int TimescaleSliderPosition(const view::DateRange& range) { return static_cast<int>(range.base_cell_width); }

int AssignmentTimescaleSliderPosition(const view::DateRange& range, float dpi_scale) {
  // The cast drops the fraction: a width of 12.5 at a scale of 1.5 is 18.75 and gives 18. The
  // result is not limited to the slider's minimum and maximum here.
  return static_cast<int>(range.cell_width * dpi_scale);
}

MenuEntries BuildOutlineMenu(int outline_button, bool table_exists, std::span<const int32_t> group_fields,
                             int deepest, const document::Document* document) {
  MenuEntries menu;
  const auto button = std::find_if(std::begin(kOutlineButtons), std::end(kOutlineButtons),
                                   [&](const OutlineButton& b) { return b.button == outline_button; });
  // A button missing from kOutlineButtons and a missing table both give an empty menu.
  if (button == std::end(kOutlineButtons) || !table_exists) return menu;
  menu.push_back({button->expand_id, ResourceString(kStrExpandAll), button->expand_image});
  menu.push_back({button->collapse_id, ResourceString(kStrCollapseAll), button->collapse_image});
  // Resource, OBS and role buttons have no level rule, so their menus end after the two fixed
  // entries.
  if (button->levels == nullptr) return menu;
  // A default entry has id 0, which makes it a separator.
  menu.push_back({});
  for (const OutlineEntry& entry : BuildOutlineEntries(*button->levels, group_fields, deepest)) {
    // The entry with the rule's base id is the one for all levels; it belongs to no single field
    // and takes its caption from the string table.
    if (entry.id == button->levels->base_id) {
      menu.push_back({entry.id, ResourceString(kStrAllLevels)});
      continue;
    }
    std::wstring caption = FieldTitle(document, entry.field);
    // Only entries with a depth above 0 get the number, which tells apart several levels that come
    // from one field. Without a document the field title is empty and the suffix stands alone.
    if (entry.depth > 0) caption += FormatLevelSuffix(ResourceString(kStrLevelSuffix), entry.depth);
    menu.push_back({entry.id, std::move(caption)});
  }
  return menu;
}

// Collects the group-by fields in layout order and the deepest visible level, then leaves the
// building to the other overload. A missing layout or row list just leaves the fields empty or the
// depth 0; only a missing table empties the menu.
MenuEntries BuildOutlineMenu(int outline_button, view::View* table) {
  std::vector<int32_t> fields;
  int deepest = 0;
  const document::Document* document = nullptr;
  if (table != nullptr) {
    document = table->GetDocument();
    if (view::Layout* layout = table->GetLayout())
      if (const view::GroupSortBy* groups = layout->GetGroupSortBy())
        for (const auto& group : groups->group_bys) fields.push_back(group->field_id);
    if (const view::RowList* rows = table->GetVisibleRows()) deepest = static_cast<int>(rows->GetDeepestLevel());
  }
  return BuildOutlineMenu(outline_button, table != nullptr, fields, deepest, document);
}

MenuEntries BuildWBSGroupMenu(const document::Document* document, bool table_exists) {
  MenuEntries menu;
  if (!table_exists) return menu;
  AddGroupEntry(menu, kWBSDefault, GetText(kTextDefault));
  // Leaving an entry out does not move the others, because the entries before the code types have
  // fixed ids.
  if (HasField(document, kWBSPathField)) AddGroupEntry(menu, kWBSPath, FieldTitle(document, kWBSPathField));
  if (HasField(document, kWBSManagerField)) AddGroupEntry(menu, kWBSManager, FieldTitle(document, kWBSManagerField));
  const size_t types = FittingCodeTypes(document, kWBSFirstCodeType, kWBSGroupIds, 1);
  for (size_t i = 0; i < types; ++i)
    AddGroupEntry(menu, kWBSFirstCodeType + static_cast<int>(i), CodeTypeName(document, i));
  // The id of List moves with the number of types: 2343 without any, 2346 with three. It must not
  // be stored as a constant.
  AddGroupEntry(menu, kWBSFirstCodeType + static_cast<int>(types), GetText(kTextList));
  return menu;
}

MenuEntries BuildProjectGroupMenu(const document::Document* document, bool table_exists) {
  MenuEntries menu;
  if (!table_exists) return menu;
  AddGroupEntry(menu, kProjCustomize, GetText(kTextCustomize));
  AddGroupEntry(menu, kProjList, GetText(kTextList));
  if (HasField(document, kProjManagerField)) AddGroupEntry(menu, kProjManager, FieldTitle(document, kProjManagerField));
  AddGroupEntry(menu, kProjStatus, GetText(kTextStatus));
  if (HasField(document, kProjPriorityField))
    AddGroupEntry(menu, kProjPriority, FieldTitle(document, kProjPriorityField));
  // Nothing is reserved, since List has a fixed id ahead of the code types in this menu.
  const size_t types = FittingCodeTypes(document, kProjFirstCodeType, kProjectGroupIds, 0);
  for (size_t i = 0; i < types; ++i)
    AddGroupEntry(menu, kProjFirstCodeType + static_cast<int>(i), CodeTypeName(document, i));
  return menu;
}

GroupCommand DecodeWBSGroupCommand(const document::Document* document, int id) {
  // The same arguments as in BuildWBSGroupMenu; a different reserve would misread List once the
  // range is full.
  const size_t types = FittingCodeTypes(document, kWBSFirstCodeType, kWBSGroupIds, 1);
  switch (id) {
    case kWBSDefault: return {GroupChoice::kDefault};
    case kWBSPath: return {GroupChoice::kWBSPath};
    case kWBSManager: return {GroupChoice::kManager};
    default: break;
  }
  // Keeps the offset below from going negative before it is cast to an unsigned type.
  if (id < kWBSFirstCodeType) return {};
  const auto offset = static_cast<size_t>(id - kWBSFirstCodeType);
  // With three types, 2345 is code type 2, 2346 is List and 2347 is nothing.
  if (offset < types) return {GroupChoice::kCodeType, offset};
  if (offset == types) return {GroupChoice::kList};
  return {};
}

GroupCommand DecodeProjectGroupCommand(const document::Document* document, int id) {
  const size_t types = FittingCodeTypes(document, kProjFirstCodeType, kProjectGroupIds, 0);
  switch (id) {
    case kProjCustomize: return {GroupChoice::kCustomize};
    case kProjList: return {GroupChoice::kList};
    case kProjManager: return {GroupChoice::kManager};
    case kProjStatus: return {GroupChoice::kStatus};
    case kProjPriority: return {GroupChoice::kPriority};
    default: break;
  }
  if (id < kProjFirstCodeType) return {};
  const auto offset = static_cast<size_t>(id - kProjFirstCodeType);
  // No List follows the types here, so an id just past the last one decodes to kNone.
  if (offset < types) return {GroupChoice::kCodeType, offset};
  return {};
}

// The reverse of DecodeWBSGroupCommand, for finding the entry of a given grouping.
int WBSGroupCommandOf(const document::Document* document, GroupCommand command) {
  const size_t types = FittingCodeTypes(document, kWBSFirstCodeType, kWBSGroupIds, 1);
  switch (command.choice) {
    case GroupChoice::kDefault: return kWBSDefault;
    case GroupChoice::kWBSPath: return kWBSPath;
    case GroupChoice::kManager: return kWBSManager;
    case GroupChoice::kCodeType:
      // Without this check, index 3 in a menu of three types would give 2346, the id of List.
      return command.code_type < types ? kWBSFirstCodeType + static_cast<int>(command.code_type) : 0;
    case GroupChoice::kList: return kWBSFirstCodeType + static_cast<int>(types);
    // Choices that only the project menu has, such as kStatus, end here with 0.
    default: return 0;
  }
}

int ProjectGroupCommandOf(const document::Document* document, GroupCommand command) {
  const size_t types = FittingCodeTypes(document, kProjFirstCodeType, kProjectGroupIds, 0);
  switch (command.choice) {
    case GroupChoice::kCustomize: return kProjCustomize;
    case GroupChoice::kList: return kProjList;
    case GroupChoice::kManager: return kProjManager;
    case GroupChoice::kStatus: return kProjStatus;
    case GroupChoice::kPriority: return kProjPriority;
    case GroupChoice::kCodeType:
      // A code type that was cut off at the range's end has no entry, so it gives 0 and not an id
      // beyond the range.
      return command.code_type < types ? kProjFirstCodeType + static_cast<int>(command.code_type) : 0;
    default: return 0;
  }
}

MenuEntries BuildCustomReportMenu(const DocumentContext& context) {
  MenuEntries menu;
  // 2222 - 2122 + 1 makes room for 101 reports.
  const size_t fitting = static_cast<size_t>(kCustomReportIds.last - kCustomReportIds.first + 1);
  // The item of the report on screen carries the mark.
  for (size_t i = 0; i < context.custom_reports.size() && i < fitting; ++i)
    menu.push_back({kCustomReportIds.first + static_cast<int>(i), context.custom_reports[i]->GetName(), -1, true});
  return menu;
}

int CustomReportIndexOfCommand(const DocumentContext& context, int id) {
  if (!kCustomReportIds.Contains(id)) return -1;
  const auto index = static_cast<size_t>(id - kCustomReportIds.first);
  // An id can lie in the range and still have no report: with four reports, 2125 gives 3 and 2126
  // gives -1.
  return index < context.custom_reports.size() ? static_cast<int>(index) : -1;
}

std::wstring FormatTraceLevel(uint32_t level) { return std::to_wstring(level); }

ComboList BuildTraceLogicBoxStyleList(int box_style) {
  ComboList list;
  for (size_t i = 0; i < std::size(kBoxStyleTexts); ++i)
    list.items.push_back({GetText(kBoxStyleTexts[i]), static_cast<int>(i)});
  // A style outside 0 to 5 matches no item and leaves the selection at -1.
  list.selection = FindComboValue(list, box_style);
  return list;
}

std::wstring FormatLevelSuffix(const std::wstring& pattern, int level) {
  std::wstring text = pattern;
  // Only the first "%d" is replaced, and a pattern without one comes back unchanged, so a faulty
  // translation cannot cause a formatting error.
  const size_t at = text.find(L"%d");
  if (at != std::wstring::npos) text.replace(at, 2, std::to_wstring(level));
  return text;
}

}  // namespace primavera::app
