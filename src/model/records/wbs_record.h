#pragma once
// A WBS element: one row of PROJWBS, the texts derived from its place in the
// tree, its links into the model, the summaries computed on request from its
// activities and the members that receive baseline values.
//
// The document owns the record (CreateWBS sets `document` and `load_index`).
// Every pointer and list refers to records of the same document, or of the
// same baseline project, and owns nothing; `value_cache` owns its values
// except the shared null value, which it may hold and never deletes.

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/record_base.h"
#include "model/records/summary_values.h"

namespace primavera::model {

class ActivityRecord;
class CalendarRecord;
class OBSRecord;
class PhaseRecord;
class Project;
class WBSMemoRecord;
class WBSStepRecord;

class WBSRecord : public SummaryValues {
 public:
  WBSRecord() = default;
  WBSRecord(const WBSRecord&) = delete;
  WBSRecord& operator=(const WBSRecord&) = delete;
  virtual ~WBSRecord() = default;

  // The appends keep the order of the calls and do not test for duplicates.
  void AddActivity(ActivityRecord* activity) { activities.push_back(activity); }
  void AddChild(WBSRecord* element) { children.push_back(element); }
  void AddMemo(WBSMemoRecord* memo) { memos.push_back(memo); }
  void AddStep(WBSStepRecord* step) { steps.push_back(step); }

  // Makes `candidate` the parent and this a child of it, unless that would
  // close a loop (the candidate is this element or lies below it): then
  // nothing changes and the answer is false. A null candidate is refused too.
  bool SetParent(WBSRecord* candidate);
  // The same for a candidate known to close no loop (the link step checks
  // the whole list at once).
  void SetParentUnchecked(WBSRecord& candidate) {
    parent = &candidate;
    candidate.AddChild(this);
  }

  // Fills `parent_path`, `wbs_concat_name`, `wbs_path` and `code_and_name`
  // from the short names of the element and its ancestors. Run after the
  // parents are linked; the order in which elements run it does not matter.
  // A parent chain that comes back on itself is followed once round. Below
  // an ancestor whose code path reaches kMaxCodePathLength characters the
  // ancestors are left out (the path is the element's own short name), so a
  // crafted deep tree cannot make texts that grow with the square of its depth.
  void DeriveCodeTexts();
  static constexpr size_t kMaxCodePathLength = 4096;
  // The derivation after a spreadsheet load: the texts only.
  void PostLoadXLS() { DeriveCodeTexts(); }
  // After an XER or P6 XML load: the texts, the node type, the calendar, the
  // labor-unit totals and the three percents.
  void PostLoad();
  // PostLoad for every element of one tree (in any order), in time that
  // grows with the tree's size however deep it is: the texts are built from
  // the parent's, top-down, and the calendars come from one fold of the tree.
  static void PostLoadTree(const std::vector<WBSRecord*>& elements);

  // --- Field values (wbs_rollups.cpp) ---
  // The value shown under a WBS field id: a member (computed from the own
  // activities on first request while null), a linked record's value, a
  // user-defined or project-code value, or the shared null value. Never
  // null; the caller never deletes it and clones it to keep it.
  const s_val* GetFieldValue(uint32_t field_id);
  // The sum over the own activities of their value of an activity field.
  double SumActivityValue(uint32_t activity_field_id) const;
  // Replaces `sched_work_qty`, `bac_work` and `target_work_qty` with the sums
  // over the own activities.
  void ComputeLaborUnitTotals();
  // Percents from the element's own answers; null when the denominator is
  // too small to divide by, 0 when the numerator is.
  s_percent ComputeUnitsPercentComplete();
  s_percent ComputePerformancePercentComplete();
  s_percent ComputeDurationPercentComplete();
  s_percent ComputeExpensePercentComplete();

  // --- Summaries over the sub-tree (wbs_rollups.cpp) ---
  // Every walk visits an element once, so a children list that comes back on
  // itself ends; elements met again on the walk add nothing.
  // The earliest / latest date of a date field; the answer is owned by an
  // activity or element, or is the shared null value.
  const s_val* RollUpEarliestDate(uint32_t field_id);
  const s_val* RollUpDate(uint32_t field_id);
  // A copy of such a date for the element to keep and show, taken as its
  // own date rules take one: the blank mark cleared. The side of a
  // milestone that the milestone does not show is the element's date all
  // the same (a start milestone last in the sub-tree gives its finish).
  static value_ptr TakenDate(const s_val* rolled_up);
  // Integer, cost and units fields; 0 for other types.
  double RollUpTotal(uint32_t field_id);
  s_dur RollUpDuration(uint32_t field_id);
  // RollUpTotal / RollUpDuration of every id into the same place of the
  // answers (as many as ids), the sub-tree walked once for all of them.
  void RollUpTotals(std::span<const uint32_t> field_ids, std::span<double> totals);
  void RollUpDurations(std::span<const uint32_t> field_ids, std::span<s_dur> durations);
  s_percent RollUpPercent(uint32_t field_id);
  // Keeps `value` under the id unless one is kept there already, in which
  // case `value` is freed and the first stays.
  void CacheFieldValue(int field_id, value_ptr value);
  // The value kept under the id, or nullptr.
  s_val* FindCachedValue(int field_id) const;

  // The calendar of the first activity met in the sub-tree.
  CalendarRecord* FindFirstActivityCalendar() const;
  // The one calendar all activities of the sub-tree use; with a mixture, or
  // none, the calendar named "Standard 5 Day Workweek" (or null).
  CalendarRecord* FindWBSCalendar() const;
  // FindWBSCalendar's answer for this element and every element below it,
  // from one walk of the sub-tree, handed to `each` as it is found:
  // children before their parent.
  void ForEachSubTreeCalendar(const std::function<void(WBSRecord&, CalendarRecord*)>& each);

  // --- Baseline slots (baseline_transfer.cpp) ---
  // Apply copies the values of the matching baseline element into this
  // element's members for the slot and its sub-tree summaries into the value
  // cache (where an entry already present stays); the project slot also
  // derives the variances. The baseline element's roll-ups are computed on
  // it, so it is not const.
  void ApplyProjectBaseline(WBSRecord& baseline);
  void ApplyPrimaryBaseline(WBSRecord& baseline);
  void ApplySecondaryBaseline(WBSRecord& baseline);
  void ApplyTertiaryBaseline(WBSRecord& baseline);
  // Resets the project-baseline members, the values computed from them on
  // request and their cache entries.
  void ClearProjectBaseline();

  // --- PROJWBS columns ---
  s_unsigned_long wbs_id = NullId();
  s_unsigned_long proj_id = NullId();
  s_unsigned_long obs_id = NullId();
  s_unsigned_long phase_id = NullId();
  s_unsigned_long parent_wbs_id = NullId();
  s_int seq_num{1};
  s_double est_wt = NullNumber();
  s_bool proj_node_flag{true};
  s_bool sum_data_flag{false};
  s_project_status status_code = Null(s_project_status());
  s_string wbs_short_name;
  s_string wbs_name;
  s_percent ev_user_pct = Null(s_percent());
  s_double ev_etc_user_value = NullNumber();
  s_cost orig_cost = Null(s_cost());
  s_cost indep_remain_total_cost = Null(s_cost());
  // The column is known but its cells are not stored.
  s_percent ann_dscnt_rate_pct = Null(s_percent());
  s_string dscnt_period_type;
  s_unit indep_remain_work_qty;
  s_date anticip_start_date;
  s_date anticip_end_date;
  s_earned_value_compute_type ev_compute_type = Null(s_earned_value_compute_type());
  // Kept as its code word.
  s_string ev_etc_compute_type;
  s_string guid;
  s_string tmpl_guid;

  // Summaries over the whole sub-tree by field id.
  // Freed through `delete_value`, so the shared null value may be cached.
  std::map<int, value_ptr> value_cache;
  s_int load_index = NullInteger();

  // --- Derived after loading ---
  // The code path without its first segment.
  s_string wbs_path;
  // The full dotted code path. This, `code_and_name` and `parent_path` are
  // only appended to, so they keep the null mark they were built with.
  s_string wbs_concat_name;
  // 1 WBS element, 2 project-level element.
  s_node_type node_type = NodeType(1);
  s_string code_and_name;
  // The ancestors' short names, each followed by ".".
  s_string parent_path;
  // The code path aligned with a baseline project's codes.
  s_string baseline_match_path;

  // --- Computed on request from the own activities (and the counts, dates,
  // units, durations and costs of SummaryValues) ---
  s_date target_start_date;
  s_date target_end_date;
  s_date restart_date;
  s_date reend_date;
  // The latest actual progress date of the own activities.
  s_date act_progress_date;

  // --- Baseline values, with those of SummaryValues ---
  s_dur var_end_date_drtn_hr_cnt;
  s_dur var_start_date_drtn_hr_cnt;

  // --- Links (not owned) ---
  document::Document* document = nullptr;
  std::vector<ActivityRecord*> activities;
  std::vector<WBSRecord*> children;
  std::vector<WBSMemoRecord*> memos;
  std::vector<WBSStepRecord*> steps;
  WBSRecord* parent = nullptr;
  Project* project = nullptr;
  OBSRecord* obs = nullptr;
  PhaseRecord* phase = nullptr;
  // The calendar the element's durations are measured on.
  CalendarRecord* calendar = nullptr;

 private:
  // The texts from the code path of the parent (null: no ancestors).
  void FillCodeTexts(const std::wstring* parent_concat);
  // The texts from the parent's, once the parent has derived its own.
  void DeriveCodeTextsBelowParent();
  // The steps of PostLoad after the texts.
  void FinishPostLoad(CalendarRecord* found_calendar);
  // ComputeLaborUnitTotals, and the members the three percents of PostLoad
  // compute on request while null, from one pass over the own activities.
  void FillLoadSummaries();

  static s_node_type NodeType(int32_t code) {
    s_node_type type;
    type.code = code;
    type.is_null = true;
    return type;
  }
};

}  // namespace primavera::model
