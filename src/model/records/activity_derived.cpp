// The values an activity derives after an XER or P6 XML load, and its
// earned value.
// The program never schedules: dates, floats and the critical threshold come
// from the file; what is derived here only arranges and totals them.

#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "model/calendar_record.h"
#include "model/records/activity_record.h"
#include "model/records/assignment_record.h"
#include "model/records/expense_records.h"
#include "model/records/notebook_records.h"
#include "model/records/obs_records.h"
#include "model/records/project_record.h"
#include "model/records/relationship_record.h"
#include "model/records/resource_records.h"
#include "model/records/role_records.h"
#include "model/records/step_record.h"
#include "model/records/wbs_record.h"

namespace primavera::model {

namespace {

// Codes of s_activity_type, s_resource_type,
// s_percent_comlete_type and s_earned_value_compute_type.
constexpr int32_t kLevelOfEffort = 2;
constexpr int32_t kStartMilestone = 3;
constexpr int32_t kFinishMilestone = 4;
constexpr int32_t kWBSSummary = 5;
constexpr int32_t kLabor = 0;
constexpr int32_t kNonlabor = 1;
constexpr int32_t kMaterial = 2;
constexpr int32_t kPercentByUnits = 3;
constexpr int32_t kActualStart = 1;
constexpr int32_t kActualFinish = 2;
constexpr int32_t kConstrainedStart = 3;
constexpr int32_t kConstrainedFinish = 4;

bool IsStartConstraint(int32_t code) { return code >= 2 && code <= 5; }
bool IsFinishConstraint(int32_t code) { return code >= 6 && code <= 9; }

// Work and units as the derivations write them: kind 0, the default
// factors, no label.
s_unit Units(double value) { return s_unit(value, Work); }

double Hours(uint32_t minutes) { return minutes / 60.0; }

// over / under, or `otherwise` when under is 0 or the quotient is no finite
// number: values at the edge of a double make sums and products of infinity,
// and a percent or index of NaN or infinity is no value to show.
double Ratio(double over, double under, double otherwise = 0.0) {
  if (under == 0) return otherwise;
  const double ratio = over / under;
  return std::isfinite(ratio) ? ratio : otherwise;
}

// 100 times a fraction, or 0 when that is no finite number: a ratio of
// values at the edge of a double is finite where its hundredfold may not be.
s_percent PercentOf(double fraction) {
  const double percent = 100 * fraction;
  return s_percent(std::isfinite(percent) ? percent : 0.0);
}

// The project's data date in seconds; an activity without a project counts
// from 0, so nothing is taken as progressed past it.
int64_t DataDateSeconds(Project* project) { return project ? project->GetFieldValue(325)->as_time() : 0; }

// "Compares equal to 0" in the sense of the value's own class (costs and
// units within their tolerance).
template <typename Value>
bool IsZero(const Value& value) {
  return value.equals(Value(0.0));
}
bool IsZero(const s_unit& value) { return value.equals(Units(0)); }

void Blank(s_date& date) { date.is_blank = true; }

// The start or finish dates of a baseline slot, made blank. A slot that was
// never written reads as its defaults, which are blank already.
template <typename Block>
void BlankBaselineFinishes(LazyBlock<Block>& slot) {
  if (!slot.allocated()) return;
  Block& block = slot.edit();
  Blank(block.base_end_date);
  Blank(block.act_end_date);
  Blank(block.early_end_date);
  Blank(block.late_end_date);
}

template <typename Block>
void BlankBaselineStarts(LazyBlock<Block>& slot) {
  if (!slot.allocated()) return;
  Block& block = slot.edit();
  Blank(block.base_start_date);
  Blank(block.act_start_date);
  Blank(block.early_start_date);
  Blank(block.late_start_date);
}

// Labor, nonlabor and material costs of one kind of total.
struct CostKinds {
  double work = 0, equip = 0, mat = 0;
};

}  // namespace

void ActivityRecord::PostLoadXER() { DeriveAfterLoad(false); }

void ActivityRecord::PostLoadXML() { DeriveAfterLoad(true); }

void ActivityRecord::BuildRelationshipValues() {
  if (relationship_values_.load(std::memory_order_acquire) == kRelationshipValuesBuilt) return;
  // Readers are few and the build is short: one lock for every activity.
  static std::mutex building;
  const std::lock_guard lock(building);
  const uint8_t state = relationship_values_.load(std::memory_order_relaxed);
  if (state == kRelationshipValuesBuilt) return;
  BuildRelationshipValuesNow(state == kRelationshipValuesFromXML);
  relationship_values_.store(kRelationshipValuesBuilt, std::memory_order_release);
}

void ActivityRecord::BuildRelationshipValuesNow(bool xml) {
  // A relationship whose other activity is not in the file has no id to
  // show and is left out of the list. Built in one buffer and stored once:
  // a text block is made per list, not per id.
  const auto list_ids = [this, xml](const std::vector<RelationshipRecord*>& relationships, bool predecessor_side,
                                    s_string& list) {
    thread_local std::wstring text;
    text.assign(list.text.view());
    for (const RelationshipRecord* relationship : relationships) {
      if (!xml && relationship->lag_hr_cnt.value != 0) has_lag = s_bool(true);
      const ActivityRecord* other = predecessor_side ? relationship->predecessor : relationship->successor;
      if (!other) continue;
      if (!text.empty()) text += L", ";
      text += other->task_code.text.view();
    }
    list.text = text;
    if (!list.text.empty()) list.is_null = false;
  };
  list_ids(predecessors, true, pred_list);
  list_ids(successors, false, succ_list);
}

void ActivityRecord::DeriveAfterLoad(bool xml) {
  // The resource texts below read records scattered over
  // memory, each through the one before: they are asked for in steps (the
  // records, then what they point at, then the texts' blocks), each step
  // while the work in between hides the wait.
  for (const AssignmentRecord* assignment : assignments) {
    __builtin_prefetch(&assignment->resource);
    __builtin_prefetch(&assignment->role);
    __builtin_prefetch(&assignment->target_cost);
    __builtin_prefetch(&assignment->rsrc_type);
  }
  const int32_t status = status_code.code;
  const int32_t type = task_type.code;
  const int64_t data_date = DataDateSeconds(project);

  // A WBS summary shows its planned span even where one end is missing.
  if (!xml && type == kWBSSummary) {
    if (target_start_date.is_null && !target_end_date.is_null) {
      target_start_date = target_end_date;
      restart_date = target_start_date;
    } else if (!target_start_date.is_null && target_end_date.is_null) {
      target_end_date = target_start_date;
      reend_date = target_end_date;
    } else if (target_start_date.is_null && target_end_date.is_null && project) {
      if (!project->plan_start_date.is_null) target_start_date = target_end_date = project->plan_start_date;
      if (!project->plan_end_date.is_null) {
        target_end_date = project->plan_end_date;
        if (target_start_date.is_null) target_start_date = target_end_date;
      }
      restart_date = target_start_date;
      reend_date = target_end_date;
    }
  }

  // Counters that group rows add up.
  row_count = s_int(1);
  taskrsrc_cnt = s_int(static_cast<int32_t>(assignments.size()));

  // The start and finish shown; a P6 XML file carries them.
  if (!xml) {
    start_date = act_start_date;
    end_date = reend_date;
  }
  if (status == s_activity_status::kCompleted) {
    if (!xml) end_date = act_end_date;
    end_date.marker = kActualFinish;
    start_date.marker = kActualStart;
    act_progress_date = end_date;
    complete_cnt = s_int(1);
  } else if (status == s_activity_status::kInProgress) {
    start_date.marker = kActualStart;
    act_progress_date = restart_date;
    active_cnt = s_int(1);
  } else {
    if (!xml && restart_date.is_null) {
      start_date = early_start_date;
      restart_date = early_start_date;
    } else if (!xml) {
      start_date = restart_date;
    }
    notstarted_cnt = s_int(1);
  }

  // Progress never runs past the data date of a started activity.
  if (status != s_activity_status::kCompleted && start_date.seconds < data_date && act_progress_date.seconds > data_date)
    act_progress_date = s_date(data_date);
  act_progress_date.marker = 0;

  // A constrained side shows "*", unless it is actual already.
  if (start_date.marker != kActualStart && IsStartConstraint(cstr_type.code))
    start_date.marker = kConstrainedStart;
  else if (end_date.marker != kActualFinish && IsFinishConstraint(cstr_type.code))
    end_date.marker = kConstrainedFinish;

  if (xml) {
    // The early and late dates shown are the remaining ones; a missing one
    // shows nothing.
    const auto take = [](s_date& target, const s_date& source) {
      if (source.is_null)
        target.is_null = true;
      else
        target = source;
    };
    take(late_start_date, rem_late_start_date);
    take(late_end_date, rem_late_end_date);
    take(early_start_date, restart_date);
    take(early_end_date, reend_date);
    // The total float, from the finishes or else the starts, in working
    // hours of the activity calendar.
    if (calendar) {
      const s_date* late = nullptr;
      const s_date* early = nullptr;
      if (!late_end_date.is_null && !early_end_date.is_null) {
        late = &late_end_date, early = &early_end_date;
      } else if (!late_start_date.is_null && !early_start_date.is_null) {
        late = &late_start_date, early = &early_start_date;
      }
      if (!late) {
        total_float_hr_cnt = s_dur();
      } else if (late->seconds < early->seconds) {
        total_float_hr_cnt = s_dur(-Hours(calendar->GetWorkingMinutes(*late, *early)));
      } else {
        total_float_hr_cnt = s_dur(Hours(calendar->GetWorkingMinutes(*early, *late)));
      }
    }
  }

  // Milestones show one side only; the values stay for sorting and roll-ups.
  if (type == kStartMilestone) {
    for (s_date* date : {&end_date, &act_end_date, &target_end_date, &reend_date, &early_end_date, &late_end_date,
                         &rem_late_end_date})
      Blank(*date);
    BlankBaselineFinishes(project_baseline);
    BlankBaselineFinishes(primary_baseline);
    BlankBaselineFinishes(secondary_baseline);
    BlankBaselineFinishes(tertiary_baseline);
  } else if (type == kFinishMilestone) {
    for (s_date* date : {&start_date, &act_start_date, &early_start_date, &late_start_date, &target_start_date,
                         &restart_date, &rem_late_start_date})
      Blank(*date);
    BlankBaselineStarts(project_baseline);
    BlankBaselineStarts(primary_baseline);
    BlankBaselineStarts(secondary_baseline);
    BlankBaselineStarts(tertiary_baseline);
  }

  // Durations on the activity calendar, less the suspended time.
  if (calendar) {
    double total = Hours(calendar->GetWorkingMinutes(start_date, end_date));
    if (!suspend_date.is_null && !resume_date.is_null && suspend_date.seconds < end_date.seconds) {
      const s_date& until = resume_date.seconds < end_date.seconds ? resume_date : end_date;
      total -= Hours(calendar->GetWorkingMinutes(suspend_date, until));
    }
    total_drtn_hr_cnt = s_dur(total);

    const int64_t progress = act_progress_date.seconds;
    const bool suspended_at_progress = !suspend_date.is_null && suspend_date.seconds < progress &&
                                       (resume_date.is_null || resume_date.seconds > progress);
    double actual = 0;
    if (suspended_at_progress) {
      actual = calendar->GetWorkingMinutes(start_date, suspend_date) / 60;  // whole hours
    } else {
      actual = Hours(calendar->GetWorkingMinutes(act_start_date, act_progress_date));
      if (!suspend_date.is_null && !resume_date.is_null && suspend_date.seconds < progress &&
          resume_date.seconds <= progress)
        actual -= Hours(calendar->GetWorkingMinutes(suspend_date, resume_date));
    }
    act_drtn_hr_cnt = s_dur(actual >= 0 ? actual : 0.0);
  }

  // Critical by the project's threshold, compared in hours: a project
  // without the column holds a blank duration, which sorts after every
  // float and would make every activity critical.
  const double threshold = project ? project->critical_drtn_hr_cnt.value : 0.0;
  if (!total_float_hr_cnt.is_blank && type != kLevelOfEffort && status != s_activity_status::kCompleted &&
      total_float_hr_cnt.value <= threshold)
    critical_flag = s_bool(true);

  // Resource and role texts, built in buffers and stored once. The buffers
  // are the thread's own and keep their room from one activity to the next:
  // a list costs its one text block, not a string grown step by step.
  thread_local std::wstring resources, emails, roles, role_codes;
  resources.assign(resource_list.text.view());
  emails.assign(resource_email_list.text.view());
  roles.assign(role_list.text.view());
  role_codes.assign(role_code_list.text.view());
  for (size_t i = 0; i < assignments.size(); ++i) {
    const AssignmentRecord* assignment = assignments[i];
    if (const ResourceRecord* resource = assignment->resource) {
      resources += resource->rsrc_name.text.view();
      if (i + 1 < assignments.size()) resources += L", ";
      if (!resource->email_addr.text.empty()) {
        if (!emails.empty()) emails += L", ";
        emails += resource->email_addr.text.view();
      }
    }
    // A row without a role keeps its place with a blank, except the first.
    const RoleRecord* role = assignment->role;
    if (!roles.empty()) roles += L",";
    if (role)
      roles += role->role_name.text.view();
    else if (i > 0)
      roles += L" ";
    if (!role_codes.empty()) role_codes += L",";
    if (role)
      role_codes += role->role_short_name.text.view();
    else if (i > 0)
      role_codes += L" ";
  }
  resource_list.text = resources;
  resource_email_list.text = emails;
  role_list.text = roles;
  role_code_list.text = role_codes;
  for (s_string* list : {&resource_list, &resource_email_list, &role_list, &role_code_list})
    if (!list->text.empty()) list->is_null = false;

  // The relationship texts wait for their first reader.
  relationship_values_.store(xml ? kRelationshipValuesFromXML : kRelationshipValuesFromXER, std::memory_order_release);

  // The primary resource as "short name.name".
  if (primary_resource) {
    std::wstring text = primary_resource->rsrc_short_name.text;
    text += L".";
    text += std::wstring_view(primary_resource->rsrc_name.text);
    primary_resource_text = s_string(std::move(text));
  }

  // Step weights and counters.
  DeriveStepValues();

  // Unit totals.
  total_work_qty = Units(remain_work_qty.value + act_work_qty.value);
  total_equip_qty = Units(remain_equip_qty.value + act_equip_qty.value);

  // Costs: from the assignments by resource type; a kind without an
  // assignment is priced from the activity's own units.
  const double price = project ? project->def_cost_per_qty.value : 0.0;
  CostKinds target, actual, remaining;
  bool has_labor = false, has_nonlabor = false;
  for (AssignmentRecord* assignment : assignments) {
    if (xml) {
      assignment->act_ot_cost =
          s_cost(assignment->cost_per_qty.value * assignment->act_ot_qty.value * assignment->ot_factor.value);
    }
    const double t = assignment->target_cost.value;
    const double a = assignment->act_reg_cost.value + assignment->act_ot_cost.value;
    const double r = assignment->remain_cost.value;
    switch (assignment->rsrc_type.code) {
      case kLabor:
        has_labor = true;
        target.work += t, actual.work += a, remaining.work += r;
        break;
      case kNonlabor:
        has_nonlabor = true;
        target.equip += t, actual.equip += a, remaining.equip += r;
        break;
      case kMaterial:
        // A P6 XML file gives a material assignment's actual cost whole.
        target.mat += t, actual.mat += xml ? assignment->act_cost.value : a, remaining.mat += r;
        break;
      default: break;
    }
  }
  if (xml) {
    // What the file gives: the remaining labor cost beside labor
    // assignments, and all three nonlabor costs beside nonlabor ones.
    if (has_labor) remaining.work = remain_work_cost.value;
    if (has_nonlabor) {
      target.equip = target_equip_cost.value;
      actual.equip = act_equip_cost.value;
      remaining.equip = remain_equip_cost.value;
    }
  }
  if (!has_labor) {
    target.work = target_work_qty.value * price;
    actual.work = price * act_work_qty.value;
    remaining.work = remain_work_qty.value * price;
  }
  if (!has_nonlabor) {
    target.equip = target_equip_qty.value * price;
    actual.equip = price * act_equip_qty.value;
    remaining.equip = remain_equip_qty.value * price;
  }
  target_work_cost = s_cost(target.work), target_equip_cost = s_cost(target.equip), target_mat_cost = s_cost(target.mat);
  act_work_cost = s_cost(actual.work), act_equip_cost = s_cost(actual.equip), act_mat_cost = s_cost(actual.mat);
  remain_work_cost = s_cost(remaining.work), remain_equip_cost = s_cost(remaining.equip);
  remain_mat_cost = s_cost(remaining.mat);
  // At completion: what was spent, plus the budget of a job not begun or
  // what remains of one under way.
  if (status == s_activity_status::kCompleted || status == s_activity_status::kNotStarted || status == s_activity_status::kInProgress) {
    CostKinds still_to_come;
    if (status == s_activity_status::kNotStarted) still_to_come = target;
    if (status == s_activity_status::kInProgress) still_to_come = remaining;
    total_work_cost = s_cost(actual.work + still_to_come.work);
    total_equip_cost = s_cost(actual.equip + still_to_come.equip);
    total_mat_cost = s_cost(actual.mat + still_to_come.mat);
  }

  double expense_target = 0, expense_actual = 0, expense_remaining = 0;
  for (const ExpenseRecord* expense : expenses) {
    expense_target += expense->target_cost.value;
    expense_actual += expense->act_cost.value;
    expense_remaining += expense->remain_cost.value;
  }
  target_expense_cost = s_cost(expense_target);
  act_expense_cost = s_cost(expense_actual);
  remain_expense_cost = s_cost(expense_remaining);
  total_expense_cost = s_cost(expense_actual + expense_remaining);

  target_cost = s_cost(target_work_cost.value + target_mat_cost.value + target_equip_cost.value + expense_target);
  act_cost = s_cost(act_work_cost.value + act_mat_cost.value + act_equip_cost.value + expense_actual);
  remain_cost = s_cost(remain_work_cost.value + remain_mat_cost.value + remain_equip_cost.value + expense_remaining);
  total_cost = s_cost(total_work_cost.value + total_mat_cost.value + total_equip_cost.value + total_expense_cost.value);

  // Feedback, shown with its separators as spaces.
  if (!xml && feedback) task_fdbk = feedback->GetPlainText();

  // Percents complete.
  const bool milestone = type == kStartMilestone || type == kFinishMilestone;
  const double steps_pct = GetStepsPercentComplete();
  // A completed activity whose durations or units give no fraction (one of
  // no duration, or no units) is all done, not 0 % done.
  const bool completed = status == s_activity_status::kCompleted;
  double by_duration = 0;
  if (milestone) {
    by_duration = status == s_activity_status::kNotStarted ? 0 : 1;
  } else if (target_drtn_hr_cnt.value != 0 && target_drtn_hr_cnt.value > remain_drtn_hr_cnt.value) {
    by_duration = Ratio(target_drtn_hr_cnt.value - remain_drtn_hr_cnt.value, target_drtn_hr_cnt.value);
  } else if (completed) {
    by_duration = 1;
  }
  double by_units = 0;
  if (!milestone) {
    const double done = act_work_qty.value + act_equip_qty.value;
    const double at_completion = done + remain_work_qty.value + remain_equip_qty.value;
    if (completed)
      by_units = 1;
    else
      by_units = Ratio(done, at_completion);
  }
  double physical = 0;
  if (project && project->step_complete_flag.value) {
    if (milestone)
      physical = Ratio(steps_pct, 100);
    else if (completed && complete_pct_type.code != kPercentByUnits)
      physical = 1;
    else if (status == s_activity_status::kInProgress)
      physical = Ratio(phys_complete_pct.value, 100);
    else
      physical = Ratio(steps_pct, 100);
  } else if (milestone) {
    physical = completed ? 1 : 0;
  } else {
    physical = Ratio(phys_complete_pct.value, 100);
  }
  double shown = 0;
  switch (complete_pct_type.code) {
    case 1: shown = physical; break;
    case 2: shown = by_duration; break;
    case kPercentByUnits: shown = by_units; break;
    default: break;
  }
  complete_pct = PercentOf(shown);
  drtn_complete_pct = PercentOf(by_duration);
  effort_complete_pct = PercentOf(by_units);
  phys_complete_pct = PercentOf(physical);

  // Performance percent complete by the WBS element's technique.
  if (wbs) {
    switch (wbs->ev_compute_type.code) {
      case 1: perfm_complete_pct = complete_pct; break;
      case 2:
        perfm_complete_pct = effort_complete_pct;
        perfm_complete_pct.is_null = false;
        break;
      case 3:
        if (!wbs->steps.empty()) {
          double done = 0, all = 0;
          for (const WBSStepRecord* step : wbs->steps) {
            const double weight = step->step_wt.is_null ? 0.0 : step->step_wt.value;
            all += weight;
            if (step->complete_flag.value) done += weight;
          }
          // Steps that weigh nothing give 0, never a NaN or an infinity.
          perfm_complete_pct = s_percent(all > 0 ? Ratio(done * 100, all) : 0.0);
        }
        break;
      case 4:
        if (status == s_activity_status::kInProgress || status == s_activity_status::kNotStarted) perfm_complete_pct = s_percent(0);
        if (status == s_activity_status::kCompleted) perfm_complete_pct = s_percent(100);
        break;
      case 5:
        if (status == s_activity_status::kNotStarted) perfm_complete_pct = s_percent(0);
        if (status == s_activity_status::kInProgress) perfm_complete_pct = s_percent(50);
        if (status == s_activity_status::kCompleted) perfm_complete_pct = s_percent(100);
        break;
      case 6:
        if (status == s_activity_status::kNotStarted) perfm_complete_pct = s_percent(0);
        if (status == s_activity_status::kInProgress)
          perfm_complete_pct = xml ? PercentOf(wbs->ev_user_pct.value) : wbs->ev_user_pct;
        if (status == s_activity_status::kCompleted) perfm_complete_pct = s_percent(100);
        break;
      default: break;
    }
  }

  // Expense percent complete.
  expense_complete_pct = s_percent(0);
  if (!IsZero(total_expense_cost))
    expense_complete_pct = s_percent(Ratio(act_expense_cost.value * 100, total_expense_cost.value));

  // Earned value, now that costs and percents are known.
  ComputeEarnedValue();
}

s_double ActivityRecord::ToCompletePerformanceIndex(double bac_value, double bcwp_value, double eac_value,
                                                     double acwp_value) {
  const double work_left = bac_value - bcwp_value;
  const double estimate_left = eac_value - acwp_value;
  if (work_left > -0.01 && work_left < 0.01) return s_double(0);
  if (estimate_left > -0.01 && estimate_left < 0.01) {
    s_double none(0);
    none.is_null = none.is_blank = true;
    return none;
  }
  return s_double(Ratio(work_left, estimate_left));
}

void ActivityRecord::ComputeEarnedValue() {
  if (!calendar) return;
  const s_date data_date(DataDateSeconds(project));
  const ActivityBaseline& baseline = project_baseline.get();
  const s_date& bs = baseline.base_start_date;
  const s_date& bf = baseline.base_end_date;
  // A calendar without a usable day length measures in 8-hour days.
  const double day_hours = calendar->GetHourFactors().hours_per_day;
  const auto days = [&](const s_date& from, const s_date& to) {
    return Hours(calendar->GetWorkingMinutes(from, to)) / day_hours;
  };

  // Baseline days elapsed by the data date.
  double elapsed = 0;
  if (data_date.greater(bf))
    elapsed = days(bs, bf);
  else if (data_date.greater(bs))
    elapsed = days(bs, data_date);

  // Budget, earned value and actual cost.
  if (!baseline.base_work_cost.is_null && !baseline.base_equip_cost.is_null && !baseline.base_expense_cost.is_null &&
      !baseline.base_mat_cost.is_null)
    bac = s_cost(baseline.base_work_cost.value + baseline.base_equip_cost.value + baseline.base_expense_cost.value +
                 baseline.base_mat_cost.value);
  if (!bac.is_null && !perfm_complete_pct.is_null) bcwp = s_cost(Ratio(perfm_complete_pct.value * bac.value, 100));
  acwp = s_cost(act_cost.value);
  cpi = s_double(IsZero(acwp) ? 0.0 : Ratio(bcwp.value, acwp.value));

  // Schedule percent complete.
  double scheduled = 0;
  if (task_type.code == kFinishMilestone) {
    scheduled = bf.less(data_date) ? 100 : 0;
  } else if (task_type.code == kStartMilestone) {
    scheduled = bs.less(data_date) ? 100 : 0;
  } else {
    const double baseline_days = days(bs, bf);
    scheduled = Ratio(elapsed * 100, baseline_days);
  }
  sched_complete_pct = s_percent(scheduled);

  // Planned value, in costs and in labor units.
  bcws = s_cost(Ratio(sched_complete_pct.value * bac.value, 100));
  const double base_work = baseline.base_work_qty.value;
  sched_work_qty = Units(Ratio(sched_complete_pct.value * base_work, 100));
  perfm_work_qty = Units(Ratio(base_work * perfm_complete_pct.value, 100));

  // Earned value in labor units.
  GetFieldValue(190);  // gives the actual labor units their calendar's factors first
  const double actual_work = act_work_qty.value;
  const double earned_work = perfm_work_qty.value;
  const double planned_work = sched_work_qty.value;
  av_work = Units(planned_work - actual_work);
  bac_work = Units(base_work);
  cpi_work = s_double(IsZero(act_work_qty) ? 0.0 : Ratio(earned_work, actual_work));
  cv_work = Units(earned_work - actual_work);
  cvi_work = s_double(IsZero(perfm_work_qty) ? 0.0 : Ratio(cv_work.value, earned_work));
  eac_work = Units(bac_work.value + actual_work - earned_work);
  etc_work_qty = Units(eac_work.value - actual_work);
  spi_work = s_double(IsZero(sched_work_qty) ? 0.0 : Ratio(earned_work, planned_work));
  sv_work = Units(earned_work - planned_work);
  svi_work = s_double(IsZero(sched_work_qty) ? 0.0 : Ratio(sv_work.value, planned_work));
  vac_work = Units(base_work - eac_work.value);

  // Earned value in costs.
  av = s_cost(bcws.value - acwp.value);
  cv = s_cost(bcwp.value - act_cost.value);
  cvi = s_double(IsZero(bcwp) ? 0.0 : Ratio(cv.value, bcwp.value));
  eac = s_cost(act_cost.value + bac.value - bcwp.value);
  etc = s_cost(eac.value - act_cost.value);
  spi = s_double(IsZero(bcws) ? 0.0 : Ratio(bcwp.value, bcws.value));
  sv = s_cost(bcwp.value - bcws.value);
  svi = s_double(IsZero(bcws) ? 0.0 : Ratio(sv.value, bcws.value));
  tcpi = ToCompletePerformanceIndex(bac.value, bcwp.value, eac.value, acwp.value);
  vac = s_cost(bac.value - eac.value);
}

}  // namespace primavera::model
