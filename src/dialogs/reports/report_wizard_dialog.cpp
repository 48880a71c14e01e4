/*
 * Runs the report wizard: a first page for name and layout, then one page for each section of the
 * chosen layout, where columns, a combo choice and filters are set. The models decide what is
 * allowed; the windows pass user actions to them and refill from their state. Wizard page 0 is the
 * name page and page n belongs to section n - 1, a shift on which the navigation list, the book
 * and the section vector all depend. Finish stores the model's result in the dialog, and
 * RunReportWizard reads it to report write failures and show the report.
 */
#include "dialogs/reports/report_wizard_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/treectrl.h>

#include <algorithm>

#include "app/main_frame.h"
#include "app/save_failures.h"
#include "catalog/field_descriptor.h"
#include "dialogs/filters/filter_dialogs.h"
#include "settings/document_context.h"
#include "uikit/list_typing.h"

namespace primavera::dialogs {
namespace {

enum ControlId : int {
  kNameEdit = 2114,
  kAvailableList = 2115,
  kChosenList = 2116,
  kAddButton = 2117,
  kRemoveButton = 2118,
  kUpButton = 2119,
  kDownButton = 2120,
  kSummaryEdit = 2121,
  kSectionMessage = 2223,
  kNameMessage = 2224,
  kTitleArea = 2226,
  kTitleLine = 2227,
  kCombo = 2228,
  kComboLabel = 2229,
  kFiltersButton = 1044,
};

wxString Text(int32_t id) { return wxString(uikit::NumberedString(id)); }

// The tree item of a field: its position in the model's available list.
class FieldItem final : public wxTreeItemData {
 public:
  explicit FieldItem(size_t available_row) : row(available_row) {}
  // An index into Available() as it stood when the tree was filled, so a change to that list has
  // to be followed by Fill before the selection is read again.
  size_t row;
};

// A layout's picture: the page with its sections, tables ruled, charts as bars.
wxBitmap LayoutPicture(int32_t kind, wxSize size) {
  wxBitmap bitmap(size);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(wxPen(wxColour(160, 160, 160)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(0, 0, size.x, size.y);
  for (const LayoutSection& section : LayoutSections(kind)) {
    // Section rectangles are percentages of the page: on a 96 by 72 picture, left 50 and width 50
    // become x 48 and width 48.
    const wxRect rect(static_cast<int>(section.rect.left * size.x / 100), static_cast<int>(section.rect.top * size.y / 100),
                      static_cast<int>(section.rect.width * size.x / 100),
                      static_cast<int>(section.rect.height * size.y / 100));
    dc.SetPen(wxPen(wxColour(70, 110, 170)));
    dc.SetBrush(wxBrush(wxColour(232, 240, 250)));
    dc.DrawRectangle(rect);
    if (section.kind == reports::chart) {
      dc.SetBrush(wxBrush(wxColour(70, 130, 200)));
      const int bars = 4;
      // Five steps for four bars leave a margin at the sides. A section 50 pixels wide gives a
      // step of 10, with bars 6 wide starting at 5, 15, 25 and 35.
      const int step = rect.width / (bars + 1);
      for (int i = 0; i < bars; ++i) {
        // The formula gives uneven bars without a table: 3, 8, 6 and 4 twelfths of the section's
        // height, so 12, 32, 24 and 16 pixels in one 48 high.
        const int height = rect.height * (3 + (i * 5) % 7) / 12;
        dc.DrawRectangle(rect.x + step / 2 + i * step, rect.GetBottom() - height, std::max(2, step * 2 / 3), height);
      }
    } else {
      for (int y = rect.y + 6; y < rect.GetBottom(); y += 6) dc.DrawLine(rect.x, y, rect.GetRight(), y);
      dc.DrawLine(rect.x + rect.width / 3, rect.y, rect.x + rect.width / 3, rect.GetBottom());
    }
  }
  // The bitmap has to be released from the memory DC before others can use it.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxStaticText* Message(wxWindow* parent, int id, int32_t text) {
  auto* message = new wxStaticText(parent, id, Text(text));
  message->SetForegroundColour(wxColour(192, 0, 0));
  // Starts hidden and so takes no room in its sizer; whoever shows it must lay out the page again.
  message->Hide();
  return message;
}

}  // namespace

// --- Section page ---

ReportSectionPage::ReportSectionPage(wxWindow* parent, DocumentContext* context, ReportWizardModel::Page& page)
    : wxPanel(parent, wxID_ANY), context_(context), page_(page) {
  const float zoom = DialogZoom(context);
  const wxSize list_size(uikit::ZoomedWidth(335, zoom), FromDIP(300));
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* title = new wxStaticText(this, kTitleArea, wxString(page_.title), wxDefaultPosition, wxDefaultSize,
                                 wxST_ELLIPSIZE_END);
  title->SetFont(title->GetFont().Bold().Larger());
  body->Add(title, 0, wxEXPAND | wxBOTTOM, 4);
  body->Add(new wxStaticLine(this, kTitleLine), 0, wxEXPAND | wxBOTTOM, 8);

  auto* lists = new wxFlexGridSizer(3, wxSize(8, 4));
  lists->AddGrowableCol(0, 1);
  lists->AddGrowableCol(2, 1);
  lists->AddGrowableRow(1, 1);
  lists->Add(new wxStaticText(this, wxID_ANY, Text(kStrAvailableFields)));
  lists->AddSpacer(0);
  lists->Add(new wxStaticText(this, wxID_ANY, Text(kStrChosenColumns)));
  available_ = new wxTreeCtrl(this, kAvailableList, wxDefaultPosition, list_size,
                              wxTR_HIDE_ROOT | wxTR_MULTIPLE | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_SUNKEN);
  lists->Add(available_, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  add_ = new wxButton(this, kAddButton, Text(kStrAddColumns));
  remove_ = new wxButton(this, kRemoveButton, Text(kStrRemoveColumns));
  up_ = new wxButton(this, kUpButton, Text(kStrMoveUp));
  down_ = new wxButton(this, kDownButton, Text(kStrMoveDown));
  for (wxButton* button : {add_, remove_, up_, down_}) buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 4);
  lists->Add(buttons, 0, wxALIGN_CENTER_VERTICAL);
  chosen_ = new wxListBox(this, kChosenList, wxDefaultPosition, list_size, 0, nullptr, wxLB_EXTENDED);
  lists->Add(chosen_, 1, wxEXPAND);
  body->Add(lists, 1, wxEXPAND);

  auto* options = new wxFlexGridSizer(3, wxSize(8, 6));
  options->AddGrowableCol(1, 1);
  options->Add(new wxStaticText(this, kComboLabel, wxString(Model().ComboLabel())), 0, wxALIGN_CENTER_VERTICAL);
  combo_ = new wxChoice(this, kCombo);
  for (const std::wstring& entry : Model().ComboEntries()) combo_->Append(wxString(entry));
  if (Model().ComboSelection() >= 0) combo_->SetSelection(Model().ComboSelection());
  options->Add(combo_, 0, wxALIGN_CENTER_VERTICAL);
  options->AddSpacer(0);
  options->Add(new wxStaticText(this, wxID_ANY, Text(kStrFiltersButton)), 0, wxALIGN_CENTER_VERTICAL);
  summary_ = new wxTextCtrl(this, kSummaryEdit, wxString(Model().FilterSummary()), wxDefaultPosition, wxDefaultSize,
                            wxTE_READONLY);
  options->Add(summary_, 1, wxEXPAND);
  filters_ = new wxButton(this, kFiltersButton, Text(kStrFiltersButton) + "...");
  options->Add(filters_);
  body->Add(options, 0, wxEXPAND | wxTOP, 10);
  message_ = Message(this, kSectionMessage, kStrSectionNeedsColumn);
  body->Add(message_, 0, wxTOP, 8);
  SetSizer(body);

  available_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
    // Filling and selecting by code raise this event too, for a tree that may be half built. The
    // flag holds the buttons back until the code calls UpdateButtons itself.
    if (!filling_) UpdateButtons();
    event.Skip();
  });
  uikit::PickByTyping(*available_);
  chosen_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
  add_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UserAdd(); });
  remove_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UserRemove(); });
  up_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UserMoveUp(); });
  down_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UserMoveDown(); });
  combo_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UserSelectCombo(combo_->GetSelection()); });
  filters_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UserFilters(); });
  Fill();
}

// Rebuilds both lists and the summary from the model. It first records which groups are open, by
// group id and not by position, since groups may come and go between two fills. An id whose group
// is absent stays recorded, so that group opens again should it return.
void ReportSectionPage::Fill() {
  filling_ = true;
  // The groups open now stay open.
  wxTreeItemIdValue cookie;
  const wxTreeItemId root_before = available_->GetRootItem();
  if (root_before.IsOk()) {
    size_t index = 0;
    for (wxTreeItemId group = available_->GetFirstChild(root_before, cookie); group.IsOk();
         group = available_->GetNextChild(root_before, cookie), ++index) {
      // groups_shown_ holds the ids in the order the groups were appended, so the nth child of the
      // root is the nth id.
      if (available_->IsExpanded(group) && index < groups_shown_.size()) expanded_.insert(groups_shown_[index]);
      else if (index < groups_shown_.size()) expanded_.erase(groups_shown_[index]);
    }
  }
  available_->DeleteAllItems();
  groups_shown_.clear();
  const wxTreeItemId root = available_->AddRoot(wxString());
  for (const ReportSectionModel::Group& group : Model().Groups()) {
    const wxTreeItemId node = available_->AppendItem(root, group.title.empty() ? wxString("-") : wxString(group.title));
    groups_shown_.push_back(group.id);
    for (size_t row : group.rows)
      available_->AppendItem(node, wxString(Model().Available()[row]->title), -1, -1, new FieldItem(row));
    // Comes after the fields are appended, because a node without children has nothing to expand.
    if (expanded_.count(group.id) != 0) available_->Expand(node);
  }
  // Clearing also drops the selection; the move methods select their row again afterwards.
  chosen_->Clear();
  for (const ReportSectionModel::ChosenRow& row : Model().Chosen()) chosen_->Append(wxString(row.title));
  summary_->ChangeValue(wxString(Model().FilterSummary()));
  filling_ = false;
  UpdateButtons();
}

void ReportSectionPage::ShowMessage() {
  // Follows the model's flag in both directions, so the same call shows the message and takes it
  // away.
  message_->Show(Model().message_shown());
  Layout();
}

std::vector<size_t> ReportSectionPage::SelectedAvailable() const {
  // Group nodes can be selected as well but carry no FieldItem, so the cast skips them. A selected
  // heading with fields 5 and 2 gives 2, 5: the rows are sorted because the control's order is not
  // relied on.
  wxArrayTreeItemIds items;
  available_->GetSelections(items);
  std::vector<size_t> rows;
  for (const wxTreeItemId item : items)
    if (const auto* field = dynamic_cast<const FieldItem*>(available_->GetItemData(item))) rows.push_back(field->row);
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::vector<size_t> ReportSectionPage::SelectedChosen() const {
  wxArrayInt selections;
  chosen_->GetSelections(selections);
  std::vector<size_t> rows;
  for (int row : selections) rows.push_back(static_cast<size_t>(row));
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Asks the model about the current selections, so it has to run after each change to the lists or
// to what is selected in them. It also withdraws the missing-column message as soon as the section
// has a column.
void ReportSectionPage::UpdateButtons() {
  const std::vector<size_t> chosen = SelectedChosen();
  add_->Enable(Model().CanAdd(SelectedAvailable().size()));
  remove_->Enable(Model().CanRemove(chosen));
  up_->Enable(Model().CanMoveUp(chosen));
  down_->Enable(Model().CanMoveDown(chosen));
  if (!Model().Chosen().empty() && message_->IsShown()) {
    Model().HideMessage();
    ShowMessage();
  }
}

void ReportSectionPage::UserSelectAvailable(const std::vector<size_t>& available_rows) {
  // Keeps the selection events below from updating the buttons once per item; one update follows
  // at the end. Rows that are not in the tree are passed over.
  filling_ = true;
  available_->UnselectAll();
  wxTreeItemIdValue group_cookie;
  const wxTreeItemId root = available_->GetRootItem();
  for (wxTreeItemId group = available_->GetFirstChild(root, group_cookie); group.IsOk();
       group = available_->GetNextChild(root, group_cookie)) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = available_->GetFirstChild(group, cookie); item.IsOk();
         item = available_->GetNextChild(group, cookie)) {
      const auto* field = dynamic_cast<const FieldItem*>(available_->GetItemData(item));
      if (field && std::find(available_rows.begin(), available_rows.end(), field->row) != available_rows.end()) {
        available_->Expand(group);
        available_->SelectItem(item, true);
      }
    }
  }
  filling_ = false;
  UpdateButtons();
}

void ReportSectionPage::UserSelectChosen(const std::vector<size_t>& chosen_rows) {
  // Setting a selection by code sends no list event, hence the explicit button update at the end.
  // Rows past the end are ignored.
  chosen_->DeselectAll();
  for (size_t row : chosen_rows)
    if (row < chosen_->GetCount()) chosen_->SetSelection(static_cast<int>(row));
  UpdateButtons();
}

void ReportSectionPage::UserAdd() {
  // When the model adds nothing, the tree is left alone and the user's selection survives.
  if (!Model().Add(SelectedAvailable())) return;
  Fill();
}

void ReportSectionPage::UserRemove() {
  Model().Remove(SelectedChosen());
  Fill();
}

void ReportSectionPage::UserMoveUp() {
  const std::vector<size_t> rows = SelectedChosen();
  // Relies on CanMoveUp refusing an empty selection, because front() below needs at least one row.
  if (!Model().CanMoveUp(rows)) return;
  const size_t row = Model().MoveUp(rows.front());
  Fill();
  chosen_->SetFocus();
  // Selects the column at its new place, so pressing the button repeatedly carries the same column
  // further up.
  UserSelectChosen({row});
}

void ReportSectionPage::UserMoveDown() {
  const std::vector<size_t> rows = SelectedChosen();
  if (!Model().CanMoveDown(rows)) return;
  // The model returns the column's new row, which is what must be selected once Fill has emptied
  // the list.
  const size_t row = Model().MoveDown(rows.front());
  Fill();
  chosen_->SetFocus();
  UserSelectChosen({row});
}

void ReportSectionPage::UserSelectCombo(int position) {
  Model().SelectCombo(position);
  // On a user's choice the control already stands at this position. The branch serves direct
  // calls, and its range check keeps an invalid position away from the control.
  if (combo_->GetSelection() != position && position >= 0 && position < static_cast<int>(combo_->GetCount()))
    combo_->SetSelection(position);
}

void ReportSectionPage::UserFilters() {
  if (context_ == nullptr) return;
  // Whatever the dialog answers, the summary shows the table's filters.
  RunReportsFiltersDialog(this, *context_, Model().Table());
  // The model has to take in the table's filters first, since Fill copies the summary from the
  // model.
  Model().Refill();
  Fill();
}

// --- Wizard ---

ReportWizardDialog::ReportWizardDialog(wxWindow* parent, DocumentContext* context, reports::Report* edited)
    : KitDialog(parent, wxString(), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      context_(context),
      model_(context, edited, uikit::NumberedString) {
  // The base dialog is constructed before model_, so the title can be set no earlier than here.
  SetTitle(wxString(model_.Title()));
  const float zoom = DialogZoom(context);
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* panes = new wxBoxSizer(wxHORIZONTAL);
  navigation_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(uikit::ZoomedWidth(150, zoom), -1));
  // The pane shows where the user is; pages change only by Back and Next.
  navigation_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { navigation_->SetSelection(static_cast<int>(current_)); });
  panes->Add(navigation_, 0, wxEXPAND | wxRIGHT, 10);
  book_ = new wxSimplebook(this, wxID_ANY);
  panes->Add(book_, 1, wxEXPAND);
  body->Add(panes, 1, wxEXPAND);

  auto* first = new wxPanel(book_, wxID_ANY);
  auto* first_body = new wxBoxSizer(wxVERTICAL);
  first_body->Add(new wxStaticText(first, wxID_ANY, Text(kStrReportName)), 0, wxBOTTOM, 4);
  name_ = new wxTextCtrl(first, kNameEdit, wxString(model_.NameText()));
  // The field takes one character more than the limit, so a name that is too long by one still
  // reaches the model and is judged there.
  name_->SetMaxLength(static_cast<unsigned long>(kMaxReportNameLength) + 1);
  first_body->Add(name_, 0, wxEXPAND);
  name_message_ = Message(first, kNameMessage, kStrReportNameRefused);
  first_body->Add(name_message_, 0, wxTOP, 4);
  first_body->Add(new wxStaticText(first, wxID_ANY, Text(kStrReportLayout)), 0, wxTOP | wxBOTTOM, 10);
  auto* layouts = new wxGridSizer(3, wxSize(10, 10));
  const wxSize picture = FromDIP(wxSize(96, 72));
  for (size_t i = 0; i < layouts_.size(); ++i) {
    // Layout kinds count from 1 and buttons from 0: the first button stands for kind 1.
    const int32_t kind = static_cast<int32_t>(i) + 1;
    auto* button = new wxToggleButton(first, kLayoutButtonIds[i], Text(kStrLayoutCaptions[i]));
    button->SetBitmap(LayoutPicture(kind, picture), wxTOP);
    button->SetValue(kind == model_.LayoutKind());
    button->Enable(model_.LayoutButtonsEnabled());
    button->Bind(wxEVT_TOGGLEBUTTON, [this, kind](wxCommandEvent&) { UserChooseLayout(kind); });
    layouts_[i] = button;
    layouts->Add(button, 0, wxEXPAND);
  }
  first_body->Add(layouts, 0, wxEXPAND);
  auto* first_outer = new wxBoxSizer(wxVERTICAL);
  first_outer->Add(first_body, 1, wxEXPAND | wxALL, 4);
  first->SetSizer(first_outer);
  book_->AddPage(first, Text(kStrNameAndLayout));
  name_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UserTypeName(name_->GetValue()); });

  back_ = new wxButton(this, wxID_BACKWARD, Text(kStrWizardBack));
  next_ = new wxButton(this, wxID_FORWARD, Text(kStrWizardNext));
  back_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressBack(); });
  next_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressNext(); });
  // Needs the book and the navigation list, and comes before LayOutWith so that the section pages
  // are already in the book when the dialog is laid out.
  RebuildSectionPages();
  LayOutWith(body, Text(kStrWizardFinish));
  // Back and Next stand in the button row, before Finish.
  if (wxSizer* row = GetOkButton()->GetContainingSizer()) {
    size_t at = 0;
    const wxSizerItemList& items = row->GetChildren();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]->GetWindow() == GetOkButton()) at = i;
    // Both go in at the same index, so the later one ends up in front. With Finish at 2, Next
    // takes 2 and pushes it to 3, then Back takes 2, giving Back, Next, Finish.
    row->Insert(at, next_, wxSizerFlags().Border(wxLEFT | wxRIGHT, FromDIP(6)));
    row->Insert(at, back_, wxSizerFlags().Border(wxLEFT, FromDIP(6)));
    // The two added buttons widen the row, so the smallest size is worked out again.
    GetSizer()->SetSizeHints(this);
  }
  ShowPage(0);
  name_->SetFocus();
}

// Replaces the section pages with those of the current layout and keeps page 0. Callers must
// follow it with ShowPage, because current_ may still point to a page that is gone.
void ReportWizardDialog::RebuildSectionPages() {
  Freeze();
  while (book_->GetPageCount() > 1) book_->DeletePage(book_->GetPageCount() - 1);
  // DeletePage has destroyed these windows, so the pointers to them must go too.
  sections_.clear();
  navigation_->Clear();
  navigation_->Append(Text(kStrNameAndLayout));
  for (ReportWizardModel::Page& page : model_.Pages()) {
    auto* window = new ReportSectionPage(book_, context_, page);
    sections_.push_back(window);
    book_->AddPage(window, wxString(page.title));
    navigation_->Append(wxString(page.title));
  }
  Thaw();
  if (IsShown()) Layout();
}

void ReportWizardDialog::ShowPage(size_t page) {
  // A page number beyond the end lands on the last page.
  current_ = std::min(page, PageCount() - 1);
  book_->ChangeSelection(current_);
  navigation_->SetSelection(static_cast<int>(current_));
  // Without sections the name page is itself the last one. Otherwise the model marks it: page 2
  // looks at Pages()[1].
  const bool last = current_ == 0 ? sections_.empty() : model_.Pages()[current_ - 1].last;
  back_->Enable(current_ > 0);
  next_->Enable(!last);
  // Finish opens on the last page alone, and Enter follows it: the default button is Next until
  // then.
  GetOkButton()->Enable(last);
  if (last) GetOkButton()->SetDefault();
  else next_->SetDefault();
}

void ReportWizardDialog::UserTypeName(const wxString& text) {
  if (filtering_) return;
  const std::wstring typed = text.ToStdWstring();
  model_.SetNameText(typed);
  // Rewrites the field when the model kept something other than what was typed, or when the call
  // came with a text the field does not show. The caret then goes to the end. Otherwise the field
  // is untouched, so typing in the middle of a name keeps its place.
  if (model_.NameText() != typed || name_->GetValue() != text) {
    filtering_ = true;
    name_->ChangeValue(wxString(model_.NameText()));
    name_->SetInsertionPointEnd();
    name_->ShowPosition(name_->GetLastPosition());
    filtering_ = false;
  }
}

void ReportWizardDialog::UserChooseLayout(int32_t kind) {
  if (!model_.LayoutButtonsEnabled()) return;
  model_.ChooseLayout(kind);
  // A toggle button flips itself when clicked, so pressing the active layout would release it.
  // Setting them all from the model leaves exactly the chosen kind pressed.
  for (size_t i = 0; i < layouts_.size(); ++i) layouts_[i]->SetValue(static_cast<int32_t>(i) + 1 == model_.LayoutKind());
  RebuildSectionPages();
  ShowPage(0);
}

void ReportWizardDialog::PressNext() {
  if (current_ == 0) {
    model_.SetNameText(name_->GetValue().ToStdWstring());
    // The name is checked here and not while typing; a refused one keeps the user on the page with
    // the text selected for replacement.
    if (!model_.LeaveFirstPage()) {
      name_message_->Show();
      book_->GetPage(0)->Layout();
      name_->SetFocus();
      name_->SelectAll();
      return;
    }
    name_message_->Hide();
    book_->GetPage(0)->Layout();
  } else {
    ReportSectionPage* page = sections_[current_ - 1];
    // CanLeave runs before ShowMessage, which shows or hides the message by the state the model
    // has by then.
    const bool leaves = page->Model().CanLeave();
    page->ShowMessage();
    if (!leaves) return;
  }
  if (current_ + 1 < PageCount()) ShowPage(current_ + 1);
}

void ReportWizardDialog::PressBack() {
  if (current_ > 0) ShowPage(current_ - 1);
}

bool ReportWizardDialog::Accept() {
  // The first page is the last one only for a report without table or chart
  // sections: its name is checked as Next would.
  if (current_ == 0) {
    model_.SetNameText(name_->GetValue().ToStdWstring());
    if (!model_.LeaveFirstPage()) {
      name_message_->Show();
      book_->GetPage(0)->Layout();
      return false;
    }
  }
  // Finish takes a section index: wizard page 3 passes 2. The name page has no section and passes
  // the section count, which is 0 when the layout has none.
  const size_t page = current_ == 0 ? model_.Pages().size() : current_ - 1;
  finished_ = model_.Finish(page);
  // An empty result means the model refused. Returning false keeps the dialog open, and the
  // section's message is brought up to date.
  if (!finished_) {
    if (current_ > 0) sections_[current_ - 1]->ShowMessage();
    return false;
  }
  return true;
}

bool RunReportWizard(CMainFrame& frame, reports::Report* report) {
  DocumentContext* context = frame.GetContext();
  if (context == nullptr || context->GetDocument() == nullptr) return false;
  ReportWizardDialog wizard(&frame, context, report);
  if (uikit::RunModal(wizard) != wxID_OK || !wizard.Result()) return false;
  // A reference into the wizard, so the wizard must outlive the uses below.
  const ReportWizardModel::Finished& done = *wizard.Result();
  if (!done.not_written.empty())
    app::ShowNotSaved(&frame, done.not_written, true);
  else if (!done.written)
    uikit::ShowNumberedMessage(&frame, kMsgReportNotWritten);
  // Shown while the wizard still holds the sections the view showed before.
  frame.ShowReportAfterWizard(done.report);
  // Also true when writing failed: the user has been told by then, and the report has been passed
  // to the frame.
  return true;
}

}  // namespace primavera::dialogs
