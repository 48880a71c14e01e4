/*
 * Runs the modeless search window: controls are loaded from the find model, edits go back into it,
 * and each Find asks the model for the next match in the frame's current table. The model decides
 * whether the text box or the value list applies and whether Find is possible, and the controls
 * only mirror that. The context and table are asked of the frame at each use, so a search follows
 * whatever table is on screen then.
 */
#include "dialogs/find/find_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/main_frame.h"
#include "app/pane/primavera_view.h"

namespace primavera::dialogs {

namespace {

constexpr int32_t kTitleString = 199;

wxArrayString ArrayOf(const std::vector<std::wstring>& texts) {
  wxArrayString array;
  for (const std::wstring& text : texts) array.Add(wxString(text));
  return array;
}

}  // namespace

// The static is made on the first call and shared by every later caller, so options stored by one
// dialog are there for the next.
FindSettings& ProgramFindSettings() {
  static FindSettings settings;
  return settings;
}

FindDialog::FindDialog(CMainFrame& frame, FindSettings& settings)
    : KitDialog(&frame, wxString(uikit::NumberedString(kTitleString)), wxDEFAULT_DIALOG_STYLE),
      frame_(frame),
      model_(settings) {
  auto* body = new wxFlexGridSizer(2, FromDIP(wxSize(8, 6)));
  body->AddGrowableCol(1);
  body->Add(new wxStaticText(this, wxID_ANY, wxString(uikit::NumberedString(60020))), wxSizerFlags().CentreVertical());
  fields_ = new wxChoice(this, kFieldList, wxDefaultPosition, FromDIP(wxSize(240, -1)));
  body->Add(fields_, wxSizerFlags().Expand());
  body->Add(new wxStaticText(this, wxID_ANY, wxString(uikit::NumberedString(60021))), wxSizerFlags().CentreVertical());
  // The text box and the value list share one grid cell, and ShowValueControls shows what the
  // model asks for.
  auto* value_row = new wxBoxSizer(wxVERTICAL);
  text_ = new wxTextCtrl(this, kTextEdit);
  values_ = new wxChoice(this, kValueList);
  value_row->Add(text_, wxSizerFlags().Expand());
  value_row->Add(values_, wxSizerFlags().Expand());
  body->Add(value_row, wxSizerFlags().Expand());
  // An empty cell under the labels keeps the options in the second column, the one that grows.
  body->AddSpacer(0);
  auto* options = new wxBoxSizer(wxHORIZONTAL);
  whole_ = new wxCheckBox(this, kWholeField, wxString(uikit::NumberedString(60022)));
  case_ = new wxCheckBox(this, kMatchCase, wxString(uikit::NumberedString(60023)));
  down_ = new wxRadioButton(this, kDown, wxString(uikit::NumberedString(60024)), wxDefaultPosition, wxDefaultSize,
                            wxRB_GROUP);
  up_ = new wxRadioButton(this, kUp, wxString(uikit::NumberedString(60025)));
  for (wxWindow* option : std::initializer_list<wxWindow*>{whole_, case_, down_, up_})
    options->Add(option, wxSizerFlags().Border(wxRIGHT, FromDIP(10)));
  body->Add(options);
  LayOutWith(body, wxString(uikit::NumberedString(60026)));

  fields_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ChooseField(fields_->GetSelection()); });
  text_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    model_.text = text_->GetValue().ToStdWstring();
    // Find follows the text with each keystroke, so the model needs the new text before CanFind is
    // asked.
    GetOkButton()->Enable(model_.CanFind());
  });
  ShowFromFrame();
}

// The model is loaded first because the field titles, options and value controls below are all
// read from it.
void FindDialog::ShowFromFrame() {
  model_.Show(frame_.GetContext(), frame_.GetCurrentTableView());
  fields_->Set(ArrayOf(model_.FieldTitles()));
  if (model_.selected_field >= 0) fields_->SetSelection(model_.selected_field);
  whole_->SetValue(model_.whole_field);
  case_->SetValue(model_.match_case);
  (model_.down ? down_ : up_)->SetValue(true);
  ShowValueControls();
}

void FindDialog::ShowValueControls() {
  text_->Show(model_.UsesText());
  values_->Show(model_.UsesValueList());
  if (model_.UsesText()) {
    // ChangeValue sends no text event, unlike SetValue, so loading the box does not run the typing
    // handler.
    text_->ChangeValue(wxString(model_.text));
    text_->SetFocus();
  }
  if (model_.UsesValueList()) {
    values_->Set(ArrayOf(model_.ValueChoices()));
    values_->SetSelection(0);
    values_->SetFocus();
  }
  whole_->Enable(model_.OptionsEnabled());
  case_->Enable(model_.OptionsEnabled());
  GetOkButton()->Enable(model_.CanFind());
  // Showing and hiding does not move the neighbours by itself; the sizers have to run again.
  Layout();
}

void FindDialog::ChooseField(int index) {
  if (index < 0) return;
  // Setting a wxChoice from code sends no event, so this cannot call back into ChooseField.
  fields_->SetSelection(index);
  model_.SelectField(index);
  ShowValueControls();
}

void FindDialog::ReadControls() {
  model_.text = text_->GetValue().ToStdWstring();
  model_.selected_value = values_->GetSelection();
  model_.whole_field = whole_->GetValue();
  model_.match_case = case_->GetValue();
  model_.down = down_->GetValue();
}

bool FindDialog::Accept() {
  ReadControls();
  const FindModel::Outcome outcome = model_.FindNext(frame_.GetContext(), frame_.GetCurrentTableView());
  if (outcome == FindModel::Outcome::kFound) {
    // The cast gives null when pane 0 is absent or another kind of view, and the result is then
    // not shown there.
    if (auto* pane = dynamic_cast<app::PrimaveraView*>(frame_.GetPane(0))) pane->OnFindResult();
  } else if (outcome == FindModel::Outcome::kNotFound) {
    uikit::ShowNumberedMessage(this, kMsgNothingFound);
  }
  frame_.Refresh();
  // Update paints at once instead of waiting for the next paint event.
  frame_.Update();
  // The dialog stays open for the next search.
  return false;
}

void FindDialog::Cancelled() {
  // Options changed since the last Find are still only in the controls, so they are read before
  // the model stores them.
  ReadControls();
  model_.Store(frame_.GetContext());
  // Going tells the frame, which forgets the dialog.
  CallAfter([this] { Destroy(); });
}

}  // namespace primavera::dialogs
