#pragma once
// OBS elements, WBS steps and phases: OBS, WBSSTEP, PHASE.

#include "model/record_base.h"

namespace primavera::model {

class OBSRecord {
 public:
  virtual ~OBSRecord() = default;

  s_unsigned_long obs_id = NullId();
  s_int load_index;
};

class WBSStepRecord {
 public:
  virtual ~WBSStepRecord() = default;

  s_unsigned_long wbs_step_id = NullId();
  s_unsigned_long wbs_id = NullId();
};

class PhaseRecord {
 public:
  virtual ~PhaseRecord() = default;

  s_unsigned_long phase_id = NullId();
};

}  // namespace primavera::model
