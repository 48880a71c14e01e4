#pragma once
// The program's view of the current time. Everything that asks "what time is
// it" goes through the process-wide clock so tests can pin it; calendar parts
// of a stored instant are computed by days-from-civil arithmetic and never
// touch the C library's 32-bit-sensitive time functions.

#include <cstdint>
#include <memory>

namespace platform {

// Broken-down calendar time. month is 1..12, day 1..31, weekday 0 (Sunday) .. 6.
struct CivilTime {
  int64_t year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;
};

// Days since 1970-01-01 of a proleptic Gregorian date; valid for any year
// that fits in 64 bits divided by 366.
int64_t DaysFromCivil(int64_t year, int month, int day);
// The inverse of DaysFromCivil.
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day);
// Calendar parts of a count of seconds since 1970-01-01 00:00, read as UTC;
// counts beyond about a billion years from 1970 read at that limit.
CivilTime UtcParts(int64_t seconds);
// Seconds since 1970-01-01 00:00 of calendar parts read as UTC (weekday ignored).
int64_t SecondsFromCivil(const CivilTime& parts);

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since 1970-01-01 00:00 UTC.
  virtual int64_t NowUtcSeconds() const = 0;
  // Local calendar parts of a UTC instant (time zone and daylight saving of the user).
  virtual CivilTime ToLocal(int64_t utc_seconds) const = 0;

  CivilTime LocalNow() const { return ToLocal(NowUtcSeconds()); }
};

// The real clock: time(2) and localtime_r (TZ honoured).
class SystemClock final : public Clock {
 public:
  int64_t NowUtcSeconds() const override;
  CivilTime ToLocal(int64_t utc_seconds) const override;
};

// A clock that stands still at a given instant, in a zone a fixed number of
// seconds east of UTC. For tests.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(int64_t utc_seconds, int64_t utc_offset_seconds = 0)
      : now_(utc_seconds), offset_(utc_offset_seconds) {}
  int64_t NowUtcSeconds() const override { return now_; }
  CivilTime ToLocal(int64_t utc_seconds) const override { return UtcParts(utc_seconds + offset_); }
  void Set(int64_t utc_seconds) { now_ = utc_seconds; }

 private:
  int64_t now_;
  int64_t offset_;
};

// The process-wide clock (the system clock unless a test replaced it).
const Clock& GetClock();

// Replaces the process-wide clock for the guard's lifetime. Not thread-safe:
// install it before any worker starts.
class ScopedClock {
 public:
  explicit ScopedClock(const Clock& clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  const Clock* previous_;
};

}  // namespace platform
