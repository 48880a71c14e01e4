#pragma once
// A resource assignment: one row of TASKRSRC, one resource (or role) on one
// activity with its units, costs, dates, lags, rate settings and manual
// curve texts.
//
// The members up to `create_user` are the file's columns; the rest are
// derived after loading, linked, or working storage of the time-phased
// fields. Pointers refer to records of the same document and own nothing.
// A schedule holds several hundred thousand assignments, so the parts that
// only some of them ever use (the daily spread, the stored period values)
// cost nothing until used.
//
// Threads: the document's background computation writes the spread members
// (`has_spread`, `has_spread_minutes`, `kind_minutes`) while the document is
// busy; nothing else reads them until it is done. The time-phased values
// write the stored period values, so one record answers one thread at a time.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "model/record_base.h"

namespace primavera::model {

class ActivityRecord;
class CalendarRecord;
class ResourceCurveRecord;
class ResourceRecord;
class RoleRecord;

// The four date ranges of the time-phased values.
enum SpreadKind : int32_t {
  kSpreadRemainingEarly = 0,
  kSpreadPlanned = 1,
  kSpreadActual = 2,
  kSpreadRemainingLate = 3,
};
inline constexpr size_t kSpreadKindCount = 4;

// One bucket of a manual curve text ("amount:length" pairs); lengths are
// working hours from the curve range's start.
struct ManualCurveBucket {
  double start = 0;   // the sum of the lengths of the earlier buckets
  double end = 0;     // start + length
  double length = 0;
  double amount = 0;  // relative to the other buckets
};

// The three parsed manual curve texts; allocated only for an assignment that
// follows its own curve.
struct ManualCurveBuckets {
  std::vector<ManualCurveBucket> planned;    // from target_crv
  std::vector<ManualCurveBucket> remaining;  // from remain_crv
  std::vector<ManualCurveBucket> actual;     // from actual_crv
};

// The last computed values of the time-phased spreadsheet fields, for the
// period last asked for. Units are 0, not null, kind 0; costs 0, not null.
struct AssignmentPeriodValues {
  AssignmentPeriodValues();

  std::array<s_unit, 7> period_units;      // fields 767, 766, 765, 764, 763, 768, 769
  std::array<s_cost, 7> period_costs;      // fields 752, 751, 750, 749, 748, 753, 754
  std::array<s_unit, 7> cumulative_units;  // fields 793, 792, 791, 790, 789, 794, 795
  std::array<s_cost, 7> cumulative_costs;  // fields 778, 777, 776, 775, 774, 779, 780
};

class AssignmentRecord {
 public:
  AssignmentRecord();
  AssignmentRecord(const AssignmentRecord&) = delete;
  AssignmentRecord& operator=(const AssignmentRecord&) = delete;
  virtual ~AssignmentRecord();

  // The stored period values, made on first use: most assignments are never
  // shown in a time-phased column.
  AssignmentPeriodValues& GetPeriodValues();
  // Null until GetPeriodValues made them.
  const AssignmentPeriodValues* FindPeriodValues() const { return period_values_.get(); }

  // The derived values after an XER load; only for an assignment with an activity.
  void PostLoadXER();
  // The same after a P6 XML load: the file's start, finish, actual and
  // at-completion costs and quantities stay, except that a complete
  // assignment's actual cost is its regular plus overtime cost.
  void PostLoadXML();
  // After a spreadsheet load: the resource and curve texts of the columns
  // the sheet had, and the data date; the sheet carries everything else.
  void PostLoadXLS();
  // Appends the buckets of a manual curve text ("amount:length;...") to `into`.
  static void ParseManualCurve(std::wstring_view text, std::vector<ManualCurveBucket>& into);

  // The value of a field by id: owned by this record or a linked one, or the
  // shared null value. Never a new object; callers clone to keep it.
  const s_val* GetFieldValue(uint32_t field_id);

  // --- Daily work distribution (run by the background computation) ---
  // Working minutes of each kind's range; a second call changes nothing.
  void ComputeDailyMinutes();
  // Makes the day shares available; after ComputeDailyMinutes, once.
  void ComputeDailyFractions();
  // The earliest and latest date the four spread ranges use (every non-null
  // date after 1970-01-01 00:00 among them and the data date), for sizing a
  // day cache. False, leaving both alone, when there is none.
  bool GetSpreadDateSpan(s_date& first, s_date& last) const;

  // --- Time-phased values of the spreadsheet and usage fields 748..799 ---
  // A period is given by its first date and a `date_scale` code (1 quarters,
  // 2 and 3 months, 4 weeks, 5 and 6 days, 8 hours; others give 0). Day
  // shares are never stored: each period is answered from the calendar's
  // prefix sums and the curve in time independent of the assignment's length
  // (once the calendar's PrepareWorkingTime has run; before it, exactly the
  // same answers by walking the days).
  //
  // The field's stored value for the period, or the shared null value for an
  // id without one. The pointer stays valid; its value changes with the next
  // computation of the same field.
  const s_val* GetSpreadValue(int32_t field_id, const s_date& period, int32_t date_scale);
  // Computes the field's number and stores it (0 shows empty).
  void ComputeSpreadValue(int32_t field_id, const s_date& period, int32_t date_scale);
  double ComputePeriodValue(int32_t field_id, const s_date& period, int32_t date_scale) const;
  // One day's value of a per-day field, or the cumulative value at the end of
  // the period of kind `period_kind` (1 quarter, 2 month, 4 week, 5 day)
  // that starts at `date`.
  double ComputeDayValue(int32_t field_id, const s_date& date, int32_t period_kind) const;
  // A whole timescale row: out[i] = ComputePeriodValue(field_id, c_i,
  // date_scale), where c_0 is the period containing `first` and c_i the i-th
  // period after it (for weeks, the Sunday on or before `first`, same time of
  // day). O(out.size()) and no allocation beyond a manual curve's breakpoints.
  void ComputePeriodRow(int32_t field_id, const s_date& first, int32_t date_scale, std::span<double> out) const;

  // Manual curve look-ups of one day: the bucket the day starts in, or null.
  const ManualCurveBucket* FindPlannedCurveBucket(const s_date& day) const;
  const ManualCurveBucket* FindRemainingCurveBucket(const s_date& day) const;
  const ManualCurveBucket* FindActualCurveBucket(const s_date& day) const;
  // Working days of the range [start, finish] that fall on the day of `day`.
  double GetRangeDayShare(const s_date& day, const s_date& start, const s_date& finish) const;

  // --- Columns of the file, in the order of the XER column list ---
  s_unsigned_long taskrsrc_id = NullId();
  s_unsigned_long task_id = NullId();
  s_unsigned_long proj_id = NullId();
  s_unsigned_long role_id = NullId();
  s_unsigned_long acct_id = NullId();
  s_unsigned_long rsrc_id = NullId();
  s_unsigned_long curv_id = NullId();
  s_resource_type rsrc_type;  // labor
  s_bool cost_qty_link_flag;
  // Only the level is read; the value stays null, so it shows the level's
  // text yet tests as having none.
  s_proficiency_level skill_level;
  s_double pend_complete_pct = NullNumber();
  s_unit remain_qty;
  // No XER column: the P6 XML element PendingRemainingUnits.
  s_double pend_remain_qty = NullNumber();
  s_unit target_qty;
  s_unit remain_qty_per_hr;
  s_double pend_act_reg_qty = NullNumber();
  s_dur target_lag_drtn_hr_cnt;
  s_unit target_qty_per_hr;
  s_unit act_ot_qty;
  s_double pend_act_ot_qty = NullNumber();
  s_unit act_reg_qty;
  s_dur relag_drtn_hr_cnt;
  s_double ot_factor = NullNumber();
  s_unit cost_per_qty;
  s_cost target_cost = NullCost();
  s_cost act_reg_cost = NullCost();
  s_cost act_ot_cost = NullCost();
  s_cost remain_cost = NullCost();
  s_date act_start_date;
  s_date act_end_date;
  s_date restart_date;
  s_date reend_date;
  s_date target_start_date;
  s_date target_end_date;
  s_date rem_late_start_date;
  s_date rem_late_end_date;
  s_string guid;
  s_rate_type rate_type{std::string_view("COST_PER_QTY")};
  s_cost act_this_per_cost = NullCost();
  s_unit act_this_per_qty;
  s_bool rollup_dates_flag{true};
  s_rate_source cost_per_qty_source_type{std::string_view("ST_Rsrc")};
  s_string remain_crv;
  s_string target_crv;
  s_string actual_crv;
  s_bool ts_pend_act_end_flag;
  s_double prior_ts_act_reg_qty = NullNumber();
  s_double prior_ts_act_ot_qty = NullNumber();
  s_date create_date;
  s_string create_user;

  // --- The daily spread, written once by the background computation ---
  // Set by ComputeDailyFractions; until then the spread values are 0.
  bool has_spread = false;
  bool has_spread_minutes = false;
  // Working minutes of each kind's date range, by SpreadKind. The day shares
  // themselves are derived on request from the dates and the calendar.
  std::array<int32_t, kSpreadKindCount> kind_minutes{};

  // --- Derived after loading ---
  s_cost act_cost;
  s_cost total_cost;
  // Only a spreadsheet export fills the four staffed / unstaffed values.
  s_cost staffed_remain_cost = NullCost();
  s_cost unstaffed_remain_cost = NullCost();
  s_unit act_qty{0.0, Work};
  s_unit total_qty{0.0, Work};
  s_unit staffed_remain_qty;
  s_unit unstaffed_remain_qty;
  s_date start_date{int64_t{0}};
  s_date end_date{int64_t{0}};
  s_dur act_drtn_hr_cnt{0.0};
  s_dur total_drtn_hr_cnt{0.0};
  s_dur target_drtn_hr_cnt{0.0};
  s_dur remain_drtn_hr_cnt{0.0};
  s_percent effort_complete_pct;
  s_string resource_id_name;  // short name "." name
  s_string curve_text;        // the curve's name, or the manual-curve text
  s_date data_date;
  s_date remaining_late_finish;

  // --- Links ---
  document::Document* document = nullptr;
  ActivityRecord* activity = nullptr;
  ResourceRecord* resource = nullptr;
  RoleRecord* role = nullptr;
  CalendarRecord* calendar = nullptr;
  ResourceCurveRecord* curve = nullptr;
  // The assignment follows its own curve texts; never set together with `curve`.
  bool manual_curve = false;
  // Parsed from the curve texts, only when `manual_curve` is set.
  LazyBlock<ManualCurveBuckets> curve_buckets;
  // Added in progress-update mode; the document removes these again.
  bool added_in_update = false;

 private:
  static s_cost NullCost() {
    s_cost cost;
    cost.is_null = cost.is_blank = true;
    return cost;
  }

  // The steps both loads share: the durations on the calendar first, the
  // percent, lag, texts, curve, display kinds and data date last.
  void DeriveDurations();
  void DeriveShownValues();

  std::unique_ptr<AssignmentPeriodValues> period_values_;
};

}  // namespace primavera::model
