#pragma once
// A P6 calendar: a weekly pattern of work periods, dated exceptions and a
// base calendar whose exceptions it inherits, with the working-time
// arithmetic the model measures dates with.
//
// Dates carry no time zone: every day has 86400 seconds and the time of day
// is read from the count as UTC. Weekdays are 1 (Sunday) to 7 (Saturday).
//
// Working time is answered exactly. After `PrepareWorkingTime` (the link
// step calls it once the base calendars are set) a span of any length costs
// two day walks and a binary search: whole days come from the weekly totals
// and prefix sums over the exceptions, and a date step searches those sums
// for the day it lands on. Before it, days are walked one by one with the
// same rules. The pattern, the exceptions and the prepared index
// are read-only afterwards, so every query may run on any thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "values/date_value.h"
#include "values/enum_values.h"
#include "values/numeric_values.h"
#include "values/string_value.h"
#include "values/unit_values.h"

namespace primavera::model {

// One working interval of a day, in minutes since midnight.
struct WorkPeriod {
  s_hour start;
  s_hour finish;  // a finish of 00:00 is stored as 24:00 (1440) and marked null

  static WorkPeriod Create(const s_hour& start, const s_hour& finish);
};

struct CalendarDay {
  int weekday = 0;
  std::vector<WorkPeriod> periods;

  void AddWorkPeriod(const s_hour& start, const s_hour& finish) {
    periods.push_back(WorkPeriod::Create(start, finish));
  }
};

// A dated exception; without periods it is a non-working day.
struct CalendarExceptionDay {
  s_date date;
  std::vector<WorkPeriod> periods;

  void AddWorkPeriod(const s_hour& start, const s_hour& finish) {
    periods.push_back(WorkPeriod::Create(start, finish));
  }
};

class CalendarRecord {
 public:
  CalendarRecord();
  CalendarRecord(const CalendarRecord&) = delete;
  CalendarRecord& operator=(const CalendarRecord&) = delete;
  virtual ~CalendarRecord();

  s_unsigned_long clndr_id;
  s_unsigned_long base_clndr_id;
  s_unsigned_long proj_id;
  s_bool default_flag;
  s_string clndr_name;
  s_date last_chng_date;
  s_calendar_type clndr_type;
  s_string clndr_data;
  s_double day_hr_cnt{8};
  s_double week_hr_cnt{40};
  s_double year_hr_cnt{2000};
  s_double month_hr_cnt{172};

  // Set by the link step; never this calendar itself.
  CalendarRecord* base_calendar = nullptr;
  // The calendars of a base chain whose exceptions count, this one included;
  // real chains have two or three.
  static constexpr size_t kMaxBaseChain = 64;

  // The hour factors of values measured on this calendar. A missing or
  // non-positive count keeps its default (8, 40, 172, 2000).
  HourFactors GetHourFactors() const;

  void CreateWeekdays();
  // The weekly entry of a weekday 1..7, or nullptr.
  CalendarDay* GetWeekday(int weekday);
  const CalendarDay* GetWeekday(int weekday) const;
  // Creates the exception of a day (seconds of its 00:00). When the day has
  // one already, that one stays in effect and the returned entry is unused.
  CalendarExceptionDay* AddExceptionDay(int64_t day_start);
  // The exception of the date's day here or along the base chain (up to
  // kMaxBaseChain calendars); first found wins.
  const CalendarExceptionDay* FindExceptionDay(const s_date& date) const;
  const std::map<int64_t, std::unique_ptr<CalendarExceptionDay>>& exceptions() const { return exceptions_; }

  uint32_t GetWorkPeriodCount(const s_date& date) const;
  const WorkPeriod* GetWorkPeriod(const s_date& date, uint32_t index) const;

  // Working minutes from `start` to `finish`; 0 when either is null or
  // `start` is not earlier.
  uint32_t GetWorkingMinutes(const s_date& start, const s_date& finish) const;
  // The same; kept for callers that read whole days from the day cache. It
  // gives exactly the answer of GetWorkingMinutes.
  uint32_t GetWorkingMinutesCached(const s_date& start, const s_date& finish) const;
  // The date reached by working `hours` forward / backward from `start`.
  s_date AddWorkingHours(const s_date& start, const s_dur& hours) const;
  s_date SubtractWorkingHours(const s_date& start, const s_dur& hours) const;

  // Indexes the weekly totals and the exceptions of the whole base chain.
  // Call again after changing the pattern, exceptions or base calendars.
  void PrepareWorkingTime();

  // Whole-day minutes for the days from `from` up to `to`, for the spreads.
  void BuildDayCache(const s_date& from, const s_date& to);
  uint32_t GetCachedDayMinutes(const s_date& day) const;
  bool IsDayCacheBuilt() const { return day_cache_built_.load(std::memory_order_acquire); }

  // Working minutes between two instants given as seconds.
  uint64_t WorkingMinutesBetween(int64_t start, int64_t finish) const;

  // The days walked one at a time and the index look-ups made by the date
  // steps of every calendar so far: tests bound the work of a load with it.
  static uint64_t WorkingTimeSteps();

 private:
  struct PreparedIndex;

  // The periods of a day (day number since 1970-01-01), exception first.
  const std::vector<WorkPeriod>& PeriodsOfDay(int64_t day) const;
  const CalendarExceptionDay* FindException(int64_t day_start) const;
  // Minutes worked on whole days [first_day, last_day).
  uint64_t WholeDayMinutes(int64_t first_day, int64_t last_day) const;
  // The same from the prepared index, held below a cap far above any span.
  int64_t SpanMinutes(int64_t first_day, int64_t last_day) const;
  // The date reached by `m` > 0 more minutes on the days after (direction 1)
  // or before (-1) `day`: a day at a time, or by search over the prepared
  // index with the same answer.
  s_date Walk(int64_t day, int64_t m, int direction) const;
  s_date JumpForward(int64_t day, int64_t m) const;
  s_date JumpBackward(int64_t day, int64_t m) const;

  std::array<CalendarDay, 7> weekdays_;
  std::map<int64_t, std::unique_ptr<CalendarExceptionDay>> exceptions_;
  // Second entries of a day already taken: kept alive for their holders, never read.
  std::vector<std::unique_ptr<CalendarExceptionDay>> unused_exceptions_;
  std::unique_ptr<PreparedIndex> prepared_;

  // Written once by the background computation; the flag is set last
  // (release) and read first (acquire).
  std::vector<uint32_t> day_cache_;
  std::atomic<bool> day_cache_built_{false};
  int64_t first_cached_day_ = 0;
  int64_t last_cached_day_ = 0;
};

}  // namespace primavera::model
