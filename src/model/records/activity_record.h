#pragma once
// An activity: one row of TASK (or one P6 XML Activity, or one spreadsheet
// row, or one added in progress-update mode) and every value the program
// derives for it: the start and finish it shows, durations, unit and cost
// totals, percents, earned value, the four baseline slots, the texts that list
// its resources, roles and relationships, and counters that summary rows add.
//
// The document owns the record (CreateActivity sets `document` and
// `load_index`). Every pointer and list refers to records of the same
// document, or of the same baseline project, is set by a link step, owns
// nothing and is null (empty) when nothing matched. Members are read directly
// by views, filters, reports and the progress-update store.
//
// The record is the largest of the model and a schedule holds 100,000 of
// them, so the baseline slots, which most documents never fill, live in
// blocks allocated on first write: an unfilled slot reads as a shared block
// of defaults (null, blank, 0), which is exactly what a cleared slot holds.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/record_base.h"

namespace primavera::model {

class ActivityCodeAssignmentRecord;
class ActivityFeedbackRecord;
class ActivityNoteRecord;
class ActivityStepRecord;
class AssignmentRecord;
class CalendarRecord;
class ExpenseRecord;
class Project;
class RelationshipRecord;
class ResourceRecord;
class TaskMemoRecord;
class WBSRecord;

// The dates a baseline slot takes from the matching baseline activity. The
// members carry the names of the project-baseline slot: in the primary slot
// `base_end_date` is the primary baseline finish (`primary_base_end_date`),
// in the secondary and tertiary slots `secondary_base_end_date` and
// `tertiary_base_end_date`; `act_end_date` and the others are the slot's
// actual, early and late dates.
struct ActivityBaselineDates {
  s_date base_end_date;
  s_date base_start_date;
  s_date act_end_date;
  s_date act_start_date;
  s_date early_end_date;
  s_date early_start_date;
  s_date late_end_date;
  s_date late_start_date;
};

// A project-baseline or primary-baseline slot: the dates, durations, status,
// counters, units, percents and costs of the matching baseline activity, and
// the variances of the current activity against them. In the primary slot
// the `primary_` names map onto these: `primary_base_drtn_hr_cnt` is
// `base_drtn_hr_cnt`, `var_primary_cost` is `var_cost`, and so on.
struct ActivityBaseline : ActivityBaselineDates {
  s_dur base_drtn_hr_cnt;
  s_dur act_drtn_hr_cnt;
  s_dur free_float_hr_cnt;
  s_dur remain_drtn_hr_cnt;
  s_dur total_float_hr_cnt;
  s_activity_status status_code = Code<s_activity_status>(0, true);
  s_int base_complete_cnt = NullInteger();
  s_int base_active_cnt = NullInteger();
  s_int base_notstarted_cnt = NullInteger();
  s_unit base_work_qty;
  s_unit base_equip_qty;
  s_unit act_work_qty;
  s_unit act_equip_qty;
  s_percent_comlete_type complete_pct_type = Code<s_percent_comlete_type>(0, true);
  s_percent calc_phys_complete_pct = Null(s_percent());
  // Baseline at-completion costs and baseline actual costs.
  s_cost base_expense_cost = Null(s_cost());
  s_cost base_work_cost = Null(s_cost());
  s_cost base_mat_cost = Null(s_cost());
  s_cost base_equip_cost = Null(s_cost());
  s_cost base_cost = Null(s_cost());
  s_cost act_expense_cost = Null(s_cost());
  s_cost act_work_cost = Null(s_cost());
  s_cost act_mat_cost = Null(s_cost());
  s_cost act_equip_cost = Null(s_cost());
  s_cost act_cost = Null(s_cost());
  // Variances of the current activity against the slot.
  s_cost var_expense_cost = Null(s_cost());
  s_cost var_work_cost = Null(s_cost());
  s_cost var_mat_cost = Null(s_cost());
  s_cost var_equip_cost = Null(s_cost());
  s_cost var_cost = Null(s_cost());
  s_dur var_drtn_hr_cnt;
  s_dur var_end_date_drtn_hr_cnt;
  s_dur var_start_date_drtn_hr_cnt;
  s_unit var_work_qty;
  s_unit var_equip_qty;
};

class ActivityRecord {
 public:
  ActivityRecord() = default;
  ActivityRecord(const ActivityRecord&) = delete;
  ActivityRecord& operator=(const ActivityRecord&) = delete;
  virtual ~ActivityRecord() = default;

  // The appends keep the order of the calls and do not test for duplicates.
  void AddAssignment(AssignmentRecord* assignment) { assignments.push_back(assignment); }
  void AddPredecessor(RelationshipRecord* relationship) { predecessors.push_back(relationship); }
  void AddSuccessor(RelationshipRecord* relationship) { successors.push_back(relationship); }
  void AddStep(ActivityStepRecord* step) { steps.push_back(step); }
  void AddMemo(TaskMemoRecord* memo) { notebooks.push_back(memo); }
  void AddExpense(ExpenseRecord* expense) { expenses.push_back(expense); }
  void AddCodeAssignment(ActivityCodeAssignmentRecord* assignment) { code_assignments.push_back(assignment); }

  // Gives each step its weight as a percentage of the summed weights of the
  // activity's steps (0 for all when the sum is not positive; an empty
  // weight counts 0) and counts the steps: completed when flagged complete,
  // else in progress when their percent is above 0, else not started. Run
  // after the steps are linked; running it again gives the same values.
  void DeriveStepValues();
  // The derived values after an XER load: the dates shown and their
  // markers, durations, the critical flag, the list texts, steps, unit and
  // cost totals, percents and earned value. Runs once per activity after the
  // link step, so every pointer and list above is already set.
  void PostLoadXER();
  // The same after a P6 XML load, where the file carries the shown start and
  // finish, the floats and several costs: the early and late dates become
  // the remaining ones, the total float is measured from them on the
  // activity calendar, and labor and nonlabor costs kept in the file stay
  // where an assignment of that kind exists.
  void PostLoadXML();
  // After a spreadsheet load the sheet's values stay as read: a row with
  // only a start or only a finish becomes a milestone, and the progress date
  // follows the status. Reads the catalogue's available flags.
  void PostLoadXLS();
  // Builds `pred_list`, `succ_list` and `has_lag` from the relationships
  // the activity had when it was derived, if that is still to do; safe from
  // several threads. The edits that change the relationship lists call it
  // first, so the values stay those of the load.
  void BuildRelationshipValues();
  // The earned-value figures from the project-baseline block, measured on
  // the activity calendar; without a calendar nothing is written. Run again
  // whenever the baseline values change.
  void ComputeEarnedValue();
  // The value shown for a field id: a member, a linked record's field, a
  // user-defined field, an activity or project code, or a financial-period
  // actual. Never null; the caller never deletes it; an id the activity does
  // not answer gives the shared null value. Not read-only: the first request
  // for some durations and units gives them the calendar's hour factors.
  const s_val* GetFieldValue(uint32_t id);
  // The to-complete performance index (bac - bcwp) / (eac - acwp): 0 when the
  // work left is within 0.01 of nothing; null and blank when the estimate
  // left is, since there is then nothing to divide by.
  static s_double ToCompletePerformanceIndex(double bac, double bcwp, double eac, double acwp);
  // The steps' weighted percent complete (0 to 100): the sum of weight
  // percent x percent complete / 100, from the weights DeriveStepValues gave.
  double GetStepsPercentComplete() const;

  // --- Baseline slots (baseline_transfer.cpp) ---
  // Apply copies the values of the matching baseline activity into the slot
  // and, for the project and primary slots, derives this activity's
  // variances against them; the slot should be cleared first. Clear returns
  // the slot to its defaults, the project slot with the earned values that
  // were computed from it.
  void ApplyProjectBaseline(const ActivityRecord& baseline);
  void ApplyPrimaryBaseline(const ActivityRecord& baseline);
  void ApplySecondaryBaseline(const ActivityRecord& baseline);
  void ApplyTertiaryBaseline(const ActivityRecord& baseline);
  void ClearProjectBaseline();
  void ClearPrimaryBaseline();
  void ClearSecondaryBaseline();
  void ClearTertiaryBaseline();

  // --- TASK columns ---
  s_unsigned_long task_id = NullId();
  s_unsigned_long proj_id = NullId();
  s_unsigned_long wbs_id = NullId();
  s_unsigned_long clndr_id = NullId();
  // The primary resource.
  s_unsigned_long rsrc_id = NullId();
  s_double est_wt = NullNumber();
  s_percent phys_complete_pct = Null(s_percent());
  s_bool rev_fdbk_flag = Null(s_bool());
  s_bool lock_plan_flag = Null(s_bool());
  s_bool auto_compute_act_flag = Null(s_bool());
  s_percent_comlete_type complete_pct_type = Code<s_percent_comlete_type>(2, false);
  s_activity_type task_type = Code<s_activity_type>(0, true);
  s_duration_type duration_type = Code<s_duration_type>(3, true);
  // The file's column is recognised and ignored: null, code 1.
  s_review_status review_type;
  s_activity_status status_code = Code<s_activity_status>(0, true);
  s_string task_code;
  s_string task_name;
  s_dur total_float_hr_cnt;
  s_dur free_float_hr_cnt;
  s_dur remain_drtn_hr_cnt;
  s_unit act_work_qty;
  s_unit remain_work_qty;
  s_unit target_work_qty;
  s_dur target_drtn_hr_cnt;
  s_unit target_equip_qty;
  s_unit act_equip_qty;
  s_unit remain_equip_qty;
  s_date cstr_date;
  s_date act_start_date;
  s_date act_end_date;
  s_date late_start_date;
  s_date late_end_date;
  s_date expect_end_date;
  s_date early_start_date;
  s_date early_end_date;
  s_date restart_date;
  s_date reend_date;
  s_date target_start_date;
  s_date target_end_date;
  s_date review_end_date;
  s_date rem_late_start_date;
  s_date rem_late_end_date;
  s_constraint_type cstr_type = Code<s_constraint_type>(0, true);
  s_leveling_priority priority_type = Code<s_leveling_priority>(2, true);
  s_string guid;
  s_string tmpl_guid;
  s_date cstr_date2;
  s_constraint_type cstr_type2 = Code<s_constraint_type>(0, true);
  s_int float_path = NullInteger();
  s_int float_path_order = NullInteger();
  s_unit act_this_per_work_qty;
  s_unit act_this_per_equip_qty;
  s_bool driving_path_flag = Null(s_bool());
  s_date suspend_date;
  s_date resume_date;
  s_date external_early_start_date;
  s_date external_late_end_date;
  s_date update_date;
  s_string update_user;
  s_date create_date;
  s_string create_user;

  // --- Derived dates, flags, lists and counters ---
  s_date act_progress_date;
  // The start and finish shown.
  s_date start_date;
  s_date end_date;
  s_bool critical_flag{false};
  // Names and e-mail addresses of the assigned resources.
  s_string resource_list;
  s_string resource_email_list;
  // Activity ids of the predecessors and successors. With `has_lag` they are
  // built on first request (GetFieldValue or BuildRelationshipValues), not
  // at load: most are never shown, and each reads activities scattered over
  // memory.
  s_string pred_list;
  s_string succ_list;
  // 1 for every activity, so that group rows add up the count.
  s_int row_count{0};
  s_int taskrsrc_cnt{0};
  // 1 when completed, in progress, not started.
  s_int complete_cnt{0};
  s_int active_cnt{0};
  s_int notstarted_cnt{0};
  s_dur act_drtn_hr_cnt{0.0};
  s_dur total_drtn_hr_cnt{0.0};
  // The primary resource's short name, "." and name.
  s_string primary_resource_text;
  s_string role_code_list;
  s_string role_list;
  s_int step_cnt{0};
  s_int step_complete_cnt{0};
  s_int step_active_cnt{0};
  s_int step_notstarted_cnt{0};
  s_string task_fdbk;
  // Read from P6 XML only; its link step makes a note record of it.
  s_string notes_to_resources;
  s_unit total_work_qty;
  s_unit total_equip_qty;

  // --- Baseline slots: project (BL Project), primary (BL1), secondary (BL2), tertiary (BL3) ---
  LazyBlock<ActivityBaseline> project_baseline;
  LazyBlock<ActivityBaseline> primary_baseline;
  LazyBlock<ActivityBaselineDates> secondary_baseline;
  LazyBlock<ActivityBaselineDates> tertiary_baseline;

  // --- Earned value in units ---
  s_unit sched_work_qty;
  s_unit perfm_work_qty;
  s_unit av_work;
  s_unit bac_work;
  s_double cpi_work = NullNumber();
  s_unit eac_work;
  s_unit cv_work;
  s_double cvi_work = NullNumber();
  s_unit etc_work_qty;
  s_double spi_work = NullNumber();
  s_unit sv_work;
  s_double svi_work = NullNumber();
  s_unit vac_work;

  // --- Costs ---
  s_cost act_work_cost;
  s_cost act_equip_cost;
  s_cost act_mat_cost;
  s_cost act_expense_cost;
  s_cost bcwp = Null(s_cost());
  s_cost bcws = Null(s_cost());
  // Spreadsheet exports only.
  s_cost act_this_per_work_cost = Null(s_cost());
  s_cost act_this_per_mat_cost = Null(s_cost());
  s_cost act_this_per_equip_cost = Null(s_cost());
  s_cost act_cost;
  s_cost total_expense_cost;
  s_cost total_work_cost;
  s_cost total_mat_cost;
  s_cost total_equip_cost;
  s_cost total_cost;
  s_cost target_expense_cost;
  s_cost target_work_cost;
  s_cost target_mat_cost;
  s_cost target_equip_cost;
  s_cost target_cost;
  s_cost remain_expense_cost;
  s_cost remain_work_cost;
  s_cost remain_mat_cost;
  s_cost remain_equip_cost;
  s_cost remain_cost;
  s_cost av = Null(s_cost());
  s_cost acwp = Null(s_cost());
  s_cost bac = Null(s_cost());
  s_cost cv = Null(s_cost());
  s_cost eac = Null(s_cost());
  s_cost etc = Null(s_cost());
  s_cost sv = Null(s_cost());
  s_cost vac = Null(s_cost());

  // --- Indices, percentages and the rest ---
  s_double cpi = NullNumber();
  s_double cvi = NullNumber();
  s_double spi = NullNumber();
  s_double svi = NullNumber();
  s_double tcpi = NullNumber();
  s_percent complete_pct = Null(s_percent());
  // `cost_complete_pct`, `act_pct_spent`, `drtn_pct_spent` and the labor,
  // material and nonlabor percents come from spreadsheet exports only.
  s_percent cost_complete_pct = Null(s_percent());
  s_percent act_pct_spent = Null(s_percent());
  s_percent drtn_complete_pct = Null(s_percent());
  s_percent drtn_pct_spent = Null(s_percent());
  s_percent expense_complete_pct = Null(s_percent());
  s_percent work_cost_complete_pct = Null(s_percent());
  s_percent work_complete_pct = Null(s_percent());
  s_percent mat_cost_complete_pct = Null(s_percent());
  s_percent equip_cost_complete_pct = Null(s_percent());
  s_percent equip_complete_pct = Null(s_percent());
  s_percent perfm_complete_pct;
  s_percent sched_complete_pct = Null(s_percent());
  s_percent effort_complete_pct = Null(s_percent());
  // P6 XML files and spreadsheet exports only.
  s_dur remain_float_hr_cnt;
  // A relationship of the activity has a lag other than 0.
  s_bool has_lag{false};
  // Position in the document's TASK list, set by the factory.
  s_int load_index;

  document::Document* document = nullptr;
  WBSRecord* wbs = nullptr;
  Project* project = nullptr;
  CalendarRecord* calendar = nullptr;
  ResourceRecord* primary_resource = nullptr;
  ActivityFeedbackRecord* feedback = nullptr;
  ActivityNoteRecord* note = nullptr;
  std::vector<AssignmentRecord*> assignments;
  // Relationships in which the activity is the successor, and the predecessor.
  std::vector<RelationshipRecord*> predecessors;
  std::vector<RelationshipRecord*> successors;
  // In TASKPROC row order, not in sequence-number order.
  std::vector<ActivityStepRecord*> steps;
  std::vector<TaskMemoRecord*> notebooks;
  std::vector<ExpenseRecord*> expenses;
  std::vector<ActivityCodeAssignmentRecord*> code_assignments;

  // Set when the user jumps to an activity the active filter hides, so the
  // table shows it anyway; every change of filters clears it. The only value
  // the views change.
  bool shown_despite_filters = false;
  // Added in progress-update mode: left out of the chart's date range and
  // removed again with the other added activities.
  bool added_in_progress_update = false;

 private:
  // PostLoadXER (`xml` false) and PostLoadXML.
  void DeriveAfterLoad(bool xml);
  void BuildRelationshipValuesNow(bool xml);

  // What BuildRelationshipValues has still to do.
  enum RelationshipValues : uint8_t { kRelationshipValuesBuilt, kRelationshipValuesFromXER, kRelationshipValuesFromXML };
  std::atomic<uint8_t> relationship_values_{kRelationshipValuesBuilt};
};

}  // namespace primavera::model
