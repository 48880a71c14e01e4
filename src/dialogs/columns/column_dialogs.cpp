/*
 * Runs two modal dialogs: one picks and orders the columns of a table, the other edits one
 * column's title, width and alignment. In the chooser, a button handler passes the selection to
 * the model, and Fill then rebuilds both lists from it, so the controls hold no state of their own
 * beyond selection, scrolling and the remembered open groups. Rebuilding destroys the old tree
 * items, so whatever must survive it is read beforehand. The column editor copies its controls
 * into its model before calling it and shows the model's values afterwards.
 */
#include "dialogs/columns/column_dialogs.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/valtext.h>

#include "dialogs/filters/filter_dialogs.h"
#include "dialogs/model/interval_options.h"
#include "uikit/list_typing.h"

namespace primavera::dialogs {

namespace {

constexpr int32_t kChooserTitle = 60390, kAddText = 60391, kRemoveText = 60392, kUpText = 60393,
                  kDownText = 60394, kEditText = 60395, kAvailableText = 60396, kChosenText = 60397;
constexpr int32_t kEditTitle = 60398, kTitleLabel = 60399, kWidthLabel = 60400, kAlignmentLabel = 60401,
                  kDefaultText = 60402;
// Upper end of the spin button's range only; the text box beside it accepts larger numbers.
constexpr int kWidthSpinMaximum = 1500;

// Looks up a caption by its number, so the dialogs' texts come from the string table rather than
// from literals here.
wxString Numbered(int32_t id) { return wxString(uikit::NumberedString(id)); }

// What a tree item of the available list stands for.
class ItemData final : public wxTreeItemData {
 public:
  // The tree owns this object and deletes it with its item, so a pointer from GetItemData is dead
  // once Fill has run.
  explicit ItemData(AvailableItem item) : item_(std::move(item)) {}
  const AvailableItem& item() const { return item_; }

 private:
  AvailableItem item_;
};

// Marks a tree item as a group header. Having a class apart from ItemData lets a dynamic_cast tell
// headers from fields when a selection mixes the two.
class GroupData final : public wxTreeItemData {
 public:
  explicit GroupData(ColumnGroup group) : group_(group) {}
  ColumnGroup group() const { return group_; }

 private:
  ColumnGroup group_;
};

// Gathers the direct children only, in display order; callers nest it to reach the fields under
// the groups. The same cookie must go through the whole walk, as it holds the tree's position.
std::vector<wxTreeItemId> ChildrenOf(const wxTreeCtrl& tree, const wxTreeItemId& parent) {
  std::vector<wxTreeItemId> children;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId id = tree.GetFirstChild(parent, cookie); id.IsOk(); id = tree.GetNextChild(parent, cookie))
    children.push_back(id);
  return children;
}

}  // namespace

// The kind decides whether the layout is used at all: only the main table's model receives it. The
// dialog works on the caller's context and layout, which outlive it because the call is modal.
bool RunColumnChooser(wxWindow* parent, const DocumentContext& context, ChooserKind kind, view::Layout* layout) {
  ColumnsDialog dialog(parent, context, kind, layout);
  uikit::RunModal(dialog);
  // Every button changed the layout at once: OK and Cancel only close.
  return true;
}

// Gives the edit button its control id for each kind of table; predecessors and successors share
// 2262. Zero means the kind has no such id, and Button turns it into null.
int ColumnsDialog::EditButtonId(ChooserKind kind) {
  switch (kind) {
    case ChooserKind::kMainTable: return 2254;
    case ChooserKind::kExpenses: return 2318;
    case ChooserKind::kResources: return 2261;
    case ChooserKind::kPredecessors:
    case ChooserKind::kSuccessors: return 2262;
    case ChooserKind::kProjectCost: return 2317;
    default: return 0;
  }
}

// Builds the two lists with the buttons between them, binds the handlers and fills the lists last.
// That order matters: Fill ends in UpdateButtons, which uses the add, remove, up and down buttons
// without a null check.
ColumnsDialog::ColumnsDialog(wxWindow* parent, const DocumentContext& context, ChooserKind kind,
                             view::Layout* layout)
    : KitDialog(parent, Numbered(kChooserTitle)),
      context_(context),
      model_(kind == ChooserKind::kMainTable ? ColumnChooserModel(&context, layout)
                                             : ColumnChooserModel(context, kind)) {
  // Both lists take this one width. The model says whether it follows the dialog zoom or is used
  // as it stands.
  const int width = model_.ListWidthZooms() ? uikit::ZoomedWidth(static_cast<float>(model_.ListWidth()),
                                                                 DialogZoom(&context))
                                            : model_.ListWidth();
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, wxID_ANY, Numbered(kAvailableText)), wxSizerFlags().Border(wxBOTTOM, FromDIP(4)));
  // The hidden root exists only to hold the groups, which then look like top-level items. With
  // multiple selection on, the selection has to be read with GetSelections, not GetSelection.
  available_ = new wxTreeCtrl(this, kAvailableList, wxDefaultPosition, wxSize(width, FromDIP(380)),
                              wxTR_HIDE_ROOT | wxTR_MULTIPLE | wxTR_HAS_BUTTONS | wxTR_NO_LINES |
                                  wxTR_FULL_ROW_HIGHLIGHT | wxBORDER_SUNKEN);
  left->Add(available_, wxSizerFlags(1).Expand());
  body->Add(left, wxSizerFlags(1).Expand());

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->AddStretchSpacer();
  const struct {
    int id;
    int32_t text;
  } kButtons[] = {{kAddButton, kAddText}, {kRemoveButton, kRemoveText}, {kUpButton, kUpText}, {kDownButton, kDownText}};
  for (const auto& entry : kButtons)
    buttons->Add(new wxButton(this, entry.id, Numbered(entry.text)), wxSizerFlags().Expand().Border(wxBOTTOM, FromDIP(4)));
  if (model_.HasEditColumn())
    buttons->Add(new wxButton(this, EditButtonId(kind), Numbered(kEditText)), wxSizerFlags().Expand().Border(wxTOP, FromDIP(8)));
  buttons->AddStretchSpacer();
  body->Add(buttons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, FromDIP(8)));

  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(new wxStaticText(this, wxID_ANY, Numbered(kChosenText)), wxSizerFlags().Border(wxBOTTOM, FromDIP(4)));
  chosen_ = new wxListCtrl(this, kChosenList, wxDefaultPosition, wxSize(width, FromDIP(380)),
                           wxLC_REPORT | wxLC_NO_HEADER | wxBORDER_SUNKEN);
  chosen_->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, width - FromDIP(6));
  right->Add(chosen_, wxSizerFlags(1).Expand());
  body->Add(right, wxSizerFlags(1).Expand());
  LayOutWith(body);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddSelected(); }, kAddButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(); }, kRemoveButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveUp(); }, kUpButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveDown(); }, kDownButton);
  // Bound under the same condition that created the button, so the id is a real one here.
  if (model_.HasEditColumn()) Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditColumn(); }, EditButtonId(kind));
  available_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
    UpdateButtons();
    event.Skip();
  });
  chosen_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    UpdateButtons();
    event.Skip();
  });
  // Clearing the last selected row raises no selected event, so without this handler the buttons
  // would stay enabled with nothing to act on.
  chosen_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
  uikit::PickByTyping(*available_);
  uikit::PickByTyping(*chosen_);
  Fill();
}

// Null for id zero and for an id that belongs to no button of this dialog.
wxButton* ColumnsDialog::Button(int id) const { return id ? dynamic_cast<wxButton*>(FindWindow(id)) : nullptr; }

// Rebuilds both lists from the model and reopens the groups held in expanded_. Selections are
// lost, so a caller that wants one restores it afterwards.
void ColumnsDialog::Fill() {
  // Changing the lists can raise selection events; the flag makes UpdateButtons ignore them while
  // the rows and the model do not yet match. It is cleared before the one update at the end.
  filling_ = true;
  available_->DeleteAllItems();
  const wxTreeItemId root = available_->AddRoot(wxString());
  for (const AvailableGroup& group : model_.Groups()) {
    const wxTreeItemId header = available_->AppendItem(root, wxString(group.caption), -1, -1, new GroupData(group.id));
    available_->SetItemBold(header);
    for (const AvailableItem& item : group.items)
      available_->AppendItem(header, wxString(item.text), -1, -1, new ItemData(item));
    // Expanding comes after the fields are appended, since a header without children has nothing
    // to open.
    if (expanded_.count(group.id)) available_->Expand(header);
  }
  chosen_->DeleteAllItems();
  for (size_t i = 0; i < model_.Chosen().size(); ++i)
    chosen_->InsertItem(static_cast<long>(i), wxString(model_.Chosen()[i].text));
  filling_ = false;
  UpdateButtons();
}

// Adding needs at least one selected field, so a selection of group headers alone leaves the add
// button disabled. The model decides the other buttons from the chosen rows.
void ColumnsDialog::UpdateButtons() {
  if (filling_) return;
  wxArrayTreeItemIds picked;
  available_->GetSelections(picked);
  bool any_field = false;
  for (const wxTreeItemId id : picked) any_field = any_field || dynamic_cast<ItemData*>(available_->GetItemData(id));
  Button(kAddButton)->Enable(model_.HasList() && any_field);
  const ChooserButtons buttons = model_.ButtonsFor(SelectedChosen());
  Button(kRemoveButton)->Enable(buttons.remove);
  Button(kUpButton)->Enable(buttons.up);
  Button(kDownButton)->Enable(buttons.down);
  // Checked for null because only some kinds of table have this button.
  if (wxButton* edit = Button(EditButtonId(model_.Kind()))) edit->Enable(buttons.edit);
}

// Starts from -1, before the first row, and stops when -1 comes back. The row numbers are
// therefore ascending and serve directly as indices into the model's chosen list.
std::vector<size_t> ColumnsDialog::SelectedChosen() const {
  std::vector<size_t> selected;
  for (long item = chosen_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
       item = chosen_->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    selected.push_back(static_cast<size_t>(item));
  return selected;
}

// Finds a field by id under any group, opens that group so the field can be seen, and selects it.
// Returns false, with the selection untouched, when no item carries the id.
bool ColumnsDialog::SelectAvailableField(int32_t field_id) {
  for (const wxTreeItemId& group : ChildrenOf(*available_, available_->GetRootItem()))
    for (const wxTreeItemId& id : ChildrenOf(*available_, group)) {
      const auto* data = dynamic_cast<ItemData*>(available_->GetItemData(id));
      if (!data || data->item().field->field_id != field_id) continue;
      available_->Expand(group);
      available_->SelectItem(id);
      UpdateButtons();
      return true;
    }
  return false;
}

void ColumnsDialog::SelectChosen(const std::vector<size_t>& items) {
  // The mask names only the selected state, so this pass clears selections and leaves the focus
  // alone.
  for (long i = 0; i < chosen_->GetItemCount(); ++i) chosen_->SetItemState(i, 0, wxLIST_STATE_SELECTED);
  for (size_t item : items)
    chosen_->SetItemState(static_cast<long>(item), wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  UpdateButtons();
}

// Must run before Fill, which deletes the headers whose open state is read here. Group ids are
// kept rather than tree ids, because the tree ids do not survive the rebuild.
void ColumnsDialog::RememberExpandedGroups() {
  expanded_.clear();
  for (const wxTreeItemId& group : ChildrenOf(*available_, available_->GetRootItem()))
    if (available_->IsExpanded(group))
      if (const auto* data = dynamic_cast<GroupData*>(available_->GetItemData(group))) expanded_.insert(data->group());
}

// Copies the selected fields out of the tree, skipping headers, and hands them to the model.
// Nothing happens when no field is selected.
void ColumnsDialog::AddSelected() {
  wxArrayTreeItemIds picked;
  available_->GetSelections(picked);
  std::vector<AvailableItem> items;
  for (const wxTreeItemId id : picked)
    if (const auto* data = dynamic_cast<ItemData*>(available_->GetItemData(id))) items.push_back(data->item());
  if (items.empty()) return;
  RememberExpandedGroups();
  // The list stays where it was scrolled to: at the item that was on top.
  const wxTreeItemId top = available_->GetFirstVisibleItem();
  // Kept as text because the item id becomes invalid in Fill.
  const wxString top_text = top.IsOk() ? available_->GetItemText(top) : wxString();
  model_.Add(std::move(items));
  Fill();
  if (top_text.empty()) return;
  for (const wxTreeItemId& group : ChildrenOf(*available_, available_->GetRootItem())) {
    // Lists the header first and its fields only if the group is open, so the search covers what
    // can be scrolled to without opening anything. The first equal text wins; if none is left, the
    // list is not scrolled.
    std::vector<wxTreeItemId> shown{group};
    if (available_->IsExpanded(group))
      for (const wxTreeItemId& id : ChildrenOf(*available_, group)) shown.push_back(id);
    for (const wxTreeItemId& id : shown)
      if (available_->GetItemText(id) == top_text) {
        available_->ScrollTo(id);
        return;
      }
  }
}

// Asks the model again whether removal is allowed, so a direct call obeys the same rule as the
// button's enabled state.
void ColumnsDialog::RemoveSelected() {
  const std::vector<size_t> selected = SelectedChosen();
  if (selected.empty() || !model_.ButtonsFor(selected).remove) return;
  model_.Remove(selected);
  Fill();
}

void ColumnsDialog::MoveUp() { Move(false); }

void ColumnsDialog::MoveDown() { Move(true); }

// Moves exactly one row; with none or several selected it does nothing. The model returns the
// row's new index, or a negative number when it did not move. Fill drops the selection, so the row
// is selected again at that index, and repeated presses carry the same column along.
void ColumnsDialog::Move(bool down) {
  const std::vector<size_t> selected = SelectedChosen();
  if (selected.size() != 1) return;
  const int moved = down ? model_.Down(selected[0]) : model_.Up(selected[0]);
  if (moved < 0) return;
  Fill();
  chosen_->SetFocus();
  SelectChosen({static_cast<size_t>(moved)});
  chosen_->EnsureVisible(moved);
}

// Hands the editor the model's own column. The result is not checked: after OK or Cancel alike,
// Refill renews the model's texts first, because Fill reads them.
void ColumnsDialog::EditColumn() {
  const std::vector<size_t> selected = SelectedChosen();
  if (selected.size() != 1 || !model_.HasEditColumn()) return;
  RunEditColumn(this, &context_, model_.ColumnOf(selected[0]), model_.TableKind());
  model_.Refill();
  Fill();
}

// --- Edit column ---

bool RunEditColumn(wxWindow* parent, const DocumentContext* context, view::LayoutColumn* column,
                   FieldTableKind table_kind) {
  EditColumnDialog dialog(parent, context, column, table_kind);
  return uikit::RunModal(dialog) == wxID_OK;
}

// Lays out labels and controls in two columns, the second taking the spare width. ShowModel comes
// last because it writes into controls that must already exist; without a column it leaves them
// blank.
EditColumnDialog::EditColumnDialog(wxWindow* parent, const DocumentContext* context, view::LayoutColumn* column,
                                   FieldTableKind table_kind)
    : KitDialog(parent, Numbered(kEditTitle), wxDEFAULT_DIALOG_STYLE),
      context_(context),
      model_(column, table_kind, DialogZoom(context)) {
  auto* body = new wxFlexGridSizer(2, FromDIP(wxSize(8, 6)));
  body->AddGrowableCol(1);
  caption_ = new wxStaticText(this, kCaption, wxString());
  body->AddSpacer(0);
  body->Add(caption_);
  body->Add(new wxStaticText(this, wxID_ANY, Numbered(kTitleLabel)), wxSizerFlags().CentreVertical());
  title_ = new wxTextCtrl(this, kTitleEdit, wxString(), wxDefaultPosition, FromDIP(wxSize(240, -1)));
  body->Add(title_, wxSizerFlags().Expand());
  body->Add(new wxStaticText(this, wxID_ANY, Numbered(kWidthLabel)), wxSizerFlags().CentreVertical());
  auto* width_row = new wxBoxSizer(wxHORIZONTAL);
  // The validator filters typed characters to digits but sets no upper limit.
  width_ = new wxTextCtrl(this, kWidthEdit, wxString(), wxDefaultPosition, FromDIP(wxSize(80, -1)), 0,
                          wxTextValidator(wxFILTER_DIGITS));
  spin_ = new wxSpinButton(this, kWidthSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  spin_->SetRange(0, kWidthSpinMaximum);
  width_row->Add(width_, wxSizerFlags().CentreVertical());
  width_row->Add(spin_, wxSizerFlags().CentreVertical());
  body->Add(width_row);
  body->Add(new wxStaticText(this, wxID_ANY, Numbered(kAlignmentLabel)), wxSizerFlags().CentreVertical());
  alignment_ = new wxChoice(this, kAlignmentList);
  for (int32_t id : EditColumnModel::kAlignmentStrings) alignment_->Append(Numbered(id));
  body->Add(alignment_, wxSizerFlags().Expand());
  body->AddSpacer(0);
  body->Add(new wxButton(this, kDefaultButton, Numbered(kDefaultText)));
  LayOutWith(body);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressDefault(); }, kDefaultButton);
  // The spin steps the typed width; it does not bound what is typed.
  spin_->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) { width_->ChangeValue(wxString::Format("%d", event.GetPosition())); });
  ShowModel();
}

// Copies the model into the controls. ChangeValue, unlike SetValue, raises no text event.
void EditColumnDialog::ShowModel() {
  if (!model_.HasColumn()) return;
  caption_->SetLabel(wxString(model_.caption));
  title_->ChangeValue(wxString(model_.title));
  width_->ChangeValue(wxString(model_.width_text));
  // The spin cannot go past its range, so a width text of 2000 is shown in full while the spin
  // stands at 1500; one step down then writes 1499.
  spin_->SetValue(std::min(kWidthSpinMaximum, static_cast<int>(LeadingDecimal(model_.width_text))));
  alignment_->SetSelection(model_.alignment_entry);
}

// Takes the typed title and width into the model first, so that Default works from what is on
// screen, then shows the result.
void EditColumnDialog::PressDefault() {
  if (!model_.HasColumn()) return;
  model_.title = title_->GetValue().ToStdWstring();
  model_.width_text = width_->GetValue().ToStdWstring();
  // Stays empty without a context, so Default must be able to do without a measuring function.
  EditColumnModel::MeasureText measure;
  if (context_) {
    measure = [this](const std::wstring& text, int height) {
      wxClientDC dc(this);
      // A zero width in the pixel size lets the font's width follow from its height. The extent is
      // therefore in pixels for bold text of the height the model asks for.
      dc.SetFont(wxFont(wxFontInfo(wxSize(0, height)).Bold().FaceName("Calibri")));
      return static_cast<float>(dc.GetTextExtent(wxString(text)).GetWidth());
    };
  }
  model_.Default(measure);
  ShowModel();
}

// Gathers title, width text and alignment before Apply, the only place where this dialog calls it.
// It returns true for any input, so it never keeps the dialog open.
bool EditColumnDialog::Accept() {
  model_.title = title_->GetValue().ToStdWstring();
  model_.width_text = width_->GetValue().ToStdWstring();
  model_.alignment_entry = alignment_->GetSelection();
  model_.Apply();
  return true;
}

}  // namespace primavera::dialogs
