#pragma once
// The fifteen criteria of the DCMA 14-point assessment (criterion 9 is split
// in two) and the judging of a percentage against a pass limit. The table of
// criteria is the one place their id texts, captions, descriptions and unit
// words are given; the report files, the metrics and the failing-item lists
// all read it.

#include <cstdint>
#include <string>
#include <string_view>

namespace primavera::reports {

enum DCMA14Criterion : int32_t {
  criterion_logic = 0,
  criterion_leads,
  criterion_lags,
  criterion_relationship,
  criterion_hard_constraints,
  criterion_high_float,
  criterion_negative_float,
  criterion_high_duration,
  criterion_invalid_forecast_dates,
  criterion_invalid_actual_dates,
  criterion_resources,
  criterion_missed_tasks,
  criterion_critical_path,
  criterion_cpli,
  criterion_bei,
};

// What a criterion's failing-item list walks.
enum class CriterionItems { kActivities, kRelationships, kNone };

struct DCMA14CriterionInfo {
  std::wstring_view id;  // "1" .. "8", "9_1", "9_2", "10" .. "14"
  int32_t caption_text;
  int32_t description_text;
  int32_t unit_text;  // the word after the count: "act.", "rel.", "dates"
  CriterionItems items;
};

// Null for a number outside 0 to 14.
const DCMA14CriterionInfo* FindCriterionInfo(int32_t criterion);
// The criterion's id text; empty outside 0 to 14.
std::wstring CriterionIdText(int32_t criterion);
// The number of the criterion whose id text this is, or -1.
int32_t CriterionFromIdText(std::wstring_view id);
// Criteria 12 (critical path test) and 13 (critical path length index): they
// need a scheduling run of the network, which the program does not make.
bool NeedsSchedulingRun(int32_t criterion);

// The value on the left, the passing limit on the right: 0 equal within
// 0.005, 1 greater, 2 greater or equal, 3 less, 4 less or equal (equality
// within 0.005 for all three that admit it); any other code passes.
bool PassesLimit(double value, int32_t comparator, double limit);

}  // namespace primavera::reports
