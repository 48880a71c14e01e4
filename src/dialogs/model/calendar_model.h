#pragma once
// The calendar viewer's model: the document's calendars filtered by type,
// the chosen calendar and its base, the shown month and the chosen date,
// what each day of the month grid is (working, non-working, exception), the
// working half-hours of a day, and the hour counts and work week of the
// smaller viewers. It only reads the document.
//
// The shown years are held to 1971..2100, the years the date arithmetic of
// the month grid covers: stepping past either end stays at the end month.
//
// Threads: UI thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "values/date_value.h"

namespace primavera::document {
class Document;
}
namespace primavera::model {
class CalendarRecord;
struct WorkPeriod;
}  // namespace primavera::model

namespace primavera::dialogs {

inline constexpr int kFirstCalendarYear = 1971;
inline constexpr int kLastCalendarYear = 2100;

enum class DayKind { kPlain, kWorking, kNonWorking, kException };

class CalendarModel {
 public:
  // `today` gives the chosen date and the shown month at opening.
  CalendarModel(const document::Document* document, s_date today);

  // 0 global, 1 resource, 2 project calendars: refills the list and chooses
  // its first calendar, keeping the date and the month.
  void SetType(int type);
  int Type() const { return type_; }
  const std::vector<std::wstring>& Names() const { return names_; }
  int SelectedName() const { return selected_; }
  void SelectName(int index);
  const model::CalendarRecord* Chosen() const { return chosen_; }
  std::wstring ChosenName() const;
  std::wstring BaseName() const;

  int ShownYear() const { return year_; }
  int ShownMonth() const { return month_; }
  const s_date& ChosenDate() const { return chosen_date_; }
  void ShowPreviousMonth();
  void ShowNextMonth();
  void ChooseDay(int day);

  // The week row (1 to 6) of a day of a month.
  static int WeekRowOfMonth(int year, int month, int day);
  // 00:00 of a day of the shown month.
  s_date DayOfShownMonth(int day) const;
  // Plain without a chosen calendar.
  DayKind KindOfDay(const s_date& day) const;

  // Whether the first (half 0) or second half of an hour is worked under the
  // periods: a period covers a half-hour only whole.
  static bool IsHalfHourWorked(const std::vector<model::WorkPeriod>& periods, int hour, int half);
  // The chosen date's periods: its dated exception, else its weekday's.
  std::vector<model::WorkPeriod> PeriodsOfChosenDate() const;
  // A weekday's (1 Sunday .. 7 Saturday) periods in the weekly pattern only.
  static std::vector<model::WorkPeriod> PeriodsOfWeekday(const model::CalendarRecord& calendar, int weekday);

  // The day, week, month and year hour counts, "%.1f".
  static std::array<std::wstring, 4> HourCounts(const model::CalendarRecord& calendar);

 private:
  void FillNames();

  const document::Document* document_;
  int type_ = 0;
  std::vector<std::wstring> names_;
  int selected_ = -1;
  const model::CalendarRecord* chosen_ = nullptr;
  s_date chosen_date_;
  int year_ = 2000;
  int month_ = 1;
};

}  // namespace primavera::dialogs
