#pragma once
// A project: one row of PROJECT (or one Project element of a P6 XML file).
//
// `ProjectBase` holds the columns of the table, shared with the baseline
// projects of a P6 XML file. `Project` adds the summaries computed from its
// WBS tree and activities, the members that receive baseline values, the
// values of a P6 XML project node and the links into the model. The document
// owns the record (CreateProject sets `document` and `load_index`); pointers
// and lists refer to records of the same document and own nothing.

#include <vector>

#include "model/record_base.h"
#include "model/records/summary_values.h"

namespace primavera::model {

class ActivityRecord;
class CalendarRecord;
class ProjectCodeAssignmentRecord;
class ScheduleOptionsRecord;
class WBSRecord;

class ProjectBase {
 public:
  ProjectBase() = default;
  ProjectBase(const ProjectBase&) = delete;
  ProjectBase& operator=(const ProjectBase&) = delete;
  virtual ~ProjectBase() = default;

  virtual bool IsBaselineProject() const { return false; }

  s_unsigned_long proj_id = NullId();
  s_unsigned_long acct_id = NullId();
  s_unsigned_long orig_proj_id = NullId();
  s_unsigned_long source_proj_id = NullId();
  s_unsigned_long base_type_id = NullId();
  // Resolved into `Project::default_calendar`.
  s_unsigned_long clndr_id = NullId();
  s_unsigned_long sum_base_proj_id = NullId();
  s_unsigned_long rsrc_id = NullId();
  s_unsigned_long checkout_user_id = NullId();
  s_unsigned_long last_fin_dates_id = NullId();
  s_int fy_start_month_num = NullInteger();
  s_bool chng_eff_cmp_pct_flag{false};
  s_bool rsrc_self_add_flag{true};
  s_bool allow_complete_flag{false};
  s_bool rsrc_multi_assign_flag{true};
  s_bool checkout_flag{false};
  s_bool project_flag{true};
  s_bool step_complete_flag{false};
  s_bool cost_qty_recalc_flag{false};
  s_bool sum_only_flag{false};
  s_bool batch_sum_flag{true};
  s_string name_sep_char;
  // The P6 code word of the default percent-complete type.
  s_string def_complete_pct_type{L"CP_Drtn"};
  s_string proj_short_name;
  s_int task_code_base = NullInteger();
  s_int task_code_step = NullInteger();
  s_int priority_num = NullInteger();
  s_int wbs_max_sum_level = NullInteger();
  s_string risk_level;
  s_int strgy_priority_num = NullInteger();
  s_int last_checksum = NullInteger();
  s_double def_cost_per_qty = NullNumber();
  // The data date.
  s_date last_recalc_date;
  s_date plan_start_date;
  s_date plan_end_date;
  s_date scd_end_date;
  s_date add_date;
  // Only a P6 XML file gives these two; the XER columns are not read.
  s_date sum_data_date;
  s_date last_tasksum_date;
  s_date fcst_start_date;
  s_string def_duration_type;
  s_string task_code_prefix;
  s_string guid;
  s_string def_qty_type;
  s_string add_by_name;
  s_string web_local_root_path;
  s_string proj_url;
  s_rate_type def_rate_type = NullRateType();
  s_bool act_this_per_link_flag{true};
  s_string def_task_type{L"TT_Task"};
  s_bool act_pct_link_flag{false};
  s_bool add_act_remain_flag = NullFlag();
  // Activities whose total float is at most this many hours are critical.
  s_dur critical_drtn_hr_cnt;
  s_string critical_path_type;
  s_bool task_code_prefix_flag = NullFlag();
  s_bool def_rollup_dates_flag{true};
  s_bool rem_target_link_flag{true};
  s_bool reset_planned_flag{true};
  s_bool allow_neg_act_flag{false};
  s_bool msp_managed_flag{false};
  s_bool msp_update_actuals_flag{false};
  s_date checkout_date;
  s_string sum_assign_level{L"SL_Taskrsrc"};
  s_bool use_project_baseline_flag{true};
  s_bool ts_rsrc_vw_compl_asgn_flag{false};
  s_bool ts_rsrc_mark_act_finish_flag{false};
  s_bool ts_rsrc_vw_inact_actv_flag{false};
  s_string cr_external_key;
  s_date apply_actuals_date;
  s_string intg_proj_type;

 protected:

 private:
  static s_bool NullFlag() { return Null(s_bool(false)); }
  static s_rate_type NullRateType() {
    s_rate_type type;
    type.code = 0;
    type.is_null = true;
    return type;
  }
};

class Project : public ProjectBase, public SummaryValues {
 public:
  Project() = default;

  bool IsBaselineProject() const override { return false; }

  // The appends keep the order of the calls and do not test for duplicates.
  void AddActivity(ActivityRecord* activity) { activities.push_back(activity); }
  void AddWBS(WBSRecord* element) { wbs_elements.push_back(element); }
  void AddCodeAssignment(ProjectCodeAssignmentRecord* assignment) { code_assignments.push_back(assignment); }
  // After an XER load: the node type, the labor-unit sums and three percents.
  void PostLoadXER();

  // --- Roll-ups and field values (project_field_values.cpp) ---
  // The value shown under a project field id: a member, a value of the root
  // WBS element, a user-defined or project-code value, or the shared null
  // value. Summaries are rolled up from `root_wbs` on first request, kept in
  // the member and shared through the root's value cache. Never null; the
  // caller never deletes it.
  const s_val* GetFieldValue(uint32_t field_id);
  // The working hours from the BL project start to finish on the root's
  // calendar; null without both dates or without that calendar.
  s_dur ComputeBaselineDuration();
  // BL project duration minus at completion duration; null while the former is.
  s_dur ComputeBaselineDurationVariance();
  // Replaces `sched_work_qty`, `bac_work` and `target_work_qty` with the sums
  // over every WBS element of the project.
  void RollUpWBSUnits();
  double SumWBSPlannedValueUnits();
  double SumWBSBudgetAtCompletionUnits();
  double SumWBSBudgetedUnits();
  // Sets `bcwp` and `bac` from the activities and the performance percent.
  void ComputeEarnedValueTotals();
  s_percent ComputeUnitsPercentComplete();
  s_percent ComputePerformancePercentComplete();
  s_percent ComputeDurationPercentComplete();
  s_percent ComputeExpensePercentComplete();

  // A project percent: numerator / denominator * 100. A numerator within
  // 0.001 of zero gives 0 (not null); otherwise a denominator within 0.001
  // of zero gives a null 0, so no infinity or NaN is ever shown.
  static s_percent PercentOf(double numerator, double denominator);

  // --- Project baseline (baseline_transfer.cpp) ---
  // Copies the values of a baseline project into the project-baseline
  // members; the costs and the duration come from the summaries that
  // WBSRecord::ApplyProjectBaseline has just cached in `root_wbs`, so the
  // WBS elements are applied first.
  void ApplyProjectBaseline(Project& baseline);
  // Resets the baseline members and the values computed from them on request.
  void ClearProjectBaseline();

  // 2, the project level, from construction on.
  s_node_type node_type = ProjectNodeType();
  s_int load_index = NullInteger();
  // The summaries of SummaryValues come from the root WBS element.

  // --- Baseline values, with those of SummaryValues ---
  s_string baseline_name;
  s_date baseline_data_date;

  // --- The project node of a P6 XML file; an XER load leaves them null ---
  s_unsigned_long node_wbs_id = NullId();
  s_unsigned_long node_obs_id = NullId();
  s_string node_short_name;
  s_string node_name;
  s_unsigned_long node_parent_id = NullId();
  s_project_status node_status = Null(s_project_status());
  s_date node_anticip_start_date;
  s_date node_anticip_end_date;
  s_cost node_indep_remain_total_cost = Null(s_cost());
  s_unit node_indep_remain_work_qty;
  s_cost node_orig_cost = Null(s_cost());
  s_earned_value_compute_type node_ev_compute_type = Null(s_earned_value_compute_type());

  // --- Links (not owned) ---
  // Null when the file has no schedule options for the project.
  ScheduleOptionsRecord* schedule_options = nullptr;
  document::Document* document = nullptr;
  std::vector<ActivityRecord*> activities;
  // Every element of the project, the root included.
  std::vector<WBSRecord*> wbs_elements;
  // The project-level element; null until linked.
  WBSRecord* root_wbs = nullptr;
  CalendarRecord* default_calendar = nullptr;
  std::vector<ProjectCodeAssignmentRecord*> code_assignments;

 private:
  // The summaries the three percents of PostLoadXER roll up, taken from the
  // root element's tree in one walk for the totals and one for the dates.
  void FillLoadSummaries();

  static s_node_type ProjectNodeType() {
    s_node_type type;
    type.code = 2;
    return type;
  }
};

}  // namespace primavera::model
