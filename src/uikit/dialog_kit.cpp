#include "uikit/dialog_kit.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <utility>

namespace primavera::uikit {
namespace {

struct Seams {
  StringSource strings;
  MessageSink messages;
  ModalDriver driver;
};
Seams& TheSeams() {
  static Seams seams;
  return seams;
}

}  // namespace

void SetStringSource(StringSource source) { TheSeams().strings = std::move(source); }

std::wstring NumberedString(int32_t id) { return TheSeams().strings ? TheSeams().strings(id) : std::wstring(); }

void SetMessageSink(MessageSink sink) { TheSeams().messages = std::move(sink); }

void ShowNumberedMessage(wxWindow* parent, int32_t id) {
  if (TheSeams().messages) {
    TheSeams().messages(id);
    return;
  }
  wxMessageBox(wxString(NumberedString(id)), wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), wxOK, parent);
}

void SetModalDriver(ModalDriver driver) { TheSeams().driver = std::move(driver); }

int RunModal(wxDialog& dialog) {
  if (TheSeams().driver) {
    // A driver may open further dialogs that take the same seam.
    const ModalDriver driver = TheSeams().driver;
    return driver(dialog);
  }
  return dialog.ShowModal();
}

int ZoomedWidth(float pixels, float zoom) { return static_cast<int>(pixels * zoom); }

KitDialog::KitDialog(wxWindow* parent, const wxString& title, long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style) {}

void KitDialog::LayOutWith(wxSizer* body, const wxString& ok_caption) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(8)));
  auto* buttons = new wxStdDialogButtonSizer;
  ok_ = new wxButton(this, wxID_OK, ok_caption);
  cancel_ = new wxButton(this, wxID_CANCEL);
  ok_->SetDefault();
  buttons->AddButton(ok_);
  buttons->AddButton(cancel_);
  buttons->Realize();
  top->Add(buttons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8)));
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressOk(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressCancel(); }, wxID_CANCEL);
  // Esc and the close box are Cancel.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { PressCancel(); });
}

void KitDialog::Finish(int code) {
  if (IsModal()) {
    EndModal(code);
    return;
  }
  SetReturnCode(code);
  Hide();
}

void KitDialog::PressOk() {
  if (Accept()) Finish(wxID_OK);
}

void KitDialog::PressCancel() {
  Cancelled();
  Finish(wxID_CANCEL);
}

}  // namespace primavera::uikit
