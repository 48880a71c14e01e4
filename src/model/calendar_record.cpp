#include "model/calendar_record.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace primavera::model {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr uint32_t kMinutesPerDay = 1440;
// A walk that meets this many days in a row without working time stops: the
// calendar has no working time left to reach.
constexpr int kMaxIdleDays = 366 * 100;
// Date steps stop at the last day whose instants a count of seconds holds.
constexpr int64_t kLastDay = std::numeric_limits<int64_t>::max() / kSecondsPerDay - 2;
// Ends of the idle runs that reach past every date.
constexpr int64_t kFarDay = int64_t{1} << 52;
// Sums of minutes stop growing here, far above any span a date step asks for.
constexpr int64_t kMinutesCap = int64_t{1} << 60;

std::atomic<uint64_t> working_time_steps{0};

void CountSteps(uint64_t steps) { working_time_steps.fetch_add(steps, std::memory_order_relaxed); }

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
// also when the base chain comes back on itself. A chain is followed for at
// most kMaxBaseChain calendars: a file may chain thousands, and each
// calendar's index holds the exceptions of its whole chain.
template <typename Visit>
void ForEachInChain(const CalendarRecord* calendar, Visit visit) {
  std::array<const CalendarRecord*, CalendarRecord::kMaxBaseChain> seen{};
  size_t count = 0;
  for (const CalendarRecord* c = calendar; c && count < seen.size(); c = c->base_calendar) {
    if (std::find(seen.begin(), seen.begin() + count, c) != seen.begin() + count) return;
    seen[count++] = c;
    if (!visit(*c)) return;
  }
}

}  // namespace

struct CalendarRecord::PreparedIndex {
  std::array<uint32_t, 8> weekday_minutes{};  // by weekday 1..7, whole day
  uint64_t week_minutes = 0;
  // run_minutes[w][n]: the n (< 7) whole days from weekday w, so a span's
  // part week is one look-up.
  std::array<std::array<uint32_t, 7>, 8> run_minutes{};
  std::vector<int64_t> exception_days;  // sorted day numbers of the chain's exceptions
  std::vector<const CalendarExceptionDay*> exception_entries;
  // delta_prefix[i]: sum over the first i exceptions of (their minutes - the weekday's).
  std::vector<int64_t> delta_prefix;
  // Runs [first, end) of at least kMaxIdleDays days without working time,
  // in order; the date steps stop in them.
  std::vector<std::pair<int64_t, int64_t>> idle_runs;
  // One bit per day from the first exception on, set on the exception
  // days, so the common day that is none is told apart without a search;
  // empty when there are no exceptions or they spread over too many days.
  std::vector<uint64_t> exception_bits;

  static constexpr int64_t kMaxBitDays = int64_t{1} << 20;
  void MarkExceptionDays() {
    exception_bits.clear();
    if (exception_days.empty()) return;
    const int64_t span = exception_days.back() - exception_days.front() + 1;
    if (span > kMaxBitDays) return;
    exception_bits.assign(static_cast<size_t>((span + 63) / 64), 0);
    for (const int64_t day : exception_days) {
      const auto at = static_cast<uint64_t>(day - exception_days.front());
      exception_bits[at / 64] |= uint64_t{1} << (at % 64);
    }
  }
  // False only where `day` is surely no exception day.
  bool MayBeException(int64_t day) const {
    if (exception_days.empty() || day < exception_days.front() || day > exception_days.back()) return false;
    if (exception_bits.empty()) return true;
    const auto at = static_cast<uint64_t>(day - exception_days.front());
    return (exception_bits[at / 64] >> (at % 64)) & 1;
  }
};

namespace {

// The runs of days without working time that are long enough to stop a walk.
// Between two exceptions the weekly pattern holds, and it either has working
// time (a run then spans at most the few idle weekdays at either end of a
// gap) or none (the whole gap is idle).
std::vector<std::pair<int64_t, int64_t>> FindIdleRuns(const std::array<uint32_t, 8>& weekday_minutes,
                                                      const std::vector<int64_t>& exception_days,
                                                      const std::vector<uint32_t>& exception_minutes) {
  const bool weeks_work = std::any_of(weekday_minutes.begin(), weekday_minutes.end(), [](uint32_t m) { return m > 0; });
  std::vector<std::pair<int64_t, int64_t>> runs;
  if (weeks_work && exception_days.empty()) return runs;
  // The first / last day of [from, to) with weekly working time, or `to` / `from - 1`.
  auto first_working = [&](int64_t from, int64_t to) {
    for (int64_t d = from; d < to && d < from + 7; ++d)
      if (weekday_minutes[WeekdayOf(d)] > 0) return d;
    return to;
  };
  auto last_working = [&](int64_t from, int64_t to) {
    for (int64_t d = to - 1; d >= from && d > to - 8; --d)
      if (weekday_minutes[WeekdayOf(d)] > 0) return d;
    return from - 1;
  };
  int64_t run_start = -kFarDay;  // the first idle day of the run in hand
  auto close = [&](int64_t end) {
    if (end - run_start >= kMaxIdleDays) runs.emplace_back(run_start, end);
  };
  int64_t next = -kFarDay;  // the day after the exception last taken
  for (size_t i = 0; i < exception_days.size(); ++i) {
    const int64_t day = exception_days[i];
    if (weeks_work && i == 0) {
      run_start = last_working(day - 7, day) + 1;
    } else if (weeks_work) {
      if (const int64_t working = first_working(next, day); working < day) {
        close(working);
        run_start = last_working(next, day) + 1;
      }
    }
    if (exception_minutes[i] > 0) {
      close(day);
      run_start = day + 1;
    }
    next = day + 1;
  }
  close(weeks_work ? first_working(next, next + 7) : kFarDay);
  return runs;
}

}  // namespace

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
    if (!prepared_->MayBeException(day)) return weekdays_[WeekdayOf(day) - 1].periods;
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
  for (int w = 1; w <= 7; ++w)
    for (int n = 1, weekday = w; n < 7; ++n, weekday = weekday % 7 + 1)
      index->run_minutes[w][n] = index->run_minutes[w][n - 1] + index->weekday_minutes[weekday];
  std::map<int64_t, const CalendarExceptionDay*> merged;
  ForEachInChain(this, [&](const CalendarRecord& c) {
    for (const auto& [day_start, entry] : c.exceptions_) merged.emplace(DayOf(day_start), entry.get());
    return true;
  });
  int64_t sum = 0;
  std::vector<uint32_t> exception_minutes;
  index->delta_prefix.push_back(0);
  for (const auto& [day, entry] : merged) {
    index->exception_days.push_back(day);
    index->exception_entries.push_back(entry);
    exception_minutes.push_back(MinutesInWindow(entry->periods, 0, kMinutesPerDay));
    sum += int64_t{exception_minutes.back()} - index->weekday_minutes[WeekdayOf(day)];
    index->delta_prefix.push_back(sum);
  }
  index->idle_runs = FindIdleRuns(index->weekday_minutes, index->exception_days, exception_minutes);
  index->MarkExceptionDays();
  prepared_ = std::move(index);
}

uint64_t CalendarRecord::WholeDayMinutes(int64_t first_day, int64_t last_day) const {
  if (last_day <= first_day) return 0;
  if (!prepared_) {
    uint64_t sum = 0;
    for (int64_t day = first_day; day < last_day; ++day) sum += MinutesInWindow(PeriodsOfDay(day), 0, kMinutesPerDay);
    return sum;
  }
  return static_cast<uint64_t>(SpanMinutes(first_day, last_day));
}

namespace {

// The number of the index's exceptions before `day`, searched among those
// from `from` to `to`, which must hold the answer.
template <typename Index>
size_t ExceptionsBefore(const Index& index, int64_t day, size_t from, size_t to) {
  const auto& ex = index.exception_days;
  return static_cast<size_t>(std::lower_bound(ex.begin() + static_cast<std::ptrdiff_t>(from),
                                              ex.begin() + static_cast<std::ptrdiff_t>(to), day) -
                             ex.begin());
}

// The span's minutes, given the exceptions before its first day (`lo`) and
// before its end (`hi`).
template <typename Index>
int64_t SpanMinutesWithin(const Index& index, int64_t first_day, int64_t last_day, size_t lo, size_t hi) {
  if (last_day <= first_day) return 0;
  const int64_t days = last_day - first_day;
  const uint64_t weeks = static_cast<uint64_t>(days / 7);
  if (index.week_minutes != 0 && weeks > static_cast<uint64_t>(kMinutesCap) / index.week_minutes) return kMinutesCap;
  int64_t sum = static_cast<int64_t>(weeks * index.week_minutes) + index.run_minutes[WeekdayOf(first_day)][days % 7];
  sum += index.delta_prefix[hi] - index.delta_prefix[lo];
  return std::clamp<int64_t>(sum, 0, kMinutesCap);
}

}  // namespace

int64_t CalendarRecord::SpanMinutes(int64_t first_day, int64_t last_day) const {
  if (last_day <= first_day) return 0;
  const PreparedIndex& index = *prepared_;
  const size_t count = index.exception_days.size();
  const size_t lo = ExceptionsBefore(index, first_day, 0, count);
  return SpanMinutesWithin(index, first_day, last_day, lo, ExceptionsBefore(index, last_day, lo, count));
}

uint64_t CalendarRecord::WorkingTimeSteps() { return working_time_steps.load(std::memory_order_relaxed); }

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

namespace {

// The instant `m` minutes into the working time of a day whose `c` minutes
// reach it (0 < m <= c), counted forward from the day's start.
s_date LandForward(int64_t day, const std::vector<WorkPeriod>& periods, int64_t m, int64_t c) {
  if (m == c) return DateAt(day, periods.back().finish.minutes);
  for (const WorkPeriod& p : periods) {
    if (Length(p) >= m) return DateAt(day, p.start.minutes + m);
    m -= Length(p);
  }
  return DateAt(day + 1, 0);  // not reached: the periods' lengths sum to at least c
}

// The same counted backward from the day's end.
s_date LandBackward(int64_t day, const std::vector<WorkPeriod>& periods, int64_t m, int64_t c) {
  if (m == c) return DateAt(day, periods.front().start.minutes);
  for (auto p = periods.rbegin(); p != periods.rend(); ++p) {
    if (Length(*p) >= m) return DateAt(day, p->finish.minutes - m);
    m -= Length(*p);
  }
  return DateAt(day, 0);  // not reached, as above
}

}  // namespace

s_date CalendarRecord::AddWorkingHours(const s_date& start, const s_dur& hours) const {
  if (start.is_null) return start;
  int64_t m = HoursToMinutes(hours.value, 0);
  if (m == 0) return start;
  const int64_t day = DayOf(start.seconds);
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
  return prepared_ ? JumpForward(day, m) : Walk(day, m, 1);
}

s_date CalendarRecord::SubtractWorkingHours(const s_date& start, const s_dur& hours) const {
  if (start.is_null) return start;
  int64_t m = HoursToMinutes(hours.value, 0.49);
  if (m == 0) return start;
  const int64_t day = DayOf(start.seconds);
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
  return prepared_ ? JumpBackward(day, m) : Walk(day, m, -1);
}

// The walks go a day at a time and stop after kMaxIdleDays days in a row
// without working time; the jumps give the same answers from the index.

s_date CalendarRecord::Walk(int64_t day, int64_t m, int direction) const {
  const bool forward = direction > 0;
  uint64_t steps = 0;
  for (int idle = 0; idle < kMaxIdleDays && (forward ? day < kLastDay : day > -kLastDay); ++steps) {
    day += direction;
    const auto& periods = PeriodsOfDay(day);
    const int64_t c = MinutesInWindow(periods, 0, kMinutesPerDay);
    idle = c == 0 ? idle + 1 : 0;
    if (m > c) {
      m -= c;
      continue;
    }
    CountSteps(steps + 1);
    return forward ? LandForward(day, periods, m, c) : LandBackward(day, periods, m, c);
  }
  CountSteps(steps);
  return forward ? DateAt(std::min(day + 1, kLastDay + 1), 0) : DateAt(std::max(day, -kLastDay), 0);
}

s_date CalendarRecord::JumpForward(int64_t day, int64_t m) const {
  const PreparedIndex& index = *prepared_;
  const int64_t first = day + 1;
  // The walk would stop on the day that completes a long enough idle run, or
  // at the last day dates reach.
  int64_t last = kLastDay;
  const auto& runs = index.idle_runs;
  for (auto run = std::partition_point(runs.begin(), runs.end(), [&](const auto& r) { return r.second <= first; });
       run != runs.end(); ++run) {
    const int64_t from = std::max(run->first, first);
    if (run->second - from >= kMaxIdleDays) {
      last = std::min(last, from + kMaxIdleDays - 1);
      break;
    }
  }
  uint64_t probes = 0;
  // Minutes of the whole days from `first` through `d`. Every probe starts
  // on `first`: the exceptions before it are counted once.
  const size_t count = index.exception_days.size();
  const size_t before_first = ExceptionsBefore(index, first, 0, count);
  auto through = [&](int64_t d) {
    ++probes;
    if (d + 1 <= first) return int64_t{0};
    return SpanMinutesWithin(index, first, d + 1, before_first, ExceptionsBefore(index, d + 1, before_first, count));
  };
  if (first > last) return DateAt(std::min(first, kLastDay + 1), 0);
  if (through(last) < m) {
    CountSteps(probes);
    return DateAt(last + 1, 0);
  }
  // The landing day is the first whose running total reaches m: gallop out
  // from the start, then halve the bracket.
  int64_t below = first - 1, reach = first;
  for (int64_t step = 1; through(reach) < m; step *= 2) {
    below = reach;
    reach = step >= last - first ? last : first + step;
  }
  while (reach - below > 1) {
    const int64_t mid = below + (reach - below) / 2;
    (through(mid) < m ? below : reach) = mid;
  }
  const int64_t before = reach > first ? through(reach - 1) : 0;
  CountSteps(probes + 1);
  const auto& periods = PeriodsOfDay(reach);
  return LandForward(reach, periods, m - before, MinutesInWindow(periods, 0, kMinutesPerDay));
}

s_date CalendarRecord::JumpBackward(int64_t day, int64_t m) const {
  const PreparedIndex& index = *prepared_;
  const int64_t first = day - 1;
  int64_t last = -kLastDay;
  const auto& runs = index.idle_runs;
  auto run = std::partition_point(runs.begin(), runs.end(), [&](const auto& r) { return r.first <= first; });
  for (int k = 0; k < 2 && run != runs.begin(); ++k) {
    --run;
    const int64_t from = std::min(run->second - 1, first);
    if (from - run->first + 1 >= kMaxIdleDays) {
      last = std::max(last, from - kMaxIdleDays + 1);
      break;
    }
  }
  uint64_t probes = 0;
  // Minutes of the whole days from `d` through `first`. Every probe ends
  // after `first`: the exceptions before that end are counted once.
  const size_t before_end = ExceptionsBefore(index, first + 1, 0, index.exception_days.size());
  auto through = [&](int64_t d) {
    ++probes;
    if (first + 1 <= d) return int64_t{0};
    return SpanMinutesWithin(index, d, first + 1, ExceptionsBefore(index, d, 0, before_end), before_end);
  };
  if (first < last) return DateAt(std::max(first + 1, -kLastDay), 0);
  if (through(last) < m) {
    CountSteps(probes);
    return DateAt(last, 0);
  }
  int64_t below = first + 1, reach = first;
  for (int64_t step = 1; through(reach) < m; step *= 2) {
    below = reach;
    reach = step >= first - last ? last : first - step;
  }
  while (below - reach > 1) {
    const int64_t mid = reach + (below - reach) / 2;
    (through(mid) < m ? below : reach) = mid;
  }
  const int64_t before = reach < first ? through(reach + 1) : 0;
  CountSteps(probes + 1);
  const auto& periods = PeriodsOfDay(reach);
  return LandBackward(reach, periods, m - before, MinutesInWindow(periods, 0, kMinutesPerDay));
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
