#pragma once
// What the WBS ribbon commands change, apart from the window: the grouping
// chosen in the Group drop-down and the state of the Group and Sort buttons.
//
// The drop-down's entries are told apart by command id: Default, WBS Path
// and Responsible Manager first, one entry per project code type of the
// document in document order, List last. A code type named like one of the
// fixed entries is still that code type.

#include <cstddef>
#include <optional>

#include "app/activity_commands.h"

namespace primavera::document {
class Document;
}

namespace primavera::view {
class Layout;
class GroupSortBy;
}  // namespace primavera::view

namespace primavera::app {

// The command ids the command map gives the Group drop-down.
inline constexpr int kWBSGroupFirst = 2340, kWBSGroupLast = 2390;
// The checked WBS-group entry when no entry carries the check mark.
inline constexpr int kNoCheckedGroup = 1;

enum class WBSGroupKind { kDefault, kWBSPath, kResponsibleManager, kCodeType, kList };

struct WBSGroupEntry {
  int id = 0;
  WBSGroupKind kind = WBSGroupKind::kList;
  // The code type's index in the document's list (kCodeType only).
  size_t code_type = 0;
};

// The code types that get an entry: as many as fit before List within the
// range.
size_t WBSGroupCodeTypeCount(size_t code_types);
// The entry a command id stands for in the drop-down of a document with
// `code_types` project code types; nullopt for an id the menu does not hold.
std::optional<WBSGroupEntry> WBSGroupEntryOfCommand(int id, size_t code_types);

// Regroups: every grouping level and every sort key goes, then the entry's
// level is added (none for List, and none for a code type whose WBS field
// the catalogue does not have).
void ApplyWBSGroupEntry(view::GroupSortBy& grouping, const WBSGroupEntry& entry, const document::Document& document);

// The Sort button: enabled in the WBS category unless the first grouping
// level is the WBS hierarchy, a project code, or a field the catalogue does
// not know (the table then keeps its own order); checked with a sort key.
CommandState WBSSortButtonState(bool open, bool category_shown, view::Layout* layout);
// The Group button: checked when the layout groups and an entry is checked.
CommandState WBSGroupButtonState(bool open, bool category_shown, view::Layout* layout, int checked_entry);

}  // namespace primavera::app
