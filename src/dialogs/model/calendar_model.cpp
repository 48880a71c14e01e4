/*
 * Holds the state behind the calendar viewer: the names of one calendar type, the chosen calendar,
 * and a shown month that moves with the chosen date. Setting the type refills the names, which in
 * turn selects the first and looks up its record. Day kinds and periods are then worked out from
 * that record on request. Document and record are held as plain pointers, so the document must
 * outlive the model.
 */
#include "dialogs/model/calendar_model.h"

#include <algorithm>

#include "model/calendar_record.h"
#include "model/document.h"
#include "values/number_text.h"

namespace primavera::dialogs {
namespace {

int ClampYear(int year) { return std::clamp(year, kFirstCalendarYear, kLastCalendarYear); }

// 0 Sunday .. 6 Saturday of the first of a month.
int FirstWeekday(int year, int month) { return s_date(year, month, 1).get_weekday() - 1; }

}  // namespace

// A date outside the covered years opens at the nearest end: a day in 1965 shows January 1971 and
// one in 2105 December 2100, each with the 1st chosen.
CalendarModel::CalendarModel(const document::Document* document, s_date today) : document_(document) {
  const int year = today.get_year();
  year_ = ClampYear(year);
  month_ = year == year_ ? today.get_month() : (year < year_ ? 1 : 12);
  chosen_date_ = year == year_ ? s_date(year_, month_, today.get_day()) : s_date(year_, month_, 1);
  FillNames();
}

void CalendarModel::SetType(int type) {
  type_ = type;
  FillNames();
}

// Selecting comes last because SelectName checks its index against the new names. With no calendar
// of the type it gets -1, which clears the chosen record too.
void CalendarModel::FillNames() {
  names_.clear();
  if (document_)
    for (const auto& calendar : document_->calendar_list)
      if (calendar->clndr_type.code == type_) names_.push_back(calendar->clndr_name.to_text());
  SelectName(names_.empty() ? -1 : 0);
}

void CalendarModel::SelectName(int index) {
  chosen_ = nullptr;
  selected_ = index >= 0 && static_cast<size_t>(index) < names_.size() ? index : -1;
  // By name, as the list shows it: the first calendar of a name stands for all.
  if (selected_ >= 0 && document_) chosen_ = document_->FindCalendarByName(names_[static_cast<size_t>(selected_)]);
}

std::wstring CalendarModel::ChosenName() const { return selected_ >= 0 ? names_[static_cast<size_t>(selected_)] : L""; }

std::wstring CalendarModel::BaseName() const {
  return chosen_ && chosen_->base_calendar ? chosen_->base_calendar->clndr_name.to_text() : std::wstring();
}

// Steps from the chosen date and always lands on the 1st. The wrap into December comes before the
// year limit: from January 1971 it reaches December 1970, which is then held to January 1971.
void CalendarModel::ShowPreviousMonth() {
  int year = chosen_date_.get_year(), month = chosen_date_.get_month() - 1;
  if (month < 1) month = 12, --year;
  if (year < kFirstCalendarYear) year = kFirstCalendarYear, month = 1;
  year_ = year;
  month_ = month;
  chosen_date_ = s_date(year_, month_, 1);
}

void CalendarModel::ShowNextMonth() {
  int year = chosen_date_.get_year(), month = chosen_date_.get_month() + 1;
  if (month > 12) month = 1, ++year;
  if (year > kLastCalendarYear) year = kLastCalendarYear, month = 12;
  year_ = year;
  month_ = month;
  chosen_date_ = s_date(year_, month_, 1);
}

// A day the shown month lacks, such as 31 in April, is ignored and the chosen date stays.
void CalendarModel::ChooseDay(int day) {
  if (day >= 1 && day <= GetDaysInMonth(year_, month_)) chosen_date_ = DayOfShownMonth(day);
}

// In a month that begins on a Saturday (6), day 1 gives 6 / 7 + 1 = 1, day 2 gives 7 / 7 + 1 = 2
// and day 31 gives 36 / 7 + 1 = 6.
int CalendarModel::WeekRowOfMonth(int year, int month, int day) {
  return (FirstWeekday(year, month) + day - 1) / 7 + 1;
}

s_date CalendarModel::DayOfShownMonth(int day) const {
  return s_date(GetMonthStartSeconds(year_, month_) + int64_t{86400} * (day - 1));
}

// The order decides: a day without working minutes is non-working even when an exception makes it
// so. The day must be at 00:00, because the calendar's own exceptions are looked up by exact time.
DayKind CalendarModel::KindOfDay(const s_date& day) const {
  if (!chosen_) return DayKind::kPlain;
  if (chosen_->GetWorkingMinutes(day, day.get_next_day()) == 0) return DayKind::kNonWorking;
  const auto own = chosen_->exceptions().find(day.as_time());
  if (own != chosen_->exceptions().end() && !own->second->periods.empty()) return DayKind::kException;
  if (chosen_->base_calendar && chosen_->base_calendar->FindExceptionDay(day)) return DayKind::kException;
  return DayKind::kWorking;
}

// Each period is tested alone, so two that meet inside a half-hour do not cover it together. With
// work from 8:15 to 12:00 (495 to 720), 8:00 is not worked, as 495 is after 480, but 8:30 is, as
// 510 to 540 lies inside.
bool CalendarModel::IsHalfHourWorked(const std::vector<model::WorkPeriod>& periods, int hour, int half) {
  const uint32_t from = static_cast<uint32_t>(60 * hour + 30 * half);
  for (const model::WorkPeriod& period : periods)
    if (period.start.minutes <= from && period.finish.minutes >= from + 30) return true;
  return false;
}

std::vector<model::WorkPeriod> CalendarModel::PeriodsOfChosenDate() const {
  std::vector<model::WorkPeriod> periods;
  if (!chosen_) return periods;
  const uint32_t count = chosen_->GetWorkPeriodCount(chosen_date_);
  for (uint32_t i = 0; i < count; ++i)
    if (const model::WorkPeriod* period = chosen_->GetWorkPeriod(chosen_date_, i)) periods.push_back(*period);
  return periods;
}

// Empty when the calendar has no record for the weekday, the same answer as for a day without
// periods.
std::vector<model::WorkPeriod> CalendarModel::PeriodsOfWeekday(const model::CalendarRecord& calendar, int weekday) {
  const model::CalendarDay* day = calendar.GetWeekday(weekday);
  return day ? day->periods : std::vector<model::WorkPeriod>();
}

std::array<std::wstring, 4> CalendarModel::HourCounts(const model::CalendarRecord& calendar) {
  // Locale-free: "%.1f" would write the desktop's decimal comma.
  auto text = [](double value) { return FormatFixed(value, 1); };
  return {text(calendar.day_hr_cnt.value), text(calendar.week_hr_cnt.value), text(calendar.month_hr_cnt.value),
          text(calendar.year_hr_cnt.value)};
}

}  // namespace primavera::dialogs
