/*
 * Builds the backstage from an item column and a page host, and switches between pages. A click on
 * an item's button reaches ChooseItem, which either runs the item's command or drops the old page
 * and has the factory make a new one inside the host. The sizer, `page_` and `current_` change
 * together there and in DropPage. The question and file helpers ask an installed answerer first
 * and open a dialog otherwise.
 */
#include "uikit/backstage_view.h"

#include <wx/app.h>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/stdpaths.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "uikit/dialog_kit.h"

namespace primavera::uikit {
namespace {

const wxColour kItemsBackground(43, 87, 154);
const wxColour kItemsText(255, 255, 255);
const wxColour kChosenBackground(25, 60, 115);
const wxColour kTitleText(43, 87, 154);

// A static inside a function is built on first use, so an answerer can be installed at any point
// of start-up.
QuestionAnswerer& Answerer() {
  static QuestionAnswerer answerer;
  return answerer;
}

FileAnswerer& FileAnswer() {
  static FileAnswerer answerer;
  return answerer;
}

}  // namespace

// Installing an empty function brings the real dialog back.
void SetFileAnswerer(FileAnswerer answerer) { FileAnswer() = std::move(answerer); }

std::optional<std::wstring> ChooseFile(wxWindow* parent, const wxString& filter, bool save, const wxString& proposed) {
  if (FileAnswer()) return FileAnswer()(save, filter.ToStdWstring());
  const long style = save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
  // Saving starts on the desktop; for opening, the empty folder leaves the starting place to the
  // dialog.
  const wxString folder = save ? wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Desktop) : wxString();
  wxFileDialog dialog(parent, wxFileSelectorPromptStr, folder, proposed, filter, style);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.GetPath().ToStdWstring();
}

void SetQuestionAnswerer(QuestionAnswerer answerer) { Answerer() = std::move(answerer); }

bool AskNumberedQuestion(wxWindow* parent, int32_t id) {
  if (Answerer()) return Answerer()(id);
  // MessageBox returns wxYES rather than the dialog's wxID_YES, so the comparison must use wxYES.
  return MessageBox(wxString(NumberedString(id)), wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
                    wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

BackstageView::BackstageView(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  SetBackgroundColour(*wxWHITE);
  items_panel_ = new wxPanel(this, wxID_ANY);
  items_panel_->SetBackgroundColour(kItemsBackground);
  items_sizer_ = new wxBoxSizer(wxVERTICAL);
  items_sizer_->AddSpacer(16);
  items_panel_->SetSizer(items_sizer_);
  page_host_ = new wxPanel(this, wxID_ANY);
  page_host_->SetBackgroundColour(*wxWHITE);
  page_sizer_ = new wxBoxSizer(wxVERTICAL);
  page_host_->SetSizer(page_sizer_);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  // Proportion 0 keeps the column at the width its buttons need, and proportion 1 gives the page
  // all remaining width.
  sizer->Add(items_panel_, 0, wxEXPAND);
  sizer->Add(page_host_, 1, wxEXPAND);
  SetSizer(sizer);
}

// An item carries either a factory or a command, the other being empty, and ChooseItem tells them
// apart by that.
int BackstageView::Add(const wxString& caption, PageFactory factory, Command command) {
  const int index = static_cast<int>(items_.size());
  auto* button = new wxButton(items_panel_, wxID_ANY, caption, wxDefaultPosition, wxSize(160, 40),
                              wxBORDER_NONE | wxBU_LEFT);
  button->SetBackgroundColour(kItemsBackground);
  button->SetForegroundColour(kItemsText);
  // The handler captures the index, not the item, because push_back may move the items in memory.
  // Items are not removed, so the index stays valid.
  button->Bind(wxEVT_BUTTON, [this, index](wxCommandEvent&) { ChooseItem(index); });
  items_sizer_->Add(button, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  items_.push_back({button, std::move(factory), std::move(command)});
  items_panel_->Layout();
  return index;
}

int BackstageView::AddPage(const wxString& caption, PageFactory factory) {
  return Add(caption, std::move(factory), nullptr);
}

int BackstageView::AddCommand(const wxString& caption, Command command) {
  return Add(caption, nullptr, std::move(command));
}

void BackstageView::SetItemEnabled(int item, bool enabled) {
  if (wxButton* button = GetItemButton(item)) button->Enable(enabled);
}

bool BackstageView::IsItemEnabled(int item) const {
  const wxButton* button = GetItemButton(item);
  return button != nullptr && button->IsEnabled();
}

wxButton* BackstageView::GetItemButton(int item) const {
  // Any index outside the list gives null, which lets SetItemEnabled ignore it and IsItemEnabled
  // report false, so ChooseItem needs no range check of its own.
  return item >= 0 && item < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(item)].button : nullptr;
}

void BackstageView::DropPage() {
  if (page_ == nullptr) return;
  // Detached first, so that the sizer holds no entry for a window that is being destroyed.
  page_sizer_->Detach(page_);
  page_->Destroy();
  page_ = nullptr;
  if (current_ >= 0) items_[static_cast<size_t>(current_)].button->SetBackgroundColour(kItemsBackground);
  current_ = -1;
}

void BackstageView::ChooseItem(int item) {
  if (!IsItemEnabled(item)) return;
  // This reference points into items_. A command or factory must not add items while it runs,
  // since growth of the vector would leave the reference dangling.
  Item& chosen = items_[static_cast<size_t>(item)];
  // A command leaves the shown page and the highlighted item as they are.
  if (chosen.command) {
    chosen.command();
    return;
  }
  if (!chosen.factory) return;
  // The old page goes before the factory runs, so two pages never share the host. Choosing the
  // current item again also rebuilds its page.
  DropPage();
  // Holds back painting until Thaw, so the half-built page is not seen; the two calls must stay
  // paired.
  Freeze();
  page_ = chosen.factory(page_host_);
  current_ = item;
  chosen.button->SetBackgroundColour(kChosenBackground);
  if (page_ != nullptr) page_sizer_->Add(page_, 1, wxEXPAND | wxALL, 24);
  page_host_->Layout();
  Layout();
  Thaw();
  Refresh();
}

// The heading and an empty body sizer are made here. Subclasses fill the body afterwards, so the
// layout has to wait for Finish.
BackstagePage::BackstagePage(wxWindow* parent, const wxString& title) : wxPanel(parent, wxID_ANY) {
  SetBackgroundColour(*wxWHITE);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* heading = new wxStaticText(this, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_END);
  wxFont font = heading->GetFont();
  font.SetPointSize(font.GetPointSize() * 2);
  heading->SetFont(font);
  heading->SetForegroundColour(kTitleText);
  sizer->Add(heading, 0, wxEXPAND | wxBOTTOM, 16);
  body_ = new wxBoxSizer(wxVERTICAL);
  sizer->Add(body_, 1, wxEXPAND);
  SetSizer(sizer);
}

// Controls added to the body after construction get their positions here.
void BackstagePage::Finish() { Layout(); }

}  // namespace primavera::uikit
