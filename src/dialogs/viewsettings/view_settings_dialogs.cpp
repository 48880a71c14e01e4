/*
 * Two modal windows that show what their models hold. In the shifts viewer a picked entry goes to
 * the model, whose periods then refill the report list. In the legend a picked style goes to the
 * model and the preview is invalidated; the next paint asks the model for boxes, lines and
 * captions in pixels and draws them. The legend's choice stays in its model until Accept calls
 * Apply.
 */
#include "dialogs/viewsettings/view_settings_dialogs.h"

#include <wx/choice.h>
#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "uikit/dialog_kit.h"
#include "values/translator.h"

namespace primavera::dialogs {

namespace {

constexpr int32_t kShiftsTitle = 60412, kShiftsLabel = 60413, kLegendTitle = 60414, kStyleLabel = 60415;
const wxColour kGrey250(250, 250, 250), kGrey200(200, 200, 200), kSelectionBlue(51, 153, 255);

wxString Numbered(int32_t id) { return wxString(uikit::NumberedString(id)); }

}  // namespace

// The result of RunModal is dropped because the viewer has nothing to hand back.
void RunResourceShiftsDialog(wxWindow* parent, const document::Document* document, float zoom) {
  ResourceShiftsDialog dialog(parent, document, zoom);
  uikit::RunModal(dialog);
}

bool RunTraceLogicLegend(wxWindow* parent, float zoom) {
  TraceLogicLegendDialog dialog(parent, zoom);
  return uikit::RunModal(dialog) == wxID_OK;
}

// --- Resource shifts ---

ResourceShiftsDialog::ResourceShiftsDialog(wxWindow* parent, const document::Document* document, float zoom)
    : KitDialog(parent, Numbered(kShiftsTitle)), model_(document) {
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, wxID_ANY, Numbered(kShiftsLabel)), wxSizerFlags().Border(wxBOTTOM, FromDIP(4)));
  shifts_ = new wxListBox(this, kShiftList, wxDefaultPosition, FromDIP(wxSize(180, 240)));
  for (const std::wstring& name : model_.Names()) shifts_->Append(wxString(name));
  left->Add(shifts_, wxSizerFlags(1).Expand());
  body->Add(left, wxSizerFlags().Expand());
  periods_ = new wxListCtrl(this, kPeriodList, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxBORDER_SUNKEN);
  // Without a document the zoom is ignored and 1.0 is used. The minimum width below holds all
  // three columns plus a little room: a column width of 120 at 96 DPI gives 3 * 120 + 8 = 368.
  const int width = uikit::ZoomedWidth(120, document ? zoom : 1.0f);
  for (size_t c = 0; c < 3; ++c)
    periods_->InsertColumn(static_cast<long>(c), Numbered(ShiftsModel::kColumnStrings[c]), wxLIST_FORMAT_LEFT, width);
  periods_->SetMinSize(wxSize(3 * width + FromDIP(8), FromDIP(240)));
  body->Add(periods_, wxSizerFlags(1).Expand().Border(wxLEFT, FromDIP(8)));
  LayOutWith(body);
  shifts_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { SelectShift(shifts_->GetSelection()); });
  FillPeriods();
}

// From the list's own event the entry already matches, so only a direct call moves the selection.
// The model must change before FillPeriods reads it.
void ResourceShiftsDialog::SelectShift(int entry) {
  if (entry != shifts_->GetSelection()) shifts_->SetSelection(entry);
  model_.Select(entry);
  FillPeriods();
}

// DeleteAllItems removes the rows and keeps the columns. InsertItem sets the first column and
// returns the row's index, which the other two cells need; the order number, start, hours has to
// match kColumnStrings.
void ResourceShiftsDialog::FillPeriods() {
  periods_->DeleteAllItems();
  for (size_t i = 0; i < model_.Periods().size(); ++i) {
    const ShiftPeriodRow& row = model_.Periods()[i];
    const long item = periods_->InsertItem(static_cast<long>(i), wxString(row.number));
    periods_->SetItem(item, 1, wxString(row.start));
    periods_->SetItem(item, 2, wxString(row.hours));
  }
}

// --- Trace logic legend ---

TraceLogicLegendDialog::TraceLogicLegendDialog(wxWindow* parent, float zoom)
    : KitDialog(parent, Numbered(kLegendTitle)), model_(zoom) {
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, Numbered(kStyleLabel)), wxSizerFlags().CentreVertical().Border(wxRIGHT, FromDIP(8)));
  styles_ = new wxChoice(this, kStyleList);
  // Appending in the order of kStyleTexts makes the list position the style number that
  // SelectStyle passes on.
  for (int32_t text : TraceLegendModel::kStyleTexts) styles_->Append(wxString(GetText(text)));
  // A style outside 0 to kStyleCount - 1, such as -1, shows as no selection instead of an invalid
  // index.
  styles_->SetSelection(model_.Style() >= 0 && model_.Style() < TraceLegendModel::kStyleCount ? model_.Style()
                                                                                              : wxNOT_FOUND);
  row->Add(styles_, wxSizerFlags(1));
  body->Add(row, wxSizerFlags().Expand().Border(wxBOTTOM, FromDIP(8)));
  preview_ = new wxPanel(this, kPreview, wxDefaultPosition,
                         wxSize(uikit::ZoomedWidth(400, zoom), uikit::ZoomedWidth(200, zoom)), wxBORDER_SUNKEN);
  // wxAutoBufferedPaintDC requires this style. It also stops the system from erasing the
  // background before each paint, which would flicker.
  preview_->SetBackgroundStyle(wxBG_STYLE_PAINT);
  body->Add(preview_, wxSizerFlags(1).Expand());
  LayOutWith(body);
  styles_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { SelectStyle(styles_->GetSelection()); });
  preview_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaintPreview(); });
}

// Refresh only marks the preview for repainting, so the drawing is made later, from the style the
// model holds by then.
void TraceLogicLegendDialog::SelectStyle(int style) {
  if (style != styles_->GetSelection()) styles_->SetSelection(style);
  model_.SetStyle(style);
  preview_->Refresh();
}

void TraceLogicLegendDialog::OnPaintPreview() {
  // The paint DC is created before any early return: on Windows a paint handler without one leaves
  // the area invalid, and paint events keep coming.
  wxAutoBufferedPaintDC dc(preview_);
  dc.SetBackground(wxBrush(preview_->GetBackgroundColour()));
  dc.Clear();
  const wxSize size = preview_->GetClientSize();
  const LegendDrawing drawing = model_.Draw({0, 0, size.x, size.y});
  // With no captions the preview stays a plain background, already cleared above.
  if (drawing.captions.empty()) return;
  const wxRect box(drawing.box.left, drawing.box.top, drawing.box.Width(), drawing.box.Height());
  // The model's corner is a full width across the curve, while wxWidgets takes a radius: a corner
  // of 10 gives 5.0.
  const double radius = drawing.corner / 2.0;
  // Paint order matters from here on: the filled box first, then the lines and captions over it,
  // and the outline last.
  dc.SetPen(wxPen(kGrey250, 1));
  dc.SetBrush(wxBrush(kGrey250));
  dc.DrawRoundedRectangle(box, radius);
  dc.SetPen(wxPen(kGrey200, 1));
  for (const LegendLine& line : drawing.lines) dc.DrawLine(line.x0, line.y0, line.x1, line.y1);
  // The font is sized in pixels to follow the drawing's own scale, and a width of 0 lets the
  // system choose the matching one. It must be set before FitWithEllipsis, which is given this DC
  // to fit the text to the cell.
  dc.SetFont(wxFont(wxFontInfo(wxSize(0, drawing.caption_height)).FaceName("Calibri")));
  dc.SetTextForeground(*wxBLACK);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  for (const LegendCaption& caption : drawing.captions) {
    const wxRect cell(caption.cell.left, caption.cell.top, caption.cell.Width(), caption.cell.Height());
    const wxString text = uikit::FitWithEllipsis(wxString(GetText(caption.text_id)), dc, cell.width);
    dc.DrawLabel(text, cell, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  }
  // The transparent brush lets the same rounded box be drawn again as an outline without covering
  // the lines and captions.
  dc.SetPen(wxPen(kSelectionBlue, 1));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRoundedRectangle(box, radius);
}

// Runs before RunTraceLogicLegend returns true, so its caller finds the style already applied.
bool TraceLogicLegendDialog::Accept() {
  model_.Apply();
  return true;
}

}  // namespace primavera::dialogs
