/*
 * Builds the two notebook pages, fills their lists from the model and turns each control event
 * into one Choose call. Each Choose method tells the model first, then sets the control to match,
 * so a direct call and a click end in the same state. The date lists and the unit list swap
 * enablement as the mode changes, while the label lists wait for the options page to be left.
 * Choices gather in the model until Accept calls Apply.
 */
#include "dialogs/timescale/timescale_dialog.h"

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace primavera::dialogs {
namespace {

constexpr int32_t kTitleString = 60620;
constexpr int32_t kOptionsTab = 585, kLabelsTab = 586;
constexpr int32_t kSingleItem = 581;

// The texts go in before the selection because SetSelection needs the item to exist. wxNOT_FOUND
// leaves the list with nothing selected.
wxChoice* MakeList(wxWindow* parent, int id, const std::vector<std::wstring>& texts, int selected) {
  auto* list = new wxChoice(parent, id);
  for (const std::wstring& text : texts) list->Append(wxString(text));
  list->SetSelection(selected);
  return list;
}

// Adds two cells, which make one row only in a two-column sizer, as the grid fills from left to
// right.
void AddRow(wxFlexGridSizer* sizer, wxWindow* parent, int32_t caption, wxWindow* control) {
  sizer->Add(new wxStaticText(parent, wxID_ANY, wxString(uikit::NumberedString(caption))),
             wxSizerFlags().CentreVertical());
  sizer->Add(control, wxSizerFlags().Expand());
}

}  // namespace

TimescaleDialog::TimescaleDialog(wxWindow* parent, view::DateRange* range)
    : KitDialog(parent, wxString(uikit::NumberedString(kTitleString))), model_(range, uikit::NumberedString) {
  tabs_ = new wxNotebook(this, kTabs);
  auto* options = new wxPanel(tabs_);
  auto* options_sizer = new wxBoxSizer(wxVERTICAL);
  // wxRB_GROUP starts a new group, and the ordinal button created next without the flag joins it.
  // A further radio button created under this parent would join the group too.
  dates_ = new wxRadioButton(options, kDatesRadio, wxString(uikit::NumberedString(60621)), wxDefaultPosition,
                             wxDefaultSize, wxRB_GROUP);
  ordinal_ = new wxRadioButton(options, kOrdinalRadio, wxString(uikit::NumberedString(60622)));
  options_sizer->Add(dates_, wxSizerFlags().Border(wxALL, FromDIP(6)));
  auto* date_rows = new wxFlexGridSizer(2, FromDIP(6), FromDIP(8));
  types_ = MakeList(options, kTypeList, model_.TypeTexts(), model_.TypePosition());
  // Created empty: its items depend on the chosen type, so FillScales supplies them here and after
  // every change of type.
  scales_ = new wxChoice(options, kScaleList);
  AddRow(date_rows, options, 60623, types_);
  AddRow(date_rows, options, 60624, scales_);
  // Two lists of the page that offer their one item only.
  AddRow(date_rows, options, 60626, MakeList(options, 2264, {uikit::NumberedString(kSingleItem)}, 0));
  // Neither of these two lists is kept in a member or bound to an event, so they never reach the
  // model.
  AddRow(date_rows, options, 60627, MakeList(options, 2269, {uikit::NumberedString(kSingleItem)}, 0));
  // The lists keep clear of the page's frame on the right.
  options_sizer->Add(date_rows, wxSizerFlags().Border(wxLEFT | wxRIGHT, FromDIP(24)));
  options_sizer->Add(ordinal_, wxSizerFlags().Border(wxALL, FromDIP(6)));
  auto* ordinal_rows = new wxFlexGridSizer(2, FromDIP(6), FromDIP(8));
  units_ = MakeList(options, kUnitList, model_.OrdinalUnitTexts(), model_.OrdinalUnitPosition());
  AddRow(ordinal_rows, options, 60625, units_);
  options_sizer->Add(ordinal_rows, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(24)));
  options->SetSizer(options_sizer);

  auto* labels = new wxPanel(tabs_);
  auto* label_rows = new wxFlexGridSizer(2, FromDIP(6), FromDIP(8));
  const int32_t kCaptions[] = {60628, 60629, 60630, 60631};
  // The ids run on from kYearLabels, so i = 2 gives the list 2273 with caption 60630. The handler
  // captures i by value because the loop variable is gone by the time an event arrives.
  for (int i = 0; i < 4; ++i) {
    labels_[static_cast<size_t>(i)] = MakeList(labels, kYearLabels + i, model_.LabelTexts(i), model_.LabelPosition(i));
    AddRow(label_rows, labels, kCaptions[i], labels_[static_cast<size_t>(i)]);
    labels_[static_cast<size_t>(i)]->Bind(wxEVT_CHOICE,
                                          [this, i](wxCommandEvent& event) { ChooseLabel(i, event.GetSelection()); });
  }
  auto* label_box = new wxBoxSizer(wxVERTICAL);
  label_box->Add(label_rows, wxSizerFlags().Border(wxALL, FromDIP(12)));
  labels->SetSizer(label_box);

  // The options page has to stay at index 0, since the page-changing handler below recognises it
  // by that number.
  tabs_->AddPage(options, wxString(uikit::NumberedString(kOptionsTab)), true);
  tabs_->AddPage(labels, wxString(uikit::NumberedString(kLabelsTab)));
  auto* body = new wxBoxSizer(wxVERTICAL);
  body->Add(tabs_, wxSizerFlags(1).Expand());
  LayOutWith(body);

  (model_.DateMode() ? dates_ : ordinal_)->SetValue(true);
  FillScales();
  EnableLists();
  for (wxChoice* list : labels_) list->Enable(model_.LabelListsEnabled());
  // Disabling the notebook disables the controls on its pages as well, so without a range nothing
  // there can be chosen.
  if (!model_.HasRange()) tabs_->Disable();
  dates_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseMode(true); });
  ordinal_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseMode(false); });
  types_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { ChooseType(event.GetSelection()); });
  scales_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { ChooseScale(event.GetSelection()); });
  units_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { ChooseUnit(event.GetSelection()); });
  tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
    // Leaving the options page settles the label lists.
    if (event.GetOldSelection() == 0)
      for (wxChoice* list : labels_) list->Enable(model_.LabelListsEnabled());
    // Skip passes the event on to further handlers. The page change itself goes ahead because
    // nothing here vetoes it.
    event.Skip();
  });
}

// FindWindow searches the nested pages too. The result is null for an unknown id and for a control
// of another kind, such as kTabs.
wxChoice* TimescaleDialog::List(int id) const { return dynamic_cast<wxChoice*>(FindWindow(id)); }

// Clear drops the selection along with the items, so the position is read again from the model
// after refilling.
void TimescaleDialog::FillScales() {
  scales_->Clear();
  for (const std::wstring& text : model_.DateScaleTexts()) scales_->Append(wxString(text));
  scales_->SetSelection(model_.DateScalePosition());
}

// Reads the mode from the model, so SetDateMode has to come before it.
void TimescaleDialog::EnableLists() {
  types_->Enable(model_.DateMode());
  scales_->Enable(model_.DateMode());
  units_->Enable(!model_.DateMode());
}

// SetValue sends no event in wxWidgets, so setting the button here does not call back into this
// method.
void TimescaleDialog::ChooseMode(bool dates) {
  model_.SetDateMode(dates);
  (dates ? dates_ : ordinal_)->SetValue(true);
  EnableLists();
}

// The model must take the type before FillScales runs, or the scales of the former type would be
// listed.
void TimescaleDialog::ChooseType(int position) {
  model_.ChooseType(position);
  types_->SetSelection(position);
  FillScales();
}

void TimescaleDialog::ChooseScale(int position) {
  model_.ChooseDateScale(position);
  scales_->SetSelection(position);
}

void TimescaleDialog::ChooseUnit(int position) {
  model_.ChooseOrdinalUnit(position);
  units_->SetSelection(position);
}

// `list` is the index into labels_, 0 to 3, and not a control id: the control 2273 is list 2.
void TimescaleDialog::ChooseLabel(int list, int position) {
  model_.ChooseLabel(list, position);
  labels_[static_cast<size_t>(list)]->SetSelection(position);
}

// SetSelection, unlike ChangeSelection, sends the page-changing event, so going from page 0 to
// page 1 here also updates the label lists.
void TimescaleDialog::ShowPage(int page) { tabs_->SetSelection(static_cast<size_t>(page)); }

bool TimescaleDialog::Accept() {
  model_.Apply();
  return true;
}

}  // namespace primavera::dialogs
