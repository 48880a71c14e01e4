#pragma once
// What the assignment table reads of the document's progress-update store:
// the two flags of the store, the ribbon's change filter and highlight
// switches, the recorded change of an assignment and whether a cell may be
// edited. The store implements it; the table holds it without owning it and
// reads it at every build and paint, so an edit the store records shows in
// its row at the next paint.

#include <cstdint>
#include <optional>

#include "platform/draw/drawing_records.h"
#include "values/s_val.h"

namespace primavera::model {
class AssignmentRecord;
}

namespace primavera::view {

// The deletion mark among the recorded values.
inline constexpr int32_t kDeleteRowField = 884;

class AssignmentChange {
 public:
  virtual ~AssignmentChange() = default;
  // Null when the change holds no such value.
  virtual const s_val* GetEditedValue(int32_t field_id) const = 0;
  virtual const s_val* GetSavedValue(int32_t field_id) const = 0;
  virtual bool HasEditedValues() const = 0;
  virtual bool HasSavedValues() const = 0;
};

// The colour a row of a recorded change is marked with: cream for an item
// added in progress update, else pale pink while the deletion mark (the
// edited one, else the saved one) is set, none while it is cleared; else,
// under Highlight, ice blue for unsaved edits and pale green for saved
// values only.
std::optional<RgbaColour> ChangeRowColour(const AssignmentChange& change, bool added, bool highlight);

class AssignmentUpdates {
 public:
  virtual ~AssignmentUpdates() = default;
  virtual bool IsUpdateMode() const = 0;
  // Changed cells show the document's own values.
  virtual bool HidesUpdates() const = 0;
  virtual bool IsChangeFilterOn() const = 0;
  virtual bool IsHighlightOn() const = 0;
  virtual const AssignmentChange* FindAssignmentChange(const model::AssignmentRecord& assignment) const = 0;
  virtual bool IsAssignmentFieldEditable(const model::AssignmentRecord& assignment, int32_t field_id) const = 0;
};

}  // namespace primavera::view
