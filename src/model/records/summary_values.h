/*
 * Holds rolled-up figures as plain public members and computes none of them. Counts, costs and
 * percents are set null explicitly, so a figure that was never filled differs from a computed
 * zero. Dates, units and durations start in the default state of their types. The code that fills
 * the members has to keep related ones consistent.
 */
#pragma once
// The summary members WBS elements and projects share: values rolled up from
// activities (an element's own, a project's from its root element), the
// members that receive baseline values, and the percents complete.

#include "model/record_base.h"

namespace primavera::model {

// Order matters when filling: WBSRecord::FinishPostLoad sets the calendar, then fills the
// summaries, and only then computes the percents.
struct SummaryValues {
  // --- Counts, dates, units and durations ---
  s_int task_cnt = NullInteger();
  s_int complete_cnt = NullInteger();
  s_int active_cnt = NullInteger();
  s_int notstarted_cnt = NullInteger();
  s_date act_start_date;
  s_date act_end_date;
  s_date start_date;
  s_date end_date;
  s_unit act_work_qty;
  s_unit act_equip_qty;
  s_unit act_this_per_work_qty;
  s_unit act_this_per_equip_qty;
  s_unit remain_work_qty;
  s_unit remain_equip_qty;
  s_unit total_work_qty;
  s_unit total_equip_qty;
  s_unit target_work_qty;
  s_unit sched_work_qty;
  s_dur act_drtn_hr_cnt;
  s_dur total_drtn_hr_cnt;
  s_dur remain_drtn_hr_cnt;
  s_dur target_drtn_hr_cnt;

  // --- Costs ---
  s_cost act_work_cost = Null(s_cost());
  s_cost act_mat_cost = Null(s_cost());
  s_cost act_equip_cost = Null(s_cost());
  s_cost act_expense_cost = Null(s_cost());
  s_cost act_cost = Null(s_cost());
  s_cost total_work_cost = Null(s_cost());
  s_cost total_mat_cost = Null(s_cost());
  s_cost total_equip_cost = Null(s_cost());
  s_cost total_expense_cost = Null(s_cost());
  s_cost total_cost = Null(s_cost());
  s_cost remain_work_cost = Null(s_cost());
  s_cost remain_mat_cost = Null(s_cost());
  s_cost remain_equip_cost = Null(s_cost());
  s_cost remain_expense_cost = Null(s_cost());
  s_cost remain_cost = Null(s_cost());
  // A unit quantity standing among the costs, so it has no explicit null like its neighbours.
  s_unit bac_work;
  s_cost bac = Null(s_cost());
  s_cost bcwp = Null(s_cost());

  // --- Baseline values ---
  s_date base_end_date;
  s_date base_start_date;
  s_dur base_drtn_hr_cnt;
  // Nothing here updates a var_ member when a base_ member changes; whoever sets one has to see to
  // the other.
  s_dur var_drtn_hr_cnt;
  // The baseline has these three counts but no counterpart of task_cnt.
  s_int base_complete_cnt = NullInteger();
  s_int base_active_cnt = NullInteger();
  s_int base_notstarted_cnt = NullInteger();
  s_unit base_work_qty;
  s_unit base_equip_qty;
  s_unit var_work_qty;
  s_unit var_equip_qty;
  s_cost base_expense_cost = Null(s_cost());
  s_cost base_work_cost = Null(s_cost());
  s_cost base_mat_cost = Null(s_cost());
  s_cost base_equip_cost = Null(s_cost());
  s_cost base_cost = Null(s_cost());
  s_cost var_expense_cost = Null(s_cost());
  s_cost var_work_cost = Null(s_cost());
  s_cost var_mat_cost = Null(s_cost());
  s_cost var_equip_cost = Null(s_cost());
  s_cost var_cost = Null(s_cost());
  // For the primary, secondary and tertiary baselines there are only dates; the baseline costs,
  // units, durations and counts above exist once.
  s_date primary_base_end_date;
  s_date primary_base_start_date;
  s_date secondary_base_end_date;
  s_date secondary_base_start_date;
  s_date tertiary_base_end_date;
  s_date tertiary_base_start_date;

  // --- Percents complete ---
  s_percent drtn_complete_pct = Null(s_percent());
  s_percent effort_complete_pct = Null(s_percent());
  s_percent expense_complete_pct = Null(s_percent());
  // Unlike the three percents above, this one is not assigned directly in
  // WBSRecord::FinishPostLoad.
  s_percent perfm_complete_pct = Null(s_percent());
};

}  // namespace primavera::model
