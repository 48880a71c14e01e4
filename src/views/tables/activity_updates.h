#pragma once
// What the activity table reads of the document's progress-update store: the
// two flags of the store, the ribbon's change filter and highlight switches,
// the recorded change of an activity (the same view of edited and saved
// values as an assignment's), whether a cell may be edited and whether a
// relationship is marked deleted. The store
// implements it; the table holds it without owning it and reads it at every
// build and paint.

#include <cstdint>

#include "views/tables/assignment_updates.h"

namespace primavera::model {
class ActivityRecord;
class RelationshipRecord;
}

namespace primavera::view {

class ActivityUpdates {
 public:
  virtual ~ActivityUpdates() = default;
  virtual bool IsUpdateMode() const = 0;
  virtual bool HidesUpdates() const = 0;
  virtual bool IsChangeFilterOn() const = 0;
  virtual bool IsHighlightOn() const = 0;
  virtual const AssignmentChange* FindActivityChange(const model::ActivityRecord& activity) const = 0;
  virtual bool IsActivityFieldEditable(const model::ActivityRecord& activity, int32_t field_id) const = 0;
  // The relationship carries a deletion mark.
  virtual bool IsRelationshipDeleted(const model::RelationshipRecord& relationship) const = 0;
};

}  // namespace primavera::view
