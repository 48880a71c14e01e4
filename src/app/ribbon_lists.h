#pragma once
// What the ribbon's run-time controls hold: the layout and timescale combo
// boxes, the bottom-view combo, the Outline and Group drop-downs, the custom
// report drop-down and the trace-logic controls, built from the document
// context and the views without any window.
//
// Every entry carries the value it stands for (a command id, a layout's
// position in its list, a date scale, a bottom-view choice): handlers find
// what was picked by that value, never by comparing captions, which are
// translated. Each drop-down has a fixed id range in the command map; the
// builders never give an entry an id past its range's end, so no entry can
// reach another command.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class DocumentContext;

namespace primavera::document {
class Document;
}
namespace primavera::view {
class Layout;
class View;
struct DateRange;
}  // namespace primavera::view

namespace primavera::app {

// --- Element ids of the run-time controls ---
inline constexpr int kActivityLayoutCombo = 1130, kWBSLayoutCombo = 1131, kProjectLayoutCombo = 1143,
                     kResourceLayoutCombo = 1146, kAssignmentLayoutCombo = 1275, kLinearLayoutCombo = 2311,
                     kProjectCostLayoutCombo = 2322;
inline constexpr int kBottomViewCombo = 1405;
inline constexpr int kActivityTimescaleCombo = 1140, kWBSTimescaleCombo = 1141, kProjectTimescaleCombo = 1142,
                     kAssignmentTimescaleCombo = 1282;
inline constexpr int kActivityTimescaleSlider = 1148, kWBSTimescaleSlider = 1149, kProjectTimescaleSlider = 1150,
                     kAssignmentTimescaleSlider = 1283;
inline constexpr int kTimescaleSliderMin = 5, kTimescaleSliderMax = 300;
inline constexpr int kActivityOutlineButton = 1650, kWBSOutlineButton = 1700, kProjectOutlineButton = 1750,
                     kResourceOutlineButton = 1800, kAssignmentOutlineButton = 1850, kOBSOutlineButton = 1900,
                     kRoleOutlineButton = 1950;
inline constexpr int kWBSGroupButton = 2339, kProjectGroupButton = 2393, kCustomReportsButton = 2096;
inline constexpr int kTraceLogicPredLevelEdit = 1436, kTraceLogicSuccLevelEdit = 1438,
                     kTraceLogicBoxStyleCombo = 1434;
inline constexpr int kTraceLevelMin = 0, kTraceLevelMax = 100;

// An inclusive id range of the command map.
struct IdRange {
  int first;
  int last;
  constexpr bool Contains(int id) const { return id >= first && id <= last; }
};
inline constexpr IdRange kActivityOutlineIds{1651, 1699}, kWBSOutlineIds{1701, 1749},
    kProjectOutlineIds{1751, 1799}, kAssignmentOutlineIds{1851, 1899};
inline constexpr IdRange kWBSGroupIds{2340, 2390}, kProjectGroupIds{2394, 2444}, kCustomReportIds{2122, 2222};

// Resource strings of the captions.
inline constexpr int32_t kStrExpandAll = 503, kStrCollapseAll = 504, kStrAllLevels = 321, kStrLevelSuffix = 318;

// --- Combo boxes ---
// One item: its caption and the value it stands for.
struct ComboItem {
  std::wstring caption;
  int value = 0;
};
struct ComboList {
  std::vector<ComboItem> items;
  int selection = -1;  // position; -1 none
  bool ordinal = false;  // a timescale combo whose items carry ordinal units
};
// The position of the first item with `value`; -1 when none.
int FindComboValue(const ComboList& list, int value);

// The layout kind (DocumentContext::LayoutKind) a layout combo lists, and
// back; -1 / 0 when the id or kind is not one of the seven.
int LayoutKindOfCombo(int combo_id);
int LayoutComboOfKind(int kind);

// The layouts of the kind in list order (linear-scheduling layouts only for
// the first project), each item's value its position in the context's list;
// the current layout of the kind selected when one is named so.
ComboList BuildLayoutComboList(const DocumentContext& context, int kind);
// The layout an item's value stands for; null when the list no longer has it.
view::Layout* LayoutOfComboValue(const DocumentContext& context, int kind, int value);

// Bottom views: values are bottom-view choices (0 Details, 1 Trace Logic,
// 2 Resource Usage Profile, 8 Stacked Histogram); a spreadsheet export gets
// only the first two, and its usage choices select Details.
ComboList BuildBottomViewList(bool spreadsheet_export, int bottom_view_choice);

// Timescale of an activity, WBS or project layout. Calendar items carry the
// date scale they set (for timescale type 1 the first three carry 4, 5, 6);
// ordinal items carry the ordinal unit. Empty without a date range.
using TimescaleList = ComboList;
TimescaleList BuildTimescaleList(const view::DateRange* range);
// The assignment timescale: the seven calendar scales 1 to 6 and 8, whatever
// the range says; the selection only when there is a range.
TimescaleList BuildAssignmentTimescaleList(const view::DateRange* range);
// What picking `position` of a list built from `range` does to it: the date
// scale or the ordinal unit becomes the item's value. False when the position
// is not an item.
bool ApplyTimescaleItem(view::DateRange& range, const TimescaleList& list, int position);

// Slider positions: the base cell width (activity, WBS and project layouts)
// or the cell width times the screen scale (assignments), truncated.
int TimescaleSliderPosition(const view::DateRange& range);
int AssignmentTimescaleSliderPosition(const view::DateRange& range, float dpi_scale);

// --- Drop-down menus ---
struct MenuEntry {
  int id = 0;  // 0 for a separator
  std::wstring caption;
  int image = -1;  // small image index; -1 none
  // Shown with a check mark when its update handler sets one.
  bool checkable = false;
  bool IsSeparator() const { return id == 0; }
};
using MenuEntries = std::vector<MenuEntry>;

// The Outline drop-down of the button (1650, 1700, ... 1950) for `table`
// (null: empty menu). Expand All and Collapse All, then for the four grouped
// kinds a separator, the all-levels entry and one entry per grouping level.
MenuEntries BuildOutlineMenu(int outline_button, view::View* table);
// The same from its parts, for tests: the layout's group-by fields in order,
// the deepest visible outline level and the document whose catalogue titles
// the fields (null: captions empty).
MenuEntries BuildOutlineMenu(int outline_button, bool table_exists, std::span<const int32_t> group_fields,
                             int deepest, const document::Document* document);

// WBS grouping: Default, WBS Path, Responsible Manager, one per project code
// type, List. Code types that would not fit the id range are left out, so
// List always gets an id of the range. The entries of both Group menus are
// checkable: the one of the grouping in use shows the mark.
MenuEntries BuildWBSGroupMenu(const document::Document* document, bool table_exists);
// Project grouping: Customize..., List, Responsible Manager, Status, Project
// Leveling Priority, one per project code type (capped at the range's end).
MenuEntries BuildProjectGroupMenu(const document::Document* document, bool table_exists);

// What a WBS or project group entry asks for.
enum class GroupChoice { kNone, kDefault, kWBSPath, kManager, kCodeType, kList, kCustomize, kStatus, kPriority };
struct GroupCommand {
  GroupChoice choice = GroupChoice::kNone;
  size_t code_type = 0;  // index into the document's project code types, for kCodeType
};
// Decodes an id the menu built for `document` gives; kNone for an id the
// menu does not hold.
GroupCommand DecodeWBSGroupCommand(const document::Document* document, int id);
GroupCommand DecodeProjectGroupCommand(const document::Document* document, int id);
// The id of a choice in the menu of `document`; 0 when the menu has none.
int WBSGroupCommandOf(const document::Document* document, GroupCommand command);
int ProjectGroupCommandOf(const document::Document* document, GroupCommand command);

// One entry per custom report of the context, 2122 + its index, checkable;
// reports past the range's end get no entry.
MenuEntries BuildCustomReportMenu(const DocumentContext& context);
// The index of the custom report an id stands for; -1 outside the range or
// the list.
int CustomReportIndexOfCommand(const DocumentContext& context, int id);

// --- Trace logic ---
// The level a setting is shown as, and the six box styles (value = style,
// selection = the style when it is 0 to 5).
std::wstring FormatTraceLevel(uint32_t level);
ComboList BuildTraceLogicBoxStyleList(int box_style);

// "%d" in a resource string replaced by the number (the table's texts are
// never used as printf formats).
std::wstring FormatLevelSuffix(const std::wstring& pattern, int level);

}  // namespace primavera::app
