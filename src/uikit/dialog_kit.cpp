/*
 * Supplies the message boxes, pickers, drawing helpers and base dialog that the program's dialogs
 * share. Most calls to the outside, such as texts, messages, modal loops, colours and addresses,
 * first look for a replacement function in one shared Seams record and use the toolkit when there
 * is none. KitDialog is laid out by LayOutWith, which adds the buttons, narrows grids for the
 * screen and routes closing through PressOk and PressCancel to Finish.
 */
#include "uikit/dialog_kit.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/draw/wx/message_wrap.h"
#include "uikit/kit_grid.h"

namespace primavera::uikit {
namespace {

// An empty member means the toolkit's own behaviour, so setting an empty function removes a
// replacement.
struct Seams {
  StringSource strings;
  MessageSink messages;
  ModalDriver driver;
  ColourPicker colours;
  AddressOpener addresses;
};
Seams& TheSeams() {
  static Seams seams;
  return seams;
}

}  // namespace

void SetStringSource(StringSource source) { TheSeams().strings = std::move(source); }

// Without a string source the text is empty. StandardButtonLabel passes that on, and its callers
// then leave the label to the toolkit.
std::wstring NumberedString(int32_t id) { return TheSeams().strings ? TheSeams().strings(id) : std::wstring(); }

wxString StandardButtonLabel(int id) {
  int32_t string_id = 0;
  switch (id) {
    case wxID_OK: string_id = 284; break;
    case wxID_CANCEL: string_id = 285; break;
    case wxID_YES: string_id = 60027; break;
    case wxID_NO: string_id = 60028; break;
    default: return wxString();
  }
  return wxString(NumberedString(string_id));
}

int MessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent) {
  // A path or a long name in the text wraps within the box.
  ::platform::draw::WrapLongWordsOfMessageBoxes();
  wxMessageDialog dialog(parent, text, caption, style);
  const wxString ok = StandardButtonLabel(wxID_OK), cancel = StandardButtonLabel(wxID_CANCEL);
  const wxString yes = StandardButtonLabel(wxID_YES), no = StandardButtonLabel(wxID_NO);
  // Each pair only when both have a text, so a box never mixes languages.
  if (!ok.empty() && !cancel.empty()) dialog.SetOKCancelLabels(ok, cancel);
  if (!yes.empty() && !no.empty()) dialog.SetYesNoLabels(yes, no);
  // The dialog reports button ids, while callers compare with the wxYES family, as with
  // wxMessageBox. Closing the box by any other way counts as wxCANCEL.
  switch (RunModal(dialog)) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_OK: return wxOK;
    default: return wxCANCEL;
  }
}

int AskNumberedYesNoCancel(wxWindow* parent, int32_t id) {
  return MessageBox(wxString(NumberedString(id)), wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
                    wxYES_NO | wxCANCEL | wxICON_QUESTION, parent);
}

void SetMessageSink(MessageSink sink) { TheSeams().messages = std::move(sink); }

namespace {

void ShowMessage(wxWindow* parent, int32_t id, const std::wstring* detail) {
  if (TheSeams().messages) {
    // The sink receives the id alone; the detail is not passed on.
    TheSeams().messages(id);
    return;
  }
  std::wstring text = NumberedString(id);
  // The text is not used as a format string. Just the first "%s" is replaced, and percent signs in
  // the detail stay plain characters.
  if (const size_t at = text.find(L"%s"); detail != nullptr && at != std::wstring::npos) text.replace(at, 2, *detail);
  MessageBox(wxString(text), wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), wxOK, parent);
}

}  // namespace

void ShowNumberedMessage(wxWindow* parent, int32_t id) { ShowMessage(parent, id, nullptr); }

void ShowNumberedMessage(wxWindow* parent, int32_t id, const std::wstring& detail) {
  ShowMessage(parent, id, &detail);
}

void SetModalDriver(ModalDriver driver) { TheSeams().driver = std::move(driver); }

// Kit dialogs and message boxes run through here, so one driver can answer both. PickColour calls
// ShowModal on its own dialog and has its own seam.
int RunModal(wxDialog& dialog) {
  if (TheSeams().driver) {
    // A driver may open further dialogs that take the same seam.
    const ModalDriver driver = TheSeams().driver;
    return driver(dialog);
  }
  return dialog.ShowModal();
}

void SetColourPicker(ColourPicker picker) { TheSeams().colours = std::move(picker); }

std::optional<RgbaColour> PickColour(wxWindow* parent, RgbaColour initial) {
  if (TheSeams().colours) return TheSeams().colours(initial);
  wxColourData data;
  data.SetColour(wxColour(initial.red, initial.green, initial.blue));
  wxColourDialog dialog(parent, &data);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  const wxColour chosen = dialog.GetColourData().GetColour();
  // The dialog's choice is stored as fully opaque, whatever alpha the initial colour had.
  return RgbaColour{chosen.Red(), chosen.Green(), chosen.Blue(), 255};
}

void SetAddressOpener(AddressOpener opener) { TheSeams().addresses = std::move(opener); }

bool OpenAddress(const std::wstring& address) {
  if (TheSeams().addresses) return TheSeams().addresses(address);
  // The desktop's handler of the address, asked directly: nothing is run
  // through a shell.
  return wxLaunchDefaultBrowser(wxString(address));
}

namespace {
wxBitmap SwatchBitmap(wxWindow& window, RgbaColour colour) {
  const wxSize size = window.FromDIP(wxSize(36, 14));
  wxBitmap bitmap(size);
  wxMemoryDC dc(bitmap);
  dc.SetBrush(wxBrush(wxColour(colour.red, colour.green, colour.blue)));
  dc.SetPen(wxPen(wxColour(50, 50, 50)));
  dc.DrawRectangle(0, 0, size.x, size.y);
  // The bitmap must be released from the drawing context before it is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}
}  // namespace

// The swatch is scaled by the parent's DPI, because the button itself does not exist yet while its
// base is being constructed.
KitColourButton::KitColourButton(wxWindow* parent, wxWindowID id, RgbaColour colour)
    : wxBitmapButton(parent, id, SwatchBitmap(*parent, colour)), colour_(colour) {}

void KitColourButton::SetColour(RgbaColour colour) {
  colour_ = colour;
  const wxBitmap bitmap = SwatchBitmap(*this, colour);
  SetBitmapLabel(bitmap);
  // The same picture is set for the disabled state, so the colour is not greyed out when the
  // button is.
  SetBitmapDisabled(bitmap);
  Refresh();
}

wxBoxSizer* ButtonColumn(wxWindow* parent, std::initializer_list<std::pair<int, int32_t>> buttons) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  for (const auto& [id, caption] : buttons)
    column->Add(new wxButton(parent, id, wxString(NumberedString(caption))),
                wxSizerFlags().Expand().Border(wxBOTTOM, parent->FromDIP(4)));
  return column;
}

// A null font measures with the window's own font, and an empty list gives 0.
int WidestText(const wxWindow& window, const std::vector<wxString>& texts, const wxFont* font) {
  int widest = 0;
  for (const wxString& text : texts) {
    int width = 0, height = 0;
    window.GetTextExtent(text, &width, &height, nullptr, nullptr, font);
    widest = std::max(widest, width);
  }
  return widest;
}

wxString FitWithEllipsis(const wxString& text, const wxDC& dc, int width) {
  if (dc.GetTextExtent(text).x <= width) return text;
  const wxString ellipsis(L"\u2026");
  const auto cut = [&](size_t length) {
    wxString start = text.Left(length);
    // Blanks at the cut are removed so that the ellipsis follows a character directly.
    start.Trim(true);
    return start + ellipsis;
  };
  // The longest beginning that fits: `fits` always does (or is empty).
  size_t fits = 0, fails = text.size();
  // Halves the range between a length that fits and one that does not. With 10 characters of which
  // 6 fit, it tries 5 (fits), 7 (fails) and 6 (fits), then stops with 6 and 7 adjacent. If not
  // even one character fits, the ellipsis stands alone.
  while (fails - fits > 1) {
    const size_t middle = fits + (fails - fits) / 2;
    (dc.GetTextExtent(cut(middle)).x <= width ? fits : fails) = middle;
  }
  return cut(fits);
}

// The cast cuts the fraction off: 33 pixels at zoom 1.5 give 49.
int ZoomedWidth(float pixels, float zoom) { return static_cast<int>(pixels * zoom); }

KitDialog::KitDialog(wxWindow* parent, const wxString& title, long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style) {}

void KitDialog::LayOutWith(wxSizer* body, const wxString& ok_caption) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(8)));
  auto* buttons = new wxStdDialogButtonSizer;
  // When no text is available either, the empty label makes wxButton use its stock caption for
  // wxID_OK.
  ok_ = new wxButton(this, wxID_OK, ok_caption.empty() ? StandardButtonLabel(wxID_OK) : ok_caption);
  cancel_ = new wxButton(this, wxID_CANCEL, StandardButtonLabel(wxID_CANCEL));
  ok_->SetDefault();
  buttons->AddButton(ok_);
  buttons->AddButton(cancel_);
  buttons->Realize();
  top->Add(buttons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8)));
  SetSizerAndFit(top);
  // Runs after the sizer is set, since it measures through GetSizer and the fitted controls.
  KeepOnScreen();
  // These handlers do not call Skip, so wxDialog's default handling, which would close the dialog
  // without asking Accept, does not run.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressOk(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressCancel(); }, wxID_CANCEL);
  // Esc and the close box are Cancel.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { PressCancel(); });
}

namespace {

void HoldingGridsOf(wxWindow& window, std::vector<KitColumnSizing*>& grids) {
  for (wxWindow* child : window.GetChildren()) {
    if (auto* grid = dynamic_cast<KitColumnSizing*>(child); grid != nullptr && grid->HoldsColumns())
      grids.push_back(grid);
    // Goes down into each child, so grids nested in panels are found too.
    HoldingGridsOf(*child, grids);
  }
}

}  // namespace

int KitDialog::NeededWidth() {
  // What the controls need, not clamped to the display as a fitted size is:
  // a dialog wider than the screen was cut at the screen's edge.
  return ClientToWindowSize(GetSizer()->GetMinSize()).x;
}

// Works in two passes. On a screen 1000 wide the first aims at 800: a dialog needing 900 is 100
// over, so a grid with minimum 400 is asked for 300, or for its OwnWidth of 340 if that is more.
// The second pass acts only when the dialog still needs more than 1000, and may then go below
// OwnWidth.
void KitDialog::KeepOnScreen() {
  std::vector<KitColumnSizing*> grids;
  HoldingGridsOf(*this, grids);
  if (grids.empty()) return;
  const int screen = wxDisplay(this).GetClientArea().width;
  bool narrowed = false;
  // Past four fifths of the screen the grids give back what they widened
  // for their titles and texts; past the screen their columns narrow.
  for (const bool below_own : {false, true}) {
    const int room = below_own ? screen : screen * 4 / 5;
    for (KitColumnSizing* grid : grids) {
      // Measured anew for each grid, so whatever earlier grids gave up already counts.
      const int needed = NeededWidth(), over = needed - room;
      if (over <= 0) break;
      // Only a grid in the widest row makes the dialog narrower.
      wxWindow& window = grid->Grid();
      const wxSize min = window.GetMinSize();
      // A trial: with the grid's minimum at 1 pixel, the drop in the needed width shows how much
      // this grid can contribute. The real minimum is put back straight after.
      window.SetMinSize(wxSize(1, min.y));
      const int without = NeededWidth();
      window.SetMinSize(min);
      const int can_give = needed - without;
      if (can_give <= 0) continue;
      // Asking for more than `can_give` would gain nothing, because another row then sets the
      // width.
      int width = min.x - std::min(over, can_give);
      if (!below_own) width = std::max(width, grid->OwnWidth());
      if (width >= min.x) continue;
      grid->FitWithin(width);
      narrowed = true;
    }
  }
  // Passes the smaller need on to the window's size and minimum, which were fitted before the
  // grids shrank.
  if (narrowed) GetSizer()->SetSizeHints(this);
}

void KitDialog::FitToShownControls() {
  wxSizer* sizer = GetSizer();
  if (sizer == nullptr) return;
  const wxSize needed = sizer->ComputeFittingWindowSize(this);
  SetMinSize(needed);
  const wxSize now = GetSize();
  // Grows but never shrinks: a window of 500 by 300 that needs 450 by 360 becomes 500 by 360, so a
  // size the user chose is kept where it suffices.
  SetSize(wxSize(std::max(now.x, needed.x), std::max(now.y, needed.y)));
  Layout();
}

void KitDialog::Finish(int code) {
  if (IsModal()) {
    EndModal(code);
    return;
  }
  // With no modal loop to end, the code is kept for the owner to read and the window is just
  // hidden, not destroyed.
  SetReturnCode(code);
  Hide();
}

void KitDialog::PressOk() {
  // When Accept returns false, the dialog stays open for the user to correct the input.
  if (Accept()) Finish(wxID_OK);
}

void KitDialog::PressCancel() {
  // Runs while the dialog is still open and cannot prevent the closing.
  Cancelled();
  Finish(wxID_CANCEL);
}

}  // namespace primavera::uikit
