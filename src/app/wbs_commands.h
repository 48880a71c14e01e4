#pragma once
// What the WBS ribbon commands change, apart from the window: the grouping
// chosen in the Group drop-down and the state of the Group and Sort buttons.
//
// A Group entry is known by its command id (DecodeWBSGroupCommand), so a
// project code type named like one of the fixed entries ("Default", "WBS
// Path", "Responsible Manager", "List") is still that code type.

#include "app/activity_commands.h"
#include "app/ribbon_lists.h"

namespace primavera::document {
class Document;
}

namespace primavera::view {
class Layout;
class GroupSortBy;
}  // namespace primavera::view

namespace primavera::app {

// The checked WBS-group entry when no entry carries the check mark.
inline constexpr int kNoCheckedGroup = 1;

// Regroups: every grouping level and every sort key goes, then the entry's
// level is added (none for List, and none for a code type whose WBS field
// the catalogue does not have).
// False, changing nothing, for a command that is no WBS grouping choice.
bool ApplyWBSGroupChoice(view::GroupSortBy& grouping, const GroupCommand& command, const document::Document& document);

// The Sort button: enabled in the WBS category unless the first grouping
// level is the WBS hierarchy, a project code, or a field the catalogue does
// not know (the table then keeps its own order); checked with a sort key.
CommandState WBSSortButtonState(bool open, bool category_shown, view::Layout* layout);
// The Group button: checked when the layout groups and an entry is checked.
CommandState WBSGroupButtonState(bool open, bool category_shown, view::Layout* layout, int checked_entry);

}  // namespace primavera::app
