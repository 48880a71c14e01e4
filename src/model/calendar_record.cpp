#include "model/calendar_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace primavera::model {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr uint32_t kMinutesPerDay = 1440;
// A walk that meets this many days in a row without working time stops: the
// calendar has no working time left to reach.
constexpr int kMaxIdleDays = 366 * 100;

int64_t DayOf(int64_t seconds) { return seconds / kSecondsPerDay - (seconds % kSecondsPerDay < 0 ? 1 : 0); }
uint32_t MinuteOfDay(int64_t seconds) { return static_cast<uint32_t>((seconds - DayOf(seconds) * kSecondsPerDay) / 60); }
// 1 Sunday .. 7 Saturday; day 0 (1970-01-01) was a Thursday.
int WeekdayOf(int64_t day) { return static_cast<int>(((day + 4) % 7 + 7) % 7) + 1; }

uint32_t Overlap(uint32_t lo, uint32_t hi, const WorkPeriod& p) {
  const uint32_t from = std::max(lo, p.start.minutes), to = std::min(hi, p.finish.minutes);
  return to > from ? to - from : 0;
}

uint32_t MinutesInWindow(const std::vector<WorkPeriod>& periods, uint32_t lo, uint32_t hi) {
  uint32_t sum = 0;
  for (const WorkPeriod& p : periods) sum += Overlap(lo, hi, p);
  return sum;
}

uint32_t Length(const WorkPeriod& p) {
  return p.finish.minutes > p.start.minutes ? p.finish.minutes - p.start.minutes : 0;
}

s_date DateAt(int64_t day, int64_t minutes) { return s_date(day * kSecondsPerDay + minutes * 60); }

// Minutes from a count of hours, truncated; never undefined for odd input.
int64_t HoursToMinutes(double hours, double bias) {
  const double m = hours * 60 + bias;
  if (!(m >= 1)) return 0;
  if (m >= 1e15) return static_cast<int64_t>(1e15);
  return static_cast<int64_t>(m);
}

// Calls `visit` for this calendar and each base calendar once, nearest first,
// also when the base chain comes back on itself.
template <typename Visit>
void ForEachInChain(const CalendarRecord* calendar, Visit visit) {
  std::vector<const CalendarRecord*> seen;
  for (const CalendarRecord* c = calendar; c; c = c->base_calendar) {
    if (std::find(seen.begin(), seen.end(), c) != seen.end()) return;
    seen.push_back(c);
    if (!visit(*c)) return;
  }
}

const std::vector<WorkPeriod> kNoPeriods;

}  // namespace

struct CalendarRecord::PreparedIndex {
  std::array<uint32_t, 8> weekday_minutes{};  // by weekday 1..7, whole day
  uint64_t week_minutes = 0;
  std::vector<int64_t> exception_days;  // sorted day numbers of the chain's exceptions
  std::vector<const CalendarExceptionDay*> exception_entries;
  // delta_prefix[i]: sum over the first i exceptions of (their minutes - the weekday's).
  std::vector<int64_t> delta_prefix;
};

WorkPeriod WorkPeriod::Create(const s_hour& start, const s_hour& finish) {
  WorkPeriod p{start, finish};
  if (p.finish.minutes == 0) {
    p.finish.minutes = kMinutesPerDay;
    p.finish.is_null = true;
  }
  return p;
}

CalendarRecord::CalendarRecord() {
  clndr_id.is_null = true;
  base_clndr_id.is_null = true;
  proj_id.is_null = true;
  default_flag.is_null = true;
  last_chng_date.is_null = true;
  clndr_type.is_null = true;
  CreateWeekdays();
}

CalendarRecord::~CalendarRecord() = default;

HourFactors CalendarRecord::GetHourFactors() const {
  auto pick = [](const s_double& count, double fallback) {
    return !count.is_blank && count.value > 0 && std::isfinite(count.value) ? count.value : fallback;
  };
  return {pick(day_hr_cnt, 8), pick(week_hr_cnt, 40), pick(month_hr_cnt, 172), pick(year_hr_cnt, 2000)};
}

void CalendarRecord::CreateWeekdays() {
  for (int k = 1; k <= 7; ++k) weekdays_[k - 1] = CalendarDay{k, {}};
}

CalendarDay* CalendarRecord::GetWeekday(int weekday) {
  return weekday >= 1 && weekday <= 7 ? &weekdays_[weekday - 1] : nullptr;
}

const CalendarDay* CalendarRecord::GetWeekday(int weekday) const {
  return weekday >= 1 && weekday <= 7 ? &weekdays_[weekday - 1] : nullptr;
}

CalendarExceptionDay* CalendarRecord::AddExceptionDay(int64_t day_start) {
  auto entry = std::make_unique<CalendarExceptionDay>();
  entry->date = s_date(day_start);
  CalendarExceptionDay* created = entry.get();
  if (auto it = exceptions_.find(day_start); it == exceptions_.end()) {
    exceptions_.emplace(day_start, std::move(entry));
  } else {
    unused_exceptions_.push_back(std::move(entry));  // the earlier entry of the day stays in effect
  }
  return created;
}

const CalendarExceptionDay* CalendarRecord::FindException(int64_t day_start) const {
  const CalendarExceptionDay* found = nullptr;
  ForEachInChain(this, [&](const CalendarRecord& c) {
    if (auto it = c.exceptions_.find(day_start); it != c.exceptions_.end()) found = it->second.get();
    return found == nullptr;
  });
  return found;
}

const CalendarExceptionDay* CalendarRecord::FindExceptionDay(const s_date& date) const {
  return FindException(DayOf(date.seconds) * kSecondsPerDay);
}

const std::vector<WorkPeriod>& CalendarRecord::PeriodsOfDay(int64_t day) const {
  if (prepared_) {
    const auto& days = prepared_->exception_days;
    const auto it = std::lower_bound(days.begin(), days.end(), day);
    if (it != days.end() && *it == day) return prepared_->exception_entries[it - days.begin()]->periods;
  } else if (const CalendarExceptionDay* exception = FindException(day * kSecondsPerDay)) {
    return exception->periods;
  }
  return weekdays_[WeekdayOf(day) - 1].periods;
}

uint32_t CalendarRecord::GetWorkPeriodCount(const s_date& date) const {
  return static_cast<uint32_t>(PeriodsOfDay(DayOf(date.seconds)).size());
}

const WorkPeriod* CalendarRecord::GetWorkPeriod(const s_date& date, uint32_t index) const {
  const auto& periods = PeriodsOfDay(DayOf(date.seconds));
  return index < periods.size() ? &periods[index] : nullptr;
}

void CalendarRecord::PrepareWorkingTime() {
  prepared_.reset();
  auto index = std::make_unique<PreparedIndex>();
  for (int k = 1; k <= 7; ++k) {
    index->weekday_minutes[k] = MinutesInWindow(weekdays_[k - 1].periods, 0, kMinutesPerDay);
    index->week_minutes += index->weekday_minutes[k];
  }
  std::map<int64_t, const CalendarExceptionDay*> merged;
  ForEachInChain(this, [&](const CalendarRecord& c) {
    for (const auto& [day_start, entry] : c.exceptions_) merged.emplace(DayOf(day_start), entry.get());
    return true;
  });
  int64_t sum = 0;
  index->delta_prefix.push_back(0);
  for (const auto& [day, entry] : merged) {
    index->exception_days.push_back(day);
    index->exception_entries.push_back(entry);
    sum += int64_t{MinutesInWindow(entry->periods, 0, kMinutesPerDay)} - index->weekday_minutes[WeekdayOf(day)];
    index->delta_prefix.push_back(sum);
  }
  prepared_ = std::move(index);
}

uint64_t CalendarRecord::WholeDayMinutes(int64_t first_day, int64_t last_day) const {
  if (last_day <= first_day) return 0;
  if (!prepared_) {
    uint64_t sum = 0;
    for (int64_t day = first_day; day < last_day; ++day) sum += MinutesInWindow(PeriodsOfDay(day), 0, kMinutesPerDay);
    return sum;
  }
  const PreparedIndex& index = *prepared_;
  const int64_t days = last_day - first_day;
  int64_t sum = static_cast<int64_t>(static_cast<uint64_t>(days / 7) * index.week_minutes);
  for (int64_t i = 0, weekday = WeekdayOf(first_day); i < days % 7; ++i, weekday = weekday % 7 + 1)
    sum += index.weekday_minutes[weekday];
  const auto& ex = index.exception_days;
  const size_t lo = std::lower_bound(ex.begin(), ex.end(), first_day) - ex.begin();
  const size_t hi = std::lower_bound(ex.begin(), ex.end(), last_day) - ex.begin();
  sum += index.delta_prefix[hi] - index.delta_prefix[lo];
  return sum > 0 ? static_cast<uint64_t>(sum) : 0;
}

uint64_t CalendarRecord::WorkingMinutesBetween(int64_t start, int64_t finish) const {
  if (start >= finish) return 0;
  const int64_t first = DayOf(start), last = DayOf(finish);
  const uint32_t from = MinuteOfDay(start), to = MinuteOfDay(finish);
  if (first == last) return MinutesInWindow(PeriodsOfDay(first), from, to);
  return MinutesInWindow(PeriodsOfDay(first), from, kMinutesPerDay) + WholeDayMinutes(first + 1, last) +
         MinutesInWindow(PeriodsOfDay(last), 0, to);
}

uint32_t CalendarRecord::GetWorkingMinutes(const s_date& start, const s_date& finish) const {
  if (start.is_null || finish.is_null) return 0;
  const uint64_t minutes = WorkingMinutesBetween(start.seconds, finish.seconds);
  return static_cast<uint32_t>(std::min<uint64_t>(minutes, std::numeric_limits<uint32_t>::max()));
}

uint32_t CalendarRecord::GetWorkingMinutesCached(const s_date& start, const s_date& finish) const {
  return GetWorkingMinutes(start, finish);
}

s_date CalendarRecord::AddWorkingHours(const s_date& start, const s_dur& hours) const {
  if (start.is_null) return start;
  int64_t m = HoursToMinutes(hours.value, 0);
  if (m == 0) return start;
  int64_t day = DayOf(start.seconds);
  const uint32_t s = MinuteOfDay(start.seconds);

  const auto& first = PeriodsOfDay(day);
  const int64_t worked_today = MinutesInWindow(first, s, kMinutesPerDay);
  if (m <= worked_today) {
    for (const WorkPeriod& p : first) {
      if (p.finish.minutes <= s) continue;
      const uint32_t from = std::max(p.start.minutes, s);
      const int64_t counted = p.finish.minutes > from ? p.finish.minutes - from : 0;
      if (counted >= m) return DateAt(day, from + m);
      m -= counted;
    }
    return DateAt(day, kMinutesPerDay);  // only overlapping periods get here
  }
  m -= worked_today;
  for (int idle = 0; m > 0 && idle < kMaxIdleDays;) {
    ++day;
    const auto& periods = PeriodsOfDay(day);
    const int64_t c = MinutesInWindow(periods, 0, kMinutesPerDay);
    idle = c == 0 ? idle + 1 : 0;
    if (m > c) {
      m -= c;
      continue;
    }
    if (m == c) return DateAt(day, periods.back().finish.minutes);
    for (const WorkPeriod& p : periods) {
      if (Length(p) >= m) return DateAt(day, p.start.minutes + m);
      m -= Length(p);
    }
  }
  return DateAt(day + 1, 0);
}

s_date CalendarRecord::SubtractWorkingHours(const s_date& start, const s_dur& hours) const {
  if (start.is_null) return start;
  int64_t m = HoursToMinutes(hours.value, 0.49);
  if (m == 0) return start;
  int64_t day = DayOf(start.seconds);
  const uint32_t s = MinuteOfDay(start.seconds);

  const auto& first = PeriodsOfDay(day);
  const int64_t worked_before = MinutesInWindow(first, 0, s);
  if (m == worked_before) return DateAt(day, first.empty() ? 0 : first.front().start.minutes);
  if (m < worked_before) {
    for (auto p = first.rbegin(); p != first.rend(); ++p) {
      if (p->start.minutes >= s) continue;
      const uint32_t to = std::min(p->finish.minutes, s);
      const int64_t counted = to > p->start.minutes ? to - p->start.minutes : 0;
      if (counted >= m) return DateAt(day, to - m);
      m -= counted;
    }
    return DateAt(day, 0);  // only overlapping periods get here
  }
  m -= worked_before;
  for (int idle = 0; m > 0 && idle < kMaxIdleDays;) {
    --day;
    const auto& periods = PeriodsOfDay(day);
    const int64_t c = MinutesInWindow(periods, 0, kMinutesPerDay);
    idle = c == 0 ? idle + 1 : 0;
    if (m > c) {
      m -= c;
      continue;
    }
    if (m == c) return DateAt(day, periods.front().start.minutes);
    for (auto p = periods.rbegin(); p != periods.rend(); ++p) {
      if (Length(*p) >= m) return DateAt(day, p->finish.minutes - m);
      m -= Length(*p);
    }
  }
  return DateAt(day, 0);
}

void CalendarRecord::BuildDayCache(const s_date& from, const s_date& to) {
  const int64_t first = DayOf(from.seconds);
  const int64_t end = DayOf(to.seconds) + (to.seconds % kSecondsPerDay != 0 ? 1 : 0);
  // A reversed range, or one of more than a few centuries, gives no cache.
  if (end < first || end - first > 366 * 400) return;
  day_cache_.assign(static_cast<size_t>(end - first) + 1, 0);
  for (int64_t day = first; day < end; ++day)
    day_cache_[day - first] = static_cast<uint32_t>(WorkingMinutesBetween(day * kSecondsPerDay, (day + 1) * kSecondsPerDay));
  first_cached_day_ = first * kSecondsPerDay;
  last_cached_day_ = (end - 1) * kSecondsPerDay;
  day_cache_built_.store(true, std::memory_order_release);
}

uint32_t CalendarRecord::GetCachedDayMinutes(const s_date& day) const {
  if (!IsDayCacheBuilt() || day.seconds % kSecondsPerDay != 0 || first_cached_day_ == 0 || last_cached_day_ == 0)
    return 0;
  if (day.seconds < first_cached_day_ || day.seconds > last_cached_day_) return 0;
  return day_cache_[static_cast<size_t>((day.seconds - first_cached_day_) / kSecondsPerDay)];
}

}  // namespace primavera::model
