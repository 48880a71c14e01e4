#pragma once
// Financial periods and the actuals booked to activities and assignments in
// past periods (FINDATES, TASKFIN, TRSRCFIN).
//
// Every `fin_dates_id` here is the stored period id: ten times the file's id,
// so that its last decimal digit is free for the quantity k of a period field
// (field id 5,000,000 + stored id + k). An empty cell gives 0.
//
// The links are references set once by the link step; nothing is appended to
// the linked records, and the period fields find their values through the
// document's finders.

#include <cstdint>

#include "model/record_base.h"

namespace primavera::model {

class ActivityRecord;
class AssignmentRecord;
class Project;

class FinancialPeriodRecord {
 public:
  virtual ~FinancialPeriodRecord() = default;

  s_unsigned_long fin_dates_id = NullId();
  // The first part of the titles of the period's fields.
  s_string fin_dates_name;
  s_date start_date;
  s_date end_date;
};

class ActivityPeriodActualRecord {
 public:
  virtual ~ActivityPeriodActualRecord() = default;

  // The member period field k shows: 0 act_work_qty, 1 act_work_cost,
  // 2 act_equip_qty, 3 act_equip_cost, 4 act_mat_cost, 5 act_expense_cost,
  // 6 bcwp, 7 sched_work_qty, 8 bcws, 9 perfm_work_qty; nullptr otherwise.
  const s_val* GetPeriodValue(int32_t k) const {
    switch (k) {
      case 0: return &act_work_qty;
      case 1: return &act_work_cost;
      case 2: return &act_equip_qty;
      case 3: return &act_equip_cost;
      case 4: return &act_mat_cost;
      case 5: return &act_expense_cost;
      case 6: return &bcwp;
      case 7: return &sched_work_qty;
      case 8: return &bcws;
      case 9: return &perfm_work_qty;
      default: return nullptr;
    }
  }

  s_unsigned_long fin_dates_id = NullId();
  s_unsigned_long task_id = NullId();
  s_unsigned_long proj_id = NullId();
  s_unit act_work_qty;
  s_cost act_work_cost = NullCost();
  s_unit act_equip_qty;
  s_cost act_equip_cost = NullCost();
  s_cost act_mat_cost = NullCost();
  s_cost act_expense_cost = NullCost();
  s_unit perfm_work_qty;
  s_cost bcwp = NullCost();
  s_unit sched_work_qty;
  s_cost bcws = NullCost();
  FinancialPeriodRecord* financial_period = nullptr;
  ActivityRecord* activity = nullptr;
  Project* project = nullptr;

  static s_cost NullCost() {
    s_cost cost;
    cost.is_null = cost.is_blank = true;
    return cost;
  }
};

class AssignmentPeriodActualRecord {
 public:
  virtual ~AssignmentPeriodActualRecord() = default;

  // Period field k of an assignment: 0 act_qty, 1 act_cost; nullptr otherwise.
  const s_val* GetPeriodValue(int32_t k) const {
    if (k == 0) return &act_qty;
    if (k == 1) return &act_cost;
    return nullptr;
  }

  s_unsigned_long fin_dates_id = NullId();
  s_unsigned_long taskrsrc_id = NullId();
  s_unsigned_long task_id = NullId();
  s_unsigned_long proj_id = NullId();
  s_unit act_qty;
  s_cost act_cost = ActivityPeriodActualRecord::NullCost();
  FinancialPeriodRecord* financial_period = nullptr;
  AssignmentRecord* assignment = nullptr;
  ActivityRecord* activity = nullptr;
  Project* project = nullptr;
};

}  // namespace primavera::model
