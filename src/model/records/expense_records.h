#pragma once
// Project expenses, expense categories and cost accounts.

#include "model/record_base.h"

namespace primavera::model {

class ExpenseRecord {
 public:
  virtual ~ExpenseRecord() = default;

  s_unsigned_long cost_item_id = NullId();
  s_unsigned_long task_id = NullId();
};

class ExpenseCategoryRecord {
 public:
  virtual ~ExpenseCategoryRecord() = default;

  s_unsigned_long cost_type_id = NullId();
};

class CostAccountRecord {
 public:
  virtual ~CostAccountRecord() = default;

  s_unsigned_long acct_id = NullId();
};

}  // namespace primavera::model
