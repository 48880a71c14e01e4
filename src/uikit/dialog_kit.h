#pragma once
// What every dialog window of the program shares: its OK/Cancel row and how
// it closes, column widths scaled by the zoom, message boxes by numbered
// string, and the two seams through which tests drive dialogs without a
// user (a modal driver in place of ShowModal, a message sink in place of
// message boxes).
//
// A dialog of the program is a thin window over a model class without
// wxWidgets: the window reads the model into its controls, hands every
// control change to the model and asks the model what OK writes. Cancel, Esc
// and the close box never write anything.
//
// Threads: UI thread only.

#include <wx/bmpbuttn.h>
#include <wx/dialog.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/drawing_records.h"

class wxBoxSizer;
class wxSizer;
class wxButton;
class wxDC;
class wxFont;

namespace primavera::uikit {

// --- Numbered strings and message boxes ---
// The numbered strings come from the program's language table; the program
// installs the source at start. Without a source every string is empty.
using StringSource = std::function<std::wstring(int32_t id)>;
void SetStringSource(StringSource source);
std::wstring NumberedString(int32_t id);

// The text of a standard button (wxID_OK, wxID_CANCEL, wxID_YES, wxID_NO) in
// the interface language: numbered strings 284, 285, 60027 and 60028. Empty,
// so the toolkit's own stock text stays, for other ids or without a string.
wxString StandardButtonLabel(int id);

// wxMessageBox with the buttons in the interface language; the same style
// flags and answers (wxOK, wxCANCEL, wxYES, wxNO). A word longer than a
// line of the box (a path) is broken, so the box stays within the screen.
// The box runs through RunModal, so a test's driver gets it (a
// wxMessageDialog) and answers with the button's id.
int MessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent);

// A question with Yes, No and Cancel by numbered string, its buttons in the
// interface language: wxYES, wxNO or wxCANCEL.
int AskNumberedYesNoCancel(wxWindow* parent, int32_t id);

// A message box with the numbered string and an OK button. While a sink is
// installed (tests), the sink receives the id and no box is shown.
using MessageSink = std::function<void(int32_t id)>;
void SetMessageSink(MessageSink sink);
void ShowNumberedMessage(wxWindow* parent, int32_t id);
// The same with `detail` in place of the string's "%s".
void ShowNumberedMessage(wxWindow* parent, int32_t id, const std::wstring& detail);

// --- Modal runs ---
// Runs a modal dialog: ShowModal, or, while a driver is installed (tests),
// the driver, which works the dialog's controls and closes it through them;
// the answer is the dialog's return code either way.
using ModalDriver = std::function<int(wxDialog& dialog)>;
void SetModalDriver(ModalDriver driver);
int RunModal(wxDialog& dialog);

// --- Colours ---
// The standard colour dialog preset with `initial`: the chosen colour (alpha
// 255), or nothing on Cancel. While a picker is installed (tests) it answers
// in place of the dialog.
using ColourPicker = std::function<std::optional<RgbaColour>(RgbaColour initial)>;
void SetColourPicker(ColourPicker picker);
std::optional<RgbaColour> PickColour(wxWindow* parent, RgbaColour initial);

// --- Addresses ---
// Opens a web or file address with the desktop's default handler; false
// when none took it. While an opener is installed (tests) it answers in
// place of the desktop.
using AddressOpener = std::function<bool(const std::wstring& address)>;
void SetAddressOpener(AddressOpener opener);
bool OpenAddress(const std::wstring& address);

// A push button whose face is a colour swatch. Disabled buttons show the
// swatch they are given, as the dialogs decide (grey for "no colour").
class KitColourButton : public wxBitmapButton {
 public:
  KitColourButton(wxWindow* parent, wxWindowID id, RgbaColour colour);
  void SetColour(RgbaColour colour);
  RgbaColour GetColour() const { return colour_; }

 private:
  RgbaColour colour_;
};

// A column of push buttons, each (control id, numbered caption), as wide as
// the widest, for the side of a list.
wxBoxSizer* ButtonColumn(wxWindow* parent, std::initializer_list<std::pair<int, int32_t>> buttons);

// --- Widths by text ---
// The width in pixels of the widest of `texts` in `font` (the window's own
// font when null), as the window draws them.
int WidestText(const wxWindow& window, const std::vector<wxString>& texts, const wxFont* font = nullptr);
// `text` as it fits `width` pixels in the font of `dc`: whole when it fits,
// else the longest beginning that fits with "…" after it (blanks before the
// "…" dropped).
wxString FitWithEllipsis(const wxString& text, const wxDC& dc, int width);

// --- Zoom ---
// A width in pixels at zoom 1, scaled by `zoom` (1 for dialogs without a
// document context) and truncated.
int ZoomedWidth(float pixels, float zoom);

// The base of the program's dialogs. Subclasses build their body sizer in
// code and call LayOutWith; OK asks Accept, which shows its own refusal and
// answers false to keep the dialog open; Cancel closes with wxID_CANCEL and
// nothing else. Finish ends a modal run or, for a dialog never run modally
// (a driven or modeless one), hides it with the same return code.
class KitDialog : public wxDialog {
 public:
  KitDialog(wxWindow* parent, const wxString& title, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

  // Puts `body` above the OK/Cancel row (the OK caption may be replaced,
  // e.g. "Find"), then fits the dialog to them.
  void LayOutWith(wxSizer* body, const wxString& ok_caption = wxString());
  // After a control was shown (a refusal's hint): the dialog grows to what
  // its sizer now needs, never shrinks, and lays its controls out again, so
  // the control is seen and nothing is pushed off the bottom.
  void FitToShownControls();
  void Finish(int code);
  wxButton* GetOkButton() const { return ok_; }
  wxButton* GetCancelButton() const { return cancel_; }

  // What the OK and Cancel buttons do; tests call them as the buttons would.
  void PressOk();
  void PressCancel();

 protected:
  // True closes the dialog with wxID_OK.
  virtual bool Accept() { return true; }
  // Called before a Cancel closes the dialog; writes nothing.
  virtual void Cancelled() {}

 private:
  // A dialog wider than the screen was cut at its edge, its grids' last
  // columns with it: the grids give back their widening, then narrow their
  // columns, until the dialog fits the screen.
  void KeepOnScreen();
  int NeededWidth();

  wxButton* ok_ = nullptr;
  wxButton* cancel_ = nullptr;
};

}  // namespace primavera::uikit
