#pragma once
// An activity step: one row of TASKPROC (or one P6 XML ActivityStep), with
// its sequence number, name, description, weight, percent complete and
// completed flag.
//
// The document owns the record. `activity` and `project` are set by the link
// step, own nothing and are null when the id matches nothing. `weight_percent`
// is the step's share of its activity's summed step weights, given by the
// activity (ActivityRecord::DeriveStepValues).

#include "model/record_base.h"

namespace primavera::model {

class ActivityRecord;
class Project;

class ActivityStepRecord {
 public:
  virtual ~ActivityStepRecord() = default;

  s_unsigned_long proc_id = NullId();
  s_unsigned_long task_id = NullId();
  // Order of the step within its activity.
  s_int seq_num = NullInteger();
  s_unsigned_long proj_id = NullId();
  s_bool complete_flag;
  s_string proc_name;
  s_double proc_wt = NullNumber();
  // 0 to 100.
  s_percent complete_pct = NullPercent();
  // Plain text of the file's HTML.
  s_string proc_descr;
  // The catalogue's step_weightpercent.
  s_double weight_percent = NullNumber();

  ActivityRecord* activity = nullptr;
  Project* project = nullptr;

 private:
  static s_percent NullPercent() {
    s_percent percent;
    percent.is_null = true;
    return percent;
  }
};

}  // namespace primavera::model
