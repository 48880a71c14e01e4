// Project field values: members, values of the project-level WBS element,
// user-defined and project-code values, and the summaries rolled up from
// that element once and then kept.

#include <array>
#include <cstdint>
#include <iterator>
#include <span>

#include "model/calendar_record.h"
#include "model/document.h"
#include "model/records/activity_record.h"
#include "model/records/code_records.h"
#include "model/records/field_id_ranges.h"
#include "model/records/project_record.h"
#include "model/records/udf_records.h"
#include "model/records/wbs_record.h"

namespace primavera::model {

namespace {


s_val* NullValue() { return s_val::get_null_value(); }

// The summaries of one project, computed on the root element while the
// member is null, kept in the member and shared through the root's cache
// under the WBS id of the same field.
class RootSummaries {
 public:
  // The root is taken once, here, and may be null; each method then has to work from the member
  // alone.
  explicit RootSummaries(Project& p) : root_(p.root_wbs) {}

  // Each summary may be given the root's roll-up, already taken; without it
  // the summary takes it itself when it needs it.
  s_val* Total(s_cost& member, int wbs_id, const double* rolled_up = nullptr) {
    // A member that already holds a value wins over cache and roll-up. Without a root there is
    // nothing to sum, so the null member itself is returned.
    if (!member.is_null || root_ == nullptr) return &member;
    if (const s_val* cached = root_->FindCachedValue(wbs_id)) {
      member = s_cost(cached->as_double());
      member.is_null = cached->is_null;
      // Only an s_cost is read for a blank flag of its own; for another cached type, blank follows
      // null. The type test must come before the cast.
      member.is_blank = cached->is_cost() ? static_cast<const s_cost*>(cached)->is_blank : cached->is_null;
    } else {
      member = s_cost(rolled_up ? *rolled_up : root_->RollUpTotal(static_cast<uint32_t>(wbs_id)));
      // The cache gets a clone, so the member and the cached value are separate objects and a
      // later change to one does not reach the other.
      root_->CacheFieldValue(wbs_id, value_ptr(member.clone()));
    }
    return &member;
  }

  // Works as Total does, with one more step: whichever way the member got its value, it passes
  // through WithCalendar before it is returned.
  s_val* Units(s_unit& member, int wbs_id, const double* rolled_up = nullptr) {
    if (member.is_null && root_ != nullptr) {
      if (const s_val* cached = root_->FindCachedValue(wbs_id)) {
        if (cached->is_unit()) {
          member = *static_cast<const s_unit*>(cached);
        } else {
          // A cached value of another type has no unit data to copy, so the member is rebuilt from
          // its number as Work units, with null and blank both taken from the cached null flag.
          member = s_unit(cached->as_double(), Work);
          member.is_null = member.is_blank = cached->is_null;
        }
      } else {
        member = s_unit(rolled_up ? *rolled_up : root_->RollUpTotal(static_cast<uint32_t>(wbs_id)), Work);
        // Cached before WithCalendar runs, so the factors set below go onto the member and not
        // onto the cached clone.
        root_->CacheFieldValue(wbs_id, value_ptr(member.clone()));
      }
    }
    return WithCalendar(member);
  }

  s_val* Count(s_int& member, int wbs_id, bool always_set = false) {
    if (!member.is_null || root_ == nullptr) return &member;
    if (const s_val* cached = root_->FindCachedValue(wbs_id)) {
      member = s_int(cached->as_int());
      member.is_null = cached->is_null;
      member.is_blank = cached->is_int() ? static_cast<const s_int*>(cached)->is_blank : cached->is_null;
      // With always_set, a cached count that is null is shown as its as_int() number instead of as
      // null. The roll-up branch ignores the flag, since it builds the member straight from a
      // number.
      if (always_set) member.is_null = member.is_blank = false;
    } else {
      // The roll-up is a double and the cast cuts off its fraction, so 2.9 would count as 2; the
      // sum must fit an int32_t.
      member = s_int(static_cast<int32_t>(root_->RollUpTotal(static_cast<uint32_t>(wbs_id))));
      root_->CacheFieldValue(wbs_id, value_ptr(member.clone()));
    }
    return &member;
  }

  // Fills the member field by field from either the cached value or a fresh roll-up. Start dates
  // ask for the earliest date, finish dates for RollUpDate. Both roll-ups are expected to return
  // an object, as the result is read without a null test.
  s_val* Date(s_date& member, int wbs_id, bool earliest) {
    if (!member.is_null || root_ == nullptr) return &member;
    const s_val* source = root_->FindCachedValue(wbs_id);
    const bool cached = source != nullptr;
    if (!cached) {
      const auto id = static_cast<uint32_t>(wbs_id);
      source = earliest ? root_->RollUpEarliestDate(id) : root_->RollUpDate(id);
    }
    member.seconds = source->as_time();
    // Only an s_date has a marker, so a cached value of another type gives 0.
    member.marker = source->is_date() ? static_cast<const s_date*>(source)->marker : 0;
    member.is_null = source->is_null;
    member.is_blank = false;
    // Only a fresh roll-up is stored. It is handed to TakenDate after the member has been filled,
    // and source is not read again; keep that order.
    if (!cached) root_->CacheFieldValue(wbs_id, WBSRecord::TakenDate(source));
    return &member;
  }

  s_val* Duration(s_dur& member, int wbs_id, const s_dur* rolled_up = nullptr) {
    if (member.is_null && root_ != nullptr) {
      if (const s_val* cached = root_->FindCachedValue(wbs_id)) {
        // A cached value that is no duration is replaced by a default s_dur rather than converted,
        // unlike Units, which takes over the number.
        member = cached->is_duration() ? *static_cast<const s_dur*>(cached) : s_dur();
      } else {
        member = rolled_up ? *rolled_up : root_->RollUpDuration(static_cast<uint32_t>(wbs_id));
        root_->CacheFieldValue(wbs_id, value_ptr(member.clone()));
      }
    }
    return WithCalendar(member);
  }

  // A member, or while it is null the value cached under the WBS id, or the
  // member computed by `compute` and cached there.
  template <typename Compute>
  s_val* CachedDuration(s_dur& member, int wbs_id, Compute compute) {
    // Unlike Duration, a cache hit is not copied into the member: the cached object itself is
    // returned, and WithCalendar sets its factors in place. The member then stays null and the
    // next request goes to the cache again.
    if (!member.is_null) return WithCalendar(member);
    if (root_ != nullptr)
      if (s_val* cached = root_->FindCachedValue(wbs_id)) {
        if (cached->is_duration()) return WithCalendar(*static_cast<s_dur*>(cached));
        return cached;
      }
    // Runs with or without a root; without one the result is kept in the member alone. A null
    // result is cached as well, which spares the next request the computation. `compute` may ask
    // for other fields through GetFieldValue, but not for the field being computed, or the calls
    // would never end.
    member = compute();
    if (root_ != nullptr) root_->CacheFieldValue(wbs_id, value_ptr(member.clone()));
    return WithCalendar(member);
  }

  // A member, or while it is null the units value of a sum (not cached).
  s_val* SummedUnits(s_unit& member, double sum) {
    // The sum counts only while the member is null; callers may pass any number otherwise.
    if (member.is_null) member = s_unit(sum, Work);
    return WithCalendar(member);
  }

  // Sets the hour factors of the root's calendar on a value that has none yet. Factors set earlier
  // are kept, so calling this again on the same value changes nothing. Without a root or calendar
  // the value is returned as it is.
  s_val* WithCalendar(s_unit& value) {
    if (root_ != nullptr && root_->calendar != nullptr && !value.calendar_factors_set)
      value.set_calendar_factors(root_->calendar->GetHourFactors());
    return &value;
  }
  s_val* WithCalendar(s_dur& value) {
    if (root_ != nullptr && root_->calendar != nullptr && !value.calendar_factors_set)
      value.set_calendar_factors(root_->calendar->GetHourFactors());
    return &value;
  }

 private:
  WBSRecord* root_;
};

}  // namespace

// Does ahead of time, in two walks, what separate requests for fields 285, 293, 420, 421, 424,
// 425, 338 and 339 would each roll up alone. The results go through RootSummaries into the same
// members and cache entries, so those requests then find them ready.
void Project::FillLoadSummaries() {
  WBSRecord* const root = root_wbs;
  if (root == nullptr) return;
  // The summaries the three percents ask for, by the WBS ids they are
  // rolled up under. Only those a request would roll up (member null,
  // nothing cached) are, all totals from one walk of the root's tree and
  // all durations from another.
  auto wanted = [root](const s_val& member, uint32_t wbs_id) {
    // Must agree with the tests in Units, Total and Duration: if those found a member set or a
    // value cached, they would ignore the sum passed to them.
    return member.is_null && root->FindCachedValue(static_cast<int>(wbs_id)) == nullptr;
  };
  struct Total {
    s_unit* units;  // or, when null, `cost`
    s_cost* cost;
    uint32_t wbs_id;
  };
  // Each member must stand beside the WBS id that GetFieldValue uses for it, since both fill the
  // same cache entry.
  const Total totals[] = {{&act_work_qty, nullptr, 561},      {&act_equip_qty, nullptr, 562},
                          {&total_work_qty, nullptr, 565},    {&total_equip_qty, nullptr, 566},
                          {nullptr, &act_expense_cost, 448}, {nullptr, &total_expense_cost, 456}};
  // Packed without gaps, so that summed[k], total_ids[k] and sums[k] belong together. If only 562
  // is cached already, n is 5 and index 1 holds the entry for 565.
  std::array<const Total*, std::size(totals)> summed{};
  std::array<uint32_t, std::size(totals)> total_ids{};
  size_t n = 0;
  for (const Total& t : totals)
    if (wanted(t.units ? static_cast<const s_val&>(*t.units) : *t.cost, t.wbs_id)) {
      summed[n] = &t;
      total_ids[n++] = t.wbs_id;
    }
  std::array<double, std::size(totals)> sums{};
  // Only the first n ids are passed and only the first n sums are read below; n may be 0.
  root->RollUpTotals(std::span(total_ids).first(n), sums);
  RootSummaries sum(*this);
  for (size_t k = 0; k < n; ++k) {
    const auto id = static_cast<int>(summed[k]->wbs_id);
    if (summed[k]->units)
      sum.Units(*summed[k]->units, id, &sums[k]);
    else
      sum.Total(*summed[k]->cost, id, &sums[k]);
  }

  struct Span {
    s_dur* member;
    uint32_t wbs_id;
  };
  const Span spans[] = {{&target_drtn_hr_cnt, 499}, {&remain_drtn_hr_cnt, 500}};
  std::array<const Span*, std::size(spans)> measured{};
  std::array<uint32_t, std::size(spans)> span_ids{};
  // The totals are finished by now, so the counter starts again for the durations, packed the same
  // way: if only 500 is wanted, it takes index 0.
  n = 0;
  for (const Span& span : spans)
    if (wanted(*span.member, span.wbs_id)) {
      measured[n] = &span;
      span_ids[n++] = span.wbs_id;
    }
  std::array<s_dur, std::size(spans)> hours;
  root->RollUpDurations(std::span(span_ids).first(n), hours);
  for (size_t k = 0; k < n; ++k) sum.Duration(*measured[k]->member, static_cast<int>(measured[k]->wbs_id), &hours[k]);
}

// Measures the working time between the baseline start (318) and finish (317) on the root's
// calendar. A default s_dur is returned when either date is null or there is no calendar to count
// with.
s_dur Project::ComputeBaselineDuration() {
  const s_val* start = GetFieldValue(318);
  const s_val* finish = GetFieldValue(317);
  if (start->is_null || finish->is_null || root_wbs == nullptr || root_wbs->calendar == nullptr) return s_dur();
  const CalendarRecord& calendar = *root_wbs->calendar;
  // Minutes become hours. The cast comes before the division to keep the fraction: 450 minutes
  // give 7.5, not 7.
  s_dur hours(static_cast<double>(calendar.GetWorkingMinutes(s_date(start->as_time()), s_date(finish->as_time()))) /
              60);
  hours.set_calendar_factors(calendar.GetHourFactors());
  return hours;
}

// Baseline (337) minus total duration (336), so 40 hours planned against 48 gives -8. Asking for
// 337 first computes and keeps the baseline duration if that has not been done.
s_dur Project::ComputeBaselineDurationVariance() {
  const s_val* baseline = GetFieldValue(337);
  if (baseline->is_null) return s_dur();
  return s_dur(baseline->as_double() - GetFieldValue(336)->as_double());
}

// Not const, because a request may fill a null member and the root's cache. The pointer returned
// mostly refers to a member or cached value in place, not to a copy, so it shows later changes to
// that object.
const s_val* Project::GetFieldValue(uint32_t id) {
  // The project is both the owner of the user-defined value and the project of the code. A
  // registered field without a value gives the shared null value, which also ends the search here;
  // only nullptr leads on to the switch.
  if (const s_val* registered = FindUdfOrProjectCodeValue(document, proj_id.value, proj_id.value, id)) return registered;

  WBSRecord* const root = root_wbs;
  RootSummaries sum(*this);
  switch (id) {
    case 269: return &baseline_name;
    case 270: return &baseline_data_date;
    case 276: return root != nullptr ? &root->orig_cost : NullValue();
    // The second argument is the id of the same quantity on the WBS element: project field 285 is
    // rolled up and cached as WBS field 448. A wrong pairing would also put a wrong value in the
    // root's cache.
    case 285: return sum.Total(act_expense_cost, 448);
    case 286: return sum.Total(act_work_cost, 449);
    case 287: return sum.Total(act_mat_cost, 450);
    case 288: return sum.Total(act_equip_cost, 451);
    case 292: return sum.Total(act_cost, 455);
    case 293: return sum.Total(total_expense_cost, 456);
    case 294: return sum.Total(total_work_cost, 457);
    case 295: return sum.Total(total_mat_cost, 458);
    case 296: return sum.Total(total_equip_cost, 459);
    case 297: return sum.Total(total_cost, 460);
    // Baseline costs, like the cost variances 308 to 312, are returned as the members stand;
    // nothing is rolled up or computed for them here.
    case 298: return &base_expense_cost;
    case 299: return &base_work_cost;
    case 300: return &base_mat_cost;
    case 301: return &base_equip_cost;
    case 302: return &base_cost;
    case 303: return sum.Total(remain_expense_cost, 466);
    case 304: return sum.Total(remain_work_cost, 467);
    case 305: return sum.Total(remain_mat_cost, 468);
    case 306: return sum.Total(remain_equip_cost, 469);
    case 307: return sum.Total(remain_cost, 470);
    case 308: return &var_expense_cost;
    case 309: return &var_work_cost;
    case 310: return &var_mat_cost;
    case 311: return &var_equip_cost;
    case 312: return &var_cost;
    case 313: return sum.Date(act_end_date, 476, false);
    case 314: return sum.Date(act_start_date, 477, true);
    // Left to the root's own GetFieldValue, with no copy kept in the project.
    case 315: return root != nullptr ? root->GetFieldValue(478) : NullValue();
    case 316: return root != nullptr ? root->GetFieldValue(479) : NullValue();
    case 317: return &base_end_date;
    case 318: return &base_start_date;
    case 319: return &primary_base_end_date;
    case 320: return &primary_base_start_date;
    case 321: return &secondary_base_end_date;
    case 322: return &secondary_base_start_date;
    case 323: return &tertiary_base_end_date;
    case 324: return &tertiary_base_start_date;
    case 325: return &last_recalc_date;
    case 326: return sum.Date(end_date, 488, false);
    case 329: return &apply_actuals_date;
    case 330: return &plan_end_date;
    case 331: return &fcst_start_date;
    case 332: return &plan_start_date;
    case 333: return &scd_end_date;
    case 334: return sum.Date(start_date, 495, true);
    case 335: return sum.Duration(act_drtn_hr_cnt, 496);
    case 336: return sum.Duration(total_drtn_hr_cnt, 497);
    case 337: return sum.CachedDuration(base_drtn_hr_cnt, 498, [this] { return ComputeBaselineDuration(); });
    case 338: return sum.Duration(target_drtn_hr_cnt, 499);
    case 339: return sum.Duration(remain_drtn_hr_cnt, 500);
    // May set off a chain: the variance asks for 336 and 337, and 337 asks for 317 and 318. None
    // of these leads back to 341, so the chain ends.
    case 341: return sum.CachedDuration(var_drtn_hr_cnt, 502, [this] { return ComputeBaselineDurationVariance(); });
    case 347: return &bac;
    // The condition avoids the sum over the WBS when the member is already set; an argument is
    // evaluated before the call, so the test inside SummedUnits would come too late.
    case 348: return sum.SummedUnits(bac_work, bac_work.is_null ? SumWBSBudgetAtCompletionUnits() : 0);
    case 355: return &bcwp;
    case 362: return sum.SummedUnits(sched_work_qty, sched_work_qty.is_null ? SumWBSPlannedValueUnits() : 0);
    case 372: return &task_code_prefix_flag;
    case 373: return &add_act_remain_flag;
    case 374: return &add_by_name;
    case 375: return &allow_neg_act_flag;
    case 376: return &checkout_user_id;
    case 377: return &cost_qty_recalc_flag;
    case 378: return &add_date;
    case 379: return &checkout_date;
    case 380: return &def_rollup_dates_flag;
    case 383: return &node_type;
    case 384: return &proj_short_name;
    case 385: return &priority_num;
    case 386: return root != nullptr ? &root->wbs_name : NullValue();
    case 387: return root != nullptr ? &root->status_code : NullValue();
    case 388: return &proj_url;
    case 389: return &def_rate_type;
    case 390: return &reset_planned_flag;
    case 391: return root != nullptr ? root->GetFieldValue(535) : NullValue();
    case 393: return &strgy_priority_num;
    case 394: return &web_local_root_path;
    case 396: return sum.Count(complete_cnt, 539);
    case 397: return sum.Count(active_cnt, 540);
    case 398: return sum.Count(notstarted_cnt, 541);
    case 399: return &base_complete_cnt;
    case 400: return &base_active_cnt;
    case 401: return &base_notstarted_cnt;
    // The one count that passes always_set, so a null count in the cache still shows as a number.
    case 402: return sum.Count(task_cnt, 436, true);
    case 405: return &drtn_complete_pct;
    case 407: return &expense_complete_pct;
    case 413: return &perfm_complete_pct;
    case 415: return &effort_complete_pct;
    case 417: return &batch_sum_flag;
    case 418: return &last_tasksum_date;
    case 420: return sum.Units(act_work_qty, 561);
    case 421: return sum.Units(act_equip_qty, 562);
    case 422: return sum.Units(act_this_per_work_qty, 563);
    case 423: return sum.Units(act_this_per_equip_qty, 564);
    case 424: return sum.Units(total_work_qty, 565);
    case 425: return sum.Units(total_equip_qty, 566);
    case 426: return sum.SummedUnits(target_work_qty, target_work_qty.is_null ? SumWBSBudgetedUnits() : 0);
    case 427: return &base_work_qty;
    case 428: return &base_equip_qty;
    case 429: return sum.Units(remain_work_qty, 570);
    case 430: return sum.Units(remain_equip_qty, 571);
    case 431: return &var_work_qty;
    case 432: return &var_equip_qty;
    // Ids without a case, such as 289, give the shared null value.
    default: return NullValue();
  }
}

}  // namespace primavera::model
