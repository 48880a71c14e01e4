#include "uikit/list_typing.h"

#include <wx/listctrl.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace primavera::uikit {

namespace {

// Every item under the hidden root, each before its own children.
std::vector<wxTreeItemId> ItemsInTreeOrder(const wxTreeCtrl& tree) {
  std::vector<wxTreeItemId> items;
  const wxTreeItemId root = tree.GetRootItem();
  if (!root.IsOk()) return items;
  std::vector<wxTreeItemId> pending{root};
  while (!pending.empty()) {
    const wxTreeItemId item = pending.back();
    pending.pop_back();
    if (item != root) items.push_back(item);
    std::vector<wxTreeItemId> children;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
      children.push_back(child);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return items;
}

// What a control's handlers share: the spelling, and whether the selection
// is being moved by a pick (so that its change does not start a new one).
struct TypingState {
  TypedPick typed{std::vector<std::wstring>()};
  bool picking = false;
};

// `pick` answers whether the key was typing; `select_event` is the
// control's selection change. A selection made otherwise (a click, the
// dialog's buttons) or the focus coming back starts a new spelling.
template <typename Control, typename SelectEvent>
void BindTyping(Control& control, SelectEvent select_event,
                std::function<bool(TypingState&, const wxKeyEvent&)> pick) {
  auto state = std::make_shared<TypingState>();
  control.Bind(wxEVT_KEY_DOWN, [state, pick](wxKeyEvent& event) {
    if (!pick(*state, event)) event.Skip();
  });
  control.Bind(select_event, [state](wxEvent& event) {
    if (!state->picking) state->typed.Restart();
    event.Skip();
  });
  control.Bind(wxEVT_SET_FOCUS, [state](wxFocusEvent& event) {
    state->typed.Restart();
    event.Skip();
  });
}

}  // namespace

PickKey PickKeyOf(const wxKeyEvent& event) {
  PickKey key;
  switch (event.GetKeyCode()) {
    case WXK_SHIFT:
    case WXK_CONTROL:
    case WXK_ALT:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
    case WXK_CAPITAL:
    case WXK_NUMLOCK:
    case WXK_SCROLL:
      key.modifier_key = true;
      return key;
    default:
      break;
  }
  const wxChar c = static_cast<wxChar>(event.GetUnicodeKey());
  // A key wx has no name for and that types nothing (AltGr) is a modifier too.
  if (event.GetKeyCode() == WXK_NONE && c == 0) {
    key.modifier_key = true;
    return key;
  }
  key.character = c == WXK_NONE ? 0 : c;
  key.command = (event.GetModifiers() & (wxMOD_CONTROL | wxMOD_ALT | wxMOD_META)) != 0;
  return key;
}

void PickByTyping(wxTreeCtrl& tree) {
  BindTyping(tree, wxEVT_TREE_SEL_CHANGED, [&tree](TypingState& state, const wxKeyEvent& event) {
    TypedPick& typed = state.typed;
    // The items as they are now: the dialog fills the tree anew after each action.
    const std::vector<wxTreeItemId> items = ItemsInTreeOrder(tree);
    std::vector<std::wstring> texts;
    texts.reserve(items.size());
    for (const wxTreeItemId& item : items) texts.push_back(tree.GetItemText(item).ToStdWstring());
    typed.SetChoices(texts);
    if (!typed.Press(PickKeyOf(event))) return false;
    if (typed.picked() < 0) return true;
    const wxTreeItemId item = items[static_cast<size_t>(typed.picked())];
    state.picking = true;
    tree.UnselectAll();
    tree.SelectItem(item);
    tree.SetFocusedItem(item);
    tree.EnsureVisible(item);
    state.picking = false;
    return true;
  });
}

void PickByTyping(wxListCtrl& list) {
  BindTyping(list, wxEVT_LIST_ITEM_SELECTED, [&list](TypingState& state, const wxKeyEvent& event) {
    TypedPick& typed = state.typed;
    std::vector<std::wstring> texts;
    texts.reserve(static_cast<size_t>(list.GetItemCount()));
    for (long i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i).ToStdWstring());
    typed.SetChoices(texts);
    if (!typed.Press(PickKeyOf(event))) return false;
    if (typed.picked() < 0) return true;
    const long picked = typed.picked();
    state.picking = true;
    for (long i = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = list.GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
      if (i != picked) list.SetItemState(i, 0, wxLIST_STATE_SELECTED);
    list.SetItemState(picked, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list.EnsureVisible(picked);
    state.picking = false;
    return true;
  });
}

}  // namespace primavera::uikit
