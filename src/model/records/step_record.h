#pragma once
// An activity step: one row of TASKPROC.

#include "model/record_base.h"

namespace primavera::model {

class ActivityStepRecord {
 public:
  virtual ~ActivityStepRecord() = default;

  s_unsigned_long proc_id = NullId();
  s_unsigned_long task_id = NullId();
};

}  // namespace primavera::model
