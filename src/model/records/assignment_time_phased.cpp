// Time-phased assignment values: the daily work distribution and the values
// of the spreadsheet and usage fields per timescale period.
//
// Nothing is stored per day. Each spread kind's day minutes follow from its
// dates, the activity's suspension and the data date by a handful of rules
// (first day, whole middle days, last day, suspended days, days folded into
// the data date's day), so the minutes of any run of days are a few calendar
// queries on its prefix sums. A period's share is then a difference of two
// cumulative shares, and a curve's share the curve's weight between the two
// positions on its axis. Manual curves are piecewise constant over working
// hours, so a run of days costs one query per breakpoint.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "model/calendar_record.h"
#include "model/records/activity_record.h"
#include "model/records/assignment_record.h"
#include "model/records/reference_records.h"
#include "model/records/resource_records.h"

namespace primavera::model {

namespace {

constexpr int64_t kDay = 86400;
constexpr int32_t kMaterial = 2;        // RT_Mat

int64_t DayStart(int64_t seconds) { return seconds / kDay * kDay - (seconds % kDay < 0 ? kDay : 0); }
// The first day start at or after `seconds`.
int64_t CeilDay(int64_t seconds) {
  const int64_t day = DayStart(seconds);
  return day == seconds ? day : day + kDay;
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// s_date's order: a null date after every other.
bool DateBefore(const s_date& a, const s_date& b) {
  if (a.is_null) return false;
  return b.is_null || a.seconds < b.seconds;
}
bool DateAfter(const s_date& a, const s_date& b) { return DateBefore(b, a); }

bool IsSpreadField(int32_t id) {
  return (id >= 748 && id <= 754) || (id >= 763 && id <= 769) || (id >= 774 && id <= 780) || (id >= 789 && id <= 795);
}
bool IsCumulative(int32_t id) { return id >= 774; }

enum class Pattern { kNone, kPlanned, kActual, kRemainingEarly, kRemainingLate, kSum };

struct FieldRule {
  Pattern pattern = Pattern::kNone;
  double quantity = 0;
};

// The per-day rule of a non-cumulative field and the quantity it spreads.
FieldRule PerDayRule(const AssignmentRecord& r, int32_t id) {
  switch (id) {
    case 748: return {Pattern::kActual, r.act_cost.value};
    case 749: return {Pattern::kActual, r.act_ot_cost.value};
    case 750: return {Pattern::kActual, r.act_reg_cost.value};
    case 751: return {Pattern::kSum, 0};
    case 752: return {Pattern::kPlanned, r.target_cost.value};
    case 753: return {Pattern::kRemainingEarly, r.remain_cost.value};
    case 754: return {Pattern::kRemainingLate, r.remain_cost.value};
    case 763: return {Pattern::kActual, r.act_qty.value};
    case 764: return {Pattern::kActual, r.act_ot_qty.value};
    case 765: return {Pattern::kActual, r.act_reg_qty.value};
    case 766: return {Pattern::kSum, 0};
    case 767: return {Pattern::kPlanned, r.target_qty.value};
    case 768: return {Pattern::kRemainingEarly, r.remain_qty.value};
    case 769: return {Pattern::kRemainingLate, r.remain_qty.value};
    default: return {};
  }
}

bool IsComplete(const AssignmentRecord& r) { return r.activity && r.activity->status_code.code == s_activity_status::kCompleted; }

// The start of the remaining-late range.
const s_date& LateStart(const AssignmentRecord& r) {
  return r.rem_late_start_date.is_null ? r.restart_date : r.rem_late_start_date;
}

// The day minutes of one spread kind. Day arguments are day starts.
struct Geometry {
  const CalendarRecord* calendar = nullptr;
  bool present = false;
  bool single = false;  // one entry, on first_day
  int64_t start = 0, finish = 0;
  int64_t first_day = 0, last_day = 0;
  uint64_t first_minutes = 0, last_minutes = 0;
  // Suspension (actual kind only).
  bool suspended = false, resume_null = true;
  int64_t suspend = 0, resume = 0, suspend_day = 0, resume_day = 0;
  // Days after fold_day give their minutes to it (actual kind only).
  bool fold = false;
  int64_t fold_day = 0;
  uint64_t total = 0;

  static Geometry Build(const AssignmentRecord& r, int kind);

  uint64_t Between(int64_t a, int64_t b) const { return a < b ? calendar->WorkingMinutesBetween(a, b) : 0; }

  bool WholeOutsideSuspension(int64_t d) const {
    return !suspended || d < suspend_day || (!resume_null && d > resume_day);
  }

  uint64_t MiddleDay(int64_t d) const {
    if (WholeOutsideSuspension(d)) return Between(d, d + kDay);
    if (d == suspend_day) return Between(suspend_day, suspend);
    if (resume_null) return 0;
    if (d == resume_day) return Between(resume, resume_day + kDay);
    return 0;
  }

  // Minutes of the middle days [a, b): whole runs between the two days the
  // suspension singles out.
  uint64_t Middle(int64_t a, int64_t b) const {
    int64_t points[2];
    int n = 0;
    if (suspended) {
      if (suspend_day >= a && suspend_day < b) points[n++] = suspend_day;
      if (!resume_null && resume_day >= a && resume_day < b && resume_day != suspend_day) points[n++] = resume_day;
      if (n == 2 && points[1] < points[0]) std::swap(points[0], points[1]);
    }
    uint64_t sum = 0;
    int64_t cursor = a;
    for (int i = 0; i < n; ++i) {
      if (cursor < points[i] && WholeOutsideSuspension(cursor)) sum += Between(cursor, points[i]);
      sum += MiddleDay(points[i]);
      cursor = points[i] + kDay;
    }
    if (cursor < b && WholeOutsideSuspension(cursor)) sum += Between(cursor, b);
    return sum;
  }

  // Minutes of the days before day start x, each day on its own.
  uint64_t Unfolded(int64_t x) const {
    if (!present || x <= first_day) return 0;
    if (single) return first_minutes;
    uint64_t sum = first_minutes;
    const int64_t middle_end = std::min(x, last_day);
    if (middle_end > first_day + kDay) sum += Middle(first_day + kDay, middle_end);
    if (x > last_day) sum += last_minutes;
    return sum;
  }

  // Minutes of the day entries before day start x, after folding.
  uint64_t Folded(int64_t x) const {
    if (!fold || single || fold_day >= last_day || x <= fold_day) return Unfolded(x);
    if (fold_day >= first_day) return total;
    return x > first_day ? first_minutes : 0;  // later days have no entry of their own
  }
};

Geometry Geometry::Build(const AssignmentRecord& r, int kind) {
  Geometry g;
  g.calendar = r.calendar;
  if (!g.calendar) return g;
  s_date s, e;
  switch (kind) {
    case kSpreadRemainingEarly: s = r.restart_date, e = r.reend_date; break;
    case kSpreadPlanned: s = r.target_start_date, e = r.target_end_date; break;
    case kSpreadActual:
      s = r.start_date;
      if (IsComplete(r))
        e = r.end_date;
      else if (!r.data_date.is_null)
        e = s_date(DayStart(r.data_date.seconds) - 1);
      break;
    default: s = LateStart(r), e = r.remaining_late_finish; break;
  }
  // A missing date takes the other's place: a range never reaches back to
  // 1970 and never turns over.
  if (s.is_null && e.is_null) return g;
  g.present = true;
  g.start = s.is_null ? e.seconds : s.seconds;
  g.finish = e.is_null ? g.start : e.seconds;
  g.first_day = DayStart(g.start);
  g.last_day = DayStart(g.finish);
  // 00:00 to 23:59:59 is one day, not a first and a last day of the same date.
  g.single = g.finish - g.start < 86399 || g.last_day == g.first_day;
  if (g.single) {
    g.last_day = g.first_day;
    g.first_minutes = g.start == g.finish ? g.Between(g.first_day, g.first_day + kDay) : g.Between(g.start, g.finish);
    g.total = g.first_minutes;
    return g;
  }
  if (kind == kSpreadActual && r.activity) {
    const s_date& su = r.activity->suspend_date;
    const s_date& re = r.activity->resume_date;
    g.suspended = !su.is_null && (re.is_null || re.seconds != su.seconds);
    if (g.suspended) {
      g.suspend = su.seconds;
      g.suspend_day = DayStart(su.seconds);
      g.resume_null = re.is_null;
      g.resume = re.seconds;
      g.resume_day = DayStart(re.seconds);
    }
  }
  if (kind == kSpreadActual && !r.end_date.is_null && !r.data_date.is_null &&
      r.end_date.seconds > r.data_date.seconds) {
    g.fold = true;
    g.fold_day = DayStart(r.data_date.seconds);
  }
  if (g.suspended && g.start < g.suspend && g.suspend < g.first_day + 86399) {
    g.first_minutes = g.Between(g.start, g.suspend);
  } else if (g.suspended && g.suspend == g.start && !g.resume_null && g.resume < g.finish &&
             g.Between(g.resume, g.finish) != 0) {
    g.first_minutes = 0;
  } else {
    g.first_minutes = g.Between(g.start, g.first_day + kDay);
  }
  const bool last_counts = !g.suspended || g.suspend >= g.finish || (!g.resume_null && g.resume < g.finish);
  g.last_minutes = last_counts ? g.Between(g.last_day, g.finish) : 0;
  g.total = g.Unfolded(g.last_day + kDay);
  return g;
}

// Cumulative day shares of one kind: share(x) is the sum of the shares of
// the days before day start x.
struct KindShares {
  Geometry g;
  const ResourceCurveRecord* curve = nullptr;
  std::array<double, 21> points{};  // p0 .. p20
  std::array<double, 21> prefix{};  // prefix[k] = p1 + .. + pk
  double scale = 0;                 // curve points per working minute
  double origin = 0;                // where the kind starts on the curve
  double norm = 0;
  double end_share = 0;
  mutable int64_t memo_x[2] = {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()};
  mutable double memo_v[2] = {0, 0};
  mutable int memo_next = 0;

  // The curve's weight over (0, x]: the segment (k-1, k] counts with p(k).
  double Weight(double x) const {
    if (!(x > 0)) return 0;
    if (x >= 20) return prefix[20];
    const int k = static_cast<int>(x);
    return prefix[k] + points[k + 1] * (x - k);
  }

  double Raw(int64_t x) const {
    const uint64_t minutes = g.Folded(x);
    if (!curve) return g.total ? static_cast<double>(minutes) / static_cast<double>(g.total) : 0.0;
    if (scale == 0 || norm == 0) return 0;
    double weight = Weight(origin + minutes * scale) - Weight(origin);
    // p0 belongs to the first day with work that starts at point 0.
    if (origin == 0 && minutes > 0) weight += points[0];
    return weight / norm;
  }

  double At(int64_t x) const {
    if (!g.present || x <= g.first_day) return 0;
    if (x > g.last_day) return end_share;
    for (int i = 0; i < 2; ++i)
      if (memo_x[i] == x) return memo_v[i];
    const double v = Raw(x);
    memo_x[memo_next] = x;
    memo_v[memo_next] = v;
    memo_next ^= 1;
    return v;
  }
};

// A manual curve as a rate per working hour that is constant over runs of
// days. Hours of a day are its working hours inside [start, finish]; a day
// takes the rate of the bucket its own start falls in.
struct ManualSpread {
  bool present = false;
  const CalendarRecord* calendar = nullptr;
  int64_t start = 0, finish = 0;
  int64_t first_day = 0, day_end = 0;  // the counted days [first_day, day_end)
  double amount_sum = 0;
  std::vector<double> rates;  // rates[i] applies to the run [days[i], days[i + 1])
  std::vector<int64_t> days;

  uint64_t Between(int64_t a, int64_t b) const { return a < b ? calendar->WorkingMinutesBetween(a, b) : 0; }

  // Working minutes of the counted days before day start x.
  uint64_t MinutesBefore(int64_t x) const {
    if (x <= first_day) return 0;
    return Between(start, std::min({x, day_end, finish}));
  }

  // Sum of hours x rate over the counted days in [a, b), times quantity / amounts.
  double Sum(double quantity, int64_t a, int64_t b) const {
    if (!present || quantity == 0) return 0;
    a = std::max(a, first_day);
    b = std::min(b, day_end);
    if (a >= b) return 0;
    double sum = 0;
    for (size_t i = 0; i + 1 < days.size(); ++i) {
      if (rates[i] == 0) continue;
      const int64_t from = std::max(a, days[i]), to = std::min(b, days[i + 1]);
      if (from < to) sum += rates[i] * static_cast<double>(MinutesBefore(to) - MinutesBefore(from)) / 60.0;
    }
    return sum * quantity / amount_sum;
  }

  static ManualSpread Build(const AssignmentRecord& r, const std::vector<ManualCurveBucket>& buckets, const s_date& s,
                            const s_date& e, const s_date& bound);
};

ManualSpread ManualSpread::Build(const AssignmentRecord& r, const std::vector<ManualCurveBucket>& buckets,
                                 const s_date& s, const s_date& e, const s_date& bound) {
  ManualSpread m;
  m.calendar = r.calendar;
  if (!m.calendar || s.is_null || bound.is_null) return m;
  m.start = s.seconds;
  m.finish = e.is_null ? s.seconds : e.seconds;
  if (m.finish < m.start) return m;
  std::vector<double> breaks;
  for (const ManualCurveBucket& b : buckets) {
    m.amount_sum += b.amount;
    if (std::isfinite(b.start) && std::isfinite(b.end)) breaks.insert(breaks.end(), {b.start, b.end});
  }
  // Amounts summing to 0 leave nothing to spread.
  if (m.amount_sum == 0 || !std::isfinite(m.amount_sum) || breaks.empty()) return m;
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
  m.first_day = DayStart(m.start);
  m.day_end = std::min(DayStart(m.finish) + kDay, CeilDay(bound.seconds));
  if (m.day_end <= m.first_day) return m;
  m.present = true;

  // The first counted day whose start lies at `hours` or later on the curve.
  auto first_day_at = [&](double hours) {
    int64_t lo = 0, hi = (m.day_end - m.first_day) / kDay;  // day indexes; hi means none
    while (lo < hi) {
      const int64_t mid = lo + (hi - lo) / 2;
      const int64_t day = m.first_day + mid * kDay;
      if (m.Between(m.start, day) / 60.0 >= hours)
        hi = mid;
      else
        lo = mid + 1;
    }
    return m.first_day + lo * kDay;
  };
  for (size_t i = 0; i < breaks.size(); ++i) {
    m.days.push_back(first_day_at(breaks[i]));
    if (i + 1 == breaks.size()) break;
    double rate = 0;
    for (const ManualCurveBucket& b : buckets)
      if (b.start <= breaks[i] && breaks[i] < b.end) {
        rate = b.length > 0 ? b.amount / b.length : 0;
        break;
      }
    m.rates.push_back(rate);
  }
  return m;
}

// Answers the period values of one assignment; shares and manual curves are
// prepared once per kind and reused across the periods of a row.
class SpreadEvaluator {
 public:
  explicit SpreadEvaluator(const AssignmentRecord& r) : r_(r), spread_(r.has_spread && r.calendar) {}

  // A per-day field summed over the days of the day starts [a, b). `offset`
  // is set when the days are not at 00:00: they then find no day entry.
  double PerDaySum(int32_t id, int64_t a, int64_t b, bool offset) {
    if (a >= b) return 0;
    const FieldRule rule = PerDayRule(r_, id);
    const double q = rule.quantity;
    auto fraction = [&](int kind) {
      if (!spread_ || q == 0 || offset) return 0.0;
      const KindShares& s = Shares(kind);
      return q * (s.At(b) - s.At(a));
    };
    auto on_day = [&](const s_date& date) {
      const int64_t day = DayStart(date.seconds);
      return !date.is_null && day >= a && day < b ? q : 0.0;
    };
    switch (rule.pattern) {
      case Pattern::kPlanned:
        if (r_.manual_curve) return Manual(0).Sum(q, a, b);
        return fraction(kSpreadPlanned);
      case Pattern::kActual:
        if (!DateBefore(r_.start_date, r_.data_date)) return on_day(r_.data_date);
        if (r_.manual_curve) return Manual(1).Sum(q, a, b);
        return fraction(kSpreadActual);
      case Pattern::kRemainingEarly:
      case Pattern::kRemainingLate: {
        const bool late = rule.pattern == Pattern::kRemainingLate;
        if (r_.manual_curve) return Manual(2).Sum(q, a, b);
        if (DateBefore(r_.restart_date, r_.reend_date) && q != 0)
          return fraction(late ? kSpreadRemainingLate : kSpreadRemainingEarly);
        if (!r_.restart_date.is_null && !r_.reend_date.is_null && r_.restart_date.seconds == r_.reend_date.seconds)
          return on_day(late ? LateStart(r_) : r_.restart_date);
        return 0;
      }
      case Pattern::kSum:
        return id == 751 ? PerDaySum(748, a, b, offset) + PerDaySum(753, a, b, offset)
                         : PerDaySum(763, a, b, offset) + PerDaySum(768, a, b, offset);
      case Pattern::kNone: break;
    }
    return 0;
  }

  // The first day and the bound of a cumulative field's range: before the
  // first day its values are 0, from the bound on the whole quantity.
  enum class CumulativeRange { kNone, kDataDate, kRange };
  CumulativeRange RangeOf(Pattern pattern, int64_t& first, int64_t& bound) const {
    switch (pattern) {
      case Pattern::kPlanned: {
        const s_date &s = r_.target_start_date, &e = r_.target_end_date;
        if (s.is_null && e.is_null) return CumulativeRange::kNone;
        first = DayStart((s.is_null ? e : s).seconds);
        bound = DayStart((e.is_null ? s : e).seconds) + 86399;
        return CumulativeRange::kRange;
      }
      case Pattern::kActual: {
        // Started after the data date: all of it from the data date's day.
        if (DateAfter(r_.start_date, r_.data_date)) return CumulativeRange::kDataDate;
        first = DayStart(r_.start_date.seconds);
        const s_date& e = IsComplete(r_) ? r_.end_date : r_.data_date;
        bound = DayStart((e.is_null ? r_.start_date : e).seconds) + 86399;
        return CumulativeRange::kRange;
      }
      case Pattern::kRemainingEarly:
      case Pattern::kRemainingLate: {
        const bool late = pattern == Pattern::kRemainingLate;
        const s_date& s = late ? LateStart(r_) : r_.restart_date;
        const s_date& e = late ? r_.remaining_late_finish : r_.reend_date;
        if (s.is_null && e.is_null) return CumulativeRange::kNone;
        first = s.is_null ? DayStart(e.seconds) + kDay : DayStart(s.seconds);
        bound = DayStart((e.is_null ? s : e).seconds) + kDay;
        return CumulativeRange::kRange;
      }
      default: return CumulativeRange::kNone;
    }
  }

  // The value at the end of the period of kind `kind` that starts at t.
  double Cumulative(int32_t id, int64_t t, int32_t kind) {
    if (id == 777) return Cumulative(774, t, kind) + Cumulative(779, t, kind);
    if (id == 792) return Cumulative(789, t, kind) + Cumulative(794, t, kind);
    const int32_t base = id - 26;
    const FieldRule rule = PerDayRule(r_, base);
    const double q = rule.quantity;
    int64_t p = 0;
    switch (kind) {
      case 1: p = s_date(t).get_next_quarter_start().seconds; break;
      case 2: p = s_date(t).get_next_month_start().seconds; break;
      case 4: p = t + 7 * kDay; break;
      case 5: p = t + kDay; break;
      default: break;
    }
    int64_t first = 0, bound = 0;
    switch (RangeOf(rule.pattern, first, bound)) {
      case CumulativeRange::kNone: return 0;
      case CumulativeRange::kDataDate: return DayStart(r_.data_date.seconds) >= p ? 0 : q;
      case CumulativeRange::kRange: break;
    }
    if (p < first) return 0;
    if (t < bound && q != 0) return PerDaySum(base, first, CeilDay(p), false);
    return q;
  }

  // Adds the values of a per-day field to a row of uniform periods: period i
  // holds the day starts [a0 + i * step, a0 + (i + 1) * step). Only the
  // periods that meet the field's range are visited.
  void AddPerDayRow(int32_t id, int64_t a0, int64_t step, bool offset, std::span<double> out) {
    const FieldRule rule = PerDayRule(r_, id);
    const double q = rule.quantity;
    const int64_t n = static_cast<int64_t>(out.size());
    auto index_of = [&](int64_t day) { return FloorDiv(day - a0, step); };
    auto add_on_day = [&](const s_date& date) {
      if (date.is_null) return;
      const int64_t i = index_of(DayStart(date.seconds));
      if (i >= 0 && i < n) out[i] += q;
    };
    auto add_fraction = [&](int kind) {
      if (!spread_ || q == 0 || offset) return;
      const KindShares& s = Shares(kind);
      if (!s.g.present) return;
      const int64_t i0 = std::max<int64_t>(0, index_of(s.g.first_day));
      const int64_t i1 = std::min<int64_t>(n, index_of(s.g.last_day) + 1);
      double previous = i0 < i1 ? s.At(a0 + i0 * step) : 0;
      for (int64_t i = i0; i < i1; ++i) {
        const double current = s.At(a0 + (i + 1) * step);
        out[i] += q * (current - previous);
        previous = current;
      }
    };
    auto add_manual = [&](const ManualSpread& m) {
      if (!m.present || q == 0) return;
      const int64_t i0 = std::max<int64_t>(0, index_of(m.first_day));
      const int64_t i1 = std::min<int64_t>(n, index_of(m.day_end - 1) + 1);
      for (int64_t i = i0; i < i1; ++i) out[i] += m.Sum(q, a0 + i * step, a0 + (i + 1) * step);
    };
    switch (rule.pattern) {
      case Pattern::kPlanned:
        if (r_.manual_curve) return add_manual(Manual(0));
        return add_fraction(kSpreadPlanned);
      case Pattern::kActual:
        if (!DateBefore(r_.start_date, r_.data_date)) return add_on_day(r_.data_date);
        if (r_.manual_curve) return add_manual(Manual(1));
        return add_fraction(kSpreadActual);
      case Pattern::kRemainingEarly:
      case Pattern::kRemainingLate: {
        const bool late = rule.pattern == Pattern::kRemainingLate;
        if (r_.manual_curve) return add_manual(Manual(2));
        if (DateBefore(r_.restart_date, r_.reend_date) && q != 0)
          return add_fraction(late ? kSpreadRemainingLate : kSpreadRemainingEarly);
        if (!r_.restart_date.is_null && !r_.reend_date.is_null && r_.restart_date.seconds == r_.reend_date.seconds)
          add_on_day(late ? LateStart(r_) : r_.restart_date);
        return;
      }
      case Pattern::kSum:
        AddPerDayRow(id == 751 ? 748 : 763, a0, step, offset, out);
        AddPerDayRow(id == 751 ? 753 : 768, a0, step, offset, out);
        return;
      case Pattern::kNone: return;
    }
  }

  // Adds the cumulative values of periods of one step (7 days, kind 4, or one
  // day, kind 5) starting at t0 + i * step. Periods before the range are 0
  // and those after it the whole quantity, without a calendar query.
  void AddCumulativeRow(int32_t id, int64_t t0, int64_t step, int32_t kind, std::span<double> out) {
    if (id == 777 || id == 792) {
      AddCumulativeRow(id == 777 ? 774 : 789, t0, step, kind, out);
      AddCumulativeRow(id == 777 ? 779 : 794, t0, step, kind, out);
      return;
    }
    const int64_t n = static_cast<int64_t>(out.size());
    const int32_t base = id - 26;
    const FieldRule rule = PerDayRule(r_, base);
    const double q = rule.quantity;
    int64_t first = 0, bound = 0;
    switch (RangeOf(rule.pattern, first, bound)) {
      case CumulativeRange::kNone: return;
      case CumulativeRange::kDataDate: {
        // Period i ends at t0 + (i + 1) * step; whole once that passes the data date's day.
        const int64_t from = std::max<int64_t>(0, FloorDiv(DayStart(r_.data_date.seconds) - t0, step));
        for (int64_t i = from; i < n; ++i) out[i] += q;
        return;
      }
      case CumulativeRange::kRange: break;
    }
    if (q == 0) return;
    const int64_t from = std::clamp<int64_t>(CeilDiv(first - t0, step) - 1, 0, n);
    const int64_t whole = std::clamp<int64_t>(CeilDiv(bound - t0, step), from, n);
    for (int64_t i = from; i < whole; ++i) {
      const int64_t p = t0 + (i + 1) * step;
      if (p >= first) out[i] += PerDaySum(base, first, CeilDay(p), false);
    }
    for (int64_t i = whole; i < n; ++i) out[i] += q;
  }

  double DayValue(int32_t id, int64_t date, int32_t kind) {
    if (!IsSpreadField(id)) return 0;
    if (IsCumulative(id)) return Cumulative(id, date, kind);
    const int64_t day = DayStart(date);
    return PerDaySum(id, day, day + kDay, day != date);
  }

 private:
  const Geometry& GeometryOf(int kind) {
    if (!geometry_[kind]) geometry_[kind] = Geometry::Build(r_, kind);
    return *geometry_[kind];
  }

  const KindShares& Shares(int kind) {
    if (shares_[kind]) return *shares_[kind];
    KindShares s;
    s.g = GeometryOf(kind);
    s.curve = r_.curve;
    if (s.curve) {
      for (uint32_t k = 0; k <= 20; ++k) {
        const double v = s.curve->GetUsagePercent(k).value;
        s.points[k] = std::isfinite(v) ? v : 0;
        if (k > 0) s.prefix[k] = s.prefix[k - 1] + s.points[k];
      }
      // The remaining ranges sit behind the actual minutes on the curve and
      // the actual range in front of the remaining early minutes.
      const double before =
          kind == kSpreadRemainingEarly || kind == kSpreadRemainingLate ? GeometryOf(kSpreadActual).total : 0;
      const double after = kind == kSpreadActual ? GeometryOf(kSpreadRemainingEarly).total : 0;
      const double all = before + after + static_cast<double>(s.g.total);
      if (all > 0) {
        s.scale = 20.0 / all;
        s.origin = before * s.scale;
        s.norm = before <= 0 && after <= 0
                     ? 100.0
                     : s.Weight(20 - after * s.scale) - s.Weight(s.origin) + (after > 0 ? s.points[0] : 0);
      }
    }
    s.end_share = s.Raw(s.g.last_day + kDay);
    shares_[kind] = s;
    return *shares_[kind];
  }

  // 0 planned, 1 actual, 2 remaining (early and late alike).
  const ManualSpread& Manual(int which) {
    if (manual_[which]) return *manual_[which];
    const ManualCurveBuckets& b = r_.curve_buckets.get();
    switch (which) {
      case 0:
        manual_[which] =
            ManualSpread::Build(r_, b.planned, r_.target_start_date, r_.target_end_date, r_.target_end_date);
        break;
      case 1: {
        s_date end;
        if (!r_.data_date.is_null) end = s_date(r_.data_date.seconds - 1);
        manual_[which] = ManualSpread::Build(r_, b.actual, r_.start_date, end, r_.data_date);
        break;
      }
      default:
        manual_[which] = ManualSpread::Build(r_, b.remaining, r_.restart_date, r_.reend_date, r_.reend_date);
        break;
    }
    return *manual_[which];
  }

  const AssignmentRecord& r_;
  const bool spread_;
  std::optional<Geometry> geometry_[kSpreadKindCount];
  std::optional<KindShares> shares_[kSpreadKindCount];
  std::optional<ManualSpread> manual_[3];
};

int WeekdayOfDay(int64_t day_start) {
  const int64_t day = day_start / kDay;
  return static_cast<int>(((day + 4) % 7 + 7) % 7) + 1;  // 1970-01-01 was a Thursday
}

int64_t MonthStart(int64_t seconds) {
  const s_date date(seconds);
  return s_date(date.get_year(), date.get_month(), 1).seconds;
}

int64_t QuarterStart(int64_t seconds) {
  const s_date date(seconds);
  return s_date(date.get_year(), (date.get_month() - 1) / 3 * 3 + 1, 1).seconds;
}

// The value of one period: the dispatch of ComputePeriodValue.
double PeriodValue(SpreadEvaluator& e, int32_t id, int64_t t, int32_t scale) {
  if (!IsSpreadField(id)) return 0;
  if (scale == 8) {
    if (DayStart(t) != t) return 0;
    scale = 5;
  }
  if (scale == 3) scale = 2;
  const bool cumulative = IsCumulative(id);
  switch (scale) {
    case 5:
    case 6: return t == 0 ? 0 : e.DayValue(id, t, 5);
    case 4: {
      const int64_t w = t - (WeekdayOfDay(DayStart(t)) - 1) * kDay;
      if (cumulative) return e.Cumulative(id, w, 4);
      return e.PerDaySum(id, DayStart(w), DayStart(w) + 7 * kDay, DayStart(w) != w);
    }
    case 2: {
      const int64_t m = MonthStart(t);
      return cumulative ? e.Cumulative(id, m, 2) : e.PerDaySum(id, m, s_date(m).get_next_month_start().seconds, false);
    }
    case 1: {
      const int64_t q = QuarterStart(t);
      return cumulative ? e.Cumulative(id, q, 1)
                        : e.PerDaySum(id, q, s_date(q).get_next_quarter_start().seconds, false);
    }
    default: return 0;
  }
}

// Where a field's last value is kept; null for an id without a member.
struct SpreadMember {
  s_unit* unit = nullptr;
  s_cost* cost = nullptr;
};

SpreadMember FindMember(AssignmentPeriodValues& v, int32_t id) {
  static constexpr int32_t kPeriodUnits[] = {767, 766, 765, 764, 763, 768, 769};
  static constexpr int32_t kPeriodCosts[] = {752, 751, 750, 749, 748, 753, 754};
  static constexpr int32_t kCumulativeUnits[] = {793, 792, 791, 790, 789, 794, 795};
  static constexpr int32_t kCumulativeCosts[] = {778, 777, 776, 775, 774, 779, 780};
  for (size_t i = 0; i < 7; ++i) {
    if (kPeriodUnits[i] == id) return {&v.period_units[i], nullptr};
    if (kPeriodCosts[i] == id) return {nullptr, &v.period_costs[i]};
    if (kCumulativeUnits[i] == id) return {&v.cumulative_units[i], nullptr};
    if (kCumulativeCosts[i] == id) return {nullptr, &v.cumulative_costs[i]};
  }
  return {};
}

}  // namespace

void AssignmentRecord::ComputeDailyMinutes() {
  if (!calendar || has_spread_minutes) return;
  for (int kind = 0; kind < static_cast<int>(kSpreadKindCount); ++kind) {
    const uint64_t total = Geometry::Build(*this, kind).total;
    kind_minutes[kind] = static_cast<int32_t>(std::min<uint64_t>(total, std::numeric_limits<int32_t>::max()));
  }
  has_spread_minutes = true;
}

bool AssignmentRecord::GetSpreadDateSpan(s_date& first, s_date& last) const {
  bool found = false;
  for (const s_date* date : {&target_start_date, &target_end_date, &restart_date, &reend_date, &rem_late_start_date,
                             &remaining_late_finish, &start_date, &end_date, &data_date}) {
    // A count of 0 or less stands for a missing date, not for 1970.
    if (date->is_null || date->seconds <= 0) continue;
    if (!found || date->seconds < first.seconds) first = s_date(date->seconds);
    if (!found || date->seconds > last.seconds) last = s_date(date->seconds);
    found = true;
  }
  return found;
}

void AssignmentRecord::ComputeDailyFractions() {
  if (has_spread_minutes) has_spread = true;
}

double AssignmentRecord::ComputeDayValue(int32_t field_id, const s_date& date, int32_t period_kind) const {
  SpreadEvaluator e(*this);
  return e.DayValue(field_id, date.seconds, period_kind);
}

double AssignmentRecord::ComputePeriodValue(int32_t field_id, const s_date& period, int32_t date_scale) const {
  SpreadEvaluator e(*this);
  return PeriodValue(e, field_id, period.seconds, date_scale);
}

void AssignmentRecord::ComputePeriodRow(int32_t field_id, const s_date& first, int32_t date_scale,
                                        std::span<double> out) const {
  std::fill(out.begin(), out.end(), 0.0);
  if (!IsSpreadField(field_id) || out.empty()) return;
  SpreadEvaluator e(*this);
  int64_t t = first.seconds;
  // Weeks and days step evenly: the periods outside the field's range are
  // filled without a query.
  auto uniform = [&](int64_t step, int32_t kind) {
    if (IsCumulative(field_id))
      e.AddCumulativeRow(field_id, t, step, kind, out);
    else
      e.AddPerDayRow(field_id, DayStart(t), step, DayStart(t) != t, out);
  };
  switch (date_scale) {
    case 4:
      t -= (WeekdayOfDay(DayStart(t)) - 1) * kDay;
      uniform(7 * kDay, 4);
      break;
    case 8:
      if (DayStart(t) != t) break;
      [[fallthrough]];
    case 5:
    case 6:
      uniform(kDay, 5);
      // A column at 1970-01-01 00:00 is no date.
      if (t <= 0 && t % kDay == 0 && -t / kDay < static_cast<int64_t>(out.size())) out[-t / kDay] = 0;
      break;
    case 2:
    case 3:
      t = MonthStart(t);
      for (double& v : out) v = PeriodValue(e, field_id, t, 2), t = s_date(t).get_next_month_start().seconds;
      break;
    case 1:
      t = QuarterStart(t);
      for (double& v : out) v = PeriodValue(e, field_id, t, 1), t = s_date(t).get_next_quarter_start().seconds;
      break;
    default: break;
  }
}

void AssignmentRecord::ComputeSpreadValue(int32_t field_id, const s_date& period, int32_t date_scale) {
  if (!IsSpreadField(field_id)) return;
  AssignmentPeriodValues& values = GetPeriodValues();
  const SpreadMember member = FindMember(values, field_id);
  if (!member.unit && !member.cost) return;
  const double number = ComputePeriodValue(field_id, period, date_scale);
  if (member.cost) {
    *member.cost = s_cost(number);
    if (number == 0) member.cost->is_null = member.cost->is_blank = true;
  } else {
    *member.unit = number == 0 ? s_unit() : s_unit(number, Work);
  }
  if (number == 0) return;
  const bool material_resource = resource && resource->rsrc_type.code == kMaterial;
  const bool material_without_resource = !resource && rsrc_type.code == kMaterial;
  if (!material_resource && !material_without_resource) return;
  for (auto* units : {&values.period_units, &values.cumulative_units}) {
    for (s_unit& u : *units) {
      if (material_without_resource) {
        u.display_kind = NotApplicable;
        continue;
      }
      u.display_kind = Quantity;
      if (resource->unit_of_measure) u.set_unit_label(std::wstring_view(resource->unit_of_measure->unit_abbrev.text));
    }
  }
}

const s_val* AssignmentRecord::GetSpreadValue(int32_t field_id, const s_date& period, int32_t date_scale) {
  if (!IsSpreadField(field_id)) return s_val::get_null_value();
  ComputeSpreadValue(field_id, period, date_scale);
  const SpreadMember member = FindMember(GetPeriodValues(), field_id);
  if (member.unit) return member.unit;
  return member.cost;
}

namespace {

// The bucket whose hours hold the start of `day`, counted in working hours
// from `from`; only days from the day of `from` up to `until` have one.
const ManualCurveBucket* FindCurveBucket(const CalendarRecord* calendar, const std::vector<ManualCurveBucket>& buckets,
                                         const s_date& from, const s_date& until, const s_date& day) {
  if (!calendar || from.is_null || until.is_null) return nullptr;
  const int64_t d = DayStart(day.seconds);
  if (d < DayStart(from.seconds) || d >= until.seconds) return nullptr;
  const double x = calendar->GetWorkingMinutes(from, s_date(d)) / 60.0;
  for (const ManualCurveBucket& b : buckets)
    if (b.start <= x && x < b.end) return &b;
  return nullptr;
}

}  // namespace

const ManualCurveBucket* AssignmentRecord::FindPlannedCurveBucket(const s_date& day) const {
  return FindCurveBucket(calendar, curve_buckets->planned, target_start_date, target_end_date, day);
}

const ManualCurveBucket* AssignmentRecord::FindRemainingCurveBucket(const s_date& day) const {
  return FindCurveBucket(calendar, curve_buckets->remaining, restart_date, reend_date, day);
}

const ManualCurveBucket* AssignmentRecord::FindActualCurveBucket(const s_date& day) const {
  return FindCurveBucket(calendar, curve_buckets->actual, start_date, data_date, day);
}

double AssignmentRecord::GetRangeDayShare(const s_date& day, const s_date& start, const s_date& finish) const {
  const double day_hours = calendar ? calendar->day_hr_cnt.value : 0;
  if (!calendar || start.is_null || finish.is_null || !(day_hours > 0)) return 0;
  const int64_t a = DayStart(start.seconds), z = DayStart(finish.seconds) + 86399;
  const int64_t c = DayStart(day.seconds), c_end = c + 86399;
  if (day.seconds < a || day.seconds > z || calendar->WorkingMinutesBetween(c, c + kDay) == 0) return 0;
  uint64_t minutes;
  if (c == a)
    minutes = calendar->WorkingMinutesBetween(start.seconds, c_end == z ? finish.seconds : c + kDay);
  else if (c_end == z)
    minutes = calendar->WorkingMinutesBetween(c, finish.seconds);
  else
    minutes = calendar->WorkingMinutesBetween(c, c + kDay);
  return minutes / 60.0 / day_hours;
}

}  // namespace primavera::model
