#pragma once
// The per-item tests of the DCMA 14 criteria, in one place for the counts of
// the schedule metrics and for the failing-item lists, so that a list holds
// exactly the items its count counted.
//
// DD is the data date of the activity's own project and H the hours per day
// of its calendar. Dates compare as seconds since 1970; a null date compares
// as zero seconds, earlier than every real date.

#include <cstdint>

#include "model/records.h"

namespace primavera::reports {

// Seconds of a date, zero for a null one.
inline int64_t SecondsOf(const s_date& date) { return date.is_null ? 0 : date.seconds; }

class ActivityFacts {
 public:
  explicit ActivityFacts(const model::ActivityRecord& activity);

  // Whether the activity fails an activity criterion (logic, hard
  // constraints, high float, negative float, high duration, invalid forecast
  // or actual dates — any of its dates —, resources, missed tasks: due by
  // DD and finished after its baseline finish or not finished); false for
  // the others.
  bool Fails(int32_t criterion) const;
  bool Completed() const;
  // Non-null Early and Late Start and Finish, and those of them earlier
  // than DD on an activity not completed.
  int32_t ForecastDates() const;
  int32_t InvalidForecastDates() const;
  // Non-null Actual Start and Finish, and those of them later than DD.
  int32_t ActualDates() const;
  int32_t InvalidActualDates() const;
  // A project-baseline finish that lies before DD: the activity should have
  // finished by the data date.
  bool InMissedPopulation() const;
  // A project-baseline finish on or before DD.
  bool BaselineDue() const;

 private:
  const model::ActivityRecord& activity_;
  int64_t data_date_ = 0;
  int64_t baseline_finish_ = 0;
  bool has_baseline_finish_ = false;
};

class RelationshipFacts {
 public:
  explicit RelationshipFacts(const model::RelationshipRecord& relationship) : relationship_(relationship) {}
  bool IsLead() const { return relationship_.lag_hr_cnt.value < 0.0; }
  bool IsLag() const { return relationship_.lag_hr_cnt.value > 0.0; }
  bool IsFinishToStart() const { return relationship_.pred_type.code == 1; }
  // Listed under a relationship criterion: a lead (2), a lag (3), a
  // finish-to-start relationship (4).
  bool Listed(int32_t criterion) const;

 private:
  const model::RelationshipRecord& relationship_;
};

}  // namespace primavera::reports
