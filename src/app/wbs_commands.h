#pragma once
// What the WBS ribbon commands change, apart from the window: the grouping
// chosen in the Group drop-down and the state of the Group and Sort buttons.
//
// A Group entry is known by its command id (WBSGroupEntry), so a project
// code type named like one of the fixed entries ("Default", "WBS Path",
// "Responsible Manager", "List") is still that code type.

#include "app/activity_commands.h"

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

// Regroups by the Group entry `id` of the menu built for the document:
// every grouping level and every sort key goes, then the entry's level is
// added (none for List). False, changing nothing, for an id the menu does
// not hold.
bool ApplyWBSGroupEntry(view::GroupSortBy& grouping, const document::Document* document, int id);

// The Sort button: enabled in the WBS category unless the first grouping
// level is the WBS hierarchy, a project code, or a field the catalogue does
// not know (the table then keeps its own order); checked with a sort key.
CommandState WBSSortButtonState(bool open, bool category_shown, view::Layout* layout);
// The Group button: checked when the layout groups and an entry is checked.
CommandState WBSGroupButtonState(bool open, bool category_shown, view::Layout* layout, int checked_entry);

}  // namespace primavera::app
