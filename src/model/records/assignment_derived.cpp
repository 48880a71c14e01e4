// The values an assignment derives after an XER or P6 XML load: durations measured on
// its calendar, sums, percent complete, texts, manual curve buckets, display
// kinds and the project's data date. No scheduling: every date comes from
// the file.

#include <cmath>

#include "model/calendar_record.h"
#include "model/records/activity_record.h"
#include "model/records/assignment_record.h"
#include "model/records/project_record.h"
#include "model/records/reference_records.h"
#include "model/records/resource_records.h"
#include "values/number_text.h"

namespace primavera::model {

namespace {

constexpr int32_t kResourceMaterial = 2;  // RT_Mat

// Dividing by 60.0 keeps part hours: 90 working minutes give 1.5.
double WorkingHours(const CalendarRecord& calendar, const s_date& from, const s_date& to) {
  return calendar.GetWorkingMinutesCached(from, to) / 60.0;
}

}  // namespace

// Reads pieces of the form amount:length separated by semicolons and lays them end to end from
// position 0. A piece without a colon uses its one number for both, so "8:4;6" gives a bucket from
// 0 to 4 with amount 8 and one from 4 to 10 with amount 6. Buckets are appended; the caller
// empties the list.
void AssignmentRecord::ParseManualCurve(std::wstring_view text, std::vector<ManualCurveBucket>& into) {
  double position = 0;
  while (!text.empty()) {
    const size_t end = text.find(L';');
    const std::wstring_view piece = text.substr(0, end);
    const size_t colon = piece.find(L':');
    const double amount = ParseDouble(piece.substr(0, colon));
    const double length = colon == std::wstring_view::npos ? amount : ParseDouble(piece.substr(colon + 1));
    into.push_back({position, position + length, length, amount});
    position += length;
    // The last piece has to leave the loop here: npos + 1 wraps to 0, so nothing would be removed
    // and the same piece would be read forever.
    if (end == std::wstring_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// Runs first in both load paths, because their total duration adds the remaining duration set
// here. Without a calendar both durations keep the values they had.
void AssignmentRecord::DeriveDurations() {
  const int32_t status = activity ? activity->status_code.code : 0;
  if (calendar) {
    target_drtn_hr_cnt = s_dur(WorkingHours(*calendar, target_start_date, target_end_date));
    // A completed activity has no work left, whatever remaining dates the assignment still
    // carries.
    remain_drtn_hr_cnt = s_dur(status == s_activity_status::kCompleted ? 0.0 : WorkingHours(*calendar, restart_date, reend_date));
    const s_date& late_start = rem_late_start_date.is_null ? restart_date : rem_late_start_date;
    // Counts the remaining hours just derived forward from the remaining late start, or from the
    // restart date when there is none, so it must follow the line that sets them.
    if (!late_start.is_null) remaining_late_finish = calendar->AddWorkingHours(late_start, remain_drtn_hr_cnt);
  }
  // Reached without a result when there is no calendar or no date to count from; the stored late
  // finish then serves, and after it the remaining finish.
  if (remaining_late_finish.is_null) remaining_late_finish = rem_late_end_date.is_null ? reend_date : rem_late_end_date;
}

// Derives dates and durations by status, then sums costs and units. The sums come before
// DeriveShownValues, which divides actual by total units and may replace the Work display kind
// given here.
void AssignmentRecord::PostLoadXER() {
  const int32_t status = activity ? activity->status_code.code : 0;
  DeriveDurations();
  // The planned dates stand unless the activity is completed or in progress.
  start_date = target_start_date;
  end_date = target_end_date;
  if (status == s_activity_status::kCompleted) {
    start_date = act_start_date;
    end_date = act_end_date;
    if (calendar) act_drtn_hr_cnt = s_dur(WorkingHours(*calendar, act_start_date, act_end_date));
  } else if (status == s_activity_status::kInProgress) {
    start_date = act_start_date;
    end_date = reend_date;
    // Work in progress is measured from the actual start up to the project's data date; with no
    // calendar or project the actual duration stays as it was.
    const Project* project = activity ? activity->project : nullptr;
    if (calendar && project)
      act_drtn_hr_cnt = s_dur(WorkingHours(*calendar, act_start_date, project->last_recalc_date));
  }
  total_drtn_hr_cnt = s_dur(act_drtn_hr_cnt.value + remain_drtn_hr_cnt.value);

  act_cost = s_cost(act_reg_cost.value + act_ot_cost.value);
  total_cost = s_cost(remain_cost.value + act_cost.value);
  act_qty = s_unit(act_reg_qty.value + act_ot_qty.value, Work);
  total_qty = s_unit(remain_qty.value + act_qty.value, Work);
  DeriveShownValues();
}

// Unlike PostLoadXER, this leaves the unit sums and total cost as loaded, and adds up the actual
// cost only for a completed activity.
void AssignmentRecord::PostLoadXML() {
  const int32_t status = activity ? activity->status_code.code : 0;
  DeriveDurations();
  // The file's start and finish stay unless it shows neither.
  const auto shown_empty = [this] { return start_date.to_text().empty() && end_date.to_text().empty(); };
  if (status == s_activity_status::kCompleted) {
    if (shown_empty()) start_date = act_start_date, end_date = act_end_date;
    act_cost = s_cost(act_reg_cost.value + act_ot_cost.value);
    if (calendar) act_drtn_hr_cnt = s_dur(WorkingHours(*calendar, act_start_date, act_end_date));
  } else if (status == s_activity_status::kInProgress) {
    if (shown_empty()) start_date = act_start_date, end_date = reend_date;
    const Project* project = activity ? activity->project : nullptr;
    if (calendar && project)
      act_drtn_hr_cnt = s_dur(WorkingHours(*calendar, act_start_date, project->last_recalc_date));
  }
  total_drtn_hr_cnt = s_dur(act_drtn_hr_cnt.value + remain_drtn_hr_cnt.value);
  // Tested after the status branches, so it also catches a started or completed activity whose
  // actual dates were blank too.
  if (shown_empty()) start_date = target_start_date, end_date = target_end_date;
  DeriveShownValues();
}

void AssignmentRecord::DeriveShownValues() {
  // Starts as null, so an assignment without total units shows no percent instead of 0; 30 of 120
  // units give 25.
  effort_complete_pct = s_percent();
  effort_complete_pct.is_null = true;
  // Units at the edge of a double divide into NaN or infinity: no percent.
  if (const double pct = act_qty.value / total_qty.value * 100; total_qty.value != 0 && std::isfinite(pct))
    effort_complete_pct = s_percent(pct);

  // Measures the working time from the activity's restart to the assignment's own, on the
  // resource's calendar and not the assignment's.
  if (resource && resource->calendar && activity)
    relag_drtn_hr_cnt = s_dur(WorkingHours(*resource->calendar, activity->restart_date, restart_date));
  if (resource) {
    resource_id_name = resource->rsrc_short_name;
    resource_id_name.text += L".";
    resource_id_name.text += std::wstring_view(resource->rsrc_name.text);
  }
  if (curve) curve_text = curve->curv_name;
  // Comes after the named curve, so a manual curve's text wins when both are present.
  if (manual_curve) {
    curve_text = s_string(L"Manual");
    ManualCurveBuckets& buckets = curve_buckets.edit();
    // ParseManualCurve only appends, so without this reset a second run would double the buckets.
    buckets = {};
    ParseManualCurve(std::wstring_view(target_crv.text), buckets.planned);
    ParseManualCurve(std::wstring_view(actual_crv.text), buckets.actual);
    ParseManualCurve(std::wstring_view(remain_crv.text), buckets.remaining);
  }

  // These kinds are the defaults for work measured in hours; the material and role cases below
  // overwrite them, so the order matters.
  target_qty_per_hr.display_kind = WorkPerTime;
  remain_qty_per_hr.display_kind = WorkPerTime;
  cost_per_qty.display_kind = PricePerHour;
  s_unit* const quantities[] = {&act_ot_qty, &act_reg_qty,        &act_this_per_qty,
                                &act_qty,    &total_qty,          &target_qty,
                                &remain_qty, &staffed_remain_qty, &unstaffed_remain_qty};
  // Material is counted in its own unit, so quantities, rates and price change kind and take the
  // unit's abbreviation where the resource has one.
  if (resource && resource->rsrc_type.code == kResourceMaterial) {
    target_qty_per_hr.display_kind = QuantityPerTime;
    remain_qty_per_hr.display_kind = QuantityPerTime;
    cost_per_qty.display_kind = PricePerUnit;
    for (s_unit* q : quantities) q->display_kind = Quantity;
    if (const UnitOfMeasureRecord* unit = resource->unit_of_measure) {
      for (s_unit* q : quantities) q->set_unit_label(std::wstring_view(unit->unit_abbrev.text));
      for (s_unit* q : {&target_qty_per_hr, &remain_qty_per_hr, &cost_per_qty})
        q->set_unit_label(std::wstring_view(unit->unit_abbrev.text));
    }
  }
  // Tests the assignment's own resource type, not the linked resource's, and comes last so that it
  // overrides the kinds set above.
  if (role && rsrc_type.code == kResourceMaterial) {
    for (s_unit* q : quantities) q->display_kind = NotApplicable;
    for (s_unit* q : {&target_qty_per_hr, &remain_qty_per_hr, &cost_per_qty}) q->display_kind = NotApplicable;
  }

  // A project without a data date leaves the copy null rather than inventing
  // 1970-01-01, which the spreads would take for a real date.
  const Project* project = activity ? activity->project : nullptr;
  if (project && !project->last_recalc_date.is_null) {
    data_date = s_date(project->last_recalc_date.seconds);
  }
}

}  // namespace primavera::model
