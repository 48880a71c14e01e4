#pragma once
// The measuring core of the reports: for one loaded document, activities by
// status, by project-baseline status and by constraint type, relationships
// by type, and the DCMA 14-point assessment (fifteen criteria, each with its
// counts, a percentage and a verdict against a limit the user can change).
//
// The report tables bind their cells to the captions, counters and results
// held here, so these objects keep their identity for the life of the
// metrics; every evaluation changes their values in place. The metrics never
// write the document or the limits. Counts are 64-bit: a count of dates is
// up to four per activity. Everything runs on the UI thread; the walk over
// the records may spread over the helper threads, each part writing only its
// own tallies.
//
// Criteria 12 (critical path test) and 13 (critical path length index) need
// a scheduling run of the network, which the program does not make: their
// results stay not evaluated (neither passed nor failed, counts and value
// blank); the limits dialog says why beside their description.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reports/dcma14_criteria.h"
#include "reports/report_definition.h"
#include "values/numeric_values.h"
#include "values/string_value.h"

namespace primavera::document {
class Document;
}

namespace primavera::reports {

class DCMA14CriterionResult {
 public:
  // The id text of the criterion (empty outside 0 to 14); counts and value
  // 0 and not null, passed false and not null.
  static std::unique_ptr<DCMA14CriterionResult> Create(int32_t criterion, std::wstring caption,
                                                       const DCMA14CriterionLimit* limit);

  // Sets passed from the value and the limit: no limit passes; a result not
  // evaluated stays neither passed nor failed.
  void Evaluate();
  std::wstring GetDescription() const { return description.to_text(); }
  void SetDescription(std::wstring text) { description = s_string(std::move(text)); }
  // Stores the counts and the value (0.0 for an empty population), then judges.
  void SetCounts(int64_t satisfying, int64_t failing, int64_t measured, double percent);
  // Blank counts and value, passed null: nothing was measured.
  void MarkNotEvaluated();
  // The count the DCMA 14 table shows: satisfying items for criteria 4 and
  // 14 (a high share is good there), failing items for the others.
  const s_long& GetDetailCount() const;

  int32_t criterion = 0;
  s_string id_text;
  s_string caption;
  s_string description;
  s_long satisfying_count;
  s_long failing_count;
  s_long population;
  s_double value;
  s_bool passed;
  bool evaluated = true;
  const DCMA14CriterionLimit* limit = nullptr;
};

class ScheduleMetrics {
 public:
  // Builds captions, counters and, when `dcma14` is given, one result per
  // criterion bound to its limit in that report; then evaluates when the
  // document has a project. Both must outlive the metrics.
  ScheduleMetrics(const document::Document& document, const DCMA14Report* dcma14);
  ScheduleMetrics(const ScheduleMetrics&) = delete;
  ScheduleMetrics& operator=(const ScheduleMetrics&) = delete;

  // Recomputes every counter and every result from the document.
  void Evaluate();
  // After the project baselines changed: the project-baseline status
  // counters and criteria 11 and 14, which read the baseline finish, judged
  // against their limits.
  void RecountStatusAndCriterion14();
  // Judges every result again (after a limit changed).
  void JudgeAll();

  const std::vector<std::unique_ptr<DCMA14CriterionResult>>& GetResults() const { return results_; }
  DCMA14CriterionResult* GetResult(int32_t criterion) const;

  enum ActivityCounter { total, completed, in_progress, not_started, bl_total, bl_completed, bl_in_progress,
                         bl_not_started };
  enum RelationshipCounter { finish_to_start, start_to_start, finish_to_finish, start_to_finish,
                             relationships_total };

  // "DCMA Total Activities", "Completed Activities", "In Progress
  // Activities", "Not Started Activities".
  std::array<s_string, 4> activity_captions;
  // Indexed by ActivityCounter.
  std::array<s_long, 8> activity_counters;
  // "Total Relationships", then finish-to-start, start-to-start,
  // finish-to-finish, start-to-finish.
  std::array<s_string, 5> relationship_captions;
  // Indexed by RelationshipCounter.
  std::array<s_long, 5> relationship_counters;
  // Constraint codes 1 to 9 at 0 to 8.
  std::array<s_string, 9> constraint_captions;
  std::array<s_long, 9> constraint_counters;

 private:
  struct Tally;
  Tally CountActivities() const;
  void StoreBaselineCounts(const Tally& tally);
  void StoreCriterion(int32_t criterion, int64_t satisfying, int64_t failing, int64_t measured, double percent);

  const document::Document& document_;
  std::vector<std::unique_ptr<DCMA14CriterionResult>> results_;
};

// count / population × 100, or 0.0 for an empty population.
double PercentOf(int64_t count, int64_t population);

}  // namespace primavera::reports
