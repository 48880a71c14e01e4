#pragma once
// A relationship: one row of TASKPRED.

#include "model/record_base.h"

namespace primavera::model {

class RelationshipRecord {
 public:
  virtual ~RelationshipRecord() = default;

  s_unsigned_long task_pred_id = NullId();
  s_unsigned_long task_id = NullId();
  s_unsigned_long pred_task_id = NullId();
};

}  // namespace primavera::model
