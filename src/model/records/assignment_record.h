#pragma once
// A resource assignment: one row of TASKRSRC.

#include "model/record_base.h"

namespace primavera::model {

class AssignmentRecord {
 public:
  virtual ~AssignmentRecord() = default;

  s_unsigned_long taskrsrc_id = NullId();
  s_unsigned_long task_id = NullId();
  s_unsigned_long rsrc_id = NullId();
  document::Document* document = nullptr;
};

}  // namespace primavera::model
