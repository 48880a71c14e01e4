#pragma once
// An activity: one row of TASK.

#include "model/record_base.h"

namespace primavera::model {

class ActivityRecord {
 public:
  virtual ~ActivityRecord() = default;

  s_unsigned_long task_id = NullId();
  s_unsigned_long proj_id = NullId();
  s_unsigned_long wbs_id = NullId();
  s_unsigned_long clndr_id = NullId();
  document::Document* document = nullptr;
  s_int load_index;
};

}  // namespace primavera::model
