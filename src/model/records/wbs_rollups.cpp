// WBS field values, the summaries over a sub-tree, the value cache and the
// search for the calendar an element measures durations on.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "catalog/field_catalog.h"
#include "model/calendar_record.h"
#include "model/document.h"
#include "model/records/activity_record.h"
#include "model/records/code_records.h"
#include "model/records/field_id_ranges.h"
#include "model/records/obs_records.h"
#include "model/records/project_record.h"
#include "model/records/udf_records.h"
#include "model/records/wbs_record.h"

namespace primavera::model {

namespace {

// The activity field looked up by CalendarFieldAvailable. Unless the catalog lists it as
// available, no duration is measured, even for an element that has a calendar.
constexpr uint32_t kActivityCalendarField = 139;

// The marker that Finish and LatestDateStep test for. A date carrying it gives way to a set date
// without it, whichever of the two is later, so an element with unfinished work does not show the
// finish of its completed work.
constexpr int32_t kActualFinish = 2;

// Looked up by its exact text in StandardCalendar, as the fallback for sub-trees that mix
// calendars or use none.
constexpr wchar_t kStandardCalendarName[] = L"Standard 5 Day Workweek";

// One shared object. TakenDate recognises it by its address, and callers receive it as a const
// answer, so it must be neither changed nor deleted.
s_val* NullValue() { return s_val::get_null_value(); }

// An activity's answer under an activity field id, or under a WBS date id,
// which activities answer with their own dates.
const s_val* ActivityValue(ActivityRecord& a, uint32_t id) { return a.GetFieldValue(id); }

// The cast is unchecked, so call it only after is_date() has answered true, as the date steps and
// HoursBetween do.
const s_date& AsDate(const s_val& value) { return static_cast<const s_date&>(value); }

// Taking a date copies its instant, marker and null mark and clears its
// blank mark.
void Take(s_date& target, const s_date& source) {
  target.seconds = source.seconds;
  target.marker = source.marker;
  target.is_null = source.is_null;
  target.is_blank = false;
}

// The starting value of the "latest" rules: 1970-01-01 00:00, shown empty.
s_date Epoch() { return s_date(int64_t{0}); }

// The starting value of the "earliest" rules. It is what stands when no date is offered; the
// `first` flags keep it out of the comparisons, since the first offer is taken without one.
s_date NullDate() { return s_date(); }

// Looks at the instant alone and is strict: the epoch itself does not pass, and the null mark is
// not considered. Callers that want to let null dates through test `is_null` beside it.
bool AfterEpoch(const s_date& d) { return d.seconds > 0; }

s_unit UnitsValue(double value) { return s_unit(value, Work); }

// A percent whose numerator under `zero_below` is 0 and whose denominator
// under `null_below` is a null 0; never infinite or NaN.
s_percent PercentWithin(double numerator, double denominator, double zero_below, double null_below) {
  // The comparison is written negated so that NaN, which fails every comparison, lands here as
  // well. The numerator is tested before the denominator, so 0 of 0 answers 0 and not null. With
  // 30 done of 40 both tests pass and the answer is 75.
  if (!(std::fabs(numerator) >= zero_below)) return s_percent(0);
  s_percent percent(0);
  if (!(std::fabs(denominator) >= null_below)) {
    percent.is_null = true;
    return percent;
  }
  const double value = numerator / denominator * 100;
  // Both inputs can be finite and the quotient still overflow: 1e308 over 0.001 is infinite. Such
  // a result is marked null and keeps the value 0, so no infinity enters later sums.
  if (!std::isfinite(value)) {
    percent.is_null = true;
    return percent;
  }
  percent.value = value;
  return percent;
}

// A missing document or catalog gives the same nullptr that callers already treat as a field
// without a type: totals then answer 0, dates the shared null value and percents null.
const FieldDescriptor* WBSDescriptor(const document::Document* doc, uint32_t id) {
  if (doc == nullptr || doc->field_catalog == nullptr) return nullptr;
  return doc->field_catalog->FindWBSField(static_cast<int32_t>(id));
}

bool CalendarFieldAvailable(const document::Document* doc) {
  if (doc == nullptr || doc->field_catalog == nullptr) return false;
  const FieldDescriptor* field = doc->field_catalog->FindActivityField(kActivityCalendarField);
  return field != nullptr && field->available;
}

// The ids whose "later" lets a null date never replace a set one.
bool LaterKeepsSetDates(uint32_t id) {
  // Every finish date that DurationDates names (480, 488, 491, 493 and 576) is in this list, so in
  // a rolled-up span a branch without dates cannot push out a finish that is set. Other ids leave
  // the treatment of null dates to `greater`.
  switch (id) {
    case 478: case 480: case 481: case 488: case 491: case 493: case 576:
      return true;
    default:
      return false;
  }
}

// For the listed ids a set date comes after a null one, a null one never comes after a set one,
// and two of the same kind compare by instant. Equal instants are not later, so of two equal dates
// the one met first stays.
bool IsLater(uint32_t id, const s_date& v, const s_date& candidate) {
  if (LaterKeepsSetDates(id))
    return (!v.is_null && candidate.is_null) || (v.is_null == candidate.is_null && v.seconds > candidate.seconds);
  return v.greater(candidate);
}

// The elements a walk has entered: open addressing on the pointer, as the
// walks insert once per element of trees that may be very large.
class EnteredSet {
 public:
  // False when the element was entered before.
  bool insert(const WBSRecord* e) {
    // Growing before the table is more than half full guarantees an empty slot, without which the
    // probe below would never end for a new element. The first insert allocates 32 slots; with 16
    // elements in, the next call finds 17 * 2 = 34 above 32 and doubles to 64.
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    // Linear probing that wraps round by masking. An element sits somewhere between its home slot
    // and the next empty one, so reaching an empty slot proves it was not entered before. This
    // holds because nothing is ever removed.
    for (size_t k = Home(e, slots_.size());; k = (k + 1) & (slots_.size() - 1)) {
      if (slots_[k] == e) return false;
      if (slots_[k] == nullptr) {
        slots_[k] = e;
        ++count_;
        return true;
      }
    }
  }

 private:
  static size_t Home(const WBSRecord* e, size_t capacity) {
    // The shift drops the low address bits, which aligned objects tend to share, and the product
    // spreads the rest. The mask works as a remainder only for a power of two, which Grow keeps by
    // starting at 32 and doubling.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(e) >> 4) * 0x9E3779B97F4A7C15ull) & (capacity - 1);
  }
  void Grow() {
    std::vector<const WBSRecord*> old(slots_.empty() ? 32 : slots_.size() * 2, nullptr);
    // After the swap `slots_` is the new, empty table and `old` the former one. Each element must
    // be placed again because its home slot depends on the capacity. `count_` stays, as the same
    // elements are kept.
    old.swap(slots_);
    for (const WBSRecord* e : old) {
      if (e == nullptr) continue;
      size_t k = Home(e, slots_.size());
      while (slots_[k] != nullptr) k = (k + 1) & (slots_.size() - 1);
      slots_[k] = e;
    }
  }

  std::vector<const WBSRecord*> slots_;
  size_t count_ = 0;
};

// Folds the sub-tree of `root` children first, each element once, without
// recursion (a file may nest elements deeply). `fold` gets an element and
// the results of its children, in list order; a child met again on the walk
// (listed twice, or leading back to an element still being walked) gives no
// result.
template <typename Result, typename Fold>
Result FoldSubTree(WBSRecord& root, Fold fold) {
  return FoldSubTree<Result>(root, fold, [](WBSRecord&, const Result&) {});
}

// The same, handing each element's result to `each` as it is found.
template <typename Result, typename Fold, typename Each>
Result FoldSubTree(WBSRecord& root, Fold fold, Each each) {
  struct Frame {
    WBSRecord* element;
    size_t next_child;
    size_t first_result;  // where its children's results start in `finished`
  };
  // The results of finished elements whose parent is still being walked, in
  // the order they finished: an element's children end the list when it ends.
  std::vector<std::pair<WBSRecord*, Result>> finished;
  // Filled afresh for each fold and kept outside the loop to reuse its storage. Its pointers lead
  // into `finished` and are good only until that list next changes, so a fold must not keep them.
  std::vector<std::pair<WBSRecord*, const Result*>> children;
  EnteredSet entered;
  entered.insert(&root);
  std::vector<Frame> stack{{&root, 0, 0}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next_child < top.element->children.size()) {
      WBSRecord* child = top.element->children[top.next_child++];
      // The index was advanced before this push because the push may move the stack's storage and
      // leave `top` dangling; nothing may use `top` after it. The child notes the present size of
      // `finished`, where the results of its own children will begin. Null children and elements
      // already entered are passed over.
      if (child != nullptr && entered.insert(child)) stack.push_back({child, 0, finished.size()});
      continue;
    }
    // Copied because pop_back ends the life of the frame that `top` refers to.
    const Frame frame = top;
    stack.pop_back();
    children.clear();
    // Say the root has children A and B, and A has a1 and a2. A starts at 0; a1 and a2 finish as
    // [a1, a2], A folds both and replaces them, leaving [A]. B then starts at 1, and its own range
    // is empty if it has no children. The root, starting at 0, finally folds [A, B].
    for (size_t k = frame.first_result; k < finished.size(); ++k)
      children.emplace_back(finished[k].first, &finished[k].second);
    Result result = fold(*frame.element, children);
    // Only possible after the fold, which reads these results through `children`. Dropping them
    // here keeps the list down to results whose parent is still open.
    finished.erase(finished.begin() + static_cast<std::ptrdiff_t>(frame.first_result), finished.end());
    finished.emplace_back(frame.element, std::move(result));
    // Called once per element, after its children and before its parent. The reference leads into
    // `finished`, so a result that is wanted later has to be copied.
    each(*frame.element, finished.back().second);
  }
  // The root is entered first and so finishes last, with its children's results already erased:
  // exactly one result, its own, is left here, even for an element without children.
  return finished.back().second;
}

}  // namespace

// ---------------------------------------------------------------------------
// Field values

double WBSRecord::SumActivityValue(uint32_t activity_field_id) const {
  double sum = 0;
  for (ActivityRecord* a : activities)
    if (a != nullptr) sum += ActivityValue(*a, activity_field_id)->as_double();
  return sum;
}

void WBSRecord::ComputeLaborUnitTotals() {
  // These members are overwritten whatever they hold, while GetFieldValue computes them only when
  // null. Running this again after the activities change therefore brings ids 523, 509 and 567 up
  // to date.
  sched_work_qty = UnitsValue(SumActivityValue(118));
  bac_work = UnitsValue(SumActivityValue(104));
  target_work_qty = UnitsValue(SumActivityValue(196));
}

s_percent WBSRecord::ComputeUnitsPercentComplete() {
  // Labor and equipment units are taken together. The totals 565 and 566 are actual plus remaining
  // when they are not already set, so with 30 and 10 done and 50 and 10 remaining the answer is 40
  // of 100, that is 40. The requests fill the members they compute.
  const double done = GetFieldValue(561)->as_double() + GetFieldValue(562)->as_double();
  const double total = GetFieldValue(565)->as_double() + GetFieldValue(566)->as_double();
  return PercentWithin(done, total, 0.001, 0.001);
}

s_percent WBSRecord::ComputePerformancePercentComplete() {
  // Both answers are stored members that GetFieldValue returns as they stand, so the result
  // depends on `bcwp` and `bac` having been set before.
  return PercentWithin(GetFieldValue(516)->as_double(), GetFieldValue(508)->as_double(), 0.01, 0.01);
}

s_percent WBSRecord::ComputeDurationPercentComplete() {
  // The part of the original duration that is no longer remaining: 80 hours with 20 remaining
  // gives 60 of 80, that is 75. The result is not clamped, so 100 hours remaining of 80 gives -25.
  const double original = GetFieldValue(499)->as_double();
  return PercentWithin(original - GetFieldValue(500)->as_double(), original, 0.01, 0.01);
}

s_percent WBSRecord::ComputeExpensePercentComplete() {
  return PercentWithin(GetFieldValue(448)->as_double(), GetFieldValue(456)->as_double(), 0.01, 0.01);
}

namespace {

// The earliest of the dates offered, the first one standing until a date
// before it comes (a null one included).
struct EarliestDate {
  s_date result = NullDate();
  bool first = true;
  void Offer(const s_date& d) {
    // Without `first` the opening offer would be compared with the placeholder date, and the
    // answer would depend on how `less` ranks a null date against it. A later equal date does not
    // replace the one standing.
    if (first || d.less(result)) Take(result, d);
    first = false;
  }
};

// The latest of the set dates offered, from the epoch on.
struct LatestSetDate {
  s_date result = Epoch();
  void Offer(const s_date& d) {
    // Null dates are skipped, and a date has to lie after the epoch to be taken at all. When
    // nothing qualifies, the epoch remains as the answer.
    if (!d.is_null && d.greater(result)) Take(result, d);
  }
};

// The on-demand answers of one element, kept apart from the field table so
// that the table stays a plain list of ids.
class OwnValues {
 public:
  // Borrows the element for the length of one request. Each member serves as its own cache: it is
  // computed while null and returned unchanged afterwards, so activities added later do not alter
  // a value already kept. A computed date that is itself null is worked out again on the next
  // request.
  explicit OwnValues(WBSRecord& e) : e_(e) {}

  s_val* Count(s_int& member, int32_t status) {
    if (member.is_null) {
      // Status 0 stands for every activity here, while another status counts the activities whose
      // code equals it. Null entries of the list are not counted.
      int32_t n = 0;
      for (const ActivityRecord* a : e_.activities)
        if (a != nullptr && (status == 0 || a->status_code.code == status)) ++n;
      member = s_int(n);
    }
    return &member;
  }

  s_val* Cost(s_cost& member, uint32_t activity_id) {
    if (member.is_null) member = s_cost(e_.SumActivityValue(activity_id));
    return &member;
  }

  s_val* Units(s_unit& member, uint32_t activity_id) {
    if (member.is_null) member = UnitsValue(e_.SumActivityValue(activity_id));
    return WithCalendar(member);
  }

  s_val* UnitsOfTwo(s_unit& member, uint32_t a, uint32_t b) {
    // The two parts are asked through GetFieldValue, so they are computed and kept as well when
    // null. For id 565, actual units of 30 and remaining units of 50 give 80.
    if (member.is_null) member = UnitsValue(e_.GetFieldValue(a)->as_double() + e_.GetFieldValue(b)->as_double());
    return WithCalendar(member);
  }

  s_val* Duration(s_dur& member, uint32_t from, uint32_t to) {
    if (member.is_null) member = DurationBetween(from, to);
    return WithCalendar(member);
  }

  s_val* BaselineDuration() {
    s_dur& member = e_.base_drtn_hr_cnt;
    // Computed only when both baseline dates are set. Otherwise the member stays null, which
    // BaselineDurationVariance reads as having no baseline, and a request made after a baseline is
    // applied can still compute it.
    if (member.is_null && !e_.GetFieldValue(481)->is_null && !e_.GetFieldValue(480)->is_null)
      member = DurationBetween(481, 480);
    return WithCalendar(member);
  }

  s_val* BaselineDurationVariance() {
    s_dur& member = e_.var_drtn_hr_cnt;
    if (member.is_null) {
      const s_val* baseline = e_.GetFieldValue(498);
      // Baseline minus current, so a negative figure means the element now takes longer: 100 hours
      // planned in the baseline against 120 now gives -20. Without a baseline duration the member
      // stays null rather than showing a variance against 0.
      if (!baseline->is_null) member = s_dur(baseline->as_double() - e_.GetFieldValue(497)->as_double());
    }
    return WithCalendar(member);
  }

  s_val* EarliestActualStart() {
    s_date& member = e_.act_start_date;
    if (!member.is_null) return &member;
    s_date result = NullDate();
    bool first = true;
    for (const ActivityRecord* a : e_.activities) {
      if (a == nullptr) continue;
      const s_date& d = a->act_start_date;
      // Passes over a set date at or before the epoch, while a null date still takes part and
      // `less` decides where it ranks.
      if (!(d.is_null || AfterEpoch(d))) continue;
      if (first || d.less(result)) Take(result, d);
      first = false;
    }
    return Store(member, result);
  }

  s_val* LatestActualFinish() {
    s_date& member = e_.act_end_date;
    if (!member.is_null) return &member;
    s_date result = Epoch();
    for (const ActivityRecord* a : e_.activities)
      if (a != nullptr && a->act_end_date.greater(result)) Take(result, a->act_end_date);
    return Store(member, result);
  }

  s_val* Earliest(s_date& member, s_date ActivityRecord::*date) {
    if (!member.is_null) return &member;
    EarliestDate earliest;
    for (const ActivityRecord* a : e_.activities)
      if (a != nullptr) earliest.Offer(a->*date);
    return Store(member, earliest.result);
  }

  s_val* LatestSet(s_date& member, s_date ActivityRecord::*date) {
    if (!member.is_null) return &member;
    LatestSetDate latest;
    for (const ActivityRecord* a : e_.activities)
      if (a != nullptr) latest.Offer(a->*date);
    return Store(member, latest.result);
  }

  s_val* Start() {
    s_date& member = e_.start_date;
    if (!member.is_null) return &member;
    s_date result = NullDate();
    // A root element without activities has nothing to derive a start from and shows the project's
    // planned start. Any other element without activities ends with the null date; its children
    // are not looked at here, as that is the work of the roll-ups.
    if (e_.activities.empty() && e_.parent == nullptr && e_.project != nullptr) {
      Take(result, e_.project->plan_start_date);
      return Store(member, result);
    }
    bool first = true;
    for (const ActivityRecord* a : e_.activities) {
      if (a == nullptr) continue;
      const s_date& start = a->start_date;
      if (!(start.is_null || AfterEpoch(start))) continue;
      const s_date& restart = a->restart_date;
      // The restart date is used only when it comes before the start, and a set one only when it
      // lies after the epoch. A start of 10 March with a restart of 5 March offers 5 March; on
      // equal dates the start is offered.
      const s_date& candidate = (restart.is_null || AfterEpoch(restart)) && restart.less(start) ? restart : start;
      if (first || candidate.less(result)) Take(result, candidate);
      first = false;
    }
    return Store(member, result);
  }

  s_val* Finish() {
    s_date& member = e_.end_date;
    if (!member.is_null) return &member;
    s_date result = Epoch();
    // Starting with the marker set lets the first finish without it replace the epoch whatever its
    // instant. From then on finishes with the marker are skipped: an actual finish of 20 June and
    // a planned one of 10 June give 10 June in either order. If all carry the marker, the latest
    // of them wins.
    result.marker = kActualFinish;
    for (const ActivityRecord* a : e_.activities) {
      if (a == nullptr) continue;
      const s_date& f = a->end_date;
      const bool f_actual = f.marker == kActualFinish;
      const bool result_actual = result.marker == kActualFinish;
      if (!f_actual && result_actual)
        Take(result, f);
      else if (f_actual && !result_actual)
        continue;
      else if ((!f.is_null && result.is_null) || (f.is_null == result.is_null && f.seconds > result.seconds))
        Take(result, f);
    }
    return Store(member, result);
  }

  s_val* WithCalendar(s_unit& value) {
    // Done on every request and not only when the value is computed, so values set by other means
    // get their hour factors too. Factors already set are kept, and without a calendar the value
    // is returned as it is.
    if (e_.calendar != nullptr && !value.calendar_factors_set) value.set_calendar_factors(e_.calendar->GetHourFactors());
    return &value;
  }
  s_val* WithCalendar(s_dur& value) {
    if (e_.calendar != nullptr && !value.calendar_factors_set) value.set_calendar_factors(e_.calendar->GetHourFactors());
    return &value;
  }

 private:
  static s_val* Store(s_date& member, const s_date& result) {
    Take(member, result);
    return &member;
  }

  // Working hours between the element's own answers of two date fields.
  s_dur DurationBetween(uint32_t from, uint32_t to) {
    // Both dates are requested before the calendar is tested, so the date members get filled even
    // when no duration can be measured. FillLoadSummaries relies on the same pairing of durations
    // and dates.
    const s_date start(e_.GetFieldValue(from)->as_time());
    const s_date finish(e_.GetFieldValue(to)->as_time());
    if (e_.calendar == nullptr || !CalendarFieldAvailable(e_.document)) return s_dur();
    // Working minutes become hours: 2400 minutes give 40. Only time the element's calendar counts
    // as work is included, not the elapsed time between the dates.
    s_dur hours(static_cast<double>(e_.calendar->GetWorkingMinutes(start, finish)) / 60);
    hours.set_calendar_factors(e_.calendar->GetHourFactors());
    return hours;
  }

  WBSRecord& e_;
};

}  // namespace

// The flags are taken before the pass and decide both what is summed and what is stored, so a
// member that already held a value is neither added up nor overwritten. The three labor-unit
// totals have no flag, because they are replaced every time.
void WBSRecord::FillLoadSummaries() {
  // The sums the percents ask for, each only while its member is null, as
  // a request would compute it.
  const bool act_work = act_work_qty.is_null;
  const bool act_equip = act_equip_qty.is_null;
  // Remaining units matter to the percents only as part of a total. Where the total is already set
  // they are left null here and computed if their own field is ever asked for.
  const bool remain_work = total_work_qty.is_null && remain_work_qty.is_null;
  const bool remain_equip = total_equip_qty.is_null && remain_equip_qty.is_null;
  const bool act_expense = act_expense_cost.is_null;
  const bool total_expense = total_expense_cost.is_null;
  const bool target_dates = target_drtn_hr_cnt.is_null;
  const bool remain_dates = remain_drtn_hr_cnt.is_null;
  // A date is needed only to measure its duration. If the duration is already set, or the date
  // itself is, the pass leaves that date alone.
  const bool target_start = target_dates && target_start_date.is_null;
  const bool target_end = target_dates && target_end_date.is_null;
  const bool restart = remain_dates && restart_date.is_null;
  const bool reend = remain_dates && reend_date.is_null;

  // The units the activities answer on their calendar take its figures, as
  // their field answers leave them.
  const CalendarRecord* factors_of = nullptr;
  HourFactors factors;
  // Writes the factors into the activity's own value, as its reference parameter allows. The
  // factors of the last calendar seen are remembered, so a run of activities on one calendar
  // fetches them once. `factors_of` starts null and the calendar tested is not, so the first one
  // always fetches.
  auto calendared = [&](const ActivityRecord& a, s_unit& value) -> const s_unit& {
    if (a.calendar != nullptr && !value.calendar_factors_set) {
      if (a.calendar != factors_of) {
        factors = a.calendar->GetHourFactors();
        factors_of = a.calendar;
      }
      value.set_calendar_factors(factors);
    }
    return value;
  };

  // One pass, each field read in a statement of its own; every sum adds in
  // list order, as a pass of its own would.
  double sched = 0, budget = 0, target = 0, act_w = 0, act_e = 0, remain_w = 0, remain_e = 0;
  double act_x = 0, total_x = 0;
  EarliestDate earliest_target_start, earliest_restart;
  LatestSetDate latest_target_end, latest_reend;
  for (ActivityRecord* a : activities) {
    if (a == nullptr) continue;
    sched += a->sched_work_qty.value;
    budget += a->bac_work.value;
    target += calendared(*a, a->target_work_qty).value;
    if (act_work) act_w += calendared(*a, a->act_work_qty).value;
    if (act_equip) act_e += calendared(*a, a->act_equip_qty).value;
    if (remain_work) remain_w += calendared(*a, a->remain_work_qty).value;
    if (remain_equip) remain_e += calendared(*a, a->remain_equip_qty).value;
    if (act_expense) act_x += a->act_expense_cost.value;
    if (total_expense) total_x += a->total_expense_cost.value;
    if (target_start) earliest_target_start.Offer(a->target_start_date);
    if (target_end) latest_target_end.Offer(a->target_end_date);
    if (restart) earliest_restart.Offer(a->restart_date);
    if (reend) latest_reend.Offer(a->reend_date);
  }

  sched_work_qty = UnitsValue(sched);
  bac_work = UnitsValue(budget);
  target_work_qty = UnitsValue(target);
  if (act_work) act_work_qty = UnitsValue(act_w);
  if (act_equip) act_equip_qty = UnitsValue(act_e);
  if (remain_work) remain_work_qty = UnitsValue(remain_w);
  if (remain_equip) remain_equip_qty = UnitsValue(remain_e);
  if (act_expense) act_expense_cost = s_cost(act_x);
  if (total_expense) total_expense_cost = s_cost(total_x);
  if (target_start) Take(target_start_date, earliest_target_start.result);
  if (target_end) Take(target_end_date, latest_target_end.result);
  if (restart) Take(restart_date, earliest_restart.result);
  if (reend) Take(reend_date, latest_reend.result);
}

const s_val* WBSRecord::GetFieldValue(uint32_t id) {
  // Asked before the table, so a user-defined or project-code value found for the id takes
  // precedence over a member listed under the same id.
  if (const s_val* registered = FindUdfOrProjectCodeValue(document, wbs_id.value, proj_id.value, id)) return registered;

  OwnValues own(*this);
  switch (id) {
    case 433: return &wbs_concat_name;
    case 436: return own.Count(task_cnt, 0);
    case 438: return &indep_remain_work_qty;
    case 439: return &indep_remain_total_cost;
    case 440: return &orig_cost;
    case 448: return own.Cost(act_expense_cost, 11);
    case 449: return own.Cost(act_work_cost, 12);
    case 450: return own.Cost(act_mat_cost, 13);
    case 451: return own.Cost(act_equip_cost, 14);
    case 455: return own.Cost(act_cost, 18);
    case 456: return own.Cost(total_expense_cost, 19);
    case 457: return own.Cost(total_work_cost, 20);
    case 458: return own.Cost(total_mat_cost, 21);
    case 459: return own.Cost(total_equip_cost, 22);
    case 460: return own.Cost(total_cost, 23);
    // The baseline and variance costs are returned as stored, null included, since the element's
    // own activities cannot supply them. They change only when a member is set, for instance by
    // applying or clearing a baseline.
    case 461: return &base_expense_cost;
    case 462: return &base_work_cost;
    case 463: return &base_mat_cost;
    case 464: return &base_equip_cost;
    case 465: return &base_cost;
    case 466: return own.Cost(remain_expense_cost, 49);
    case 467: return own.Cost(remain_work_cost, 50);
    case 468: return own.Cost(remain_mat_cost, 51);
    case 469: return own.Cost(remain_equip_cost, 52);
    case 470: return own.Cost(remain_cost, 53);
    case 471: return &var_expense_cost;
    case 472: return &var_work_cost;
    case 473: return &var_mat_cost;
    case 474: return &var_equip_cost;
    case 475: return &var_cost;
    case 476: return own.LatestActualFinish();
    case 477: return own.EarliestActualStart();
    case 478: return &anticip_end_date;
    case 479: return &anticip_start_date;
    case 480: return &base_end_date;
    case 481: return &base_start_date;
    case 482: return &primary_base_end_date;
    case 483: return &primary_base_start_date;
    case 484: return &secondary_base_end_date;
    case 485: return &secondary_base_start_date;
    case 486: return &tertiary_base_end_date;
    case 487: return &tertiary_base_start_date;
    case 488: return own.Finish();
    case 491: return own.LatestSet(target_end_date, &ActivityRecord::target_end_date);
    case 492: return own.Earliest(target_start_date, &ActivityRecord::target_start_date);
    case 493: return own.LatestSet(reend_date, &ActivityRecord::reend_date);
    case 494: return own.Earliest(restart_date, &ActivityRecord::restart_date);
    case 495: return own.Start();
    // The date pairs of these durations are repeated in DurationDates for the sub-tree. Change
    // both together, or an element's own duration and its rolled-up one will measure different
    // spans.
    case 496: return own.Duration(act_drtn_hr_cnt, 477, 576);
    case 497: return own.Duration(total_drtn_hr_cnt, 495, 488);
    case 498: return own.BaselineDuration();
    case 499: return own.Duration(target_drtn_hr_cnt, 492, 491);
    case 500: return own.Duration(remain_drtn_hr_cnt, 494, 493);
    case 502: return own.BaselineDurationVariance();
    case 503: return &var_end_date_drtn_hr_cnt;
    case 504: return &var_start_date_drtn_hr_cnt;
    case 508: return &bac;
    case 509: return own.Units(bac_work, 104);
    case 516: return &bcwp;
    case 523: return own.Units(sched_work_qty, 118);
    case 533: return &node_type;
    case 534: return &status_code;
    case 535: return obs != nullptr ? &obs->obs_name : NullValue();
    case 536: return &phase_id;
    case 537: return &wbs_path;
    case 539: return own.Count(complete_cnt, s_activity_status::kCompleted);
    case 540: return own.Count(active_cnt, s_activity_status::kInProgress);
    case 541: return own.Count(notstarted_cnt, s_activity_status::kNotStarted);
    case 542: return &base_complete_cnt;
    case 543: return &base_active_cnt;
    case 544: return &base_notstarted_cnt;
    // The percents are returned as stored. The Compute functions only return their result, so the
    // member has to be assigned by their caller before it shows here.
    case 547: return &drtn_complete_pct;
    case 549: return &expense_complete_pct;
    case 555: return &perfm_complete_pct;
    case 558: return &effort_complete_pct;
    case 559: return &sum_data_flag;
    case 560: return project != nullptr ? &project->proj_short_name : NullValue();
    case 561: return own.Units(act_work_qty, 190);
    case 562: return own.Units(act_equip_qty, 191);
    case 563: return own.Units(act_this_per_work_qty, 192);
    case 564: return own.Units(act_this_per_equip_qty, 193);
    case 565: return own.UnitsOfTwo(total_work_qty, 561, 570);
    case 566: return own.UnitsOfTwo(total_equip_qty, 562, 571);
    case 567: return own.Units(target_work_qty, 196);
    case 568: return &base_work_qty;
    case 569: return &base_equip_qty;
    case 570: return own.Units(remain_work_qty, 198);
    case 571: return own.Units(remain_equip_qty, 199);
    case 572: return &var_work_qty;
    case 573: return &var_equip_qty;
    case 574: return &wbs_name;
    case 576: return own.LatestSet(act_progress_date, &ActivityRecord::act_progress_date);
    // An id outside the table answers with the shared null value, which is why callers can use the
    // result without testing the pointer.
    default: return NullValue();
  }
}

// ---------------------------------------------------------------------------
// Summaries over the sub-tree

namespace {

// One element's step of each roll-up, from its own activities and the
// results of its children (`child` reads one child's result for the field).

template <typename Children, typename Child>
const s_val* EarliestDateStep(WBSRecord& e, uint32_t id, const Children& done_children, Child child) {
  if (e.activities.empty() && e.children.empty()) return NullValue();
  const s_val* candidate = NullValue();
  // The first own activity, or failing that the first child's result, opens the comparison. It may
  // be no date at all; `offer` then lets any date replace it.
  if (!e.activities.empty() && e.activities.front() != nullptr)
    candidate = ActivityValue(*e.activities.front(), id);
  else if (!done_children.empty())
    candidate = child(done_children.front());
  // A date replaces a candidate that is no date at all (an empty first
  // child), so one empty branch does not hide the dates of the others.
  auto offer = [&candidate](const s_val* v) {
    // Strictly earlier dates replace the candidate, so among equal ones the first offered stays,
    // and own activities are offered before the children. Answers that are not dates are never
    // taken.
    if (v->is_date() && (!candidate->is_date() || v->less(*candidate))) candidate = v;
  };
  for (ActivityRecord* a : e.activities)
    if (a != nullptr) offer(ActivityValue(*a, id));
  for (const auto& c : done_children) offer(child(c));
  return candidate;
}

template <typename Children, typename Child>
const s_val* LatestDateStep(WBSRecord& e, uint32_t id, const Children& done_children, Child child) {
  if (e.activities.empty() && e.children.empty()) return NullValue();
  const s_val* candidate = NullValue();
  // Without own activities the comparison opens with the first child's own answer, not its
  // rolled-up one, which is offered with the others below. Asking for it may compute and fill that
  // child's member.
  if (!e.activities.empty() && e.activities.front() != nullptr)
    candidate = ActivityValue(*e.activities.front(), id);
  else if (!e.children.empty() && e.children.front() != nullptr)
    candidate = e.children.front()->GetFieldValue(id);

  // A date replaces a candidate that is no date, or one it comes after.
  auto offer = [&candidate](const s_val* v, auto after) {
    if (v->is_date() && (!candidate->is_date() || after(AsDate(*v), AsDate(*candidate)))) candidate = v;
  };
  for (ActivityRecord* a : e.activities)
    if (a != nullptr)
      offer(ActivityValue(*a, id), [id](const s_date& vd, const s_date& cd) {
        return (cd.marker == kActualFinish && vd.marker != kActualFinish) || IsLater(id, vd, cd);
      });
  for (const auto& c : done_children)
    offer(child(c), [id](const s_date& vd, const s_date& cd) {
      // A child's date without the actual-finish marker replaces a candidate that has it, provided
      // it is set: 10 June planned beats 20 June actual. Dates with equal markers go by IsLater.
      // In the remaining cases the candidate stays, so a child's actual finish never replaces a
      // date without the marker.
      return (cd.marker == kActualFinish && !vd.is_null && vd.marker != cd.marker) ||
             (vd.marker == cd.marker && IsLater(id, vd, cd));
    });
  return candidate;
}

// How a field's total adds up.
enum class TotalKind { kNone, kWhole, kNumber };

// The catalog's value type decides, not the id. Text, dates, durations and unknown fields have no
// total, and RollUpTotal then answers 0 without walking the tree.
TotalKind TotalKindOf(const document::Document* doc, uint32_t id) {
  const FieldDescriptor* field = WBSDescriptor(doc, id);
  if (field == nullptr) return TotalKind::kNone;
  switch (field->value_type) {
    case ValueType::kInt: return TotalKind::kWhole;
    case ValueType::kCost:
    case ValueType::kUnit: return TotalKind::kNumber;
    default: return TotalKind::kNone;
  }
}

template <typename Children, typename Child>
double TotalStep(WBSRecord& e, uint32_t id, TotalKind kind, const Children& done_children, Child child) {
  // Whole numbers add as whole numbers, each child's total cut to one.
  if (kind == TotalKind::kWhole) {
    // The element's own part comes from its own activities or members, and the children bring
    // totals of their whole branches. Own 3 with children at 4 and 5 gives 12. GetFieldValue may
    // fill the members it computes along the way.
    double sum = e.GetFieldValue(id)->as_int();
    for (const auto& c : done_children) sum += std::trunc(child(c));
    return sum;
  }
  double sum = e.GetFieldValue(id)->as_double();
  for (const auto& c : done_children) sum += child(c);
  return sum;
}

bool IsDateField(const document::Document* doc, uint32_t id) {
  const FieldDescriptor* field = WBSDescriptor(doc, id);
  return field != nullptr && field->value_type == ValueType::kDate;
}

// The date fields whose span a duration measures; zeros for other ids.
std::pair<uint32_t, uint32_t> DurationDates(uint32_t id) {
  // A zero start id tells the callers that the field measures no span. Id 502 is absent on purpose
  // of the table, being a difference of two durations, and both roll-up functions treat it before
  // or apart from this table.
  switch (id) {
    case 497: return {495, 488};
    case 499: return {492, 491};
    case 500: return {494, 493};
    case 496: return {477, 576};
    case 498: return {481, 480};
    default: return {0, 0};
  }
}

// Working hours between two rolled-up dates on the element's calendar.
s_dur HoursBetween(const WBSRecord& e, const s_val* s, const s_val* f) {
  s_date start = NullDate();
  s_date finish = NullDate();
  if (s->is_date()) start = AsDate(*s);
  if (f->is_date()) finish = AsDate(*f);
  if (e.calendar == nullptr || !CalendarFieldAvailable(e.document)) return s_dur();
  // The span runs from the earliest start to the latest finish of the sub-tree, so overlapping or
  // separate branches are not added up. It is measured on the calendar of the element that was
  // asked, whatever calendars the activities below it use.
  s_dur hours(static_cast<double>(e.calendar->GetWorkingMinutes(start, finish)) / 60);
  hours.set_calendar_factors(e.calendar->GetHourFactors());
  return hours;
}

// The roll-ups taken together from one walk: at most this many at a time.
constexpr size_t kTogether = 8;

}  // namespace

const s_val* WBSRecord::RollUpEarliestDate(uint32_t id) {
  if (!IsDateField(document, id)) return NullValue();
  using Children = std::vector<std::pair<WBSRecord*, const s_val* const*>>;
  // The walk passes pointers up, not copies: `second` points at the child's result, which is
  // itself a pointer to a value owned by an activity or element. The answer is therefore valid
  // only as long as that owner keeps the value.
  return FoldSubTree<const s_val*>(*this, [id](WBSRecord& e, const Children& done_children) {
    return EarliestDateStep(e, id, done_children, [](const auto& c) { return *c.second; });
  });
}

const s_val* WBSRecord::RollUpDate(uint32_t id) {
  if (!IsDateField(document, id)) return NullValue();
  using Children = std::vector<std::pair<WBSRecord*, const s_val* const*>>;
  return FoldSubTree<const s_val*>(*this, [id](WBSRecord& e, const Children& done_children) {
    return LatestDateStep(e, id, done_children, [](const auto& c) { return *c.second; });
  });
}

value_ptr WBSRecord::TakenDate(const s_val* rolled_up) {
  value_ptr copy(rolled_up->clone());
  // The mark is cleared on the copy, leaving the activity's or element's own date untouched. The
  // shared null value is recognised by its address and its copy left as cloned.
  if (rolled_up != NullValue() && copy->is_date()) static_cast<s_date*>(copy.get())->is_blank = false;
  return copy;
}

double WBSRecord::RollUpTotal(uint32_t id) {
  const TotalKind kind = TotalKindOf(document, id);
  if (kind == TotalKind::kNone) return 0;
  using Children = std::vector<std::pair<WBSRecord*, const double*>>;
  return FoldSubTree<double>(*this, [id, kind](WBSRecord& e, const Children& done_children) {
    return TotalStep(e, id, kind, done_children, [](const auto& c) { return *c.second; });
  });
}

void WBSRecord::RollUpTotals(std::span<const uint32_t> ids, std::span<double> totals) {
  // Both lengths bound the loop, so neither span is read or written past its end if they differ.
  for (size_t first = 0; first < ids.size() && first < totals.size(); first += kTogether) {
    const size_t n = std::min({kTogether, ids.size() - first, totals.size() - first});
    std::array<TotalKind, kTogether> kinds{};
    for (size_t k = 0; k < n; ++k) kinds[k] = TotalKindOf(document, ids[first + k]);
    using Result = std::array<double, kTogether>;
    Result result{};
    // A group without a single field that can be totalled skips the walk. Its answers are the
    // zeros `result` starts with, the same as RollUpTotal gives one by one.
    if (std::any_of(kinds.begin(), kinds.begin() + static_cast<std::ptrdiff_t>(n),
                    [](TotalKind kind) { return kind != TotalKind::kNone; })) {
      using Children = std::vector<std::pair<WBSRecord*, const Result*>>;
      result = FoldSubTree<Result>(*this, [&](WBSRecord& e, const Children& done_children) {
        Result step{};
        for (size_t k = 0; k < n; ++k)
          if (kinds[k] != TotalKind::kNone)
            step[k] = TotalStep(e, ids[first + k], kinds[k], done_children,
                                [k](const auto& c) { return (*c.second)[k]; });
        return step;
      });
    }
    std::copy_n(result.begin(), n, totals.begin() + static_cast<std::ptrdiff_t>(first));
  }
}

s_dur WBSRecord::RollUpDuration(uint32_t id) {
  if (id == 502) {
    // The variance is the rolled-up baseline duration minus the current one: 160 hours against 200
    // gives -40. A null baseline ends it before the walks for the current duration are made.
    const s_dur baseline = RollUpDuration(498);
    if (baseline.is_null) return s_dur();
    return s_dur(baseline.value - RollUpDuration(497).value);
  }
  const auto [from, to] = DurationDates(id);
  if (from == 0) return HoursBetween(*this, NullValue(), NullValue());
  const s_val* start = RollUpEarliestDate(from);
  return HoursBetween(*this, start, RollUpDate(to));
}

void WBSRecord::RollUpDurations(std::span<const uint32_t> ids, std::span<s_dur> durations) {
  constexpr size_t kSpans = kTogether / 2;
  for (size_t first = 0; first < ids.size() && first < durations.size(); first += kSpans) {
    const size_t n = std::min({kSpans, ids.size() - first, durations.size() - first});
    // The start and finish of each span, by field id; 0 where no date is
    // rolled up.
    std::array<uint32_t, kTogether> dates{};
    for (size_t k = 0; k < n; ++k) {
      // Id 502 takes no date places here, as it needs two spans; the loop at the end hands it to
      // RollUpDuration, which makes its own walks.
      const auto [from, to] = ids[first + k] == 502 ? std::pair<uint32_t, uint32_t>{0, 0} : DurationDates(ids[first + k]);
      if (from == 0) continue;
      // Span k keeps its start at 2k and its finish at 2k + 1, so the second span uses places 2
      // and 3. The fold relies on this when it takes the earliest date for even places and the
      // latest for odd ones.
      dates[2 * k] = IsDateField(document, from) ? from : 0;
      dates[2 * k + 1] = IsDateField(document, to) ? to : 0;
    }
    using Result = std::array<const s_val*, kTogether>;
    Result result;
    // The array starts with indeterminate pointers, and HoursBetween dereferences both of its
    // dates. Filling in the shared null value covers the places that no walk writes.
    result.fill(NullValue());
    if (std::any_of(dates.begin(), dates.end(), [](uint32_t date) { return date != 0; })) {
      using Children = std::vector<std::pair<WBSRecord*, const Result*>>;
      result = FoldSubTree<Result>(*this, [&](WBSRecord& e, const Children& done_children) {
        Result step;
        step.fill(NullValue());
        for (size_t j = 0; j < 2 * n; ++j) {
          if (dates[j] == 0) continue;
          auto child = [j](const auto& c) { return (*c.second)[j]; };
          step[j] = j % 2 == 0 ? EarliestDateStep(e, dates[j], done_children, child)
                               : LatestDateStep(e, dates[j], done_children, child);
        }
        return step;
      });
    }
    for (size_t k = 0; k < n; ++k)
      durations[first + k] = ids[first + k] == 502 ? RollUpDuration(502)
                                                   : HoursBetween(*this, result[2 * k], result[2 * k + 1]);
  }
}

s_percent WBSRecord::RollUpPercent(uint32_t id) {
  const FieldDescriptor* field = WBSDescriptor(document, id);
  double numerator = 0, denominator = 0;
  switch (field != nullptr ? field->summary_kind : SummaryKind::kNone) {
    case SummaryKind::kUnitsPercent:
      // The quantities are added up before dividing, so each branch weighs by its size. One child
      // with 10 of 10 done and another with 0 of 90 give 10 percent, where the mean of their
      // percents would be 50.
      numerator = RollUpTotal(562) + RollUpTotal(561);
      denominator = RollUpTotal(566) + RollUpTotal(565);
      break;
    case SummaryKind::kPerformancePercent:
      numerator = RollUpTotal(516);
      denominator = RollUpTotal(508);
      break;
    case SummaryKind::kDurationPercent:
      denominator = RollUpDuration(499).value;
      // Uses the spans of the whole sub-tree, not sums of durations: an original span of 200 hours
      // with 50 remaining gives 150 of 200, that is 75.
      numerator = denominator - RollUpDuration(500).value;
      break;
    case SummaryKind::kExpensePercent:
      numerator = RollUpTotal(448);
      denominator = RollUpTotal(456);
      break;
    default:
      return Null(s_percent());
  }
  return PercentWithin(numerator, denominator, 0.001, 0.001);
}

// try_emplace does not move from its argument when the id is already present, so `value` still
// owns the newcomer and frees it on return. Pointers given out earlier by FindCachedValue
// therefore stay good. A null pointer is not stored, which keeps "nothing kept" distinct from a
// cached null value.
void WBSRecord::CacheFieldValue(int field_id, value_ptr value) {
  // The first value offered stays; a later one is freed on the way out.
  if (value != nullptr) value_cache.try_emplace(field_id, std::move(value));
}

s_val* WBSRecord::FindCachedValue(int field_id) const {
  // The map keeps ownership, so the pointer is good only while the entry stays in the cache.
  const auto it = value_cache.find(field_id);
  return it == value_cache.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------------------
// Calendars

namespace {

// Looks one level deep: an element whose children are all empty still has content. The calendar
// functions share this test so that they skip the same elements.
bool HasContent(const WBSRecord* e) { return e != nullptr && (!e->activities.empty() || !e->children.empty()); }

}  // namespace

CalendarRecord* WBSRecord::FindFirstActivityCalendar() const {
  std::unordered_set<const WBSRecord*> seen;
  // Follows a single path down, taking the first child with content at each level, and does not
  // turn back. The set ends the walk if the path returns to an element it has passed.
  // FoldCalendars applies the same choice for `first`, so the two must change together.
  for (const WBSRecord* e = this; e != nullptr && seen.insert(e).second;) {
    if (!e->activities.empty()) return e->activities.front() ? e->activities.front()->calendar : nullptr;
    const WBSRecord* next = nullptr;
    for (const WBSRecord* child : e->children)
      if (HasContent(child)) {
        next = child;
        break;
      }
    e = next;
  }
  return nullptr;
}

namespace {

struct FoundCalendars {
  CalendarRecord* first;  // FindFirstActivityCalendar
  CalendarRecord* wbs;    // FindWBSCalendar
};
using CalendarChildren = std::vector<std::pair<WBSRecord*, const FoundCalendars*>>;

// Takes the first calendar as the candidate and looks for anything that differs. Two children on
// calendar A give A; one on A and one on B give the standard calendar. A mixed branch already
// reports the standard one, which differs from A and so carries the mixture upward. Children
// without content are ignored, as they would otherwise count as a difference.
FoundCalendars FoldCalendars(const WBSRecord& e, const CalendarChildren& done_children, CalendarRecord* standard) {
  FoundCalendars f{nullptr, nullptr};
  if (!e.activities.empty()) {
    f.first = e.activities.front() ? e.activities.front()->calendar : nullptr;
  } else {
    for (const auto& child : done_children)
      if (HasContent(child.first)) {
        f.first = child.second->first;
        break;
      }
  }
  CalendarRecord* c = f.first;
  for (const ActivityRecord* a : e.activities)
    if (a != nullptr && a->calendar != c) c = nullptr;
  for (const auto& child : done_children)
    if (HasContent(child.first) && child.second->wbs != c) {
      f.wbs = standard;
      return f;
    }
  f.wbs = c != nullptr ? c : standard;
  return f;
}

CalendarRecord* StandardCalendar(const document::Document* document) {
  return document != nullptr ? document->FindCalendarByName(kStandardCalendarName) : nullptr;
}

}  // namespace

CalendarRecord* WBSRecord::FindWBSCalendar() const {
  // Looked up once before the walk, since the search by name would otherwise be repeated at every
  // element. It is null without a document, and may then be the answer.
  CalendarRecord* const standard = StandardCalendar(document);
  // The walk only reads; the fold takes a mutable element for its own sake.
  WBSRecord& self = const_cast<WBSRecord&>(*this);
  return FoldSubTree<FoundCalendars>(self, [standard](WBSRecord& e, const CalendarChildren& done_children) {
           return FoldCalendars(e, done_children, standard);
         }).wbs;
}

// `each` runs while the walk is still reading the tree, so it must not change the lists of
// children or activities. Setting an element's own `calendar` is possible, because the fold reads
// only the calendars of activities. The calendar handed over may be null, and this element comes
// last.
void WBSRecord::ForEachSubTreeCalendar(const std::function<void(WBSRecord&, CalendarRecord*)>& each) {
  CalendarRecord* const standard = StandardCalendar(document);
  FoldSubTree<FoundCalendars>(
      *this,
      [standard](WBSRecord& e, const CalendarChildren& done_children) {
        return FoldCalendars(e, done_children, standard);
      },
      [&each](WBSRecord& e, const FoundCalendars& found) { each(e, found.wbs); });
}

}  // namespace primavera::model
