#include "views/charts/timescale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "model/document.h"
#include "model/records.h"
#include "platform/clock.h"
#include "platform/parallel.h"
#include "values/translator.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/linear_scheduling_layout.h"

namespace primavera::view {
namespace {

constexpr int64_t kHour = 3'600;
constexpr int64_t kDay = 86'400;
constexpr int64_t kWeek = 7 * kDay;
constexpr int64_t kThirtyDays = 30 * kDay;
constexpr int64_t kNinetyDays = 90 * kDay;
constexpr int64_t kYearOf360Days = 360 * kDay;
// At or before this a range end counts as empty.
constexpr int64_t kEmptyLimit = kHour;

int64_t FloorTo(int64_t seconds, int64_t unit) {
  int64_t q = seconds / unit;
  if (seconds % unit < 0) --q;
  return q * unit;
}

// 00:00 of the first of a month; months past 12 or below 1 run into the
// neighbouring years.
int64_t MonthStartSeconds(int64_t year, int64_t month) {
  const int64_t index = year * 12 + (month - 1);
  int64_t y = index / 12;
  int64_t m = index % 12;
  if (m < 0) {
    m += 12;
    --y;
  }
  return platform::DaysFromCivil(y, static_cast<int>(m) + 1, 1) * kDay;
}

platform::CivilTime Parts(int64_t seconds) { return s_date(seconds).get_calendar_parts(); }

int64_t MonthStart(int64_t seconds) {
  const auto t = Parts(seconds);
  return MonthStartSeconds(t.year, t.month);
}
int64_t QuarterStart(int64_t seconds) {
  const auto t = Parts(seconds);
  return MonthStartSeconds(t.year, (t.month - 1) / 3 * 3 + 1);
}
int64_t YearStart(int64_t seconds) { return MonthStartSeconds(Parts(seconds).year, 1); }
int64_t Midnight(int64_t seconds) { return FloorTo(seconds, kDay); }
int64_t HourOf(int64_t seconds) { return FloorTo(seconds, kHour); }
// Keeps the time of day.
int64_t SundayOnOrBefore(int64_t seconds) { return seconds - (s_date(seconds).get_weekday() - 1) * kDay; }
int64_t MonthsOn(int64_t seconds, int months) {
  const auto t = Parts(seconds);
  return MonthStartSeconds(t.year, t.month + months);
}
int64_t NextYear(int64_t seconds) {
  const auto t = Parts(seconds);
  return MonthStartSeconds(t.year + 1, t.month);
}

void Put(s_date& date, int64_t seconds) {
  date.seconds = seconds;
  date.is_null = false;
  date.is_blank = false;
  date.marker = 0;
}

bool Usable(const s_val* value) { return value && !value->is_null && value->as_time() > kEmptyLimit; }

constexpr int32_t kBaselineStarts[] = {207, 230, 253, 261};
constexpr int32_t kBaselineFinishes[] = {206, 229, 252, 260};

}  // namespace

int32_t EffectiveDateScale(int32_t date_scale) {
  return date_scale >= 1 && date_scale <= 12 && date_scale != 7 ? date_scale : 4;
}

float ComputeTimescaleCellWidth(DateRange& range) {
  const float zoom = ZoomFactor() > 0 ? ZoomFactor() : 1.0f;
  if (range.show_primary_dates) {
    range.cell_width = range.base_cell_width / zoom;
  } else {
    float a = 0;
    switch (range.ordinal_unit) {
      case 1: a = 500; break;
      case 2: a = 300; break;
      case 3: a = 150; break;
      case 4: a = 100; break;
      default: break;
    }
    range.cell_width = (zoom * a + range.base_cell_width) / zoom;
  }
  return range.cell_width;
}

ActivityDateRange GetActivityDateRange(const document::Document& document) {
  // One walk for both ends, in ranges that helpers share once the walk
  // proves long: the activities are many and each is only read.
  const auto& activities = document.task_list;
  constexpr size_t kPerRange = 8192;
  std::vector<ActivityDateRange> parts((activities.size() + kPerRange - 1) / kPerRange);
  platform::ParallelForRanges(activities.size(), kPerRange, [&](size_t begin, size_t end) {
    ActivityDateRange& part = parts[begin / kPerRange];
    s_date& start = part.start;
    s_date& finish = part.finish;
    Put(finish, 0);
    for (size_t k = begin; k < end; ++k) {
      model::ActivityRecord& activity = *activities[k];
      if (activity.added_in_progress_update) continue;
      auto earlier = [&](const s_val* value) {
        if (Usable(value) && (start.is_null || value->as_time() < start.seconds)) Put(start, value->as_time());
      };
      auto later = [&](const s_val* value) {
        if (Usable(value) && value->as_time() > finish.seconds) Put(finish, value->as_time());
      };
      earlier(&activity.start_date);
      later(&activity.end_date);
      for (const int32_t field : kBaselineStarts) earlier(activity.GetFieldValue(field));
      for (const int32_t field : kBaselineFinishes) later(activity.GetFieldValue(field));
    }
  });
  ActivityDateRange range;
  Put(range.finish, 0);
  for (const ActivityDateRange& part : parts) {
    if (!part.start.is_null && (range.start.is_null || part.start.seconds < range.start.seconds))
      Put(range.start, part.start.seconds);
    if (part.finish.seconds > range.finish.seconds) Put(range.finish, part.finish.seconds);
  }
  return range;
}

s_date GetEarliestActivityStart(const document::Document& document) { return GetActivityDateRange(document).start; }

s_date GetLatestActivityFinish(const document::Document& document) { return GetActivityDateRange(document).finish; }

void ResolveEmptyActivityRange(s_date& start, s_date& finish) {
  auto empty = [](const s_date& d) { return d.is_null || d.seconds <= kEmptyLimit; };
  if (empty(start) && empty(finish)) {
    const s_date today = s_date::make_today();
    Put(start, today.seconds);
    Put(finish, today.seconds);
  }
}

void SnapTimescaleRange(s_date& start, s_date& finish, s_date& major_start, s_date& major_finish,
                        int32_t date_scale, int64_t extra_cells) {
  const int64_t e = extra_cells;
  const int64_t s = start.seconds, f = finish.seconds, mf = major_finish.seconds;
  int64_t ns = s, nf = f, nm = major_start.seconds, nmf = mf;
  switch (date_scale) {
    case 1:
    case 9:
    case 10: {
      const int64_t back = QuarterStart(s) - e * kNinetyDays;
      ns = date_scale == 9 ? YearStart(back) : QuarterStart(back);
      nf = QuarterStart(f) + e * kNinetyDays;
      nmf = QuarterStart(mf) + e * kNinetyDays;
      nm = date_scale == 1 ? YearStart(back) : ns;
      break;
    }
    case 2:
    case 3: {
      const int64_t back = MonthStart(s) - e * kThirtyDays;
      ns = MonthStart(back);
      nf = MonthStart(f) + e * kThirtyDays;
      nmf = MonthStart(mf) + e * kThirtyDays;
      nm = date_scale == 2 ? YearStart(back) : QuarterStart(back);
      break;
    }
    case 4:
    case 11:
    case 12: {
      const int64_t back = Midnight(s) - e * kWeek;
      ns = SundayOnOrBefore(back);
      nf = Midnight(f) + e * kWeek;
      nmf = Midnight(mf) + e * kWeek;
      nm = date_scale == 4 ? MonthStart(back) : ns;
      break;
    }
    case 5:
    case 6:
      ns = Midnight(s) - e * kDay;
      nf = Midnight(f) + e * kDay;
      nmf = Midnight(mf) + e * kDay;
      nm = SundayOnOrBefore(ns);
      break;
    case 8:
      ns = HourOf(s) - e * kHour;
      nf = HourOf(f) + e * kHour;
      nmf = HourOf(mf) + e * kHour;
      nm = Midnight(ns);
      break;
    default:
      return;
  }
  Put(start, ns);
  Put(finish, nf);
  Put(major_start, nm);
  Put(major_finish, nmf);
}

void StepTimescaleUnit(s_date& date, int32_t date_scale, bool minor) {
  const int64_t d = date.seconds;
  int64_t next = d;
  switch (date_scale) {
    case 1: next = minor ? MonthsOn(d, 3) : NextYear(d); break;
    case 2: next = minor ? MonthsOn(d, 1) : NextYear(d); break;
    case 3: next = MonthsOn(d, minor ? 1 : 3); break;
    case 4: next = minor ? d + kWeek : MonthsOn(d, 1); break;
    case 5:
    case 6: next = d + (minor ? kDay : kWeek); break;
    case 8: next = d + (minor ? kHour : kDay); break;
    case 9: next = NextYear(d); break;
    case 10: next = MonthsOn(d, 3); break;
    case 11: next = MonthsOn(d, 1); break;
    case 12: next = d + kWeek; break;
    default: break;
  }
  Put(date, next);
}

void AppendTimescaleUnits(std::vector<s_date>& dates, s_date date, const s_date& until, int32_t date_scale,
                          bool minor) {
  while (date.seconds <= until.seconds && dates.size() < kMaxTimescaleUnits) {
    dates.push_back(date);
    const int64_t before = date.seconds;
    StepTimescaleUnit(date, date_scale, minor);
    if (date.seconds <= before) return;
  }
  dates.push_back(date);
}

void SnapOrdinalRange(s_date& start, s_date& finish, int32_t ordinal_unit, int64_t half_extra_cells) {
  const int64_t h = half_extra_cells;
  const int64_t s = start.seconds, f = finish.seconds;
  int64_t ns = s, nf = f;
  switch (ordinal_unit) {
    case 1:
      ns = YearStart(QuarterStart(s) - h * kYearOf360Days);
      nf = QuarterStart(f) + h * kYearOf360Days;
      break;
    case 2:
      ns = QuarterStart(MonthStart(s) - h * kNinetyDays);
      nf = MonthStart(f) + h * kNinetyDays;
      break;
    case 3:
      ns = MonthStart(Midnight(s) - h * kThirtyDays);
      nf = Midnight(f) + h * kThirtyDays;
      break;
    case 4:
      ns = SundayOnOrBefore(Midnight(s) - h * kWeek);
      nf = Midnight(f) + h * kWeek;
      break;
    default:
      return;
  }
  Put(start, ns);
  Put(finish, nf);
}

void StepOrdinalUnit(s_date& date, int32_t ordinal_unit) {
  const int64_t d = date.seconds;
  switch (ordinal_unit) {
    case 2: Put(date, MonthsOn(d, 3)); break;
    case 3: Put(date, MonthsOn(d, 1)); break;
    case 4: Put(date, d + kWeek); break;
    default: Put(date, NextYear(d)); break;
  }
}

namespace {

// Pixels per second over the units' span; 0 when they span nothing.
double UnitsScale(const std::vector<s_date>& units, double cell) {
  if (units.size() < 2) return 0;
  const double span = static_cast<double>(units.back().seconds) - static_cast<double>(units.front().seconds);
  return span > 0 ? cell * static_cast<double>(units.size() - 1) / span : 0;
}

}  // namespace

float UnitsDateToX(const std::vector<s_date>& units, double cell, const s_date& date) {
  const double scale = UnitsScale(units, cell);
  if (!(scale > 0)) return 0;
  return static_cast<float>((static_cast<double>(date.seconds) - static_cast<double>(units.front().seconds)) * scale);
}

s_date UnitsXToDate(const std::vector<s_date>& units, double cell, double x) {
  s_date date;
  const double scale = UnitsScale(units, cell);
  if (!(scale > 0) || !std::isfinite(x)) return date;
  Put(date, units.front().seconds + std::llround(x / scale));
  return date;
}

int IsoWeekNumber(const s_date& date) {
  const int64_t days = FloorTo(date.seconds, kDay) / kDay;
  // 1970-01-01 was a Thursday; Monday is 1 and Sunday 7.
  int64_t weekday = (days + 3) % 7;
  if (weekday < 0) weekday += 7;
  const int64_t thursday = days - weekday + 3;
  const int64_t year = s_date(thursday * kDay).get_calendar_parts().year;
  const int64_t first = platform::DaysFromCivil(year, 1, 1);
  return static_cast<int>((thursday - first) / 7 + 1);
}

std::wstring FormatTimescaleLabel(const document::Document* document, const s_date& date, int32_t date_scale,
                                  bool minor) {
  if (IsFinancialDateScale(date_scale) && !minor) {
    std::wstring name;
    if (!document) return name;
    for (const auto& period : document->findates_list)
      if (period->start_date.equals(date)) name = period->fin_dates_name.to_text();
    return name;
  }
  switch (date_scale) {
    case 1: return minor ? date.format(14) : date.format(13);
    case 2: return minor ? date.format(12) : date.format(13);
    case 3: return minor ? date.format(12) : date.format(15);
    case 4: return minor ? date.format(5) : date.format(6);
    case 5: return minor ? date.format(7) : date.format(9);
    case 6: return minor ? date.format(8) : date.format(9);
    case 8: return minor ? date.format(10) : date.format(11);
    case 9: return date.format(13);
    case 10: return date.format(15);
    case 11: return date.format(6);
    case 12: return date.format(9);
    default: return {};
  }
}

std::wstring FormatWeekTimescaleLabel(const s_date& date, int32_t date_scale, bool minor) {
  const std::wstring week = std::to_wstring(IsoWeekNumber(date));
  switch (date_scale) {
    case 4: return minor ? GetText(3886) + week : date.format(6);
    case 5:
    case 6:
      if (minor) return date.format(date_scale == 5 ? 7 : 8);
      return GetText(100051) + L" #" + week + L" (" + date.format(9) + L" " + std::to_wstring(date.get_year()) + L")";
    default: return {};
  }
}

std::wstring FormatOrdinalTimescaleLabel(const DateRange& range, int32_t number, int32_t ordinal_unit, bool minor) {
  int32_t word = 0, letter = 0, style = 1;
  switch (ordinal_unit) {
    case 1: word = 100054, letter = 3888, style = range.YearLabel; break;
    case 2: word = 100053, letter = 3884, style = range.QuarterLabel; break;
    case 3: word = 100052, letter = 3889, style = range.MonthLabel; break;
    case 4: word = 100051, letter = 3886, style = range.WeekLabel; break;
    default: return {};
  }
  if (!minor) return GetText(word);
  std::wstring text = number < 0 ? L"-" : L"";
  const std::wstring magnitude = std::to_wstring(std::llabs(static_cast<long long>(number)));
  if (style == 2) {
    text += GetText(letter) + magnitude;
  } else if (style == 3) {
    text += GetText(word) + L" " + magnitude;
  } else {
    text += magnitude;
  }
  return text;
}

}  // namespace primavera::view
