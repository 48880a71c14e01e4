/*
 * Runs the page setup dialog for printing, with tabs for options, margins, header and footer.
 * SourceOf gathers what the frame's charts can offer, the model decides from that which tabs
 * exist, and each Build method fills one page with controls. Option clicks, dates and band edits
 * go to the model as they happen; the scale, fit and margin texts are collected by ReadTexts on
 * OK. Accept then lets the model write everything into the caller's page setup.
 */
#include "dialogs/print/print_settings_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/calctrl.h>
#include <wx/combo.h>
#include <wx/dateevt.h>
#include <wx/dcbuffer.h>
#include <wx/bitmap.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

#include <array>
#include <cwchar>
#include <functional>
#include <tuple>
#include <vector>

#include "app/main_frame.h"
#include "dialogs/model/numbered_text.h"
#include "dialogs/model/print_settings_model.h"
#include "uikit/dialog_kit.h"
#include "viewmodel/layout.h"
#include "views/charts/gantt_view.h"
#include "views/charts/spreadsheet_view.h"
#include "views/tables/view.h"

namespace primavera::dialogs {

namespace {

wxString Numbered(int32_t id) { return wxString(uikit::NumberedString(id)); }

// Dates are wall-clock counts read back as UTC; the pickers show that day
// and time.
wxDateTime ToPicker(const s_date& date) {
  // Splits the count as UTC and rebuilds the same day and clock time as a local value, so 08:00
  // shows as 08:00 in any time zone. Seconds are dropped.
  const wxDateTime::Tm tm = wxDateTime(static_cast<time_t>(date.seconds)).GetTm(wxDateTime::UTC);
  return wxDateTime(tm.mday, tm.mon, tm.year, tm.hour, tm.min);
}

s_date FromPickers(const wxDateTime& day, const wxDateTime& time) {
  // Months count from 0 in wxDateTime and from 1 in s_date, hence the added 1.
  return s_date(day.GetYear(), static_cast<int>(day.GetMonth()) + 1, day.GetDay(), time.GetHour(), time.GetMinute());
}

// The calendar a date field drops down. `opened` hears it open and close,
// `picked` every day chosen in it; `shown` is the day it opens at.
class CalendarPopup : public wxCalendarCtrl, public wxComboPopup {
 public:
  // Each of the three callbacks may be empty; they are tested before every call.
  std::function<void(bool open)> opened;
  std::function<void(const wxDateTime& day)> picked;
  std::function<wxDateTime()> shown;

  bool Create(wxWindow* parent) override {
    // Second step of the two-step creation: the object is constructed without a window, and the
    // combo control calls this with the parent.
    if (!wxCalendarCtrl::Create(parent, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                static_cast<long>(wxCAL_SHOW_HOLIDAYS) | wxBORDER_SIMPLE))
      return false;
    Bind(wxEVT_CALENDAR_SEL_CHANGED, [this](wxCalendarEvent& event) {
      // Ignores a selection change that arrives while OnPopup sets the opening day; only the
      // user's choices count as picked.
      if (!setting_ && picked) picked(event.GetDate());
    });
    // Every change of day is already reported as picked, so a double click only has to close the
    // calendar, which then reaches OnDismiss.
    Bind(wxEVT_CALENDAR_DOUBLECLICKED, [this](wxCalendarEvent&) { Dismiss(); });
    return true;
  }
  wxWindow* GetControl() override { return this; }
  // The field keeps the text the page gives it.
  void SetStringValue(const wxString&) override {}
  wxString GetStringValue() const override { return GetComboCtrl()->GetValue(); }
  wxSize GetAdjustedSize(int, int, int) override { return GetBestSize(); }
  // Moves to the current date before reporting the opening, so that listeners hear of it with the
  // right day shown.
  void OnPopup() override {
    if (shown) {
      setting_ = true;
      SetDate(shown());
      setting_ = false;
    }
    if (opened) opened(true);
  }
  void OnDismiss() override {
    if (opened) opened(false);
  }

 private:
  bool setting_ = false;
};

// A small picture the page paints: the margins on the paper, or the band's
// sections.
class PreviewPanel : public wxPanel {
 public:
  // `paint` is called on every paint without a test, so it must not be empty.
  PreviewPanel(wxWindow* parent, wxSize size, std::function<void(wxDC&)> paint)
      : wxPanel(parent, wxID_ANY, wxDefaultPosition, size), paint_(std::move(paint)) {
    // The buffered paint DC needs this style: the background is then cleared only in the paint
    // handler, which avoids flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(size);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxAutoBufferedPaintDC dc(this);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      paint_(dc);
    });
  }

 private:
  std::function<void(wxDC&)> paint_;
};

// Reads the leading number and ignores what follows: "0.5 in" gives 0.5. Text without a number, or
// a null field, gives 0.
double NumberIn(const wxTextCtrl* edit) {
  return edit != nullptr ? std::wcstod(edit->GetValue().wc_str(), nullptr) : 0;
}

const wxColour kPreviewGrey(128, 128, 128);

PrintOptionsSource SourceOf(const CMainFrame& frame) {
  PrintOptionsSource source;
  const view::PrintArrangement a = frame.MakePrintArrangement();
  // The chart kind is set only for a visible top right view that has a document; otherwise the
  // source keeps its defaults.
  if (a.top_right && a.top_right->GetDocument() && a.top_right_shown) {
    if (a.top_right->IsGanttView()) {
      // The cast relies on the IsGanttView test just above; the spreadsheet branch does the same
      // with its own test.
      const auto* gantt = static_cast<const view::GanttView*>(a.top_right);
      source.chart = PrintOptionsSource::Chart::kGantt;
      // A chart without any dates laid out is not ready to print.
      source.chart_ready = !gantt->GetMinorUnitDates().empty();
      source.first = gantt->GetFirstUnitDate();
      source.last = gantt->GetLastUnitDate();
    } else if (a.top_right->IsSpreadsheetView()) {
      const auto* sheet = static_cast<const view::SpreadsheetView*>(a.top_right);
      source.chart = PrintOptionsSource::Chart::kSpreadsheet;
      source.chart_ready = !sheet->GetPeriodDates().empty();
      source.first = sheet->GetFirstPeriodDate();
      source.last = sheet->GetLastPeriodDate();
    }
  }
  source.trace_ready = a.trace != nullptr;
  return source;
}

// Connects the controls to the PrintSettingsModel. Handlers hold references to members of this
// dialog, so the controls and the state they use share its lifetime.
class PrintSettingsDialog : public uikit::KitDialog {
 public:
  PrintSettingsDialog(wxWindow* parent, view::PageSetup& setup, const PrintOptionsSource* source)
      : KitDialog(parent, Numbered(57606)), setup_(setup), model_(setup, source) {
    auto* tabs = new wxNotebook(this, 1250);
    // The model lists the tabs. BuildOptions dereferences Options(), so the options tab may be
    // listed only when those options exist.
    for (const int32_t tab : model_.Tabs()) {
      auto* page = new wxPanel(tabs);
      page->SetBackgroundColour(*wxWHITE);
      switch (tab) {
        case kStrOptionsTab: BuildOptions(page); break;
        case kStrMarginsTab: BuildMargins(page); break;
        case kStrHeaderTab: BuildBand(page, model_.Header(), header_); break;
        default: BuildBand(page, model_.Footer(), footer_); break;
      }
      tabs->AddPage(page, Numbered(tab));
    }
    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(tabs, 1, wxEXPAND | wxALL, 8);
    LayOutWith(body);
  }

 protected:
  bool Accept() override {
    // Must come before Apply, or texts still sitting in the fields would not reach the model.
    ReadTexts();
    // Apply may return several messages; each is shown in turn, and none of them makes the dialog
    // refuse.
    for (const int32_t message : model_.Apply(setup_)) uikit::ShowNumberedMessage(this, message);
    return true;
  }

 private:
  // The controls of one band page. The arrays have one entry per section, and entries stay null
  // for sections the band does not have.
  struct BandControls {
    wxTextCtrl* count = nullptr;
    wxTextCtrl* height = nullptr;
    std::array<wxChoice*, 3> types{};
    std::array<wxTextCtrl*, 3> texts{};
    std::array<wxChoice*, 3> fields{};
    std::array<wxButton*, 3> images{};
    wxPanel* preview = nullptr;
  };

  void BuildOptions(wxWindow* page) {
    PrintOptionsModel& o = *model_.Options();
    auto* grid = new wxFlexGridSizer(2, 6, 12);
    // Each entry is the check, its caption number and its window id.
    const std::tuple<PrintOptionsModel::Check, int32_t, int> checks[] = {
        {PrintOptionsModel::kShowTable, 5960, 1216}, {PrintOptionsModel::kAllColumns, 5961, 1105},
        {PrintOptionsModel::kShowGantt, 5962, 1218}, {PrintOptionsModel::kBottomChart, 5963, 2337},
        {PrintOptionsModel::kTrace, 5964, 2338},     {PrintOptionsModel::kLegend, 5965, 1219},
        {PrintOptionsModel::kUseScale, 5966, 1248},  {PrintOptionsModel::kUseFitTo, 5967, 1249}};
    for (const auto& [check, caption, id] : checks) {
      auto* box = new wxCheckBox(page, id, Numbered(caption));
      checks_[check] = box;
      // The check is copied into the capture, since the loop variable is gone by the time the
      // handler runs.
      box->Bind(wxEVT_CHECKBOX, [this, c = check](wxCommandEvent&) {
        model_.Options()->Click(c);
        // One click can change the state of other boxes and fields, so all of them are shown again
        // from the model.
        ShowOptions();
      });
      grid->Add(box);
      if (check == PrintOptionsModel::kUseScale) {
        edits_[PrintOptionsModel::kScale] = new wxTextCtrl(page, 1100, o.Text(PrintOptionsModel::kScale));
        grid->Add(edits_[PrintOptionsModel::kScale]);
      } else if (check == PrintOptionsModel::kUseFitTo) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        edits_[PrintOptionsModel::kFitX] = new wxTextCtrl(page, 1101, o.Text(PrintOptionsModel::kFitX));
        edits_[PrintOptionsModel::kFitY] = new wxTextCtrl(page, 1102, o.Text(PrintOptionsModel::kFitY));
        row->Add(edits_[PrintOptionsModel::kFitX]);
        row->Add(edits_[PrintOptionsModel::kFitY], 0, wxLEFT, 6);
        grid->Add(row);
      } else {
        // An empty second cell keeps the two-column grid in step for checks without an edit field.
        grid->AddSpacer(0);
      }
    }
    // Each date in the program's date format, typed or picked from a
    // calendar, and its time of day.
    for (const bool start : {true, false}) {
      // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, and Enter would not
      // take over the typed date.
      auto* day = new wxComboCtrl(page, start ? 1167 : 1215, wxString(o.DateText(start)), wxDefaultPosition,
                                  FromDIP(wxSize(150, -1)), wxTE_PROCESS_ENTER);
      auto* calendar = new CalendarPopup;
      // The combo control owns the popup from here on, so it is not deleted here.
      day->SetPopupControl(calendar);
      auto* time = new wxTimePickerCtrl(page, wxID_ANY, ToPicker(start ? o.Start() : o.End()));
      (start ? start_ : end_) = day;
      (start ? start_time_ : end_time_) = time;
      grid->Add(new wxStaticText(page, wxID_ANY, Numbered(start ? 5968 : 5969)), 0, wxALIGN_CENTER_VERTICAL);
      auto* row = new wxBoxSizer(wxHORIZONTAL);
      row->Add(day);
      row->Add(time, 0, wxLEFT, 6);
      grid->Add(row);
      // Asks the model at each call, so the calendar and the time picker work from the date now
      // held rather than from the one at build time.
      const auto date = [this, start] { return start ? model_.Options()->Start() : model_.Options()->End(); };
      // Picked days keep the time of day; the end is a day, taken at 00:00.
      const auto pick = [this, start, time](const wxDateTime& picked) {
        const s_date when = FromPickers(picked, time->GetValue());
        // Refused runs after every pick, also an accepted one, because it also puts the model's
        // date back into the controls.
        Refused(start ? model_.Options()->PickStart(when) : model_.Options()->PickEnd(when), start);
      };
      calendar->shown = [date] { return ToPicker(date()); };
      calendar->picked = pick;
      calendar->opened = [this, start](bool open) {
        // The model is told when the calendar opens; any refusal is collected when it closes.
        if (open) {
          model_.Options()->SetCalendarOpen(start, true);
        } else {
          Refused(model_.Options()->CloseCalendar(start), start);
        }
      };
      const auto typed = [this, start, day](wxEvent& event) {
        Refused(model_.Options()->EnterDate(start, day->GetValue().ToStdWstring()), start);
        // Passes the event on, as the text control needs its own focus handling too.
        event.Skip();
      };
      day->Bind(wxEVT_TEXT_ENTER, typed);
      // The inner text control has the keyboard focus, not the combo around it, so leaving the
      // field is heard there.
      if (wxTextCtrl* text = day->GetTextCtrl()) text->Bind(wxEVT_KILL_FOCUS, typed);
      // The day comes from the model, and `pick` adds the new time from the control. Changing
      // 08:00 to 09:30 keeps the day and replaces only the time.
      time->Bind(wxEVT_TIME_CHANGED, [pick, date](wxDateEvent&) { pick(ToPicker(date())); });
    }
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxALL, 12);
    page->SetSizer(outer);
    // Comes last because ShowOptions uses every check box and edit field without a null test.
    ShowOptions();
  }

  // Shows a refusal; the picker shows the date the page keeps either way.
  // The box takes the focus from the field, which then reads its text again:
  // the text is put back first.
  void Refused(const std::optional<DateRefusal>& refusal, bool start) {
    // Puts back the date the model holds. ChangeValue sends no text event, so this does not look
    // like typing.
    const PrintOptionsModel& o = *model_.Options();
    (start ? start_ : end_)->ChangeValue(wxString(o.DateText(start)));
    (start ? start_time_ : end_time_)->SetValue(ToPicker(start ? o.Start() : o.End()));
    if (!refusal) return;
    std::wstring text = uikit::NumberedString(refusal->id);
    if (refusal->date) {
      // The text may have a %s for the date concerned. It is replaced by hand, only the first one
      // and only when the refusal carries a date.
      const size_t at = text.find(L"%s");
      if (at != std::wstring::npos) text.replace(at, 2, refusal->date->to_text());
    }
    uikit::MessageBox(wxString(text), GetTitle(), wxOK | wxICON_ERROR, this);
  }

  // Copies ticks and enabled states from the model to the controls. The model is the only source,
  // so this can be called after any change.
  void ShowOptions() {
    const PrintOptionsModel& o = *model_.Options();
    for (int c = 0; c < PrintOptionsModel::kCheckCount; ++c) {
      const auto check = static_cast<PrintOptionsModel::Check>(c);
      checks_[c]->SetValue(o.Ticked(check));
      checks_[c]->Enable(o.Enabled(check));
    }
    for (int e = 0; e < PrintOptionsModel::kEditCount; ++e)
      edits_[e]->Enable(o.EditEnabled(static_cast<PrintOptionsModel::Edit>(e)));
    for (wxWindow* picker : std::initializer_list<wxWindow*>{start_, end_, start_time_, end_time_})
      if (picker) picker->Enable(o.DatesEnabled());
  }

  void BuildMargins(wxWindow* page) {
    auto* grid = new wxFlexGridSizer(3, 6, 12);
    const std::pair<PrintMarginsModel::Side, int32_t> sides[] = {{PrintMarginsModel::kTop, 5970},
                                                                {PrintMarginsModel::kBottom, 5971},
                                                                {PrintMarginsModel::kLeft, 5972},
                                                                {PrintMarginsModel::kRight, 5973}};
    // Indexed by the side's enum value, not by its place in `sides`.
    const int ids[] = {1103, 1104, 1106, 1107};
    for (const auto& [side, caption] : sides) {
      grid->Add(new wxStaticText(page, wxID_ANY, Numbered(caption)), 0, wxALIGN_CENTER_VERTICAL);
      auto* edit = new wxTextCtrl(page, ids[side], model_.Margins().Text(side));
      margins_[side] = edit;
      auto* spin = new wxSpinButton(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
      // The button's own position is never read, only its up and down events. A range on both
      // sides of 0 leaves room to press either arrow from the start.
      spin->SetRange(-1000, 1000);
      spin->Bind(wxEVT_SPIN_UP, [this, s = side](wxSpinEvent&) { SpinMargin(s, 1); });
      spin->Bind(wxEVT_SPIN_DOWN, [this, s = side](wxSpinEvent&) { SpinMargin(s, -1); });
      edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        // The preview is created after the edit fields, so it is still null for any event sent
        // before then.
        if (margin_preview_) margin_preview_->Refresh();
      });
      grid->Add(edit);
      grid->Add(spin);
    }
    // Before the first print the paper is not known: a landscape letter page.
    const bool known = setup_.paper_width >= 1 && setup_.paper_height >= 1;
    const float pw = known ? setup_.paper_width : 11.0f, ph = known ? setup_.paper_height : 8.5f;
    const auto [w, h] = PrintMarginsModel::PreviewSize(pw, ph);
    // The sizes are copied because the painter outlives this method. It reads the edit fields
    // rather than the model, so a margin shows while it is being typed.
    margin_preview_ = new PreviewPanel(page, wxSize(w + 2, h + 2), [this, w = w, h = h, pw, ph](wxDC& dc) {
      dc.SetPen(*wxBLACK_PEN);
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawRectangle(0, 0, w, h);
      const auto inset = [this](PrintMarginsModel::Side side, int outline, float paper) {
        return PrintMarginsModel::PreviewInset(static_cast<float>(NumberIn(margins_[side])), outline, paper);
      };
      dc.SetPen(wxPen(kPreviewGrey, 1));
      // The last 1 makes an inset of 0 fall on the outline: in a box 110 high the rows run from 0
      // to 109, and 110 - 0 - 1 is 109. The right margin works the same way.
      const int top = inset(PrintMarginsModel::kTop, h, ph), bottom = h - inset(PrintMarginsModel::kBottom, h, ph) - 1;
      const int left = inset(PrintMarginsModel::kLeft, w, pw), right = w - inset(PrintMarginsModel::kRight, w, pw) - 1;
      dc.DrawLine(0, top, w, top);
      dc.DrawLine(0, bottom, w, bottom);
      dc.DrawLine(left, 0, left, h);
      dc.DrawLine(right, 0, right, h);
    });
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(grid, 0, wxALL, 12);
    outer->Add(margin_preview_, 0, wxALL | wxALIGN_CENTER_VERTICAL, 12);
    page->SetSizer(outer);
  }

  void SpinMargin(PrintMarginsModel::Side side, int delta) {
    // Takes the typed text first, so that the step starts from the number on screen rather than
    // from an older one.
    model_.Margins().SetText(side, margins_[side]->GetValue().ToStdWstring());
    if (model_.Margins().Spin(side, delta)) margins_[side]->ChangeValue(model_.Margins().Text(side));
    // ChangeValue sends no text event, so the preview has to be refreshed here.
    if (margin_preview_) margin_preview_->Refresh();
  }

  // The band's sections as they will print, over the paper's width.
  void PaintBand(wxDC& dc, const PrintBandModel& band, int frame_width) {
    // Pixels for one unit of band height at this frame width. The box is always 20 pixels higher
    // than the scaled height.
    const int a = PrintBandModel::PreviewScale(frame_width, setup_.paper_width);
    const int left = 10, top = 20, right = frame_width - 10;
    const int bottom = top + 20 + static_cast<int>(static_cast<float>(a) * band.Height());
    // A band without height, or a frame too narrow for its side margins, draws nothing.
    if (!(band.Height() != 0) || right <= left) return;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(left, top, right - left, bottom - top);
    wxPen dotted(kPreviewGrey, 1, wxPENSTYLE_DOT);
    double x = left;
    // Stops at whichever ends first, the stored sections or the chosen count.
    for (size_t i = 0; i < band.Sections().size() && static_cast<int32_t>(i) < band.Count(); ++i) {
      const view::PageSetupSection& section = band.Sections()[i];
      // In a 420 wide frame the box is 400 wide, so a section of 33 percent takes 132 pixels.
      const int w = static_cast<int>(static_cast<float>(right - left) * section.width_percent / 100.0f);
      const wxRect cell(static_cast<int>(x), top, w, bottom - top);
      std::wstring text;
      if (section.type == 0) text = section.section_text;
      // An index outside the known fields leaves the text empty, so no caption is looked up for
      // it.
      if (section.type == 2 && section.predefined_field >= 0 && section.predefined_field < kPredefinedFieldCount)
        text = L"[" + uikit::NumberedString(kStrPredefinedFirst + section.predefined_field) + L"]";
      if (!text.empty()) {
        // Keeps long text inside its own section. The clipping must be removed again, or it would
        // cut off the sections and lines drawn next.
        dc.SetClippingRegion(cell);
        dc.DrawLabel(wxString(text), cell, wxALIGN_CENTER);
        dc.DestroyClippingRegion();
      }
      if (section.type == 1 && !section.image_path.empty()) {
        wxImage image;
        // Testing for the file first avoids the error wxImage logs when a file cannot be opened.
        // The size tests guard the divisions below.
        if (wxFileExists(section.image_path) && image.LoadFile(section.image_path) && image.GetWidth() > 0 &&
            image.GetHeight() > 0) {
          // Fits the picture with 2 pixels free on each side and never enlarges it. In a cell of
          // 132 by 60, a picture of 256 by 56 gives 0.5 and 1.0, so it is drawn at 128 by 28.
          const double scale = std::min({(w - 4.0) / image.GetWidth(), (cell.height - 4.0) / image.GetHeight(), 1.0});
          if (scale > 0) {
            const int iw = static_cast<int>(image.GetWidth() * scale), ih = static_cast<int>(image.GetHeight() * scale);
            // A very flat or narrow picture can shrink to 0 pixels one way, and wxImage cannot
            // scale to that.
            if (iw > 0 && ih > 0)
              dc.DrawBitmap(wxBitmap(image.Scale(iw, ih)), cell.x + (w - iw) / 2, cell.y + (cell.height - ih) / 2);
          }
        }
      }
      x += w;
      // Divides neighbouring sections only; the last counted one ends without a dotted line.
      if (static_cast<int32_t>(i) + 1 < band.Count()) {
        dc.SetPen(dotted);
        dc.DrawLine(static_cast<int>(x), top, static_cast<int>(x), bottom);
      }
    }
  }

  // The handlers keep references to `band` and `c` after this method returns, so both must live as
  // long as the page. Here they belong to the dialog's model and to header_ or footer_.
  void BuildBand(wxWindow* page, PrintBandModel& band, BandControls& c) {
    constexpr int kPreviewWidth = 420;
    c.preview = new PreviewPanel(page, wxSize(kPreviewWidth, 110),
                                 [this, &band](wxDC& dc) { PaintBand(dc, band, kPreviewWidth); });
    auto* grid = new wxFlexGridSizer(4, 6, 12);
    c.count = new wxTextCtrl(page, wxID_ANY, band.CountText());
    // Read-only: the height changes through the spin button alone, so ReadTexts has no need to
    // read it.
    c.height = new wxTextCtrl(page, wxID_ANY, band.HeightText(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    auto* spin = new wxSpinButton(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    spin->SetRange(-1000, 1000);
    // Captures references to the band and its controls, not to locals, so the copies held by the
    // two spin handlers stay valid.
    auto step = [&band, &c](int delta) {
      if (band.SpinHeight(delta)) c.height->ChangeValue(band.HeightText());
      c.preview->Refresh();
    };
    spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent&) { step(1); });
    spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent&) { step(-1); });
    c.count->Bind(wxEVT_TEXT, [&band, &c](wxCommandEvent&) {
      // Each keystroke reaches the model at once, and ShowBand then shows or hides sections to fit
      // the new count.
      band.SetCountText(c.count->GetValue().ToStdWstring());
      ShowBand(band, c);
    });
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(page, wxID_ANY, Numbered(5974)), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(c.count, 0, wxLEFT | wxRIGHT, 6);
    top->Add(new wxStaticText(page, wxID_ANY, Numbered(5975)), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(c.height, 0, wxLEFT, 6);
    top->Add(spin);
    wxArrayString types, fields;
    // The list order equals the section type values 0 to 2, so a selection can be stored directly
    // as a type.
    for (int32_t t = 0; t < 3; ++t) types.Add(Numbered(kStrSectionTypeFirst + t));
    for (int32_t f = 0; f < kPredefinedFieldCount; ++f) fields.Add(Numbered(kStrPredefinedFirst + f));
    for (size_t i = 0; i < 3 && i < band.Sections().size(); ++i) {
      const view::PageSetupSection& s = band.Sections()[i];
      c.types[i] = new wxChoice(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, types);
      // A stored type outside 0 to 2 leaves the list without a selection.
      c.types[i]->SetSelection(s.type >= 0 && s.type < 3 ? s.type : wxNOT_FOUND);
      c.texts[i] = new wxTextCtrl(page, wxID_ANY, s.section_text);
      c.fields[i] = new wxChoice(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, fields);
      // An unknown field shows the first entry, but the model keeps its value until the user
      // chooses.
      c.fields[i]->SetSelection(s.predefined_field >= 0 && s.predefined_field < kPredefinedFieldCount ? s.predefined_field : 0);
      c.images[i] = new wxButton(page, wxID_ANY, Numbered(kStrImageButton));
      c.types[i]->Bind(wxEVT_CHOICE, [&band, &c, i](wxCommandEvent& e) {
        band.SetType(i, e.GetSelection());
        ShowBand(band, c);
      });
      c.texts[i]->Bind(wxEVT_TEXT, [&band, &c, i](wxCommandEvent&) {
        band.SetText(i, c.texts[i]->GetValue().ToStdWstring());
        c.preview->Refresh();
      });
      c.fields[i]->Bind(wxEVT_CHOICE, [&band, &c, i](wxCommandEvent& e) {
        band.SetPredefinedField(i, e.GetSelection());
        c.preview->Refresh();
      });
      c.images[i]->Bind(wxEVT_BUTTON, [this, &band, &c, i](wxCommandEvent&) {
        // The formats' own names are the same in every language.
        const wxString filter = wxString(FileFilterOf(uikit::NumberedString, kStrBitmapFilter, L"*.bmp")) +
                                "|PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg";
        wxFileDialog open(this, wxEmptyString, wxEmptyString, wxEmptyString, filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        // Cancelling the file dialog keeps the earlier path.
        if (uikit::RunModal(open) == wxID_OK) band.SetImagePath(i, open.GetPath().ToStdWstring());
        c.preview->Refresh();
      });
      grid->Add(c.types[i]);
      grid->Add(c.texts[i], 1, wxEXPAND);
      grid->Add(c.fields[i]);
      grid->Add(c.images[i]);
    }
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(top, 0, wxALL, 12);
    outer->Add(c.preview, 0, wxLEFT | wxRIGHT, 12);
    outer->Add(grid, 1, wxALL | wxEXPAND, 12);
    page->SetSizer(outer);
    ShowBand(band, c);
  }

  // Shows a type list for each counted section, and next to it only the control its type needs:
  // text for 0, image button for 1, field list for 2. Hidden controls keep their contents, so
  // switching back finds them again.
  static void ShowBand(const PrintBandModel& band, BandControls& c) {
    for (size_t i = 0; i < 3 && i < band.Sections().size(); ++i) {
      const bool shown = static_cast<int32_t>(i) < band.Count();
      const int32_t type = band.Sections()[i].type;
      c.types[i]->Show(shown);
      c.texts[i]->Show(shown && type == 0);
      c.images[i]->Show(shown && type == 1);
      c.fields[i]->Show(shown && type == 2);
    }
    // Hiding and showing changes the room the controls need, so the page is laid out anew.
    if (c.count && c.count->GetParent()) c.count->GetParent()->Layout();
    if (c.preview) c.preview->Refresh();
  }

  // Header and footer are left out because their handlers have already passed each change to the
  // model.
  void ReadTexts() {
    // A date typed and not yet left counts as entered.
    if (model_.Options() != nullptr)
      for (const bool start : {true, false})
        Refused(model_.Options()->EnterDate(start, (start ? start_ : end_)->GetValue().ToStdWstring()), start);
    // Options() is null when there is no options page; the edit fields do not exist then either.
    if (PrintOptionsModel* o = model_.Options())
      for (int e = 0; e < PrintOptionsModel::kEditCount; ++e)
        if (edits_[e]) o->SetText(static_cast<PrintOptionsModel::Edit>(e), edits_[e]->GetValue().ToStdWstring());
    for (int s = 0; s < PrintMarginsModel::kSideCount; ++s)
      if (margins_[s]) model_.Margins().SetText(static_cast<PrintMarginsModel::Side>(s), margins_[s]->GetValue().ToStdWstring());
  }

  // The caller's page setup, which must outlive the dialog. It is handed to Apply only in Accept.
  view::PageSetup& setup_;
  PrintSettingsModel model_;
  // The control arrays and pointers start as null, which is how ReadTexts tells that a margin or
  // edit field was never built.
  std::array<wxCheckBox*, PrintOptionsModel::kCheckCount> checks_{};
  std::array<wxTextCtrl*, PrintOptionsModel::kEditCount> edits_{};
  std::array<wxTextCtrl*, PrintMarginsModel::kSideCount> margins_{};
  wxComboCtrl* start_ = nullptr;
  wxComboCtrl* end_ = nullptr;
  wxTimePickerCtrl* start_time_ = nullptr;
  wxPanel* margin_preview_ = nullptr;
  wxTimePickerCtrl* end_time_ = nullptr;
  BandControls header_;
  BandControls footer_;
};

}  // namespace

// Returns true only when the dialog was closed with OK; a frame without a page setup gives false
// without showing anything.
bool RunPrintSettingsDialog(CMainFrame& frame) {
  // A report's page setup has no options page.
  bool report = false;
  view::PageSetup* setup = frame.GetPrintPageSetup(&report);
  if (setup == nullptr) return false;
  const PrintOptionsSource source = SourceOf(frame);
  // A null source tells the model that there are no options to offer.
  PrintSettingsDialog dialog(&frame, *setup, report ? nullptr : &source);
  return uikit::RunModal(dialog) == wxID_OK;
}

}  // namespace primavera::dialogs
