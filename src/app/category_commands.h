#pragma once
// What the commands of the Projects, Resources, Assignments, OBS, Roles and
// Project Expenses categories change, without a window: the current layout
// picked in a combo, the outline of a table, the Go To scroll position, the
// timescale of a layout, the grouping picked in the Projects Group menu, the
// project auto-filter row and the sizes of the bottom row. The frame's
// handlers find the control, the pane and the view, call these and repaint.
//
// Menu entries are told apart by their ids and the fields they stand for,
// never by their captions, which change with the language.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/ribbon_lists.h"

class DocumentContext;

namespace primavera::document {
class Document;
}

namespace primavera::view {
class View;
class Row;
class GroupSortBy;
struct DateRange;
}  // namespace primavera::view

namespace primavera::app {

// The layout of `kind` named `name` becomes the kind's current layout; false
// (nothing changed) when the kind's list has no layout of that name.
bool SelectCurrentLayout(DocumentContext& context, int kind, const std::wstring& name);

// --- Outline menus ---

enum class OutlineOperation { kExpandAll, kCollapseAll, kLevel };
// Whether the detail pane's sub-table is rebuilt after the operation.
enum class DetailRebuild { kNo, kYes, kWhenBottomRowShown };

struct OutlineCommand {
  int id;
  int last_id;  // == id but for the level entries
  int category;
  OutlineOperation operation;
  DetailRebuild rebuild;
  int all_levels_id;  // level entries: the entry that shows every level
};

// The Expand All, Collapse All and level entries of the Projects, Resources,
// Assignments, OBS and Roles outline menus; null for any other id.
const OutlineCommand* FindOutlineCommand(int id);

// Runs the entry's operation on the table. A level entry expands everything,
// then collapses to its level (id - all-levels id) unless it is the
// all-levels entry; an id outside the entry's range changes nothing.
void RunOutlineCommand(const OutlineCommand& command, view::View& table, int id);

// --- Go to Project / Go to Assignment ---

// Start-date fields read by the two commands.
inline constexpr int32_t kProjectStartField = 334;
inline constexpr int32_t kAssignmentStartField = 686;

// The start time (seconds) of the selected row to scroll to: a project row
// (an assignment row for Go to Assignment) or a band, whose value is its
// summary. None for other rows, null values and time 0.
std::optional<int64_t> GotoStartTime(view::Row* row, bool assignment);

// The chart's horizontal scroll position for a date at x: x - 100 beyond
// 100, else x itself. Negative positions become 0.
int32_t GotoScrollPosition(int32_t x);

// --- Timescales (the combo items carry their scale, see ribbon_lists) ---

// The Projects slider sets the base cell width and recomputes the cell width.
void ApplyProjectTimescaleSlider(view::DateRange& range, int position);
// The Assignments slider sets the cell width itself, at the screen scale.
void ApplyAssignmentTimescaleSlider(view::DateRange& range, int position, float screen_scale);

// --- The Projects Group menu ---

inline constexpr int kProjectGroupCustomizeId = 2394;
inline constexpr int kProjectGroupListId = 2395;
inline constexpr int kProjectGroupLastId = 2444;
inline constexpr int32_t kProjectStatusField = 387;
inline constexpr int32_t kProjectPriorityField = 385;
inline constexpr int32_t kProjectFirstGroupField = 391;  // the project's manager
inline constexpr int32_t kWBSGroupField = 433;
inline constexpr int32_t kWBSPathField = 537;
inline constexpr int32_t kWBSManagerField = 535;

// One entry of a Group menu: what it groups by.
enum class GroupEntryKind { kCustomize, kList, kField };
struct GroupMenuEntry {
  int id = 0;
  GroupEntryKind kind = GroupEntryKind::kField;
  int32_t field = 0;  // kField only
};

// The entry with that id, or null.
const GroupMenuEntry* FindGroupEntry(std::span<const GroupMenuEntry> entries, int id);

// What an id of the Projects or WBS Group menu built for `document` groups
// by (the ribbon's menus decode their own ids); none for an id the menu
// does not hold. A code type's entry stands for its project-code field.
std::optional<GroupMenuEntry> ProjectGroupEntry(const document::Document* document, int id);
std::optional<GroupMenuEntry> WBSGroupEntry(const document::Document* document, int id);
// The entries of a filled menu, separators and unknown ids left out.
std::vector<GroupMenuEntry> ProjectGroupEntries(const document::Document* document, const MenuEntries& menu);
std::vector<GroupMenuEntry> WBSGroupEntries(const document::Document* document, const MenuEntries& menu);

// Picking a List or field entry: every grouping level goes and, for a field
// entry, one level by its field is added. Customize changes nothing here.
void ApplyGroupEntry(view::GroupSortBy& group_sort, const GroupMenuEntry& entry);

// The checked entry of the Projects Group menu for the grouping: List without
// levels, Customize with more than one, else the entry of the one level's
// field (Customize when none has it).
int ProjectGroupCheck(const view::GroupSortBy& group_sort, std::span<const GroupMenuEntry> entries);
// After the grouping dialog: List without levels, else Customize.
int ResetProjectGroupCheck(const view::GroupSortBy& group_sort);

// The checked entry of the WBS Group menu: the List entry without levels,
// the first entry ("Default") for grouping by WBS (433), else the entry of
// the first level's field; 1 (none) without a match.
int WBSGroupCheck(const view::GroupSortBy& group_sort, std::span<const GroupMenuEntry> entries);

// --- Auto-filter row of the project table ---

inline constexpr int kProjectAutoFilterKind = 2;
// Switches the document's auto-filter row of `table_kind`; switching it off
// clears the auto-filters of every layout of `layout_kind`. True when it was
// switched off (the table is then rebuilt).
bool ToggleAutoFilterRow(DocumentContext& context, int table_kind, int layout_kind);
// Switches the row; switching it off clears the auto-filters of every project
// layout. True when it was switched off (the table is then rebuilt).
bool ToggleProjectAutoFilter(DocumentContext& context);

// --- The bottom row ---

struct BottomRowSizes {
  int top = 0;
  int bottom = 0;
  bool opened = false;
};
// The Details buttons: a hidden bottom row (height 0 or less) opens to 500
// pixels, an open one closes.
inline constexpr int kOpenedBottomRowHeight = 500;
BottomRowSizes ToggleBottomRow(int client_height, int bottom_pane_height);

}  // namespace primavera::app
