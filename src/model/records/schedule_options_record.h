#pragma once
// The options with which P6 last scheduled a project: one SCHEDOPTIONS row
// (XER) or one ScheduleOptions element (P6 XML).
//
// The program does not schedule, so every option is kept as the file spells
// it and never parsed. The two formats name the options differently: an XER
// load fills the ids and the first block of texts, a P6 XML load the second
// block (named after its elements); the fields of the other format stay null.

#include "model/record_base.h"

namespace primavera::model {

class ScheduleOptionsRecord {
 public:
  virtual ~ScheduleOptionsRecord() = default;

  s_unsigned_long schedoptions_id = NullId();
  s_unsigned_long proj_id = NullId();

  // XER columns.
  s_string sched_outer_depend_type;
  s_string sched_open_critical_flag;
  s_string sched_retained_logic;
  s_string sched_progress_override;
  s_string sched_lag_early_start_flag;
  s_string sched_float_type;
  s_string sched_calendar_on_relationship_lag;
  s_string enable_multiple_longest_path_calc;
  s_string sched_use_expect_end_flag;
  s_string use_total_float_multiple_longest_paths;
  s_string max_multiple_longest_path;

  // P6 XML elements.
  s_string CalculateFloatBasedOnFinishDate;
  s_string ComputeTotalFloatType;
  s_string CriticalActivityFloatThreshold;
  s_string CriticalActivityPathType;
  s_string ExternalProjectPriorityLimit;
  s_string IgnoreOtherProjectRelationships;
  s_string IncludeExternalResAss;
  s_string LevelAllResources;
  s_string LevelWithinFloat;
  s_string MakeOpenEndedActivitiesCritical;
  s_string MaximumMultipleFloatPaths;
  s_string MinFloatToPreserve;
  s_string MultipleFloatPathsEnabled;
  s_string MultipleFloatPathsEndingActivityObjectId;
  s_string MultipleFloatPathsUseTotalFloat;
  s_string OutOfSequenceScheduleType;
  s_string OverAllocationPercentage;
  s_string PreserveScheduledEarlyAndLateDates;
  s_string PriorityList;
  s_string ProjectObjectId;
  s_string RelationshipLagCalendar;
  s_string ResourceList;
  s_string StartToStartLagCalculationType;
  s_string UseExpectedFinishDates;
};

}  // namespace primavera::model
