#pragma once
// The dialogs that show the schedule's calendars and financial periods and
// change nothing: the calendar viewer (the calendars by type, a month grid
// of working, non-working and exception days, the half-hours of the chosen
// date), its two smaller viewers (hour counts, the work week), and the
// financial periods list. Thin windows over CalendarModel, the drawing
// routines of calendar_drawing and FinancialPeriodRows.

#include <memory>

#include "dialogs/model/calendar_drawing.h"
#include "dialogs/model/calendar_model.h"
#include "uikit/dialog_kit.h"
#include "uikit/kit_grid.h"

class DocumentContext;
class wxListBox;
class wxPanel;
class wxRadioButton;
class wxTextCtrl;

namespace primavera::dialogs {

class CalendarDialog final : public uikit::KitDialog {
 public:
  enum : int {
    kGlobal = 1171,
    kResource = 1172,
    kProject = 1173,
    kNames = 1093,
    kName = 1175,
    kBase = 1180,
    kMonth = 1177,
    kDay = 1176,
    kTimePeriods = 1178,
    kWorkweek = 1179
  };

  CalendarDialog(wxWindow* parent, const document::Document* document, s_date today = s_date::make_today());

  const CalendarModel& Model() const { return model_; }
  wxListBox* Names() const { return names_; }
  wxPanel* MonthPanel() const { return month_; }
  const MonthGridLayout& GridLayout() const { return layout_; }
  // What the controls do.
  void ChooseType(int type);
  void ChooseName(int index);
  // A click on the month grid at a point of its panel.
  void ClickMonth(wxPoint point);
  void OpenTimePeriods();
  void OpenWorkweek();

 private:
  void ShowChosen();

  CalendarModel model_;
  wxListBox* names_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  wxTextCtrl* base_ = nullptr;
  wxPanel* month_ = nullptr;
  wxPanel* day_ = nullptr;
  MonthGridLayout layout_;
};

class CalendarTimePeriodsDialog final : public uikit::KitDialog {
 public:
  enum : int { kDay = 1100, kWeek = 1101, kMonth = 1102, kYear = 1103 };
  CalendarTimePeriodsDialog(wxWindow* parent, const model::CalendarRecord* calendar);
  std::wstring Text(int id) const;
};

class CalendarWorkweekDialog final : public uikit::KitDialog {
 public:
  enum : int { kWeekdays = 1184, kHours = 1176 };
  CalendarWorkweekDialog(wxWindow* parent, const model::CalendarRecord* calendar);
  wxListBox* Weekdays() const { return weekdays_; }
  void ChooseWeekday(int index);

 private:
  const model::CalendarRecord* calendar_;
  wxListBox* weekdays_ = nullptr;
  wxPanel* hours_ = nullptr;
};

class FinancialPeriodsDialog final : public uikit::KitDialog {
 public:
  FinancialPeriodsDialog(wxWindow* parent, const DocumentContext* context);
  uikit::KitGrid* Grid() const { return grid_; }

 private:
  uikit::KitGrid* grid_ = nullptr;
};

// Runs the viewer on the document.
void RunCalendarDialog(wxWindow* parent, const document::Document* document);
void RunFinancialPeriodsDialog(wxWindow* parent, const DocumentContext* context);

}  // namespace primavera::dialogs
