// Time-phased assignment values: hand-computed periods on a standard week,
// and the fast period arithmetic checked against a day-by-day walk of the
// distribution rules on a set of assignments (suspension, data-date folding,
// resource curves, manual curves, holidays, null dates).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "model/records.h"
#include "support/date_settings.h"

namespace primavera::model {
namespace {

using testing::At;

// Seconds in a day. Dates are handled below as a count of seconds, so a day is the half-open range
// from d to d + kDay.
constexpr int64_t kDay = 86400;

// Rounds down to midnight for negative values as well. Integer division cuts toward zero, so -1
// would give 0, the wrong day, and the correction makes it -86400. An exact multiple such as
// -86400 has no remainder and stays as it is.
int64_t DayOf(int64_t s) { return s / kDay * kDay - (s % kDay < 0 ? kDay : 0); }

// Monday to Friday, 08:00-12:00 and 13:00-17:00.
void StandardWeek(CalendarRecord& c) {
  for (int k = 2; k <= 6; ++k) {
    c.GetWeekday(k)->AddWorkPeriod(s_hour(480u), s_hour(720u));
    c.GetWeekday(k)->AddWorkPeriod(s_hour(780u), s_hour(1020u));
  }
}

s_date D(int y, int m, int d, int h = 0, int min = 0) { return s_date(At(y, m, d, h, min)); }

enum Status { kComplete = 1, kActive = 2, kNotStarted = 3 };

// One assignment with its activity and calendar, built by hand.
struct Fixture {
  // The assignment points to the calendar and activity inside the same object, so a Fixture must
  // stay where it was built. A copy would still point into the original.
  Fixture() {
    StandardWeek(calendar);
    calendar.PrepareWorkingTime();
    a.calendar = &calendar;
    a.activity = &activity;
    activity.status_code.code = kNotStarted;
    activity.status_code.is_null = false;
  }
  // Also sets the current start and finish to the planned ones, as for work that has not started.
  // A test with progress has to set start_date and end_date after this call, or they are
  // overwritten.
  void Planned(const s_date& s, const s_date& e, double qty, double cost) {
    a.target_start_date = s, a.target_end_date = e;
    a.target_qty = s_unit(qty, Work), a.target_cost = s_cost(cost);
    a.start_date = s, a.end_date = e;
  }
  // Puts the late finish on the early finish. The late start is left alone, so late dates that
  // differ must be assigned after this call.
  void Remaining(const s_date& s, const s_date& e, double qty, double cost) {
    a.restart_date = s, a.reend_date = e, a.remaining_late_finish = e;
    a.remain_qty = s_unit(qty, Work), a.remain_cost = s_cost(cost);
  }
  // Fills the sums by hand, because these tests do not run the load step that would derive them.
  void Actual(double reg, double ot, double reg_cost, double ot_cost) {
    a.act_reg_qty = s_unit(reg, Work), a.act_ot_qty = s_unit(ot, Work), a.act_qty = s_unit(reg + ot, Work);
    a.act_reg_cost = s_cost(reg_cost), a.act_ot_cost = s_cost(ot_cost), a.act_cost = s_cost(reg_cost + ot_cost);
  }
  // Run once the dates, status and curve are in place, in this order: the fractions are shares of
  // the daily minutes.
  void Spread() {
    a.ComputeDailyMinutes();
    a.ComputeDailyFractions();
  }

  CalendarRecord calendar;
  ActivityRecord activity;
  ResourceCurveRecord curve;
  AssignmentRecord a;
};

// ---------------------------------------------------------------------------
// The distribution rules, one day at a time.

class Reference {
 public:
  // Kinds are 0 remaining early, 1 planned, 2 actual and 3 remaining late. The minutes of all four
  // must be known before the first fraction: remaining ranges start on the curve where the actual
  // total ends, and the actual range leaves room for the early remaining total. The assignment
  // needs a calendar, which is dereferenced here.
  explicit Reference(const AssignmentRecord& a) : a_(a), cal_(*a.calendar) {
    for (int kind = 0; kind < 4; ++kind) Minutes(kind);
    for (int kind = 0; kind < 4; ++kind) Fractions(kind);
  }

  // Scale 1 is a quarter, 2 and 3 a month, 4 a week, 5 and 6 a day, and 8 a day that answers at
  // midnight alone. Other scales give 0. Ids from 774 on are cumulative, so a single value at the
  // period's start replaces the sum over its days.
  double Period(int32_t id, const s_date& t, int scale) const {
    if (scale == 8) {
      if (t.seconds % kDay != 0) return 0;
      scale = 5;
    }
    if (scale == 3) scale = 2;
    const bool cumulative = id >= 774;
    // A date of 0 seconds stands for no date and gives 0, so the day 1 January 1970 cannot be
    // asked for.
    if (scale == 5 || scale == 6) return t.seconds == 0 ? 0 : Day(id, t, 5);
    double sum = 0;
    if (scale == 4) {
      // Weeks start on Sunday. Any weekday is accepted: Wednesday 10 January is moved back to
      // Sunday the 7th.
      s_date w = t;
      while (w.get_weekday() != 1) w = w.get_previous_day();
      if (cumulative) return Day(id, w, 4);
      for (int i = 0; i < 7; ++i, w = w.get_next_day()) sum += Day(id, w, 4);
      return sum;
    }
    if (scale == 2 || scale == 1) {
      // For quarters the loop steps back to a month whose number leaves 1 when divided by 3, that
      // is January, April, July or October. February goes back to January.
      s_date m(t.get_year(), t.get_month(), 1);
      if (scale == 1)
        while (m.get_month() % 3 != 1) m = m.get_previous_month_start();
      const int64_t end = scale == 2 ? m.get_next_month_start().seconds : m.get_next_quarter_start().seconds;
      if (cumulative) return Day(id, m, scale);
      for (s_date d = m; d.seconds < end; d = d.get_next_day()) sum += Day(id, d, scale);
      return sum;
    }
    return 0;
  }

 private:
  double M(int64_t x, int64_t y) const { return cal_.GetWorkingMinutes(s_date(x), s_date(y)); }

  bool Complete() const { return a_.activity && a_.activity->status_code.code == kComplete; }
  // Without a late start of its own the late range begins at the early remaining start.
  const s_date& LateStart() const { return a_.rem_late_start_date.is_null ? a_.restart_date : a_.rem_late_start_date; }

  // Collects the working minutes of one kind by day. Only the actual range needs the suspension
  // and folding rules; the others are a partial first day, whole middle days and a partial last
  // day.
  void Minutes(int kind) {
    s_date s, e;
    if (kind == 0) s = a_.restart_date, e = a_.reend_date;
    if (kind == 1) s = a_.target_start_date, e = a_.target_end_date;
    if (kind == 2) {
      s = a_.start_date;
      // Work in progress ends one second before the data date's day begins. With a data date of 18
      // January 13:00 the range ends on the 17th, so the morning of the 18th is not part of it.
      e = Complete() ? a_.end_date : s_date(DayOf(a_.data_date.seconds) - 1);
    }
    if (kind == 3) s = LateStart(), e = a_.remaining_late_finish;
    const int64_t S = s.seconds, E = e.seconds, D0 = DayOf(S);
    auto& days = days_[kind];
    double& total = total_[kind];
    // A range shorter than a day gets one entry on its start day, even if it runs past midnight.
    // Equal dates take that day's full working time: 08:00 to 08:00 on a Tuesday counts 480
    // minutes, 08:00 to 12:00 counts 240.
    if (E - S < 86399) {
      days[D0] = S == E ? M(D0, D0 + kDay) : M(S, E);
      total = days[D0];
      return;
    }
    bool susp = false;
    int64_t SU = 0, RE = 0, SD = 0, RD = 0;
    bool re_null = true;
    if (kind == 2) {
      const s_date &su = a_.activity->suspend_date, &re = a_.activity->resume_date;
      // A suspension counts when it has a start and the resume date is either missing or
      // different. Equal dates cancel it.
      susp = !su.is_null && (re.is_null || re.seconds != su.seconds);
      SU = su.seconds, RE = re.seconds, re_null = re.is_null, SD = DayOf(SU), RD = DayOf(RE);
    }
    // Applies when the finish lies after the data date. Minutes of later days then move to the
    // data date's day: Wednesday with 480 gains Thursday's and Friday's 480 and ends with 1440, or
    // 24 hours.
    const bool fold = kind == 2 && a_.end_date.seconds > a_.data_date.seconds;
    const int64_t DD = DayOf(a_.data_date.seconds);
    auto enter = [&](int64_t d, double m) {
      total += m;
      if (fold && d > DD) {
        // Looks the day up first, so that the index operator does not create an entry for a data
        // date outside the range. The total keeps the minutes in either case.
        if (days.count(DD)) days[DD] += m;
      } else {
        days.emplace(d, m);
      }
    };
    // Three cases for the first day: suspended later that day, work up to the suspension;
    // suspended exactly at the start and resumed before a finish with work still to come, nothing;
    // otherwise, work to the end of the day.
    double first;
    if (susp && S < SU && SU < D0 + 86399)
      first = M(S, SU);
    else if (susp && SU == S && !re_null && RE < E && M(RE, E) != 0)
      first = 0;
    else
      first = M(S, D0 + kDay);
    days[D0] = first;
    total = first;
    const int64_t Z = DayOf(E);
    // Days strictly between the first and the last. With a suspension from Wednesday 12:00 to
    // Monday 08:00, Wednesday gives 240 minutes, Thursday to Sunday 0 and Monday its full 480. A
    // missing resume date leaves the rest at 0.
    for (int64_t d = D0 + kDay; d < Z; d += kDay) {
      double m;
      if (!susp || d < SD || (!re_null && d > RD))
        m = M(d, d + kDay);
      else if (d == SD)
        m = M(SD, SU);
      else if (re_null)
        m = 0;
      else if (d == RD)
        m = M(RE, RD + kDay);
      else
        m = 0;
      enter(d, m);
    }
    // The last day counts from midnight to the finish, provided there is no suspension, it begins
    // at or after the finish, or work has resumed before the finish.
    enter(Z, !susp || SU >= E || (!re_null && RE < E) ? M(Z, E) : 0);
  }

  // Turns the minutes in days_ into shares of the quantity, in place. Without a curve a day's
  // share is its minutes over the total. With one, the combined work of actual and remaining is
  // laid over 20 curve steps, and a day takes the usage of the stretch it covers.
  void Fractions(int kind) {
    const double total = total_[kind];
    const double before = kind == 0 || kind == 3 ? total_[2] : 0;
    const double after = kind == 2 ? total_[0] : 0;
    const double mpd = a_.calendar->day_hr_cnt.value * 60;
    // Work in days, actual and remaining together, and the curve steps for each such day. With
    // 2400 actual and 2400 remaining minutes and an 8-hour day, q is 10 and e is 2, so remaining
    // work begins at position 10.
    const double q = (after + before + total) / mpd;
    const double e = q != 0 ? 20 / q : 0;
    double position = before / mpd * e;
    // Positions can round up to slightly above 20, where the index would become 21; such points
    // count as 0.
    auto p = [&](int i) { return i <= 20 && a_.curve ? a_.curve->GetUsagePercent(i).value : 0.0; };
    bool p0_given = false;
    // The map runs in date order, which this loop relies on: the position of a day is the sum of
    // the work before it.
    for (auto& [day, value] : days_[kind]) {
      const double m = value;
      if (!a_.curve) {
        value = total != 0 ? m / total : 0;
        continue;
      }
      const double prev = position;
      position = prev + m / mpd * e;
      // Point k holds the usage of the stretch from k - 1 to k. A day from position 10 to 12 has i
      // = 10 and n = 12 and takes none of p(10), all of p(11) and all of p(12).
      const int i = static_cast<int>(std::ceil(prev)), n = static_cast<int>(std::ceil(position));
      double sum = 0;
      // p0 once, on the first day with work that starts at point 0.
      if (i == 0 && m > 0 && !p0_given) sum = p(0), p0_given = true;
      if (i == n) {
        sum += p(i) * (position - prev);
      } else {
        sum += p(i) * (i - prev);
        for (int k = i + 1; k < n; ++k) sum += p(k);
        sum += p(n) * (1 - (n - position));
      }
      // A range that has the curve to itself is measured against 100. A range that shares the
      // curve is measured against the usage between its own ends g and h, so that its shares still
      // make up the full quantity.
      double norm = 100;
      if (before > 0 || after > 0) {
        const double g = before / mpd * e, h = 20 - after / mpd * e;
        const int j = static_cast<int>(std::ceil(g)), qq = static_cast<int>(std::ceil(h));
        norm = (after > 0 ? p(0) : 0) + p(j) * (j - g);
        for (int k = j + 1; k < qq; ++k) norm += p(k);
        norm += p(qq) * (1 - (qq - h));
        // Both ends lie in one curve step, so the sum above, which assumes two different steps, is
        // replaced by the part of that step between them.
        if (j == qq) norm = (after > 0 ? p(0) : 0) + p(j) * (h - g);
      }
      value = norm != 0 ? sum / norm : 0;
    }
  }

  double Fraction(int kind, int64_t d) const {
    auto it = days_[kind].find(d);
    return it == days_[kind].end() ? 0 : it->second;
  }

  const ManualCurveBucket* Bucket(const std::vector<ManualCurveBucket>& list, const s_date& s, int64_t bound,
                                  int64_t d) const {
    const int64_t c = DayOf(d);
    if (c < DayOf(s.seconds) || c >= bound) return nullptr;
    // Working hours from the range's start to this day's midnight choose the bucket for the entire
    // day. Tuesday of a range from Monday 08:00 is at 8 hours, and as bucket ends are exclusive it
    // falls into the bucket that starts at 8.
    const double x = M(s.seconds, c) / 60;
    for (const auto& b : list)
      if (b.start <= x && x < b.end) return &b;
    return nullptr;
  }

  // Working hours of the range on the day of d.
  double Hours(int64_t d, int64_t S, int64_t E) const {
    // The first day counts from the start, the last up to the finish, and a range within one day
    // from start to finish. Days outside the range or without working time give 0.
    const int64_t a = DayOf(S), z = DayOf(E) + 86399, c = DayOf(d), c2 = c + 86399;
    if (d < a || d > z || M(c, c + kDay) == 0) return 0;
    if (c == a) return M(S, c2 == z ? E : c + kDay) / 60;
    if (c2 == z) return M(c, E) / 60;
    return M(c, c + kDay) / 60;
  }

  double ManualValue(const std::vector<ManualCurveBucket>& list, const s_date& s, const s_date& e, int64_t bound,
                     int64_t d, double q) const {
    const ManualCurveBucket* b = Bucket(list, s, bound, d);
    if (!b) return 0;
    double amounts = 0;
    for (const auto& x : list) amounts += x.amount;
    // An hour in the bucket is worth amount over length, and an empty length gives a rate of 0.
    // Dividing by the sum of amounts scales the curve to the quantity: 8 hours at 30/16 with 40
    // units over amounts of 40 are 15.
    const double r = b->length > 0 ? b->amount / b->length : 0;
    return Hours(d, s.seconds, e.seconds) * r * q / amounts;
  }

  double PerDay(int32_t id, int64_t d) const {
    const auto& buckets = a_.curve_buckets.get();
    // Curve and even distributions answer at midnight alone, so a request for 14:00 gives 0.
    // Manual curves and amounts placed on a single day do not depend on the time of day.
    const bool day_start = d % kDay == 0;
    auto on_day = [&](const s_date& x, double q) { return DayOf(d) == DayOf(x.seconds) ? q : 0.0; };
    switch (id) {
      // 751 and 766 are actual plus remaining, for cost and units.
      case 751: return PerDay(748, d) + PerDay(753, d);
      case 766: return PerDay(763, d) + PerDay(768, d);
      case 752:
      case 767: {
        const double q = id == 752 ? a_.target_cost.value : a_.target_qty.value;
        if (a_.manual_curve)
          return ManualValue(buckets.planned, a_.target_start_date, a_.target_end_date, a_.target_end_date.seconds, d,
                             q);
        return day_start ? q * Fraction(1, d) : 0;
      }
      case 748:
      case 749:
      case 750:
      case 763:
      case 764:
      case 765: {
        const double q = id == 748   ? a_.act_cost.value
                         : id == 749 ? a_.act_ot_cost.value
                         : id == 750 ? a_.act_reg_cost.value
                         : id == 763 ? a_.act_qty.value
                         : id == 764 ? a_.act_ot_qty.value
                                     : a_.act_reg_qty.value;
        // An actual range that would start on or after the data date has no length, so the full
        // amount is put on the data date's day.
        if (!(a_.start_date.seconds < a_.data_date.seconds)) return on_day(a_.data_date, q);
        if (a_.manual_curve)
          return ManualValue(buckets.actual, a_.start_date, s_date(a_.data_date.seconds - 1), a_.data_date.seconds, d,
                             q);
        return day_start ? q * Fraction(2, d) : 0;
      }
      case 753:
      case 768:
      case 754:
      case 769: {
        const bool late = id == 754 || id == 769;
        const double q = id == 753 || id == 754 ? a_.remain_cost.value : a_.remain_qty.value;
        // The late ids use the early remaining dates here as well: a manual curve is tied to the
        // range it was drawn for, and the late range does not come into it.
        if (a_.manual_curve)
          return ManualValue(buckets.remaining, a_.restart_date, a_.reend_date, a_.reend_date.seconds, d, q);
        if (a_.restart_date.seconds < a_.reend_date.seconds && q != 0)
          return day_start ? q * Fraction(late ? 3 : 0, d) : 0;
        // Equal dates leave nothing to spread over, so the full remaining amount falls on the
        // start day, which for the late ids is the late start.
        if (a_.restart_date.seconds == a_.reend_date.seconds) return on_day(late ? LateStart() : a_.restart_date, q);
        return 0;
      }
    }
    return 0;
  }

  double Day(int32_t id, const s_date& t, int k) const {
    if (id < 774) return PerDay(id, t.seconds);
    if (id == 777) return Day(774, t, k) + Day(779, t, k);
    if (id == 792) return Day(789, t, k) + Day(794, t, k);
    // Cumulative ids lie 26 above their period ids: 793 belongs to 767 and 774 to 748. The two
    // totals, 777 and 792, are split into their parts before this line.
    const int32_t base = id - 26;
    const double q = PerDayQuantity(base);
    // First second after the requested period. The amounts before it are summed, so a cumulative
    // value stands for the end of its column, not the beginning.
    const int64_t P = k == 1   ? t.get_next_quarter_start().seconds
                      : k == 2 ? t.get_next_month_start().seconds
                      : k == 4 ? t.seconds + 7 * kDay
                               : t.seconds + kDay;
    int64_t F, L;
    if (base == 752 || base == 767) {
      F = DayOf(a_.target_start_date.seconds), L = DayOf(a_.target_end_date.seconds) + 86399;
    } else if (base == 753 || base == 768) {
      F = DayOf(a_.restart_date.seconds), L = DayOf(a_.reend_date.seconds) + kDay;
    } else if (base == 754 || base == 769) {
      F = DayOf(LateStart().seconds), L = DayOf(a_.remaining_late_finish.seconds) + kDay;
    } else {
      // With the start after the data date the full amount counts from the data date's day on, in
      // step with the single-day rule used for the period values.
      if (a_.start_date.seconds > a_.data_date.seconds) return DayOf(a_.data_date.seconds) >= P ? 0 : q;
      F = DayOf(a_.start_date.seconds);
      L = DayOf((Complete() ? a_.end_date : a_.data_date).seconds) + 86399;
    }
    if (P < F) return 0;
    // From the end of the range on the quantity itself is returned, not a sum of days, so a
    // finished range shows its exact amount even where the daily shares do not add up to it.
    if (!(t.seconds < L && q != 0)) return q;
    double sum = 0;
    for (int64_t d = F; d < P; d += kDay) sum += PerDay(base, d);
    return sum;
  }

  double PerDayQuantity(int32_t id) const {
    switch (id) {
      case 748: return a_.act_cost.value;
      case 749: return a_.act_ot_cost.value;
      case 750: return a_.act_reg_cost.value;
      case 752: return a_.target_cost.value;
      case 753:
      case 754: return a_.remain_cost.value;
      case 763: return a_.act_qty.value;
      case 764: return a_.act_ot_qty.value;
      case 765: return a_.act_reg_qty.value;
      case 767: return a_.target_qty.value;
      // Serves 768 and 769. The totals 751 and 766 do not get here, since Day handles their
      // cumulative ids separately.
      default: return a_.remain_qty.value;
    }
  }

  // Held by reference: quantities are read when asked for, but the distribution is fixed at
  // construction. Dates changed afterwards would leave the two out of step.
  const AssignmentRecord& a_;
  const CalendarRecord& cal_;
  std::array<double, 4> total_{};
  // Minutes by day after the first pass of the constructor, shares of the quantity after the
  // second. The totals above stay in minutes.
  std::array<std::map<int64_t, double>, 4> days_;
};

// The second row is the first plus 26. The ids between 754 and 763 are absent because they have no
// spread value.
const int32_t kFields[] = {748, 749, 750, 751, 752, 753, 754, 763, 764, 765, 766, 767, 768, 769,
                           774, 775, 776, 777, 778, 779, 780, 789, 790, 791, 792, 793, 794, 795};

// Every field, every timescale, every period date from `from` to `to` (a few
// of them at 14:00), fast against day by day; and each row against its columns.
void ExpectSameAsDayByDay(AssignmentRecord& a, const s_date& from, const s_date& to) {
  const Reference reference(a);
  for (int32_t id : kFields) {
    for (int scale : {1, 2, 3, 4, 5, 8}) {
      for (s_date t = from; t.seconds < to.seconds; t = t.get_next_day()) {
        for (int64_t offset : {int64_t{0}, int64_t{14 * 3600}}) {
          if (offset && t.get_day() % 5 != 0) continue;
          const s_date at(t.seconds + offset);
          const double want = reference.Period(id, at, scale);
          const double got = a.ComputePeriodValue(id, at, scale);
          // The tolerance is relative for large values and absolute for small ones: 1600 may
          // differ by 1.6e-6, anything up to 1 by 1e-9.
          ASSERT_NEAR(got, want, 1e-9 * std::max(1.0, std::fabs(want)))
              << "field " << id << " scale " << scale << " at " << at.get_year() << "-" << at.get_month() << "-"
              << at.get_day() << " +" << offset;
        }
      }
      for (int64_t row_offset : {int64_t{0}, int64_t{14 * 3600}}) {
        const s_date row_start(from.seconds + row_offset);
        std::vector<double> row(40);
        a.ComputePeriodRow(id, row_start, scale, row);
        // Rebuilds the column dates that a row is expected to use. Weeks go back to Sunday, months
        // and quarters to their first day, while day columns keep the 14:00 of the row's start.
        s_date column = row_start;
        if (scale == 4)
          while (column.get_weekday() != 1) column = column.get_previous_day();
        if (scale <= 3) column = s_date(from.get_year(), from.get_month(), 1);
        // Replaces the month start set just before. Integer division finds the quarter: December
        // gives 11 / 3 * 3 + 1 = 10, October.
        if (scale == 1) column = s_date(from.get_year(), (from.get_month() - 1) / 3 * 3 + 1, 1);
        for (size_t i = 0; i < row.size(); ++i) {
          ASSERT_NEAR(row[i], a.ComputePeriodValue(id, column, scale), 1e-9)
              << "row of field " << id << " scale " << scale << " column " << i;
          if (scale == 4)
            column = column.get_next_week();
          else if (scale == 5 || scale == 8)
            column = column.get_next_day();
          else if (scale == 1)
            column = column.get_next_quarter_start();
          else
            column = column.get_next_month_start();
        }
      }
    }
  }
}

void SetCurve(ResourceCurveRecord& curve, std::initializer_list<double> points) {
  uint32_t k = 0;
  for (double p : points) curve.pct_usage[k++] = s_double(p);
}

TEST(AssignmentSpreadCrossCheck, InProgressWithSuspensionAndHoliday) {
  Fixture f;
  // A holiday on Monday 22 January.
  f.calendar.AddExceptionDay(At(2024, 1, 22));
  // The fixture prepared the calendar before the holiday existed, so it is prepared again.
  f.calendar.PrepareWorkingTime();
  f.activity.status_code.code = kActive;
  f.activity.suspend_date = D(2024, 1, 10, 12);
  f.activity.resume_date = D(2024, 1, 15, 8);
  f.Planned(D(2024, 1, 8, 10), D(2024, 2, 2, 15), 160, 1600);
  f.Actual(30, 6, 300, 90);
  f.Remaining(D(2024, 1, 18, 13), D(2024, 2, 6, 17), 90, 900);
  // The two late dates follow the Remaining call, which would otherwise set the late finish back
  // to the early one.
  f.a.rem_late_start_date = D(2024, 1, 25, 8);
  f.a.remaining_late_finish = D(2024, 2, 14, 12);
  f.a.start_date = D(2024, 1, 8, 8);
  f.a.end_date = f.a.reend_date;
  f.a.data_date = D(2024, 1, 18, 13);
  f.Spread();
  ExpectSameAsDayByDay(f.a, D(2023, 12, 20), D(2024, 3, 5));
}

TEST(AssignmentSpreadCrossCheck, CompletedAfterTheDataDateWithACurve) {
  Fixture f;
  SetCurve(f.curve, {5, 0, 1, 2, 4, 6, 8, 9, 10, 10, 10, 9, 8, 6, 4, 3, 2, 1, 1, 1, 0});
  f.a.curve = &f.curve;
  f.activity.status_code.code = kComplete;
  f.Planned(D(2024, 1, 3, 8), D(2024, 1, 30, 17), 80, 800);
  f.Actual(70, 0, 700, 0);
  // Equal remaining dates with no units still count that Thursday's 480 minutes, so the actual
  // work covers a little less than the full curve and its shares are rescaled.
  f.Remaining(D(2024, 2, 1, 8), D(2024, 2, 1, 8), 0, 0);
  f.a.start_date = D(2024, 1, 3, 9);
  f.a.end_date = D(2024, 2, 9, 16);
  // Eleven days before the finish of completed work, so folding and curve are tested together.
  f.a.data_date = D(2024, 1, 29, 10);
  f.Spread();
  ExpectSameAsDayByDay(f.a, D(2023, 12, 25), D(2024, 3, 1));
}

TEST(AssignmentSpreadCrossCheck, InProgressOnACurveWithRemainingBehindActual) {
  Fixture f;
  SetCurve(f.curve, {0, 1, 2, 3, 5, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0});
  f.a.curve = &f.curve;
  f.activity.status_code.code = kActive;
  f.Planned(D(2024, 3, 4, 8), D(2024, 4, 26, 17), 300, 3000);
  f.Actual(100, 20, 1000, 300);
  f.Remaining(D(2024, 3, 27, 13), D(2024, 5, 10, 12), 180, 1800);
  f.a.remaining_late_finish = D(2024, 5, 24, 17);
  f.a.start_date = D(2024, 3, 4, 8);
  f.a.end_date = f.a.reend_date;
  f.a.data_date = D(2024, 3, 27, 13);
  f.Spread();
  ExpectSameAsDayByDay(f.a, D(2024, 2, 20), D(2024, 6, 10));
}

TEST(AssignmentSpreadCrossCheck, ManualCurvesOfAllThreeRanges) {
  Fixture f;
  f.a.manual_curve = true;
  ManualCurveBuckets& b = f.a.curve_buckets.edit();
  // The lengths add up to 96 hours, but the planned range has 156 working hours. Days beyond the
  // last bucket must therefore show 0, and the bucket with amount 0 leaves a gap within the curve.
  AssignmentRecord::ParseManualCurve(L"10:8;30:16;5:40;0:8;20:24", b.planned);
  AssignmentRecord::ParseManualCurve(L"4:12;6:30", b.actual);
  AssignmentRecord::ParseManualCurve(L"1:20;3:20;2:50", b.remaining);
  f.activity.status_code.code = kActive;
  f.Planned(D(2024, 1, 8, 10), D(2024, 2, 2, 15), 96, 960);
  f.Actual(40, 5, 400, 75);
  f.Remaining(D(2024, 1, 15, 13), D(2024, 1, 31, 17), 70, 700);
  f.a.start_date = D(2024, 1, 8, 10);
  f.a.end_date = f.a.reend_date;
  f.a.data_date = D(2024, 1, 15, 13);
  f.Spread();
  ExpectSameAsDayByDay(f.a, D(2023, 12, 28), D(2024, 2, 20));
}

TEST(AssignmentSpreadCrossCheck, NotStartedWithTheDataDateBeforeTheStart) {
  Fixture f;
  f.Planned(D(2024, 2, 12, 8), D(2024, 2, 29, 17), 112, 1120);
  f.Remaining(D(2024, 2, 12, 8), D(2024, 2, 29, 17), 112, 1120);
  // No actual units exist, and the start lies after the data date, so the actual ids take the
  // single-day rule with an amount of 0.
  f.Actual(0, 0, 0, 0);
  f.a.data_date = D(2024, 2, 7, 8);
  f.Spread();
  ExpectSameAsDayByDay(f.a, D(2024, 1, 25), D(2024, 3, 20));
}

// ---------------------------------------------------------------------------
// Hand-computed periods.

class Spread : public ::testing::Test {
 protected:
  double Value(int32_t id, const s_date& t, int scale) { return f.a.ComputePeriodValue(id, t, scale); }
  Fixture f;
};

// Planned Monday 8 to Friday 12 January 2024, 40 working hours, 40 units.
TEST_F(Spread, PlannedUnitsFollowTheWorkingHoursOfEachPeriod) {
  // 40 units over 40 hours make one unit an hour, so a full day is worth 8 units and 80 of the 400
  // in cost. The cumulative cost 778 on Wednesday is then 3 * 80 = 240.
  f.Planned(D(2024, 1, 8, 8), D(2024, 1, 12, 17), 40, 400);
  f.Spread();
  struct Case {
    int32_t id;
    s_date t;
    int scale;
    double want;
  } cases[] = {
      {767, D(2024, 1, 8), 5, 8},      {767, D(2024, 1, 13), 5, 0},
      {767, D(2024, 1, 10), 4, 40},     // a Wednesday column sums from Sunday the 7th
      {767, D(2024, 1, 10, 14), 8, 0},  // hours that are not 00:00 give nothing
      {767, D(2024, 1, 10), 8, 8},     {767, D(2024, 1, 10, 14), 5, 0},
      {752, D(2024, 1, 9), 5, 80},     {767, D(2024, 1, 20), 2, 40},
      {767, D(2024, 2, 1), 1, 40},     {767, D(2024, 1, 10), 7, 0},
      {793, D(2024, 1, 9), 5, 16},  // cumulative to the end of Tuesday
      {793, D(2024, 1, 14), 4, 40},    {793, D(2023, 12, 31), 4, 0},
      {793, D(2024, 1, 3), 4, 0},      {778, D(2024, 1, 10), 5, 240},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Value(c.id, c.t, c.scale), c.want) << c.id << " scale " << c.scale << " day " << c.t.get_day();
  EXPECT_EQ(Value(767, D(2024, 1, 8), 5), f.a.ComputeDayValue(767, D(2024, 1, 8), 5));
}

TEST_F(Spread, NothingIsSpreadBeforeTheDistributionIsComputed) {
  f.Planned(D(2024, 1, 8, 8), D(2024, 1, 12, 17), 40, 400);
  EXPECT_EQ(Value(767, D(2024, 1, 8), 5), 0);
  // Without a calendar the computation itself must decline and leave has_spread false, instead of
  // reading through the null pointer.
  f.a.calendar = nullptr;
  f.Spread();
  EXPECT_FALSE(f.a.has_spread);
  EXPECT_EQ(Value(767, D(2024, 1, 8), 5), 0);
}

// Suspended on Wednesday 10 January at 12:00, resumed Monday 15 at 08:00;
// the data date is Wednesday 17, so the actual range ends Tuesday 16.
TEST_F(Spread, SuspensionStopsActualWorkUntilTheResumeDate) {
  f.activity.status_code.code = kActive;
  f.activity.suspend_date = D(2024, 1, 10, 12);
  f.activity.resume_date = D(2024, 1, 15, 8);
  f.a.start_date = D(2024, 1, 8, 8);
  f.a.data_date = D(2024, 1, 17);
  f.Actual(36, 0, 360, 0);
  f.Spread();
  // 36 hours in total, matched by the 36 units below, so the expected daily values are simply the
  // hours worked.
  EXPECT_EQ(f.a.kind_minutes[kSpreadActual], 8 * 60 + 8 * 60 + 4 * 60 + 8 * 60 + 8 * 60);
  const double want[] = {8, 8, 4, 0, 0, 0, 0, 8, 8, 0};
  for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(Value(763, D(2024, 1, 8 + i), 5), want[i]) << "day " << 8 + i;
}

TEST_F(Spread, ASuspensionWithoutResumeEndsTheActualWork) {
  f.activity.status_code.code = kActive;
  f.activity.suspend_date = D(2024, 1, 10, 12);
  f.a.start_date = D(2024, 1, 8, 8);
  f.a.data_date = D(2024, 1, 17);
  f.Actual(20, 0, 0, 0);
  f.Spread();
  EXPECT_EQ(f.a.kind_minutes[kSpreadActual], 20 * 60);
  // Wednesday keeps the four hours before the suspension, and the following Tuesday gets none
  // although it lies before the data date.
  EXPECT_DOUBLE_EQ(Value(763, D(2024, 1, 10), 5), 4);
  EXPECT_DOUBLE_EQ(Value(763, D(2024, 1, 16), 5), 0);
  EXPECT_DOUBLE_EQ(Value(763, D(2024, 1, 7), 4), 20);
}

// Complete, finished Friday 12 January 17:00 while the data date is
// Wednesday 10 at 12:00: Thursday's and Friday's work shows on Wednesday.
TEST_F(Spread, WorkAfterTheDataDateFoldsIntoTheDataDatesDay) {
  f.activity.status_code.code = kComplete;
  f.a.start_date = D(2024, 1, 8, 8);
  f.a.end_date = D(2024, 1, 12, 17);
  f.a.data_date = D(2024, 1, 10, 12);
  f.Actual(40, 0, 0, 0);
  f.Spread();
  // The total still covers five full days. Folding moves Thursday's and Friday's 8 hours to
  // Wednesday, 8 + 8 + 8 = 24, and loses nothing.
  EXPECT_EQ(f.a.kind_minutes[kSpreadActual], 2400);
  const double want[] = {8, 8, 24, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(Value(763, D(2024, 1, 8 + i), 5), want[i]);
  EXPECT_DOUBLE_EQ(Value(789, D(2024, 1, 10), 5), 40);
}

TEST_F(Spread, AnAssignmentStartingAfterTheDataDateShowsItsActualsOnTheDataDate) {
  f.a.start_date = D(2024, 1, 15, 8);
  f.a.data_date = D(2024, 1, 10, 12);
  f.Actual(6, 0, 60, 0);
  f.Spread();
  EXPECT_DOUBLE_EQ(Value(763, D(2024, 1, 10), 5), 6);
  EXPECT_DOUBLE_EQ(Value(763, D(2024, 1, 11), 5), 0);
  // The week of Friday the 12th runs from Sunday the 7th and so contains the data date, which
  // carries the full cost.
  EXPECT_DOUBLE_EQ(Value(748, D(2024, 1, 12), 4), 60);
  EXPECT_DOUBLE_EQ(Value(789, D(2024, 1, 9), 5), 0);
  EXPECT_DOUBLE_EQ(Value(789, D(2024, 1, 10), 5), 6);
  EXPECT_DOUBLE_EQ(Value(789, D(2024, 1, 1), 2), 6);
  EXPECT_DOUBLE_EQ(Value(789, D(2023, 12, 1), 2), 0);
}

TEST_F(Spread, EqualRemainingStartAndFinishPutAllRemainingUnitsOnThatDay) {
  f.Remaining(D(2024, 1, 9, 13), D(2024, 1, 9, 13), 12, 0);
  f.Spread();
  EXPECT_DOUBLE_EQ(Value(768, D(2024, 1, 9), 5), 12);
  EXPECT_DOUBLE_EQ(Value(768, D(2024, 1, 10), 5), 0);
  EXPECT_DOUBLE_EQ(Value(794, D(2024, 1, 8), 5), 0);
  EXPECT_DOUBLE_EQ(Value(794, D(2024, 1, 9), 5), 12);
  // 766 adds actual and remaining units; there are no actual ones here, so it equals the remaining
  // 12.
  EXPECT_DOUBLE_EQ(Value(766, D(2024, 1, 9), 5), 12);
}

// 10:8;30:16 over 24 working hours from Monday 08:00: Monday in the first
// bucket (rate 10/8 an hour), Tuesday and Wednesday in the second (30/16).
TEST_F(Spread, AManualCurveSpreadsByItsBuckets) {
  f.a.manual_curve = true;
  AssignmentRecord::ParseManualCurve(L"10:8;30:16", f.a.curve_buckets.edit().planned);
  f.Planned(D(2024, 1, 8, 8), D(2024, 1, 10, 17), 40, 80);
  f.Spread();
  EXPECT_DOUBLE_EQ(Value(767, D(2024, 1, 8), 5), 10);
  EXPECT_DOUBLE_EQ(Value(767, D(2024, 1, 9), 5), 15);
  EXPECT_DOUBLE_EQ(Value(767, D(2024, 1, 10), 5), 15);
  // Cost follows the same buckets as units: 15 of 40 units on Tuesday correspond to 30 of the 80
  // in cost.
  EXPECT_DOUBLE_EQ(Value(752, D(2024, 1, 9), 5), 30);
  EXPECT_DOUBLE_EQ(Value(767, D(2024, 1, 7), 4), 40);
  EXPECT_DOUBLE_EQ(f.a.GetRangeDayShare(D(2024, 1, 9), f.a.target_start_date, f.a.target_end_date), 1.0);
  ASSERT_NE(f.a.FindPlannedCurveBucket(D(2024, 1, 9)), nullptr);
  EXPECT_EQ(f.a.FindPlannedCurveBucket(D(2024, 1, 9))->amount, 30);
  // Amounts summing to 0 spread nothing rather than dividing by 0.
  f.a.curve_buckets.edit().planned = {{0, 8, 8, 0}};
  EXPECT_EQ(Value(767, D(2024, 1, 8), 5), 0);
}

TEST_F(Spread, CurveSharesAddUpToTheCurvesTotal) {
  // The points add up to 100, which the planned range needs to give out its full quantity, as it
  // is measured against 100.
  SetCurve(f.curve, {5, 1, 2, 3, 5, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5, 2, 1, 1, 1, 0, 0});
  f.a.curve = &f.curve;
  f.Planned(D(2024, 1, 6, 8), D(2024, 2, 16, 17), 100, 0);  // starts on a Saturday
  f.Spread();
  EXPECT_NEAR(Value(793, D(2024, 1, 1), 1), 100, 1e-9);
  // p0 belongs to Monday, the first day with work, not to the weekend.
  EXPECT_EQ(Value(767, D(2024, 1, 6), 5), 0);
  EXPECT_EQ(Value(767, D(2024, 1, 7), 5), 0);
  // Monday holds the 5 of point 0 and in addition its stretch of point 1, hence more than 5.
  EXPECT_GT(Value(767, D(2024, 1, 8), 5), 5);
  double sum = 0;
  // Eight weeks from Sunday 7 January reach past the finish on 16 February. The Saturday before
  // them is left out, which costs nothing because its value is 0.
  for (int week = 0; week < 8; ++week) sum += Value(767, s_date(At(2024, 1, 7) + week * 7 * kDay), 4);
  EXPECT_NEAR(sum, 100, 1e-9);
}

// 2,400 actual and 2,400 remaining early minutes: the remaining days cover
// the curve points 10 to 20, so a curve with weight only there gives the
// remaining range everything and the share is not renormalised away.
TEST_F(Spread, RemainingWorkContinuesWhereTheActualWorkEndsOnTheCurve) {
  // Points 1 to 10 hold 10 each, 100 in total, and the later points hold nothing.
  SetCurve(f.curve, {0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  f.a.curve = &f.curve;
  f.activity.status_code.code = kActive;
  f.a.start_date = D(2024, 1, 8, 8);
  f.a.data_date = D(2024, 1, 15);
  f.Actual(40, 0, 0, 0);
  f.Remaining(D(2024, 1, 15, 8), D(2024, 1, 19, 17), 40, 0);
  f.Spread();
  EXPECT_EQ(f.a.kind_minutes[kSpreadActual], 2400);
  EXPECT_EQ(f.a.kind_minutes[kSpreadRemainingEarly], 2400);
  // Remaining weight is 0 over points 10..20: nothing to share, nothing shown.
  EXPECT_EQ(Value(768, D(2024, 1, 14), 4), 0);
  // Actual days share points 0..10 evenly.
  EXPECT_NEAR(Value(763, D(2024, 1, 9), 5), 8, 1e-9);
}

TEST_F(Spread, NullDatesNeitherReachBackTo1970NorTurnTheRangeOver) {
  // Planned finish missing: the planned range is the start's day.
  f.Planned(D(2024, 1, 9, 8), s_date(), 8, 0);
  f.a.restart_date = s_date();
  f.a.reend_date = D(2024, 1, 12, 17);
  f.a.remain_qty = s_unit(5, Work);
  f.Spread();
  EXPECT_EQ(f.a.kind_minutes[kSpreadPlanned], 480);
  EXPECT_DOUBLE_EQ(Value(767, D(2024, 1, 9), 5), 8);
  // The cumulative values of January and December together show that the range begins in January
  // and is complete there, although it has no finish.
  EXPECT_EQ(Value(793, D(2024, 1, 1), 2), 8);
  EXPECT_EQ(Value(793, D(2023, 12, 1), 2), 0);  // a null finish does not make every period whole
  EXPECT_EQ(Value(767, D(1970, 1, 5), 4), 0);
  // Remaining start missing: the remaining units count from after the finish.
  EXPECT_EQ(f.a.kind_minutes[kSpreadRemainingEarly], 480);
  EXPECT_EQ(Value(794, D(2024, 1, 12), 5), 0);
  EXPECT_EQ(Value(794, D(2024, 1, 13), 5), 5);
}

TEST_F(Spread, TheDateSpanCoversEveryRangeAndSkipsMissingDates) {
  s_date first, last;
  f.a.start_date = s_date();
  f.a.end_date = s_date();
  EXPECT_FALSE(f.a.GetSpreadDateSpan(first, last));
  // A start of 0 seconds without a null mark must be skipped like a null one, or the span would
  // begin in 1970.
  f.a.start_date = s_date(int64_t{0});  // the unset derived start
  f.a.target_start_date = D(2024, 1, 8, 8);
  f.a.remaining_late_finish = D(2024, 3, 1, 17);
  f.a.restart_date = D(2024, 1, 2, 8);
  ASSERT_TRUE(f.a.GetSpreadDateSpan(first, last));
  // The remaining start is earlier than the planned one, and the late finish is the latest date
  // given, so the two ends come from different ranges.
  EXPECT_EQ(first.seconds, At(2024, 1, 2, 8));
  EXPECT_EQ(last.seconds, At(2024, 3, 1, 17));
}

TEST_F(Spread, StoredValuesShowZeroAsEmptyAndMaterialInItsUnit) {
  f.Planned(D(2024, 1, 8, 8), D(2024, 1, 12, 17), 40, 400);
  f.Spread();
  // The plain value for this Saturday is 0. The stored value carries the null and blank marks
  // instead, so a cell appears empty rather than as a zero.
  const s_val* zero = f.a.GetSpreadValue(767, D(2024, 1, 13), 5);
  EXPECT_TRUE(zero->is_null);
  EXPECT_TRUE(static_cast<const s_unit*>(zero)->is_blank);
  const s_val* cost = f.a.GetSpreadValue(752, D(2024, 1, 8), 5);
  EXPECT_DOUBLE_EQ(cost->as_double(), 80);
  EXPECT_FALSE(cost->is_null);
  for (int32_t id = 755; id <= 762; ++id) EXPECT_EQ(f.a.GetSpreadValue(id, D(2024, 1, 8), 5), s_val::get_null_value());

  ResourceRecord resource;
  resource.rsrc_type.code = 2;  // material
  UnitOfMeasureRecord tonnes;
  tonnes.unit_abbrev = s_string(L"t");
  resource.unit_of_measure = &tonnes;
  // Linked after the values were first read. The next call has to take kind and label from the
  // resource, without the distribution being computed again.
  f.a.resource = &resource;
  const auto* units = static_cast<const s_unit*>(f.a.GetSpreadValue(767, D(2024, 1, 8), 5));
  EXPECT_EQ(units->display_kind, Quantity);
  EXPECT_EQ(units->unit_label(), L"t");
  EXPECT_DOUBLE_EQ(units->value, 8);
  EXPECT_TRUE(f.a.GetSpreadValue(767, D(2024, 1, 13), 5)->is_null);
}

}  // namespace
}  // namespace primavera::model
