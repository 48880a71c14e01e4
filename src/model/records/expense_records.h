#pragma once
// Project expenses (PROJCOST), expense categories (COSTTYPE) and cost
// accounts (ACCOUNT).
//
// An expense holds the costs as read and, once linked, the values derived
// from them. Cost accounts form a tree through their parent ids; each
// carries its dotted path of short names once linked. Links point into the
// same document and own nothing.

#include "model/record_base.h"

namespace primavera::model {

class ActivityRecord;
class Project;
class ExpenseCategoryRecord;
class CostAccountRecord;

class ExpenseRecord {
 public:
  ExpenseRecord();
  virtual ~ExpenseRecord() = default;

  // Fills the derived members from the costs and units read: percent
  // complete, over-budget flag, at-completion cost, actual, remaining and
  // at-completion units, and the row count. Every result is a finite number.
  void ComputeDerivedValues();

  s_unsigned_long cost_item_id = NullId();
  s_unsigned_long acct_id = NullId();
  s_unsigned_long pobs_id = NullId();
  s_unsigned_long cost_type_id = NullId();
  s_unsigned_long proj_id = NullId();
  s_unsigned_long task_id = NullId();
  // As a P6 XML file exports it; the expense belongs to the activity's WBS element.
  s_unsigned_long wbs_id = NullId();
  s_string cost_name;
  s_string po_number;
  s_string vendor_name;
  s_cost act_cost = NullCost();
  s_cost cost_per_qty = NullCost();
  s_cost remain_cost = NullCost();
  s_cost target_cost = NullCost();
  s_accrual_type cost_load_type;
  s_bool auto_compute_act_flag;
  s_double target_qty = NullNumber();
  s_string qty_name;
  s_string cost_descr;

  // Derived.
  s_percent expense_complete;
  s_bool over_budget_flag;
  s_cost total_cost = NullCost();
  // 1 for every linked expense, so that group rows count expenses by summing.
  s_int row_count = NullInteger();
  s_double act_units = NullNumber();
  s_double at_completion_units = NullNumber();
  s_double remain_units = NullNumber();

  ActivityRecord* activity = nullptr;
  Project* project = nullptr;
  ExpenseCategoryRecord* category = nullptr;
  CostAccountRecord* account = nullptr;

 private:
  static s_cost NullCost() {
    s_cost cost;
    cost.is_null = cost.is_blank = true;
    return cost;
  }
};

class ExpenseCategoryRecord {
 public:
  virtual ~ExpenseCategoryRecord() = default;

  s_unsigned_long cost_type_id = NullId();
  s_unsigned_long seq_num = NullId();
  s_string cost_type;
};

class CostAccountRecord {
 public:
  virtual ~CostAccountRecord() = default;

  s_unsigned_long acct_id = NullId();
  s_unsigned_long acct_seq_num = NullId();
  s_string acct_short_name;
  s_string acct_name;
  // 0 for a top account.
  s_unsigned_long parent_acct_id = NullId();
  s_string acct_descr;
  // Derived: the short names from the top account down, joined by ".".
  s_string acct_path;
  // Null for a top account, and for an account whose parent would close a cycle.
  CostAccountRecord* parent_account = nullptr;
};

}  // namespace primavera::model
