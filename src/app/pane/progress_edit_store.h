#pragma once
// What in-place editing needs of the progress-update change store: whether
// the mode is on, the values the table shows for edited records, and where
// edited values go. The schedule records are never written; every value a
// pane commits goes through here. The frame hands the pane the store of the
// active document; without one nothing is edited.

#include <cstdint>

#include "values/s_val.h"

namespace primavera::model {
class ActivityRecord;
class AssignmentRecord;
}  // namespace primavera::model

namespace primavera::app {

class ProgressEditStore {
 public:
  virtual ~ProgressEditStore() = default;

  virtual bool IsProgressUpdateMode() const = 0;

  // The edited value of the field when the record's change has one, else its
  // saved value, else null: then the row's own value is shown.
  virtual const s_val* FindActivityChangeValue(model::ActivityRecord& activity, int32_t field) = 0;
  virtual const s_val* FindAssignmentChangeValue(model::AssignmentRecord& assignment, int32_t field) = 0;

  virtual void SetActivityValue(model::ActivityRecord& activity, int32_t field, const s_val& value) = 0;
  virtual void SetAssignmentValue(model::AssignmentRecord& assignment, int32_t field, const s_val& value) = 0;
  virtual void RemoveActivityEditedValue(model::ActivityRecord& activity, int32_t field) = 0;
  virtual void RemoveAssignmentEditedValue(model::AssignmentRecord& assignment, int32_t field) = 0;

  // Whether the change store lets the user edit the field of that item (its
  // status, percent-complete type and earlier edits decide).
  virtual bool IsActivityFieldEditable(model::ActivityRecord& activity, int32_t field) = 0;
  virtual bool IsAssignmentFieldEditable(model::AssignmentRecord& assignment, int32_t field) = 0;

  // The status with the change applied (s_activity_status codes).
  virtual int32_t GetActivityStatus(model::ActivityRecord& activity) = 0;
};

}  // namespace primavera::app
