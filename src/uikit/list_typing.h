#pragma once
// Picking by typing in the tree and list controls that wx draws itself on
// GTK, as the choice cells pick (TypedPick): the letters of every interface
// language folded whatever the process locale, one spelling until a letter
// spells nothing, and one selection that moves to the pick. The controls'
// own search takes ASCII letters only, folds by the process locale, forgets
// the spelling on a timer and, where several items may be selected, adds
// each pick to the selection.

#include "uikit/typed_pick.h"

class wxKeyEvent;
class wxListCtrl;
class wxTreeCtrl;

namespace primavera::uikit {

// A key as the typing sees it, from its key-down event.
PickKey PickKeyOf(const wxKeyEvent& event);

// Letters typed in `tree` pick the first item in tree order that starts
// with what they spell, the items of collapsed branches included: it
// becomes the only selected item, its branch opens and it scrolls into
// view. A click or the focus coming back starts a new spelling.
void PickByTyping(wxTreeCtrl& tree);

// The same in a list, in item order.
void PickByTyping(wxListCtrl& list);

}  // namespace primavera::uikit
