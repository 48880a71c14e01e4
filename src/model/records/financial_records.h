#pragma once
// Financial periods and past-period actuals: FINDATES, TASKFIN, TRSRCFIN.

#include "model/record_base.h"

namespace primavera::model {

class FinancialPeriodRecord {
 public:
  virtual ~FinancialPeriodRecord() = default;

  s_unsigned_long fin_dates_id = NullId();
};

class ActivityPeriodActualRecord {
 public:
  virtual ~ActivityPeriodActualRecord() = default;

  s_unsigned_long task_id = NullId();
  s_unsigned_long fin_dates_id = NullId();
  s_unsigned_long proj_id = NullId();
};

class AssignmentPeriodActualRecord {
 public:
  virtual ~AssignmentPeriodActualRecord() = default;

  s_unsigned_long taskrsrc_id = NullId();
  s_unsigned_long fin_dates_id = NullId();
};

}  // namespace primavera::model
