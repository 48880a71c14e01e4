#pragma once
// A relationship: one row of TASKPRED (or one P6 XML Relationship, or one
// added in progress-update mode), its two activities and the values derived
// once after loading from the activities' dates as loaded: the relationship
// early and late dates, free and total float in hours, and the critical and
// driving flags. The program never schedules.
//
// The document owns the record; `predecessor` and `successor` are set by the
// link step, own nothing and are null when the id matches no activity.

#include <cstdint>

#include "model/record_base.h"

namespace primavera::model {

class ActivityRecord;
class CalendarRecord;

// What the float derivation reads of one activity of a relationship.
struct RelationshipEndpoint {
  // 1 completed, 2 in progress, 3 not started, 0 none.
  int32_t status = 0;
  bool critical = false;
  // The activity's calendar; null when it has none.
  const CalendarRecord* calendar = nullptr;
  s_date early_start_date;
  s_date early_end_date;
  s_date restart_date;
  s_date reend_date;
  s_date late_start_date;
  s_date late_end_date;
  s_date rem_late_start_date;
  s_date rem_late_end_date;
  // The finish shown.
  s_date end_date;
};

class RelationshipRecord {
 public:
  // Relationship types by their `pred_type` code.
  static constexpr int32_t kFinishToFinish = 0;
  static constexpr int32_t kFinishToStart = 1;
  static constexpr int32_t kStartToFinish = 2;
  static constexpr int32_t kStartToStart = 3;

  // XER files shift by the lag on the successor's calendar and measure total
  // float from the early date; P6 XML files shift on the predecessor's
  // calendar and measure it from the lag-shifted early date.
  enum class FloatRules { kXer, kXml };

  RelationshipRecord() = default;
  virtual ~RelationshipRecord() = default;

  // Derives `critical_flag`, `res`, `ref`, `rls`, `rlf`, `rtf`, `rff` and
  // `driving_flag` from what is known of the predecessor and the successor.
  // With either missing nothing changes; with a predecessor without a
  // calendar only `critical_flag` is set.
  void ComputeFreeFloat(const RelationshipEndpoint* pred, const RelationshipEndpoint* succ, FloatRules rules);
  // The same on the linked activities, by the rules of the file format.
  void ComputeFreeFloatXER();
  void ComputeFreeFloatXML();
  // What the derivation reads of `activity`.
  static RelationshipEndpoint EndpointOf(const ActivityRecord& activity);

  // The value shown under a predecessor-table id (612-639, the
  // predecessor's fields) or the successor-table id 28 above it (the
  // successor's); the relationship's own values answer under both. A
  // missing activity, and every other id, give the shared null value.
  // The lag and the two floats take the predecessor calendar's hours per
  // day, week, month and year when first asked for.
  const s_val* GetFieldValue(uint32_t field_id);

  // --- TASKPRED columns ---
  s_unsigned_long task_pred_id = NullId();
  // The successor activity.
  s_unsigned_long task_id = NullId();
  s_unsigned_long pred_task_id = NullId();
  // The successor's project.
  s_unsigned_long proj_id = NullId();
  s_unsigned_long pred_proj_id = NullId();
  s_relationship_type pred_type = NullType();
  // Negative for a lead.
  s_dur lag_hr_cnt;
  // Stored as exported; nothing derived reads them.
  s_date aref;
  s_date arls;

  // --- Links (not owned) ---
  ActivityRecord* successor = nullptr;
  ActivityRecord* predecessor = nullptr;

  // --- Derived ---
  // Both activities are critical.
  s_bool critical_flag{false};
  // The free float is not above zero.
  s_bool driving_flag{false};
  // Early start: the predecessor's date the link starts from.
  s_date res;
  // Early finish: `res` shifted by the lag.
  s_date ref;
  // Late start: `rlf` shifted back by the lag.
  s_date rls;
  // Late finish: the successor's late date the link ends at.
  s_date rlf;
  // Free and total float in hours.
  s_dur rff;
  s_dur rtf;
  bool added_in_update = false;

 private:
  static s_relationship_type NullType() {
    s_relationship_type type;
    type.code = kFinishToStart;
    type.is_null = true;
    return type;
  }
};

}  // namespace primavera::model
