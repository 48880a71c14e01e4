// The copying of baseline values into the current records, and the clearing
// of a slot. Values are copied, never linked: the baseline document is
// deleted right after, so everything shown later lives in these records.
//
// A value "set" from a number is neither null nor blank, with the default
// hour factors and no marker; a value "reset" is null and blank with 0.

#include <unordered_map>
#include <utility>

#include "model/baseline_project_xml.h"
#include "model/baseline_slots.h"
#include "model/calendar_record.h"
#include "model/document.h"
#include "model/records/activity_record.h"
#include "model/records/project_record.h"
#include "model/records/wbs_record.h"

namespace primavera::model {

namespace {

template <typename T>
void Reset(T& value) {
  value = Null(T());
}

s_date Unmarked(s_date date) {
  date.marker = 0;
  return date;
}

s_unit Units(double value) { return s_unit(value, Work); }

// Working hours from `from` to `to` on the calendar, negative when `to` is
// earlier: a baseline date later than the current one gives a positive
// variance.
double SignedWorkingHours(const CalendarRecord& calendar, const s_date& from, const s_date& to) {
  if (to.seconds < from.seconds) return -static_cast<double>(calendar.GetWorkingMinutes(to, from)) / 60.0;
  return calendar.GetWorkingMinutes(from, to) / 60.0;
}

void CopyDates(ActivityBaselineDates& slot, const ActivityRecord& b) {
  slot.base_start_date = Unmarked(b.start_date);
  slot.base_end_date = Unmarked(b.end_date);
  slot.act_start_date = b.act_start_date;
  slot.act_end_date = b.act_end_date;
  slot.early_start_date = b.early_start_date;
  slot.early_end_date = b.early_end_date;
  slot.late_start_date = b.late_start_date;
  slot.late_end_date = b.late_end_date;
}

// The project and primary slots take the same values; they differ only in
// whether a null baseline duration still gives a duration variance.
void FillBaseline(ActivityBaseline& slot, const ActivityRecord& a, const ActivityRecord& b,
                  bool variance_of_null_duration) {
  CopyDates(slot, b);
  slot.base_drtn_hr_cnt = b.total_drtn_hr_cnt;
  slot.act_drtn_hr_cnt = b.act_drtn_hr_cnt;
  slot.free_float_hr_cnt = b.free_float_hr_cnt;
  slot.remain_drtn_hr_cnt = b.remain_drtn_hr_cnt;
  slot.total_float_hr_cnt = b.total_float_hr_cnt;
  slot.status_code = b.status_code;
  slot.base_complete_cnt = b.complete_cnt;
  slot.base_active_cnt = b.active_cnt;
  slot.base_notstarted_cnt = b.notstarted_cnt;
  slot.base_work_qty = b.total_work_qty;
  slot.base_equip_qty = b.total_equip_qty;
  slot.act_work_qty = b.act_work_qty;
  slot.act_equip_qty = b.act_equip_qty;
  slot.complete_pct_type = b.complete_pct_type;
  slot.calc_phys_complete_pct = b.phys_complete_pct;
  slot.base_expense_cost = b.total_expense_cost;
  slot.base_work_cost = b.total_work_cost;
  slot.base_mat_cost = b.total_mat_cost;
  slot.base_equip_cost = b.total_equip_cost;
  slot.base_cost = b.total_cost;
  slot.act_expense_cost = b.act_expense_cost;
  slot.act_work_cost = b.act_work_cost;
  slot.act_mat_cost = b.act_mat_cost;
  slot.act_equip_cost = b.act_equip_cost;
  slot.act_cost = b.act_cost;

  slot.var_work_qty = Units(slot.base_work_qty.value - a.total_work_qty.value);
  slot.var_equip_qty = Units(slot.base_equip_qty.value - a.total_equip_qty.value);
  // A null duration reads as 0 hours.
  if (variance_of_null_duration || !slot.base_drtn_hr_cnt.is_null)
    slot.var_drtn_hr_cnt = s_dur(slot.base_drtn_hr_cnt.value - a.total_drtn_hr_cnt.value);
  if (a.calendar) {
    slot.var_start_date_drtn_hr_cnt = s_dur(SignedWorkingHours(*a.calendar, a.start_date, b.start_date));
    slot.var_end_date_drtn_hr_cnt = s_dur(SignedWorkingHours(*a.calendar, a.end_date, b.end_date));
  }
  slot.var_expense_cost = s_cost(slot.base_expense_cost.value - a.total_expense_cost.value);
  slot.var_work_cost = s_cost(slot.base_work_cost.value - a.total_work_cost.value);
  slot.var_mat_cost = s_cost(slot.base_mat_cost.value - a.total_mat_cost.value);
  slot.var_equip_cost = s_cost(slot.base_equip_cost.value - a.total_equip_cost.value);
  slot.var_cost = s_cost(slot.base_cost.value - a.total_cost.value);
}

}  // namespace

// --- Activities ---

void ActivityRecord::ApplyProjectBaseline(const ActivityRecord& baseline) {
  FillBaseline(project_baseline.edit(), *this, baseline, false);
}

void ActivityRecord::ApplyPrimaryBaseline(const ActivityRecord& baseline) {
  FillBaseline(primary_baseline.edit(), *this, baseline, true);
}

void ActivityRecord::ApplySecondaryBaseline(const ActivityRecord& baseline) {
  CopyDates(secondary_baseline.edit(), baseline);
}

void ActivityRecord::ApplyTertiaryBaseline(const ActivityRecord& baseline) {
  CopyDates(tertiary_baseline.edit(), baseline);
}

void ActivityRecord::ClearProjectBaseline() {
  project_baseline.reset();
  // Earned value is measured against the project baseline; without one it
  // must not show figures of the previous baseline. The percents complete
  // other than the scheduled one do not depend on it and stay.
  for (s_cost* cost : {&bac, &bcwp, &acwp, &bcws, &av, &cv, &eac, &etc, &sv, &vac}) Reset(*cost);
  for (s_double* index : {&cpi, &cvi, &spi, &svi, &tcpi, &cpi_work, &cvi_work, &spi_work, &svi_work}) Reset(*index);
  for (s_unit* units :
       {&sched_work_qty, &perfm_work_qty, &av_work, &bac_work, &cv_work, &eac_work, &etc_work_qty, &sv_work, &vac_work})
    Reset(*units);
  Reset(sched_complete_pct);
}

void ActivityRecord::ClearPrimaryBaseline() { primary_baseline.reset(); }
void ActivityRecord::ClearSecondaryBaseline() { secondary_baseline.reset(); }
void ActivityRecord::ClearTertiaryBaseline() { tertiary_baseline.reset(); }

// --- WBS elements ---

namespace {

// A copy of a rolled-up date without its marker, for the cache; the shared
// null value is kept as it is. Only dates answer is_date, so the copy is one.
value_ptr UnmarkedCopy(const s_val* date) {
  value_ptr copy = WBSRecord::TakenDate(date);
  if (date != s_val::get_null_value() && date->is_date()) static_cast<s_date*>(copy.get())->marker = 0;
  return copy;
}

// The baseline start and finish of a slot from the baseline element's own
// answers (`checked`: a start at or before 1970 and a missing date leave the
// member as it is), and the baseline sub-tree's dates in the cache.
void TakeSlotDates(WBSRecord& w, WBSRecord& b, s_date& start, s_date& finish, int start_id, int finish_id,
                   bool checked) {
  const s_val* b_start = b.GetFieldValue(495);
  const s_val* b_finish = b.GetFieldValue(488);
  const s_val* null_value = s_val::get_null_value();
  if (!checked || (b_start != null_value && b_start->as_time() > 0)) start = s_date(b_start->as_time());
  if (!checked || b_finish != null_value) finish = s_date(b_finish->as_time());
  w.CacheFieldValue(start_id, UnmarkedCopy(b.RollUpEarliestDate(495)));
  w.CacheFieldValue(finish_id, UnmarkedCopy(b.RollUpDate(488)));
}

}  // namespace

void WBSRecord::ApplyProjectBaseline(WBSRecord& b) {
  auto field = [](WBSRecord& e, uint32_t id) { return e.GetFieldValue(id)->as_double(); };
  TakeSlotDates(*this, b, base_start_date, base_end_date, 481, 480, true);

  base_work_qty = Units(field(b, 565));
  base_equip_qty = Units(field(b, 566));
  var_work_qty = Units(base_work_qty.value - field(*this, 565));
  var_equip_qty = Units(base_equip_qty.value - field(*this, 566));
  base_complete_cnt = s_int(b.GetFieldValue(539)->as_int());
  base_active_cnt = s_int(b.GetFieldValue(540)->as_int());
  base_notstarted_cnt = s_int(b.GetFieldValue(541)->as_int());
  s_cost* const base_costs[] = {&base_expense_cost, &base_work_cost, &base_mat_cost, &base_equip_cost, &base_cost};
  s_cost* const var_costs[] = {&var_expense_cost, &var_work_cost, &var_mat_cost, &var_equip_cost, &var_cost};
  for (uint32_t k = 0; k < 5; ++k) {
    *base_costs[k] = s_cost(field(b, 456 + k));
    *var_costs[k] = s_cost(field(b, 456 + k) - field(*this, 456 + k));
  }

  // The baseline duration is measured between the dates just taken, on this
  // element's calendar, as the field computes it when asked while null.
  Reset(base_drtn_hr_cnt);
  GetFieldValue(498);
  CacheFieldValue(498, make_value<s_dur>(RollUpDuration(498)));
  if (const s_val* baseline_hours = GetFieldValue(498); !baseline_hours->is_null)
    var_drtn_hr_cnt = s_dur(baseline_hours->as_double() - field(*this, 497));
  else
    Reset(var_drtn_hr_cnt);
  CacheFieldValue(502, make_value<s_dur>(RollUpDuration(502)));

  // The baseline sub-tree's totals, and this sub-tree's variances against
  // them; an entry already cached stays, so the variances read what is there.
  CacheFieldValue(568, make_value<s_unit>(Units(b.RollUpTotal(565))));
  CacheFieldValue(569, make_value<s_unit>(Units(b.RollUpTotal(566))));
  for (uint32_t k = 0; k < 3; ++k) CacheFieldValue(542 + k, make_value<s_int>(static_cast<int32_t>(b.RollUpTotal(539 + k))));
  for (uint32_t k = 0; k < 5; ++k) CacheFieldValue(461 + k, make_value<s_cost>(b.RollUpTotal(456 + k)));
  for (uint32_t k = 0; k < 5; ++k) {
    const s_val* baseline_total = FindCachedValue(461 + k);
    CacheFieldValue(471 + k, baseline_total ? make_value<s_cost>(baseline_total->as_double() - RollUpTotal(456 + k))
                                            : make_value<s_cost>(Null(s_cost())));
  }
  for (uint32_t k = 0; k < 2; ++k) {
    const s_val* baseline_total = FindCachedValue(568 + k);
    CacheFieldValue(572 + k, baseline_total ? make_value<s_unit>(Units(baseline_total->as_double() - RollUpTotal(565 + k)))
                                            : make_value<s_unit>());
  }
}

void WBSRecord::ApplyPrimaryBaseline(WBSRecord& b) {
  TakeSlotDates(*this, b, primary_base_start_date, primary_base_end_date, 483, 482, false);
}

void WBSRecord::ApplySecondaryBaseline(WBSRecord& b) {
  TakeSlotDates(*this, b, secondary_base_start_date, secondary_base_end_date, 485, 484, false);
}

void WBSRecord::ApplyTertiaryBaseline(WBSRecord& b) {
  TakeSlotDates(*this, b, tertiary_base_start_date, tertiary_base_end_date, 487, 486, false);
}

void WBSRecord::ClearProjectBaseline() {
  for (s_date* date : {&base_start_date, &base_end_date}) Reset(*date);
  for (s_dur* hours : {&base_drtn_hr_cnt, &var_drtn_hr_cnt, &var_start_date_drtn_hr_cnt, &var_end_date_drtn_hr_cnt})
    Reset(*hours);
  for (s_unit* units : {&base_work_qty, &base_equip_qty, &var_work_qty, &var_equip_qty}) Reset(*units);
  for (s_int* count : {&base_complete_cnt, &base_active_cnt, &base_notstarted_cnt}) Reset(*count);
  for (s_cost* cost : {&base_expense_cost, &base_work_cost, &base_mat_cost, &base_equip_cost, &base_cost,
                       &var_expense_cost, &var_work_cost, &var_mat_cost, &var_equip_cost, &var_cost})
    Reset(*cost);
  // Computed again on the next request.
  for (s_unit* units : {&sched_work_qty, &bac_work, &target_work_qty}) Reset(*units);
  // Earned value summed from the removed baseline; the next project baseline sets them again.
  for (s_cost* cost : {&bac, &bcwp}) Reset(*cost);
  for (s_percent* percent : {&effort_complete_pct, &perfm_complete_pct, &drtn_complete_pct, &expense_complete_pct})
    Reset(*percent);
  for (int id : {481, 480, 498, 568, 569, 542, 543, 544, 461, 462, 463, 464, 465, 516, 508, 555, 471, 472, 473, 474,
                 475, 572, 573, 502})
    value_cache.erase(id);
}

// --- Projects ---

void Project::ApplyProjectBaseline(Project& q) {
  auto field = [](Project& p, uint32_t id) { return p.GetFieldValue(id); };
  baseline_name = s_string(field(q, 386)->to_text());
  baseline_data_date = s_date(field(q, 325)->as_time());
  const s_val* null_value = s_val::get_null_value();
  if (const s_val* start = field(q, 334); start != null_value && start->as_time() > 0)
    base_start_date = s_date(start->as_time());
  if (const s_val* finish = field(q, 326); finish != null_value) base_end_date = s_date(finish->as_time());

  // What the WBS transfer has just cached in the project-level element.
  auto cached = [this](int id) { return root_wbs ? root_wbs->FindCachedValue(id) : nullptr; };
  if (const s_val* hours = cached(498))
    base_drtn_hr_cnt = s_dur(hours->as_double());
  else
    Reset(base_drtn_hr_cnt);
  base_complete_cnt = s_int(field(q, 396)->as_int());
  base_active_cnt = s_int(field(q, 397)->as_int());
  base_notstarted_cnt = s_int(field(q, 398)->as_int());
  base_work_qty = Units(field(q, 424)->as_double());
  base_equip_qty = Units(field(q, 425)->as_double());
  s_cost* const base_costs[] = {&base_expense_cost, &base_work_cost, &base_mat_cost, &base_equip_cost, &base_cost};
  s_cost* const var_costs[] = {&var_expense_cost, &var_work_cost, &var_mat_cost, &var_equip_cost, &var_cost};
  for (int k = 0; k < 5; ++k) {
    if (const s_val* total = cached(461 + k))
      *base_costs[k] = s_cost(total->as_double());
    else
      Reset(*base_costs[k]);
    if (const s_val* variance = cached(471 + k))
      *var_costs[k] = s_cost(variance->as_double());
    else
      Reset(*var_costs[k]);
  }
  var_work_qty = Units(base_work_qty.value - field(*this, 424)->as_double());
  var_equip_qty = Units(base_equip_qty.value - field(*this, 425)->as_double());
}

void Project::ClearProjectBaseline() {
  baseline_name = s_string();
  for (s_date* date : {&baseline_data_date, &base_end_date, &base_start_date}) Reset(*date);
  for (s_dur* hours : {&base_drtn_hr_cnt, &var_drtn_hr_cnt}) Reset(*hours);
  for (s_int* count : {&base_complete_cnt, &base_active_cnt, &base_notstarted_cnt}) Reset(*count);
  for (s_unit* units : {&base_work_qty, &base_equip_qty, &var_work_qty, &var_equip_qty}) Reset(*units);
  for (s_cost* cost : {&base_expense_cost, &base_work_cost, &base_mat_cost, &base_equip_cost, &base_cost,
                       &var_expense_cost, &var_work_cost, &var_mat_cost, &var_equip_cost, &var_cost})
    Reset(*cost);
  // Computed again from the baseline on the next request.
  for (s_unit* units : {&sched_work_qty, &bac_work, &target_work_qty}) Reset(*units);
  for (s_cost* cost : {&bac, &bcwp}) Reset(*cost);
  // Measured from the removed baseline's budget.
  Reset(perfm_complete_pct);
}

}  // namespace primavera::model

namespace primavera::document {

namespace {

using model::ActivityRecord;
using model::Project;
using model::Reset;
using model::WBSRecord;

void ApplyToActivity(ActivityRecord& a, const ActivityRecord& b, int slot) {
  switch (slot) {
    case ProjectBaseline: a.ApplyProjectBaseline(b); break;
    case PrimaryBaseline: a.ApplyPrimaryBaseline(b); break;
    case SecondaryBaseline: a.ApplySecondaryBaseline(b); break;
    case TertiaryBaseline: a.ApplyTertiaryBaseline(b); break;
  }
}

void ApplyToWBS(WBSRecord& w, WBSRecord& b, int slot) {
  switch (slot) {
    case ProjectBaseline: w.ApplyProjectBaseline(b); break;
    case PrimaryBaseline: w.ApplyPrimaryBaseline(b); break;
    case SecondaryBaseline: w.ApplySecondaryBaseline(b); break;
    case TertiaryBaseline: w.ApplyTertiaryBaseline(b); break;
  }
}

// The start and finish members of the primary, secondary and tertiary slots.
template <typename Record>
std::pair<s_date*, s_date*> SlotDates(Record& r, int slot) {
  switch (slot) {
    case PrimaryBaseline: return {&r.primary_base_start_date, &r.primary_base_end_date};
    case SecondaryBaseline: return {&r.secondary_base_start_date, &r.secondary_base_end_date};
    default: return {&r.tertiary_base_start_date, &r.tertiary_base_end_date};
  }
}

}  // namespace

namespace {

void ClearActivitySlot(ActivityRecord& a, int slot) {
  switch (slot) {
    case ProjectBaseline: a.ClearProjectBaseline(); break;
    case PrimaryBaseline: a.ClearPrimaryBaseline(); break;
    case SecondaryBaseline: a.ClearSecondaryBaseline(); break;
    case TertiaryBaseline: a.ClearTertiaryBaseline(); break;
  }
}

// A project or WBS element: slot 0 clears its project-baseline values, the
// other slots their start and finish.
template <typename Record>
void ClearSlotOfRecord(Record& r, int slot) {
  if (slot == ProjectBaseline) {
    r.ClearProjectBaseline();
    return;
  }
  auto [start, finish] = SlotDates(r, slot);
  Reset(*start);
  Reset(*finish);
}

void ClearWBSSlot(WBSRecord& w, int slot) {
  ClearSlotOfRecord(w, slot);
  if (slot == ProjectBaseline) return;
  // The finish's cache id is the start's minus one: 482/483, 484/485, 486/487.
  const int start_id = 481 + 2 * slot;
  w.value_cache.erase(start_id);
  w.value_cache.erase(start_id - 1);
}

// The slot's values of every record `belongs` accepts (by its proj_id).
template <typename Belongs>
void ClearSlotOf(Document& current, int slot, Belongs belongs) {
  if (slot < 0 || slot >= kBaselineSlotCount) return;
  for (const auto& a : current.task_list)
    if (belongs(a->proj_id)) ClearActivitySlot(*a, slot);
  for (const auto& p : current.project_list)
    if (belongs(p->proj_id)) ClearSlotOfRecord(*p, slot);
  for (const auto& w : current.projwbs_list)
    if (belongs(w->proj_id)) ClearWBSSlot(*w, slot);
}

// Earned value and the percents measured against the project baseline.
template <typename Belongs>
void RecomputeEarnedValueOf(Document& current, Belongs belongs) {
  for (const auto& a : current.task_list)
    if (belongs(a->proj_id)) a->ComputeEarnedValue();
  for (const auto& w : current.projwbs_list) {
    if (!belongs(w->proj_id)) continue;
    w->bac = s_cost(w->SumActivityValue(103));
    w->bcwp = s_cost(w->SumActivityValue(111));
    w->perfm_complete_pct = w->ComputePerformancePercentComplete();
    w->effort_complete_pct = w->ComputeUnitsPercentComplete();
    w->drtn_complete_pct = w->ComputeDurationPercentComplete();
    w->expense_complete_pct = w->ComputeExpensePercentComplete();
  }
  for (const auto& p : current.project_list) {
    if (!belongs(p->proj_id)) continue;
    p->ComputeEarnedValueTotals();
    p->effort_complete_pct = p->ComputeUnitsPercentComplete();
    p->drtn_complete_pct = p->ComputeDurationPercentComplete();
    p->expense_complete_pct = p->ComputeExpensePercentComplete();
  }
}

// Every project, or one project by its id.
struct AnyProject {
  bool operator()(const s_unsigned_long&) const { return true; }
};
struct OneProject {
  s_unsigned_long id;
  bool operator()(const s_unsigned_long& proj_id) const {
    return proj_id.is_null == id.is_null && proj_id.value == id.value;
  }
};

// The start and finish of the other slots, from the baseline project.
void TakeProjectSlotDates(Project& p, Project& q, int slot) {
  auto [start, finish] = SlotDates(p, slot);
  *start = s_date(q.GetFieldValue(334)->as_time());
  *finish = s_date(q.GetFieldValue(326)->as_time());
}

}  // namespace

void ClearBaselineSlot(Document& current, int slot) { ClearSlotOf(current, slot, AnyProject{}); }

void ClearBaselineSlotOfProject(Document& current, Project& project, int slot) {
  ClearSlotOf(current, slot, OneProject{project.proj_id});
}

void TransferXerBaseline(Document& current, Document& baseline, int slot) {
  if (slot < 0 || slot >= kBaselineSlotCount) return;
  const BaselineMatcher matcher(baseline);
  for (const auto& a : current.task_list)
    if (const ActivityRecord* b = matcher.FindActivity(a->task_code)) ApplyToActivity(*a, *b, slot);

  for (const auto& w : current.projwbs_list)
    if (WBSRecord* b = matcher.FindWBS(*w)) ApplyToWBS(*w, *b, slot);
  // Project-level elements take their values once more from the baseline's
  // own project level, whatever the baseline project is called.
  if (WBSRecord* root = matcher.FirstProjectRoot())
    for (const auto& w : current.projwbs_list)
      if (!w->parent) ApplyToWBS(*w, *root, slot);

  // A baseline file without a project has nothing to give the projects.
  Project* q = matcher.FirstProject();
  if (!q) return;
  if (slot == ProjectBaseline) {
    for (const auto& p : current.project_list) p->ApplyProjectBaseline(*q);
    return;
  }
  for (const auto& p : current.project_list) TakeProjectSlotDates(*p, *q, slot);
}

void RecomputeEarnedValueFromProjectBaseline(Document& current) { RecomputeEarnedValueOf(current, AnyProject{}); }

void RecomputeEarnedValueOfProject(Document& current, Project& project) {
  RecomputeEarnedValueOf(current, OneProject{project.proj_id});
}

void TransferXmlBaseline(Document& current, Project& project, model::BaselineProjectXML& baseline, int slot) {
  if (slot < 0 || slot >= kBaselineSlotCount) return;
  Project* q = baseline.project();
  if (!q) return;
  Document& records = baseline.records();
  AlignBaselineWBSCodes(current, project.proj_id.value, q->proj_short_name, records.projwbs_list);
  const OneProject belongs{project.proj_id};
  for (const auto& a : current.task_list)
    if (belongs(a->proj_id))
      if (const ActivityRecord* b = baseline.FindActivityByCode(a->task_code)) ApplyToActivity(*a, *b, slot);

  // The first baseline element of each aligned code path.
  std::unordered_map<std::wstring, WBSRecord*> by_path;
  by_path.reserve(records.projwbs_list.size());
  for (const auto& e : records.projwbs_list) by_path.emplace(e->baseline_match_path.text.str(), e.get());
  for (const auto& w : current.projwbs_list) {
    if (!belongs(w->proj_id)) continue;
    const auto it = by_path.find(w->wbs_concat_name.text.str());
    if (it != by_path.end() && IsSameWBSCodePath(w->wbs_concat_name, *it->second)) ApplyToWBS(*w, *it->second, slot);
  }

  if (slot == ProjectBaseline)
    project.ApplyProjectBaseline(*q);
  else
    TakeProjectSlotDates(project, *q, slot);
}

}  // namespace primavera::document
