#pragma once
// The schedule options of a project: SCHEDOPTIONS.

#include "model/record_base.h"

namespace primavera::model {

class ScheduleOptionsRecord {
 public:
  virtual ~ScheduleOptionsRecord() = default;

  s_unsigned_long schedoptions_id = NullId();
  s_unsigned_long proj_id = NullId();
};

}  // namespace primavera::model
