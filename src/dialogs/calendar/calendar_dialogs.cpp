/*
 * Builds the viewing dialogs and repaints their drawn panels when the choice of calendar, date or
 * weekday changes. In the calendar dialog a choice goes to the model first, then the text boxes
 * are set and the panels refreshed, and painting reads the model again. Painting the month grid
 * also stores its layout, which click handling and the day panel's row height depend on. The two
 * smaller dialogs are handed the calendar record chosen when they open, and the financial periods
 * list is filled once, in its constructor.
 */
#include "dialogs/calendar/calendar_dialogs.h"

#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "dialogs/filters/filter_dialogs.h"
#include "dialogs/model/financial_periods_model.h"
#include "model/calendar_record.h"
#include "platform/draw/wx/wx_surface.h"
#include "settings/document_context.h"
#include "uikit/kit_cells.h"

namespace primavera::dialogs {
namespace {

constexpr int32_t kCalendarTitle = 60640, kTimePeriodsTitle = 60651, kWorkweekTitle = 60656;
constexpr int32_t kPeriodsTitle = 60660;
// Room beside a calendar name for the list's frame and scroll bar, and the
// widest the name list grows (in pixels at 96 DPI).
constexpr int kNameMargin = 40, kWidestNames = 520;
constexpr int32_t kHoursTitle = 239;
constexpr int32_t kWeekdayNames = 240;  // Sunday; + 6 Saturday

DeviceRect AreaOf(const wxWindow& window) {
  const wxSize size = window.GetClientSize();
  return {0, 0, size.x, size.y};
}

// Makes a panel whose whole look comes from the callback. With wxBG_STYLE_PAINT the background is
// not erased first, so the callback has to cover the full client area. The parent window owns the
// panel, as with other wx child windows, and callers keep a plain pointer.
wxPanel* PaintedPanel(wxWindow* parent, int id, wxSize size, std::function<void(platform::draw::Surface&)> paint) {
  auto* panel = new wxPanel(parent, id, wxDefaultPosition, size, wxBORDER_SIMPLE);
  panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
  panel->Bind(wxEVT_PAINT, [panel, paint](wxPaintEvent&) {
    // The paint DC has to be created in each paint event; on Windows the area otherwise stays
    // invalid and paint events keep coming.
    wxPaintDC dc(panel);
    platform::draw::WxSurface surface(dc, nullptr);
    paint(surface);
  });
  return panel;
}

wxPanel* Swatch(wxWindow* parent, RgbaColour colour) {
  auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, parent->FromDIP(wxSize(24, 14)), wxBORDER_SIMPLE);
  panel->SetBackgroundColour(wxColour(colour.red, colour.green, colour.blue));
  return panel;
}

}  // namespace

void RunCalendarDialog(wxWindow* parent, const document::Document* document) {
  CalendarDialog dialog(parent, document);
  uikit::RunModal(dialog);
}

void RunFinancialPeriodsDialog(wxWindow* parent, const DocumentContext* context) {
  FinancialPeriodsDialog dialog(parent, context);
  uikit::RunModal(dialog);
}

CalendarDialog::CalendarDialog(wxWindow* parent, const document::Document* document, s_date today)
    : KitDialog(parent, wxString(uikit::NumberedString(kCalendarTitle))), model_(document, today) {
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  const struct {
    int id;
    int32_t caption;
  } kTypes[] = {{kGlobal, 60641}, {kResource, 60642}, {kProject, 60643}};
  for (int type = 0; type < 3; ++type) {
    // Only the first button has wxRB_GROUP. The two made after it join its group, so picking one
    // clears the others.
    auto* radio = new wxRadioButton(this, kTypes[type].id, wxString(uikit::NumberedString(kTypes[type].caption)),
                                    wxDefaultPosition, wxDefaultSize, type == 0 ? wxRB_GROUP : 0);
    radio->Bind(wxEVT_RADIOBUTTON, [this, type](wxCommandEvent&) { ChooseType(type); });
    left->Add(radio, wxSizerFlags().Border(wxBOTTOM, FromDIP(3)));
  }
  // The list and the name boxes as wide as the longest name of any type,
  // so that no calendar name is cut.
  int widest = FromDIP(220);
  // Measuring switches the model through the three types and leaves it on type 2; ChooseType(0) at
  // the end of the constructor brings it back to the first.
  for (int type = 0; type < 3; ++type) {
    model_.SetType(type);
    for (const std::wstring& name : model_.Names())
      widest = std::max(widest, GetTextExtent(wxString(name)).x + FromDIP(kNameMargin));
  }
  // At 96 DPI a longest name of 300 pixels gives 300 + 40 = 340, one of 600 gives 640 and is held
  // to 520, and short names leave the starting 220.
  widest = std::min(widest, FromDIP(kWidestNames));
  names_ = new wxListBox(this, kNames, wxDefaultPosition, wxSize(widest, FromDIP(260)));
  left->Add(names_, wxSizerFlags(1).Expand().Border(wxTOP, FromDIP(4)));
  body->Add(left, wxSizerFlags().Expand().Border(wxRIGHT, FromDIP(10)));

  auto* middle = new wxBoxSizer(wxVERTICAL);
  auto* fields = new wxFlexGridSizer(2, FromDIP(4), FromDIP(6));
  name_ = new wxTextCtrl(this, kName, wxString(), wxDefaultPosition, wxSize(widest, -1), wxTE_READONLY);
  base_ = new wxTextCtrl(this, kBase, wxString(), wxDefaultPosition, wxSize(widest, -1), wxTE_READONLY);
  fields->Add(new wxStaticText(this, wxID_ANY, wxString(uikit::NumberedString(60644))),
              wxSizerFlags().CentreVertical());
  fields->Add(name_);
  fields->Add(new wxStaticText(this, wxID_ANY, wxString(uikit::NumberedString(60645))),
              wxSizerFlags().CentreVertical());
  fields->Add(base_);
  middle->Add(fields, wxSizerFlags().Border(wxBOTTOM, FromDIP(6)));
  // The lambda reads month_ when it paints, by which time this assignment is done. Each paint
  // stores the layout that DrawMonthGrid returns, so ClickMonth tests a click against the boxes as
  // they were last drawn.
  month_ = PaintedPanel(this, kMonth, FromDIP(wxSize(308, 320)), [this](platform::draw::Surface& surface) {
    layout_ = DrawMonthGrid(surface, AreaOf(*month_), model_);
  });
  month_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { ClickMonth(event.GetPosition()); });
  middle->Add(month_);
  auto* legend = new wxBoxSizer(wxHORIZONTAL);
  const struct {
    RgbaColour colour;
    int32_t caption;
  } kLegend[] = {{kWorkingColour, 60648}, {kNonWorkingColour, 60649}, {kExceptionColour, 60650}};
  for (const auto& entry : kLegend) {
    legend->Add(Swatch(this, entry.colour), wxSizerFlags().CentreVertical().Border(wxRIGHT, FromDIP(4)));
    legend->Add(new wxStaticText(this, wxID_ANY, wxString(uikit::NumberedString(entry.caption))),
                wxSizerFlags().CentreVertical().Border(wxRIGHT, FromDIP(12)));
  }
  middle->Add(legend, wxSizerFlags().Border(wxTOP, FromDIP(6)));
  body->Add(middle, wxSizerFlags().Border(wxRIGHT, FromDIP(10)));

  auto* right = new wxBoxSizer(wxVERTICAL);
  // The hours are drawn with the row height of the month grid's last paint. While no height above
  // 0 is stored, an eighth of the month panel's client height stands in: 320 gives 40.
  day_ = PaintedPanel(this, kDay, FromDIP(wxSize(200, 560)), [this](platform::draw::Surface& surface) {
    DrawDayHours(surface, AreaOf(*day_), layout_.row_height > 0 ? layout_.row_height : month_->GetClientSize().y / 8,
                 model_.PeriodsOfChosenDate(), uikit::NumberedString(kHoursTitle));
  });
  right->Add(day_);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* periods = new wxButton(this, kTimePeriods, wxString(uikit::NumberedString(60646)));
  auto* week = new wxButton(this, kWorkweek, wxString(uikit::NumberedString(60647)));
  buttons->Add(periods, wxSizerFlags().Border(wxRIGHT, FromDIP(6)));
  buttons->Add(week);
  right->Add(buttons, wxSizerFlags().Border(wxTOP, FromDIP(6)));
  body->Add(right);
  LayOutWith(body);
  GetCancelButton()->Hide();

  names_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { ChooseName(event.GetSelection()); });
  periods->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenTimePeriods(); });
  week->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenWorkweek(); });
  // This has to come after the controls are made, because ChooseType and ShowChosen use the list,
  // both text boxes and both panels, which are null until then.
  ChooseType(0);
}

// The type is set before the names are read, since the model answers for its current type. The
// list's selection comes back from the model, and a negative index leaves nothing selected.
// wxListBox sends no event for a selection made in code, so ShowChosen is called directly.
void CalendarDialog::ChooseType(int type) {
  model_.SetType(type);
  names_->Clear();
  for (const std::wstring& name : model_.Names()) names_->Append(wxString(name));
  if (model_.SelectedName() >= 0) names_->SetSelection(model_.SelectedName());
  ShowChosen();
}

void CalendarDialog::ChooseName(int index) {
  model_.SelectName(index);
  ShowChosen();
}

void CalendarDialog::ShowChosen() {
  // ChangeValue sets the text without sending a text event. Refresh only marks the panels for
  // painting, so they draw later, from the model as it is then.
  name_->ChangeValue(wxString(model_.ChosenName()));
  base_->ChangeValue(wxString(model_.BaseName()));
  month_->Refresh();
  day_->Refresh();
}

// The point is in the panel's client pixels, the same space in which the grid was drawn. The
// previous and next boxes are tested before the days, and a point outside them all returns early,
// with no change and no repaint.
void CalendarDialog::ClickMonth(wxPoint point) {
  const platform::draw::DevicePoint at{point.x, point.y};
  if (layout_.previous_box.Contains(at)) {
    model_.ShowPreviousMonth();
  } else if (layout_.next_box.Contains(at)) {
    model_.ShowNextMonth();
  } else {
    const auto found = std::find_if(layout_.days.begin(), layout_.days.end(),
                                    [&](const auto& day) { return day.second.Contains(at); });
    if (found == layout_.days.end()) return;
    model_.ChooseDay(found->first);
  }
  month_->Refresh();
  day_->Refresh();
}

void CalendarDialog::OpenTimePeriods() {
  // With no calendar chosen there is nothing to show, so no dialog opens.
  if (!model_.Chosen()) return;
  CalendarTimePeriodsDialog dialog(this, model_.Chosen());
  uikit::RunModal(dialog);
}

void CalendarDialog::OpenWorkweek() {
  if (!model_.Chosen()) return;
  CalendarWorkweekDialog dialog(this, model_.Chosen());
  uikit::RunModal(dialog);
}

CalendarTimePeriodsDialog::CalendarTimePeriodsDialog(wxWindow* parent, const model::CalendarRecord* calendar)
    : KitDialog(parent, wxString(uikit::NumberedString(kTimePeriodsTitle)), wxDEFAULT_DIALOG_STYLE) {
  auto* rows = new wxFlexGridSizer(2, FromDIP(4), FromDIP(8));
  const int kIds[] = {kDay, kWeek, kMonth, kYear};
  const int32_t kCaptions[] = {60652, 60653, 60654, 60655};
  // The ids, captions and counts share one index, so HourCounts has to give day, week, month and
  // year in that order. Without a calendar the strings stay empty and the boxes are blank.
  std::array<std::wstring, 4> counts;
  if (calendar) counts = CalendarModel::HourCounts(*calendar);
  for (size_t i = 0; i < 4; ++i) {
    rows->Add(new wxStaticText(this, wxID_ANY, wxString(uikit::NumberedString(kCaptions[i]))),
              wxSizerFlags().CentreVertical());
    rows->Add(new wxTextCtrl(this, kIds[i], wxString(counts[i]), wxDefaultPosition, FromDIP(wxSize(100, -1)),
                             wxTE_READONLY | wxTE_RIGHT));
  }
  LayOutWith(rows);
  GetCancelButton()->Hide();
}

// The cast gives null both for an unknown id and for a control that is not a text box, and either
// case returns an empty string.
std::wstring CalendarTimePeriodsDialog::Text(int id) const {
  auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(id));
  return edit ? edit->GetValue().ToStdWstring() : std::wstring();
}

CalendarWorkweekDialog::CalendarWorkweekDialog(wxWindow* parent, const model::CalendarRecord* calendar)
    : KitDialog(parent, wxString(uikit::NumberedString(kWorkweekTitle)), wxDEFAULT_DIALOG_STYLE), calendar_(calendar) {
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  weekdays_ = new wxListBox(this, kWeekdays, wxDefaultPosition, FromDIP(wxSize(140, 200)));
  body->Add(weekdays_, wxSizerFlags().Border(wxRIGHT, FromDIP(8)));
  hours_ = PaintedPanel(this, kHours, FromDIP(wxSize(200, 560)), [this](platform::draw::Surface& surface) {
    // Weekdays count from 1 for Sunday and list rows from 0, so row 3, Wednesday, gives 4. No
    // selection counts as Sunday, which also covers the empty list of a null calendar, where no
    // periods are looked up.
    const int weekday = weekdays_->GetSelection() == wxNOT_FOUND ? 1 : weekdays_->GetSelection() + 1;
    std::vector<model::WorkPeriod> periods;
    if (calendar_) periods = CalendarModel::PeriodsOfWeekday(*calendar_, weekday);
    DrawWeekHours(surface, AreaOf(*hours_), periods, uikit::NumberedString(kHoursTitle));
  });
  body->Add(hours_);
  LayOutWith(body);
  GetCancelButton()->Hide();
  if (calendar_) {
    for (int day = 0; day < 7; ++day) weekdays_->Append(wxString(uikit::NumberedString(kWeekdayNames + day)));
    weekdays_->SetSelection(0);
  }
  weekdays_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { hours_->Refresh(); });
}

void CalendarWorkweekDialog::ChooseWeekday(int index) {
  // No list event follows a selection made in code, so the repaint done by the bound handler is
  // repeated here.
  weekdays_->SetSelection(index);
  hours_->Refresh();
}

FinancialPeriodsDialog::FinancialPeriodsDialog(wxWindow* parent, const DocumentContext* context)
    : KitDialog(parent, wxString(uikit::NumberedString(kPeriodsTitle))) {
  const float zoom = DialogZoom(context);
  grid_ = new uikit::KitGrid(this, 111, FromDIP(wxSize(580, 320)));
  grid_->SetColumns({{uikit::NumberedString(345), uikit::ZoomedWidth(260, zoom)},
                     {uikit::NumberedString(453), uikit::ZoomedWidth(150, zoom)},
                     {uikit::NumberedString(454), uikit::ZoomedWidth(150, zoom)}},
                    true);
  std::vector<uikit::KitRow> rows;
  // A null context is passed on as a null document, so FinancialPeriodRows has to accept null.
  for (const FinancialPeriodRow& period : FinancialPeriodRows(context ? context->GetDocument() : nullptr)) {
    uikit::KitRow row;
    row.cells = {uikit::TextCell(period.name), uikit::TextCell(period.start), uikit::TextCell(period.finish)};
    rows.push_back(std::move(row));
  }
  grid_->Fill(std::move(rows));
  auto* body = new wxBoxSizer(wxVERTICAL);
  body->Add(grid_, wxSizerFlags(1).Expand());
  LayOutWith(body);
}

}  // namespace primavera::dialogs
