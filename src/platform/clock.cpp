/*
 * Converts between seconds since 1970 and calendar parts with integer arithmetic, and supplies the
 * current time through a replaceable process-wide clock. UtcParts splits seconds into days and a
 * remainder and leaves the date to CivilFromDays; SecondsFromCivil goes the other way through
 * DaysFromCivil. GetClock uses g_clock when a ScopedClock has set it, and the system clock
 * otherwise.
 */
#include "platform/clock.h"

#include <ctime>

namespace platform {

namespace {

// Rounds down where plain division rounds toward zero: second -1 belongs to day -1, leaving 86399,
// or 23:59:59.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

const SystemClock& TheSystemClock() {
  static const SystemClock clock;
  return clock;
}

// Not owned: a clock installed here must outlive its ScopedClock.
const Clock* g_clock = nullptr;

}  // namespace

// Howard Hinnant's days-from-civil: eras of 400 years, March-based years.
int64_t DaysFromCivil(int64_t year, int month, int day) {
  const int64_t y = year - (month <= 2 ? 1 : 0);
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // March is 0 and February 11, so the leap day ends the year and month lengths follow one
  // formula. For 1970-01-01, mp is 10 and doy 306.
  const int64_t mp = (month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t days, int64_t& year, int& month, int& day) {
  const int64_t z = days + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Leap days are taken out before dividing by 365; the last term keeps day 146096, the era's
  // final one, in year 399 instead of 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

CivilTime UtcParts(int64_t seconds) {
  // About a billion years either way; beyond that the parts would overflow.
  constexpr int64_t kLimit = int64_t{1} << 55;
  seconds = seconds < -kLimit ? -kLimit : seconds > kLimit ? kLimit : seconds;
  const int64_t days = FloorDiv(seconds, 86400);
  const int64_t rest = seconds - days * 86400;
  CivilTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  // The remainder is negative for days before -4, hence the added 7 below.
  const int64_t wd = (days + 4) % 7;  // 1970-01-01 was a Thursday
  t.weekday = static_cast<int>(wd < 0 ? wd + 7 : wd);
  return t;
}

int64_t SecondsFromCivil(const CivilTime& parts) {
  return DaysFromCivil(parts.year, parts.month, parts.day) * 86400 + parts.hour * 3600 +
         parts.minute * 60 + parts.second;
}

int64_t SystemClock::NowUtcSeconds() const { return static_cast<int64_t>(std::time(nullptr)); }

CivilTime SystemClock::ToLocal(int64_t utc_seconds) const {
  const std::time_t t = static_cast<std::time_t>(utc_seconds);
  std::tm tm{};
  // When the C library can't express the instant, its UTC parts stand in for local ones.
  if (localtime_r(&t, &tm) == nullptr) return UtcParts(utc_seconds);
  CivilTime c;
  c.year = int64_t{tm.tm_year} + 1900;
  c.month = tm.tm_mon + 1;
  c.day = tm.tm_mday;
  c.hour = tm.tm_hour;
  c.minute = tm.tm_min;
  // A leap second, reported as 60, is folded into 59.
  c.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  c.weekday = tm.tm_wday;
  return c;
}

const Clock& GetClock() { return g_clock ? *g_clock : TheSystemClock(); }

// Guards may nest, as each restores the clock it found; they must end in reverse order.
ScopedClock::ScopedClock(const Clock& clock) : previous_(g_clock) { g_clock = &clock; }
ScopedClock::~ScopedClock() { g_clock = previous_; }

}  // namespace platform
